/*
 * Writes the game manager's state into the automation JSON. The profile is not listed by hand:
 * Members hands each name and value to a ReportMember, whose overloads pick the JSON form by type.
 * The fields under "game" are picked one by one, so a new one appears there only when a line is
 * added for it. The catalogue's items are a separate list from the saved items inside the profile.
 */
#include "game/core/CoreReport.h"

#include <iterator>

#include "engine/automation/StateJson.h"
#include "game/core/GameManager.h"
#include "game/core/LevelUPTracker.h"
#include "game/progression/Item.h"

namespace sl {
namespace {

using json = nlohmann::json;

// The report's form of each member type; the members themselves come from Members().
struct ReportMember {
  // Refers to the object being filled, which must outlive the visitor; through the reference the
  // const operators can still write to it.
  json& out;
  void operator()(const char* name, const std::optional<std::string>& v) const {
    // Null keeps an unset string apart from an empty one.
    out[name] = v ? json(*v) : json(nullptr);
  }
  void operator()(const char* name, int32_t v) const { out[name] = v; }
  void operator()(const char* name, int64_t v) const { out[name] = v; }
  void operator()(const char* name, float v) const { out[name] = StateNumber(v); }
  void operator()(const char* name, bool v) const { out[name] = v; }
  void operator()(const char* name, COLORTANK v) const {
    out[name] = std::string(EnumNameOf(kCOLORTANKNames, v, "?"));
  }
  void operator()(const char* name, const std::vector<ItemSave>& items) const {
    json list = json::array();
    for (const ItemSave& item : items) {
      json i = json::object();
      // Each item gets a visitor bound to its own object; reusing this one would write the item's
      // names among the profile's.
      Members(ReportMember{i}, item);
      list.push_back(std::move(i));
    }
    out[name] = std::move(list);
  }
};

json Profile(const PlayerSaveData& d) {
  json p = json::object();
  Members(ReportMember{p}, d);
  return p;
}

json Game(const GameManager& gm) {
  json g = json::object();
  g["currentState"] = GameStateName(gm.currentState);
  g["selectedStageID"] = gm.selectedStageID;
  g["expLevel"] = gm.expLevel;
  g["doubleExpActive"] = gm.doubleExpActive;
  g["dropPlusActive"] = gm.dropPlusActive;
  g["playerBackFromDeath"] = gm.playerBackFromDeath;
  g["playerCanFinishTheStage"] = gm.playerCanFinishTheStage;
  g["vibration"] = gm.vibration;
  // The level table in play (content/levels.json, or the built-in one): what the next level needs
  // (0 at the highest) and the highest level.
  const LevelUPTracker* levels = gm.levelTracker;
  g["xpRequired"] = levels ? levels->GetXPRequired(gm.playerData.p_level) : 0;
  // Without a level table both numbers are 0, so this one tells that case from a player at the
  // highest level.
  g["highestLevel"] = levels ? static_cast<int64_t>(levels->XPRequired.size()) : 0;
  return g;
}

}  // namespace

void ReportCore(Scene& /*scene*/, json& out) {
  GameManager* gm = GameManager::instance;
  // Leaves before any key is written, so a reader finds all three or none.
  if (!gm) return;
  out["game"] = Game(*gm);
  out["profile"] = Profile(gm->playerData);
  json items = json::array();
  for (const Item* item : gm->items) {
    // Empty slots are skipped, so a position in the array need not match the catalogue's index;
    // entries are told apart by ID.
    if (!item) continue;
    items.push_back({{"ID", item->ID}, {"effect", ItemEffectName(item->effect)}, {"itemQty", item->itemQty}});
  }
  out["items"] = std::move(items);
}

}  // namespace sl
