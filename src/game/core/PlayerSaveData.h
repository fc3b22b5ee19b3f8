#pragma once
// The player profile record, member for member as the profile file stores it (declaration order
// is file order). Default values are the base values of a new profile.
#include <cstdint>
#include <optional>
#include <string>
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

/// The profile file's graph: root PlayerSaveData, its item list as a .NET List of ItemSave.
nrbf::Graph ToGraph(const PlayerSaveData& data);
/// Fills `out` from a graph whose root is a PlayerSaveData. Members the file lacks keep their
/// value in `out`; the item list is replaced when the file has one. False with the error, and
/// `out` untouched, otherwise.
bool FromGraph(const nrbf::Graph& graph, PlayerSaveData& out, nrbf::Error& error);

}  // namespace sl
