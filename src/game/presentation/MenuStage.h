#pragma once
// The scene behind the menus, put back each time a menu opens from play: the tank at its start,
// shown, upright and in its paint, under the default sky, whatever the last run left (a drive-off
// after a win, a wreck after a death, the stage's sky colours).
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace sl {

class PlayerMovement;
class MeshRenderer;

class MenuStage : public Component {
 public:
  PlayerMovement* tank = nullptr;  // editor
  MeshRenderer* sky = nullptr;     // editor: the backdrop, "_Color" at the bottom, "_Color1" at the top

  /// Notes the sky's colours as the scene was made.
  void Awake() override;
  /// Puts the tank and the sky back as they were at start-up, and the profile's paint on the tank.
  void Reset();

 private:
  Color skyBottom_, skyTop_;
  bool skyNoted_ = false;
};

}  // namespace sl
