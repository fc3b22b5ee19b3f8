#pragma once
// stages/StagesData.h: the stage catalogue and the damage per hit of the tank's bullets. One per
// scene (the component created last is the instance); built by scene/GameScene.cpp, its catalogue
// loaded from content/ by scene/EnemiesBuilder.cpp. Hooks: Awake, OnDestroy.
#include <vector>

#include "engine/scene/Component.h"
#include "game/enemies/PackLayout.h"
#include "game/stages/StageObject.h"

namespace sl {

class TextLabel;
struct PlayerSaveData;

class StagesData : public Component {
 public:
  /// The component created last (take-the-last kind of manager).
  static StagesData* instance;
  /// Damage levels past this count no further (a crafted profile cannot run the sum away).
  static constexpr float kMaxDamageLevel = 10000;

  /// The catalogue, in play order: index i is played for selected stage id i, shown as i + 1.
  std::vector<StageObject> stages;
  /// Damage per hit of the tank's bullets.
  float baseClick = 1;
  /// HUD label that shows baseClick (editor).
  TextLabel* baseclickText = nullptr;

  /// The layout assets the stages point into; filled before `stages` and never changed after.
  std::vector<PackLayout> layoutAssets;

  void Awake() override;
  void OnDestroy() override;
  void CheckWiring(WiringProblems& problems) const override;

  /// baseClick = 1 + 0.25 per started damage level (0 -> 1, 1 -> 1.25, 2.5 -> 1.75), written into
  /// baseclickText. A level that is negative, NaN or infinite counts as 0; a huge one is capped.
  void CalculateBaseClick(const PlayerSaveData& data);
  /// The stage at `index`, or null outside the catalogue.
  StageObject* StageAt(int index);

  /// Loads both content files into layoutAssets and stages (bad entries logged and left out).
  void LoadContent();
};

/// Writes `value` in the general format with at most 7 significant digits ("2.5", "3.25", "0")
/// into `out`, reusing its storage: no allocation for texts this short.
void WriteGeneralNumber(std::string& out, double value);

}  // namespace sl
