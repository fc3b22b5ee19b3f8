/*
 * Works out the bullets' damage per hit from the saved damage level, shows it on the HUD label,
 * and hands out stages by index from the list LoadContent fills.
 */
#include "game/stages/StagesData.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/Scene.h"
#include "engine/scene/Wiring.h"
#include "engine/ui/TextLabel.h"
#include "game/core/PlayerSaveData.h"

namespace sl {

StagesData* StagesData::instance = nullptr;

void StagesData::Awake() { instance = this; }

void StagesData::OnDestroy() {
  // An older component destroyed after a newer one woke leaves the newer instance in place.
  if (instance == this) instance = nullptr;
}

void StagesData::CheckWiring(WiringProblems& problems) const {
  problems.Require(baseclickText, "baseclickText");
}

void StagesData::CalculateBaseClick(const PlayerSaveData& data) {
  // One 0.25 step for every whole number below the level: the level rounded up.
  float level = data.damage;
  if (!std::isfinite(level) || level < 0) level = 0;
  if (level > kMaxDamageLevel) level = kMaxDamageLevel;
  baseClick = 1 + 0.25f * std::ceil(level);
  if (baseclickText) WriteGeneralNumber(baseclickText->text, baseClick);
}

StageObject* StagesData::StageAt(int index) {
  if (index < 0 || static_cast<size_t>(index) >= stages.size()) return nullptr;
  return &stages[static_cast<size_t>(index)];
}

void StagesData::LoadContent() {
  stages.clear();
  // Layouts load first because the stage loader takes them, and the old stages are cleared
  // beforehand so that none points into a replaced list.
  layoutAssets = LoadPackLayouts(scene().storage());
  stages = LoadStageObjects(scene().storage(), layoutAssets);
}

void WriteGeneralNumber(std::string& out, double value) {
  char text[32];
  const int n = std::snprintf(text, sizeof text, "%.7g", value);
  out.assign(text, n > 0 ? static_cast<size_t>(n) : 0);
}

}  // namespace sl
