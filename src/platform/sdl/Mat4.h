#pragma once
// Column-major 4x4 matrices for the GPU. The world is left-handed (+z down the track); view space
// looks along +z and the projection maps it to GL's clip space without a mirror.
#include <cmath>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace sl::sdl {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 Identity() { return {}; }
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int rr = 0; rr < 4; ++rr) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
        r.at(rr, c) = s;
      }
    return r;
  }
  Vec3 TransformPoint(Vec3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
  }

  /// Translation * rotation * scale, the pose of an object in its parent's space.
  static Mat4 Trs(Vec3 t, Quat q, Vec3 s) {
    Vec3 x = q * Vec3{1, 0, 0}, y = q * Vec3{0, 1, 0}, z = q * Vec3{0, 0, 1};
    Mat4 r;
    r.at(0, 0) = x.x * s.x;
    r.at(1, 0) = x.y * s.x;
    r.at(2, 0) = x.z * s.x;
    r.at(0, 1) = y.x * s.y;
    r.at(1, 1) = y.y * s.y;
    r.at(2, 1) = y.z * s.y;
    r.at(0, 2) = z.x * s.z;
    r.at(1, 2) = z.y * s.z;
    r.at(2, 2) = z.z * s.z;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
  }
  /// The view matrix of a camera at `eye` turned by `q` (inverse of its unscaled pose).
  static Mat4 View(Vec3 eye, Quat q) {
    Vec3 x = q * Vec3{1, 0, 0}, y = q * Vec3{0, 1, 0}, z = q * Vec3{0, 0, 1};
    Mat4 r;
    r.at(0, 0) = x.x;
    r.at(0, 1) = x.y;
    r.at(0, 2) = x.z;
    r.at(0, 3) = -Vec3::Dot(x, eye);
    r.at(1, 0) = y.x;
    r.at(1, 1) = y.y;
    r.at(1, 2) = y.z;
    r.at(1, 3) = -Vec3::Dot(y, eye);
    r.at(2, 0) = z.x;
    r.at(2, 1) = z.y;
    r.at(2, 2) = z.z;
    r.at(2, 3) = -Vec3::Dot(z, eye);
    return r;
  }
  /// Perspective for a view space looking along +z; `fovY` in degrees.
  static Mat4 Perspective(float fovY, float aspect, float nearZ, float farZ) {
    float f = 1.0f / std::tan(fovY * 0.5f * 3.14159265f / 180.0f);
    Mat4 r;
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (farZ + nearZ) / (farZ - nearZ);
    r.at(2, 3) = -2.0f * farZ * nearZ / (farZ - nearZ);
    r.at(3, 2) = 1;
    r.at(3, 3) = 0;
    return r;
  }
  /// Pixels to clip space, origin bottom-left.
  static Mat4 Ortho(float width, float height) {
    Mat4 r;
    r.at(0, 0) = 2.0f / width;
    r.at(1, 1) = 2.0f / height;
    r.at(0, 3) = -1;
    r.at(1, 3) = -1;
    return r;
  }
};

}  // namespace sl::sdl
