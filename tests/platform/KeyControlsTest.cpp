// Keys for players without touch press the real game's controls: every name on the list is one
// the interface builds with a button, and Escape pauses and resumes a stage under way.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Ui.h"
#include "game/core/GameManager.h"
#include "game/scene/GameScene.h"
#include "platform/sdl/KeyControls.h"

namespace sl::sdl {
namespace {

class KeyControls : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneOptions so;
    // One folder a test: ctest runs them side by side.
    so.dataDir =
        std::filesystem::temp_directory_path() /
        (std::string("sixlanes_keys_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(so.dataDir);
    so.contentDir = SIXLANES_SOURCE_CONTENT_DIR;
    scene_ = std::make_unique<Scene>(so);
    BuildGameScene(*scene_);
    Run(60);
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) scene_->Step(1.0f / 60.0f);
  }
  bool Shown(const char* name) const {
    SceneObject* o = scene_->FindByName(name);
    return o && o->activeInHierarchy();
  }
  std::unique_ptr<Scene> scene_;
};

TEST_F(KeyControls, EscapePausesAndResumesAStageAndDoesNothingInTheMenu) {
  EXPECT_FALSE(PressKeyControl(*scene_, KeyAction::Pause));  // no pause button in the menu
  EXPECT_FALSE(PressKeyControl(*scene_, KeyAction::Jump));   // no jump power in force
  ASSERT_TRUE(scene_->ui().ClickButton("buttonPlay"));
  Run(60);
  ASSERT_TRUE(scene_->ui().ClickButton("ss_buttonPlay"));
  for (int i = 0; i < 600 && !Shown("hud_buttonPause"); ++i) Run(1);
  ASSERT_TRUE(Shown("hud_buttonPause"));
  // While "get ready" lies over the HUD, Escape reaches nothing; a tap starts the stage.
  Run(30);
  EXPECT_FALSE(PressKeyControl(*scene_, KeyAction::Pause));
  Input& input = scene_->input();
  input.PointerDown(Input::kPrimary, {270, 300});
  Run(1);
  input.PointerUp(Input::kPrimary, {270, 300});
  for (int i = 0; i < 600 && Shown("getReadyPanel"); ++i) Run(1);
  ASSERT_FALSE(Shown("getReadyPanel"));
  ASSERT_NE(GameManager::instance, nullptr);
  EXPECT_NE(GameManager::instance->currentState, GameState::PAUSED);

  // A first stage opens with the tutorial card over the HUD.
  Run(30);
  if (Shown("tutorial_buttonOk")) {
    EXPECT_FALSE(PressKeyControl(*scene_, KeyAction::Pause));
    ASSERT_TRUE(scene_->ui().ClickButton("tutorial_buttonOk"));
    Run(30);
  }
  ASSERT_TRUE(PressKeyControl(*scene_, KeyAction::Pause));
  Run(30);
  EXPECT_EQ(GameManager::instance->currentState, GameState::PAUSED);
  EXPECT_TRUE(Shown("pausePanel"));
  ASSERT_TRUE(PressKeyControl(*scene_, KeyAction::Pause));  // the resume button, above the pause one
  Run(30);
  EXPECT_NE(GameManager::instance->currentState, GameState::PAUSED);
  EXPECT_FALSE(Shown("pausePanel"));
}

TEST_F(KeyControls, PauseNamesAreButtonsOfTheInterface) {
  for (const KeyControl& c : kKeyControls) {
    if (c.action != KeyAction::Pause) continue;
    SceneObject* o = scene_->FindByName(c.objectName);
    ASSERT_NE(o, nullptr) << c.objectName;
    EXPECT_NE(o->GetComponent<Button>(), nullptr) << c.objectName;
  }
}

}  // namespace
}  // namespace sl::sdl
