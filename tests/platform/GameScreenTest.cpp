// The real game on a virtual screen: its main menu as a first-time player sees it, then a press
// of the play button, judged from screenshots as a person would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "game/scene/GameScene.h"
#include "platform/PngImage.h"
#include "platform/WindowFrames.h"
#include "platform/sdl/FrontEnd.h"

namespace sl::sdl {
namespace {

/// A screen rectangle (pixels, origin bottom-left) as fractions of the picture, from the top-left.
struct Area {
  float x0, y0, x1, y1;
};

class GameScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    FrontEndOptions fo;
    fo.contentDir = SIXLANES_SOURCE_CONTENT_DIR;
    fo.vsync = false;
    std::string error;
    if (!front_.Open(fo, error)) GTEST_SKIP() << error;
    SceneOptions so;
    so.dataDir = std::filesystem::temp_directory_path() / "sixlanes_game_screen_test";
    std::filesystem::remove_all(so.dataDir);  // a first start
    so.contentDir = SIXLANES_SOURCE_CONTENT_DIR;
    so.screenWidth = front_.width();
    so.screenHeight = front_.height();
    scene_ = std::make_unique<Scene>(so);
    front_.Attach(*scene_);
    BuildGameScene(*scene_);
  }

  void Run(int frames) { window_frames::Run(front_, *scene_, frames); }
  test::PngImage Shot(const char* name) { return window_frames::Shot(front_, *scene_, name); }

  Area AreaOf(const char* objectName) {
    SceneObject* o = scene_->FindByName(objectName);
    UiRect* rect = o ? scene_->ui().RectOf(*o) : nullptr;
    if (!rect) {
      ADD_FAILURE() << "no laid-out object " << objectName;
      return {0, 0, 0, 0};
    }
    Rect r = rect->screenRect();
    float w = static_cast<float>(front_.width()), h = static_cast<float>(front_.height());
    return {r.x / w, 1 - (r.y + r.height) / h, (r.x + r.width) / w, 1 - r.y / h};
  }

  Color TextColour(const char* objectName) {
    SceneObject* o = scene_->FindByName(objectName);
    const TextLabel* label = o ? o->GetComponent<TextLabel>() : nullptr;
    return label ? label->color : Color::Clear();
  }

  static float Near(const test::PngImage& img, Area a, Color c) {
    return img.NearFraction(a.x0, a.y0, a.x1, a.y1, c, 0.08f);
  }

  FrontEnd front_;
  std::unique_ptr<Scene> scene_;
};

TEST_F(GameScreen, MainMenuShowsTitleOnGradientAndPlayOpensStageSelect) {
  Run(120);
  test::PngImage menu = Shot("sixlanes_game_menu.png");
  ASSERT_FALSE(menu.empty());
  EXPECT_GT(menu.DistinctColours(), 40);

  // The title's glyphs, in its own colour, where the title is; nowhere in the sky above it.
  Area title = AreaOf("title");
  Color titleColour = TextColour("title");
  ASSERT_GT(titleColour.a, 0);
  float inTitle = Near(menu, title, titleColour);
  EXPECT_GT(inTitle, 0.03f);
  EXPECT_LT(inTitle, 0.7f);  // letters, not a filled box
  Area sky{0.0f, 0.0f, 1.0f, title.y0 * 0.9f};
  EXPECT_LT(Near(menu, sky, titleColour), 0.002f);

  // The backdrop: deep navy-purple at the top of the screen turning brighter purple lower down,
  // beside the title so no glyph is sampled.
  Color top = menu.Mean(0.0f, 0.0f, 0.1f, 0.03f);
  Color lower = menu.Mean(0.0f, 0.17f, 0.1f, 0.2f);
  for (Color c : {top, lower}) {
    EXPECT_GT(c.b, c.g + 0.1f);
    EXPECT_GT(c.r, c.g);
  }
  EXPECT_GT(lower.r + lower.g + lower.b, top.r + top.g + top.b + 0.05f);
  EXPECT_LT(top.r + top.g + top.b, 0.7f);  // dark enough for light text

  // Play: the stage select comes in over a dim backdrop after its 0.4 s change and the zoom.
  ASSERT_TRUE(scene_->ui().ClickButton("buttonPlay"));
  Run(120);
  test::PngImage select = Shot("sixlanes_game_stage_select.png");
  ASSERT_FALSE(select.empty());
  Area ssTitle = AreaOf("ss_title");
  float inSsTitle = Near(select, ssTitle, TextColour("ss_title"));
  EXPECT_GT(inSsTitle, 0.02f);
  EXPECT_LT(inSsTitle, 0.7f);
  EXPECT_LT(Near(select, title, titleColour), 0.01f);  // the menu's title is gone
  SceneObject* menuPanel = scene_->FindByName("MainMenu");
  ASSERT_NE(menuPanel, nullptr);
  EXPECT_FALSE(menuPanel->activeInHierarchy());
}

}  // namespace
}  // namespace sl::sdl
