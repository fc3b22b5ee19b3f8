#pragma once
// A scene with one root object to tween, stepped at a fixed 0.02 s per frame.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

namespace sl {

inline constexpr float kFrame = 0.02f;

class TweenFixture : public ::testing::Test {
 protected:
  Scene scene;
  SceneObject& object = scene.CreateObject("target");
  Transform& target = object.transform();
  Tweens& tweens = scene.tweens();

  /// Steps whole frames covering `seconds` of real time.
  void Run(float seconds) {
    for (long i = std::lround(seconds / kFrame); i > 0; --i) scene.Step(kFrame);
  }
};

/// Degrees between two orientations.
inline float AngleBetween(Quat a, Quat b) { return Quat::Angle(a, b); }

}  // namespace sl
