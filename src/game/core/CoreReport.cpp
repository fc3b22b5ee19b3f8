#include "game/core/CoreReport.h"

#include <iterator>

#include "engine/automation/StateJson.h"
#include "game/core/GameManager.h"
#include "game/progression/Item.h"

namespace sl {
namespace {

using json = nlohmann::json;

const char* ColorName(COLORTANK c) {
  static const char* const kNames[] = {
      "BLUE",         "RED",        "GREEN",      "YELLOW",      "BLACK",      "WHITE",       "GRAY",
      "ARMY_BLUE",    "ARMY_CREAM", "ARMY_GREEN", "DIAG1_BLUE",  "DIAG1_GRAY", "DIAG1_GREEN", "DIAG1_PINK",
      "DIAG1_PURPLE", "DIAG2_BLUE", "DIAG2_GRAY", "DIAG2_GREEN", "DIAG2_PINK", "DIAG2_PURPLE"};
  auto i = static_cast<int32_t>(c);
  return i >= 0 && i < static_cast<int32_t>(std::size(kNames)) ? kNames[i] : "?";
}

json Profile(const PlayerSaveData& d) {
  json p = json::object();
  p["p_Name"] = d.p_Name ? json(*d.p_Name) : json(nullptr);
  p["p_level"] = d.p_level;
  p["p_currentXP"] = d.p_currentXP;
  p["p_totalXP"] = d.p_totalXP;
  p["p_currentSP"] = d.p_currentSP;
  p["p_totalSP"] = d.p_totalSP;
  p["p_maxScore"] = d.p_maxScore;
  p["p_lastScore"] = d.p_lastScore;
  p["p_deaths"] = d.p_deaths;
  p["damage"] = StateNumber(d.damage);
  p["critical"] = StateNumber(d.critical);
  p["cureshield"] = StateNumber(d.cureshield);
  p["dps"] = StateNumber(d.dps);
  p["firerate"] = StateNumber(d.firerate);
  p["expqty"] = d.expqty;
  p["movespeed"] = StateNumber(d.movespeed);
  p["pierce"] = StateNumber(d.pierce);
  p["powerup"] = StateNumber(d.powerup);
  p["pushback"] = StateNumber(d.pushback);
  p["shield"] = d.shield;
  p["selection"] = d.selection;
  p["currentColor"] = ColorName(d.currentColor);
  json items = json::array();
  for (const ItemSave& item : d.playerItems)
    items.push_back({{"itemID", item.itemID}, {"itemQty", item.itemQty}});
  p["playerItems"] = std::move(items);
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
  return g;
}

}  // namespace

void ReportCore(Scene& /*scene*/, json& out) {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  out["game"] = Game(*gm);
  out["profile"] = Profile(gm->playerData);
  json items = json::array();
  for (const Item* item : gm->items) {
    if (!item) continue;
    items.push_back({{"ID", item->ID}, {"effect", ItemEffectName(item->effect)}, {"itemQty", item->itemQty}});
  }
  out["items"] = std::move(items);
}

}  // namespace sl
