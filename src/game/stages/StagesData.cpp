#include "game/stages/StagesData.h"

namespace sl {

StagesData* StagesData::instance = nullptr;

void StagesData::Awake() { instance = this; }

void StagesData::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Placeholder: the stage catalogue issue derives baseClick from the damage skill level here.
void StagesData::CalculateBaseClick(const PlayerSaveData&) {}

}  // namespace sl
