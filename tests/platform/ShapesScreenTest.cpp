// Every screen of the game in a real window of three shapes (9:16 and 9:20 portrait, a 16:9
// landscape window), walked by the buttons a player would press. At each screen the picture is
// taken and every control a player could reach must lie inside the window and show something
// there: its fill differs from the picture around it. With SIXLANES_SCREENSHOT_DIR set, the
// pictures are kept there for a person to look at (shape_<W>x<H>_<screen>.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "game/scene/GameScene.h"
#include "platform/PngImage.h"
#include "platform/sdl/FrontEnd.h"
#include "testkit/ScreenWalk.h"
#include "testkit/TempDir.h"

namespace sl::sdl {
namespace {

struct Shape {
  int width, height;
};

class ShapesScreen : public ::testing::TestWithParam<Shape> {};

TEST_P(ShapesScreen, EveryScreenFitsTheWindow) {
  const Shape shape = GetParam();
  FrontEndOptions fo;
  fo.contentDir = SIXLANES_SOURCE_CONTENT_DIR;
  fo.vsync = false;
  fo.width = shape.width;
  fo.height = shape.height;
  FrontEnd front;
  std::string error;
  if (!front.Open(fo, error)) GTEST_SKIP() << error;
  ASSERT_EQ(front.width(), shape.width);
  ASSERT_EQ(front.height(), shape.height);
  testkit::TempDir data;
  SceneOptions so;
  so.dataDir = data.path();  // a first start
  so.contentDir = SIXLANES_SOURCE_CONTENT_DIR;
  so.screenWidth = front.width();
  so.screenHeight = front.height();
  Scene scene(so);
  front.Attach(scene);
  BuildGameScene(scene);

  const char* keep = std::getenv("SIXLANES_SCREENSHOT_DIR");
  const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
  // Frames between the looks are not drawn: only the pictures need the renderer.
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      ASSERT_EQ(front.PumpEvents(scene), PumpResult::Run);
      scene.Step(1.0f / 60.0f);
    }
  };
  int pictures = 0;
  auto look = [&](const std::string& screen) {
    front.Render(scene);
    std::string name =
        "shape_" + std::to_string(shape.width) + "x" + std::to_string(shape.height) + "_" + screen + ".png";
    auto file = keep ? std::filesystem::path(keep) / name : data.path() / name;
    ASSERT_TRUE(front.Screenshot(file.string())) << file;
    front.Present();
    test::PngImage img = test::PngImage::Load(file.string());
    ASSERT_FALSE(img.empty()) << screen;
    ++pictures;
    for (const testkit::ShownButton& b : testkit::ShownButtons(scene)) {
      if (!b.uncovered) continue;
      EXPECT_GE(b.rect.x, 0) << screen << ": " << b.name;
      EXPECT_GE(b.rect.y, 0) << screen << ": " << b.name;
      EXPECT_LE(b.rect.x + b.rect.width, w) << screen << ": " << b.name;
      EXPECT_LE(b.rect.y + b.rect.height, h) << screen << ": " << b.name;
      const Image* fill = b.button->GetComponent<Image>();
      // A gradient fill has no one colour to look for.
      if (!fill || fill->color.a < 0.9f || b.button->GetComponent<Gradient>()) continue;
      // The button's own fill shows in the middle band of its rectangle (its label aside).
      float x0 = b.rect.x / w, x1 = (b.rect.x + b.rect.width) / w;
      float y0 = 1 - (b.rect.y + b.rect.height) / h, y1 = 1 - b.rect.y / h;
      float seen = img.NearFraction(x0, y0, x1, y1, fill->color, 0.1f);
      EXPECT_GT(seen, 0.2f) << screen << ": " << b.name << " is not drawn where it lies";
    }
  };
  auto problems = testkit::WalkEveryScreen(scene, frames, look);
  EXPECT_EQ(problems, std::vector<std::string>{});
  EXPECT_GE(pictures, 17);
  scene.ApplicationQuit();
}

INSTANTIATE_TEST_SUITE_P(Windows, ShapesScreen,
                         ::testing::Values(Shape{540, 960}, Shape{540, 1200}, Shape{960, 540}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace sl::sdl
