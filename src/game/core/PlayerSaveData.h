#pragma once
// The player profile record, member for member as the profile file stores it (declaration order
// is file order). Default values are the base values of a new profile.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/storage/nrbf/Error.h"
#include "engine/storage/nrbf/Graph.h"
#include "game/core/ItemSave.h"
#include "game/presentation/COLORTANK.h"

namespace sl {

struct PlayerSaveData {
  std::optional<std::string> p_Name = "Player";  // nullopt: the file held no name (null)
  int32_t p_level = 1;
  int32_t p_currentXP = 0;
  int32_t p_totalXP = 0;
  int32_t p_currentSP = 1;
  int32_t p_totalSP = 1;
  int64_t p_maxScore = 0;
  int64_t p_lastScore = 0;
  int32_t p_deaths = 0;
  float damage = 0;
  float critical = 0;
  float cureshield = 0;
  float dps = 0;
  float firerate = 0;
  bool expqty = false;
  float movespeed = 0;
  float pierce = 0;
  float powerup = 0;
  float pushback = 0;
  bool shield = false;
  int32_t selection = 0;
  COLORTANK currentColor = COLORTANK::BLUE;
  std::vector<ItemSave> playerItems;

  bool operator==(const PlayerSaveData&) const = default;
};

/// Every member of the record by its stored name, in file order: `v(name, member)` once each. The
/// save writer, the save reader and the state report all walk this list, so a new member is named
/// here (and declared above) and nowhere else. R is the record, const or not.
template <class V, class R>
requires std::same_as<std::remove_const_t<R>, PlayerSaveData>
void Members(V&& v, R& r) {
  v("p_Name", r.p_Name);
  v("p_level", r.p_level);
  v("p_currentXP", r.p_currentXP);
  v("p_totalXP", r.p_totalXP);
  v("p_currentSP", r.p_currentSP);
  v("p_totalSP", r.p_totalSP);
  v("p_maxScore", r.p_maxScore);
  v("p_lastScore", r.p_lastScore);
  v("p_deaths", r.p_deaths);
  v("damage", r.damage);
  v("critical", r.critical);
  v("cureshield", r.cureshield);
  v("dps", r.dps);
  v("firerate", r.firerate);
  v("expqty", r.expqty);
  v("movespeed", r.movespeed);
  v("pierce", r.pierce);
  v("powerup", r.powerup);
  v("pushback", r.pushback);
  v("shield", r.shield);
  v("selection", r.selection);
  v("currentColor", r.currentColor);
  v("playerItems", r.playerItems);
}

/// The members of one stored item, likewise.
template <class V, class R>
requires std::same_as<std::remove_const_t<R>, ItemSave>
void Members(V&& v, R& r) {
  v("itemID", r.itemID);
  v("itemQty", r.itemQty);
}

/// Gives `d` the base values of a new profile (the record's defaults, an empty item list);
/// `selection` keeps its value.
void SetBaseValues(PlayerSaveData& d);

/// The profile file's graph: root PlayerSaveData, its item list as a .NET List of ItemSave.
nrbf::Graph ToGraph(const PlayerSaveData& data);
/// Fills `out` from a graph whose root is a PlayerSaveData. Members the file lacks keep their
/// value in `out`; the item list is replaced when the file has one. False with the error, and
/// `out` untouched, otherwise.
bool FromGraph(const nrbf::Graph& graph, PlayerSaveData& out, nrbf::Error& error);

}  // namespace sl
