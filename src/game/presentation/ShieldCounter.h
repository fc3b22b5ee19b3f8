#pragma once
// The HUD's count of the hits the shield can still take: its icon and the number, shown while the
// tank has a shield. The number turns red for a moment when a hit takes one, and stays dim at 0
// while the shield recovers.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace sl {

class PlayerMovement;
class TextLabel;
class Image;

class ShieldCounter : public Component {
 public:
  static constexpr float kHitSeconds = 0.6f;
  static constexpr Color kUpColor = Color::Hex(0x35e8ff);
  static constexpr Color kHitColor = Color::Hex(0xff4050);
  static constexpr Color kDownColor = Color::Hex(0x6a7090);

  PlayerMovement* tank = nullptr;  // editor
  SceneObject* counter = nullptr;  // editor: the icon and the number, shown with the shield
  Image* icon = nullptr;           // editor
  TextLabel* count = nullptr;      // editor

  void Update() override;

 private:
  int shown_ = -1;
  float hitLeft_ = 0;
};

}  // namespace sl
