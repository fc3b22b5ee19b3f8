#pragma once
// The real game scene for the paint, sound-settings and video tests, with helpers to reach the
// main menu and press buttons by name as a player would.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/scene/GameScene.h"
#include "game/scene/StateReport.h"
#include "testkit/SceneHarness.h"

namespace sl::testkit {

class GameHarness {
 public:
  GameHarness() : h_(HarnessOptions{.build = BuildGameScene}) {}

  SceneHarness& h() { return h_; }
  Scene& scene() { return h_.scene(); }
  /// Start-up opens the main menu a little after the language tables are in.
  void ToMenu() { h_.Seconds(1); }
  /// Presses the named button; the test fails when it could not be pressed.
  void Press(const std::string& name) {
    std::string error;
    EXPECT_TRUE(h_.driver().Press(name, error)) << name << ": " << error;
  }
  SceneObject& Find(const std::string& name) {
    SceneObject* o = scene().FindByName(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  nlohmann::json State() {
    nlohmann::json s;
    WriteGameState(scene(), s);
    return s;
  }

 private:
  SceneHarness h_;
};

}  // namespace sl::testkit
