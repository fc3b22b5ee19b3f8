// The text report against the drawn picture: in a real window at the smallest phone size, each
// text the report lists on a fill is drawn where the report puts it (its letters inside the
// reported rectangle, none spilling past its ends), and what the picture shows beside it stands
// out from the text by 4.5:1, as the report's background does. Screens with much text: the menu
// and a skill tree with its MAX marks, in Spanish (its texts run longest).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/automation/TextReport.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Ui.h"
#include "game/localisation/LocalizationManager.h"
#include "game/scene/GameScene.h"
#include "game/scene/InterfaceBuilderWidgets.h"
#include "platform/PngImage.h"
#include "platform/WindowFrames.h"
#include "platform/sdl/FrontEnd.h"

namespace sl::sdl {
namespace {

class TextScreen : public ::testing::Test {
 protected:
  void Open(int width, int height) {
    kWidth = width;
    kHeight = height;
    FrontEndOptions fo;
    fo.contentDir = SIXLANES_SOURCE_CONTENT_DIR;
    fo.vsync = false;
    fo.width = kWidth;
    fo.height = kHeight;
    std::string error;
    if (!front_.Open(fo, error)) GTEST_SKIP() << error;
    if (front_.width() != kWidth || front_.height() != kHeight) GTEST_SKIP() << "the window has another size";
    SceneOptions so;
    so.dataDir = std::filesystem::temp_directory_path() / "sixlanes_text_screen_test";
    std::filesystem::remove_all(so.dataDir);
    so.contentDir = SIXLANES_SOURCE_CONTENT_DIR;
    so.screenWidth = front_.width();
    so.screenHeight = front_.height();
    scene_ = std::make_unique<Scene>(so);
    front_.Attach(*scene_);
    BuildGameScene(*scene_);
  }
  int kWidth = 0, kHeight = 0;

  void TearDown() override {
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / "sixlanes_text_screen_test");
  }

  void Run(int frames) { window_frames::Run(front_, *scene_, frames); }
  test::PngImage Shot(const char* name) { return window_frames::Shot(front_, *scene_, name); }

  /// Checks every text on a fill against the picture; returns how many were checked.
  int CheckTexts(const test::PngImage& img, const std::string& screen) {
    const std::vector<ShownText> texts = ShownTexts(*scene_);
    const float w = static_cast<float>(kWidth), h = static_cast<float>(kHeight);
    // A rectangle in pixels (origin bottom-left) as the picture's fractions.
    // The share of pixels nearer the text's colour than its background's: the letters' pixels,
    // their smooth edges included.
    Color under;
    auto near = [&](float x0, float y0, float x1, float y1, Color c) {
      int inked = 0, all = 0;
      auto d = [](Color a, Color b) {
        return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
      };
      for (int y = static_cast<int>(h - y1); y < static_cast<int>(h - y0); ++y)
        for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
          if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
          const Color p = img.At(x, y);
          ++all;
          inked += d(p, c) * 4 < d(p, under) ? 1 : 0;
        }
      return all ? static_cast<float>(inked) / static_cast<float>(all) : 0.0f;
    };
    auto clearOfOthers = [&](const ShownText& self, float x0, float y0, float x1, float y1) {
      for (const ShownText& o : texts)
        if (&o != &self && o.rect.x < x1 && x0 < o.rect.x + o.rect.width && o.rect.y < y1 &&
            y0 < o.rect.y + o.rect.height)
          return false;
      return true;
    };
    int checked = 0;
    for (const ShownText& t : texts) {
      if ((!t.background && !t.edge) || t.dimmed || t.rect.width < 8) continue;
      const Rect& r = t.rect;
      const std::string what = screen + ": " + t.object->name() + " \"" + t.text.substr(0, 20) + "\"";
      ++checked;
      if (!t.background) {
        // Over the scene: its letters, told from their outline, where the report says.
        under = *t.edge;
        const Color ink{t.color.r, t.color.g, t.color.b, 1};
        EXPECT_GT(near(r.x, r.y, r.x + r.width, r.y + r.height, ink), 0.03f) << what;
        continue;
      }
      // Its colour as drawn: a fade shows the fill through it.
      Color ink = Color::Lerp(*t.background, t.color, t.color.a);
      ink.a = 1;
      under = *t.background;
      // The letters are where the report says.
      EXPECT_GT(near(r.x, r.y, r.x + r.width, r.y + r.height, ink), 0.03f) << what;
      // Nothing of it past its ends, beyond the font's hinting (a pixel or two).
      for (float side : {-1.0f, 1.0f}) {
        const float x0 = side < 0 ? r.x - 7 : r.x + r.width + 3, x1 = x0 + 4;
        const float y0 = r.y + r.height * 0.25f, y1 = r.y + r.height * 0.75f;
        // Beside it within its own place (a badge's text fills its badge), and clear of others.
        if (x0 < t.box.x || x1 > t.box.x + t.box.width || !clearOfOthers(t, x0 - 1, y0, x1 + 1, y1)) continue;
        EXPECT_LT(near(x0, y0, x1, y1, ink), 0.02f) << what << (side < 0 ? " spills left" : " spills right");
        // What is drawn beside it: the fill the report names, as readable under the text.
        const Color beside = img.Mean(x0 / w, 1 - y1 / h, x1 / w, 1 - y0 / h);
        EXPECT_GE(widgets::palette::Contrast(ink, beside), 4.5f) << what;
      }
    }
    return checked;
  }

  FrontEnd front_;
  std::unique_ptr<Scene> scene_;
};

TEST_F(TextScreen, TextsAreDrawnWhereTheReportPutsThemAndReadOnWhatIsDrawnUnderThem) {
  Open(540, 960);
  if (!scene_) return;
  LocalizationManager::instance->SetLanguage(LocalizationManager::kSpanish);
  Run(90);
  test::PngImage menu = Shot("sixlanes_text_menu.png");
  ASSERT_FALSE(menu.empty());
  EXPECT_GE(CheckTexts(menu, "menu"), 6);

  ASSERT_TRUE(scene_->ui().ClickButton("buttonUpgrade"));
  Run(40);
  ASSERT_TRUE(scene_->ui().ClickButton("buttonAttackTree"));
  Run(40);
  scene_->ForEachObject([](SceneObject& o) {
    const std::string& n = o.name();
    if (n.size() > 10 && n.compare(n.size() - 10, 10, "_purchased") == 0) o.SetActive(true);
  });
  Run(2);
  test::PngImage tree = Shot("sixlanes_text_tree.png");
  ASSERT_FALSE(tree.empty());
  EXPECT_GE(CheckTexts(tree, "attackTree"), 20);
}

}  // namespace
}  // namespace sl::sdl

namespace sl::sdl {
namespace {

// Landscape: the HUD's one-row strip, sized by the screen's height, drawn where the report says.
TEST_F(TextScreen, TheLandscapeHudIsDrawnWhereTheReportPutsIt) {
  Open(960, 540);
  if (!scene_) return;
  scene_->prefs().SetInt("tutorial", 1);
  Run(90);
  for (const char* name : {"buttonPlay", "ss_buttonPlay"}) {
    ASSERT_TRUE(scene_->ui().ClickButton(name)) << name;
    Run(60);
  }
  test::PngImage ready = Shot("sixlanes_text_ready.png");
  ASSERT_FALSE(ready.empty());
  EXPECT_GE(CheckTexts(ready, "getReady"), 4);
  // A tap starts play: the HUD over the field.
  const Vec2 centre{480, 270};
  scene_->input().PointerDown(Input::kPrimary, centre);
  Run(1);
  scene_->input().PointerUp(Input::kPrimary, centre);
  Run(60);
  test::PngImage hud = Shot("sixlanes_text_hud.png");
  ASSERT_FALSE(hud.empty());
  bool level = false;
  for (const ShownText& t : ShownTexts(*scene_))
    if (t.object->name() == "hud_levelText") {
      level = true;
      EXPECT_GE(t.pixels, 14) << "the landscape HUD reads as portrait does";
    }
  EXPECT_TRUE(level);
  EXPECT_GE(CheckTexts(hud, "hud"), 7);
}

}  // namespace
}  // namespace sl::sdl
