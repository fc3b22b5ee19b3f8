#pragma once
// A flat rectangle placed in the world: its centre and the two edge vectors spanning it (half of
// each to either side), the shape of world bars and world sprites once the camera is known.
#include "engine/math/Vec.h"

namespace sl {

class Transform;

struct WorldQuad {
  Vec3 centre;
  Vec3 axisX;  // full width, pointing right
  Vec3 axisY;  // full height, pointing up

  /// A quad of `size` world units (times the object's scale) at the transform's position: turned to
  /// the camera (its `cameraRight` / `cameraUp`) when `faceCamera` is set, else lying in the
  /// object's own x-y plane as a world text does.
  static WorldQuad Place(const Transform& t, Vec2 size, bool faceCamera, Vec3 cameraRight, Vec3 cameraUp);
  /// The world point at fractions (u, v) of the quad, (0, 0) bottom-left, (1, 1) top-right.
  Vec3 At(float u, float v) const { return centre + axisX * (u - 0.5f) + axisY * (v - 0.5f); }
};

}  // namespace sl
