/*
 * Adds a snapshot of the combo counter to the report, and no "combo" entry at all when no counter
 * exists.
 */
#include "game/progression/ComboReport.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/TextLabel.h"
#include "game/progression/ComboHandler.h"

namespace sl {

using json = nlohmann::json;

void ReportCombo(Scene& scene, json& out) {
  const ComboHandler* c = ComboHandler::instance;
  if (!c) return;
  const Prefs& prefs = scene.prefs();
  // "shown" also depends on the parents, so it can be false while a combo counts on under a hidden
  // HUD.
  out["combo"] = {
      {"current", c->combo},
      {"best",
       prefs.HasKey(ComboHandler::kComboPref) ? json(prefs.GetInt(ComboHandler::kComboPref)) : json(nullptr)},
      {"text", c->comboText ? c->comboText->text : std::string()},
      {"colorIndex", ComboHandler::ColorIndex(c->combo)},
      {"shown", c->comboPanel && c->comboPanel->activeInHierarchy()}};
}

}  // namespace sl
