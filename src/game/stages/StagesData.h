#pragma once
// The stage catalogue with the damage per hit. Declared here with the members the game flow
// touches; the stage catalogue issue adds the stages and completes CalculateBaseClick.
#include "engine/scene/Component.h"

namespace sl {

class TextLabel;
struct PlayerSaveData;

class StagesData : public Component {
 public:
  /// The component created last (take-the-last kind of manager).
  static StagesData* instance;

  /// Damage per hit of the tank's bullets.
  float baseClick = 1;
  /// HUD label that shows baseClick (editor).
  TextLabel* baseclickText = nullptr;

  void Awake() override;
  void OnDestroy() override;

  /// Recomputes baseClick from the profile's damage skill. Not yet built: the catalogue issue does it.
  void CalculateBaseClick(const PlayerSaveData& data);
};

}  // namespace sl
