#pragma once
// A perspective camera. Its pose is its object's world position and rotation (scale is ignored):
// it looks along its +z, with +y up and +x to the right. The screen size comes from its scene's
// input, in pixels with the origin at the bottom-left corner.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace sl {

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees (at `fitAspect` and wider, when that is set)
  /// Screens narrower than this aspect (width over height) keep the horizontal field of view the
  /// camera has at this aspect, so their sides stay in view and the vertical view grows instead.
  /// 0: the vertical field of view holds at every aspect.
  float fitAspect = 0;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;

  /// The world point at `screen.z` units in front of the camera (along its forward axis) under the
  /// screen pixel (`screen.x`, `screen.y`), origin bottom-left.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// The screen pixel (x, y) of a world point and its depth (z) along the camera's forward axis.
  /// Points behind the camera get a negative z (their x, y are mirrored); at depth 0 the screen
  /// centre is returned.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// The vertical field of view drawn at the current screen's aspect, in degrees.
  float VerticalFieldOfView() const;
  /// Width over height of the screen; 1 while the screen has no size.
  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  /// The first enabled camera on an active object tagged "MainCamera" in the current scene, or null.
  static Camera* main();
};

}  // namespace sl
