#include "game/scene/StateReport.h"

#include <cmath>
#include <iterator>
#include <string>
#include <type_traits>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameManager.h"
#include "game/localisation/LocalizationManager.h"
#include "game/presentation/UIManager.h"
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

// JSON has no NaN or infinities; write them as the preference file does, so the dump never fails.
json Number(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  return static_cast<double>(f);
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
  p["damage"] = Number(d.damage);
  p["critical"] = Number(d.critical);
  p["cureshield"] = Number(d.cureshield);
  p["dps"] = Number(d.dps);
  p["firerate"] = Number(d.firerate);
  p["expqty"] = d.expqty;
  p["movespeed"] = Number(d.movespeed);
  p["pierce"] = Number(d.pierce);
  p["powerup"] = Number(d.powerup);
  p["pushback"] = Number(d.pushback);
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

json Panels(const UIManager& ui, const GameManager* gm) {
  json p = json::object();
  auto add = [&p](const char* name, const SceneObject* panel) {
    if (panel) p[name] = panel->activeInHierarchy();
  };
  add("MainMenu", ui.MainMenu);
  add("StageSelect", ui.StageSelect);
  add("HUD", ui.HUD);
  add("GameOverPanel", ui.GameOverPanel);
  add("AllSkillTreesPanel", ui.AllSkillTreesPanel);
  add("WinPanel", ui.WinPanel);
  add("ShopPanel", ui.ShopPanel);
  add("LanguagePanel", ui.LanguagePanel);
  add("attackSkillTreePanel", ui.attackSkillTreePanel);
  add("defenseSkillTreePanel", ui.defenseSkillTreePanel);
  add("getReadyPanel", ui.getReadyPanel);
  add("colorMiniPanel", ui.colorMiniPanel);
  add("optionsPanel", ui.optionsPanel);
  add("inventoryPanel", ui.inventoryPanel);
  add("pausePanel", ui.pausePanel);
  // The tutorial overlay belongs to the game manager, but a script checks it like any panel.
  if (gm) add("tutorialPanel", gm->tutorialPanel);
  return p;
}

json Preferences(const Prefs& prefs) {
  json p = json::object();
  prefs.ForEach([&p](const std::string& key, const auto& value) {
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, float>)
      p[key] = Number(value);
    else
      p[key] = value;
  });
  return p;
}

}  // namespace

void WriteGameState(Scene& scene, json& out) {
  GameManager* gm = GameManager::instance;
  if (gm) {
    out["game"] = Game(*gm);
    out["profile"] = Profile(gm->playerData);
    json items = json::array();
    for (const Item* item : gm->items) {
      if (!item) continue;
      items.push_back(
          {{"ID", item->ID}, {"effect", ItemEffectName(item->effect)}, {"itemQty", item->itemQty}});
    }
    out["items"] = std::move(items);
  }
  if (UIManager::instance) out["panels"] = Panels(*UIManager::instance, gm);
  if (LocalizationManager::instance) out["language"] = LocalizationManager::instance->currentLanguage;
  out["prefs"] = Preferences(scene.prefs());
}

}  // namespace sl
