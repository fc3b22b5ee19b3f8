#pragma once
// A perspective camera. Its pose is its object's transform; the aspect comes from the screen.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace sl {

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;

  /// The world point at `screen.z` units in front of the camera under the screen pixel
  /// (`screen.x`, `screen.y`), origin bottom-left.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// The screen pixel (x, y) and depth (z) of a world point.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  float aspect() const;

  /// The camera tagged "MainCamera", or null.
  static Camera* main();
};

}  // namespace sl
