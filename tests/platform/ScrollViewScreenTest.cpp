// A scroll view on a real (virtual) screen: its children show inside the viewport only, cut by
// the scissor, at the cost of one more interface draw call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRect.h"
#include "platform/PngImage.h"
#include "platform/TestWindow.h"
#include "platform/sdl/FrontEnd.h"

namespace sl::sdl {
namespace {

TEST(ScrollViewScreen, ChildrenAreCutToTheViewport) {
  test::TestWindow window;
  if (!window.Open("sixlanes_scroll_screen_test")) GTEST_SKIP() << window.error;
  FrontEnd& front = window.front;
  Scene& scene = *window.scene;
  SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  // The viewport: 600x800 canvas units at the centre, rows 560..1360 of 1920 from the top.
  SceneObject& viewport = scene.CreateObject("List", &canvas);
  viewport.AddComponent<UiRect>().SetFixed({0.5f, 0.5f}, {600, 800});
  viewport.AddComponent<Image>().color = Color(0.2f, 0.2f, 0.2f, 1);
  auto& view = viewport.AddComponent<ScrollView>();
  SceneObject& content = scene.CreateObject("Content", &viewport);
  auto& c = content.AddComponent<UiRect>();
  c.anchorMin = {0, 1};
  c.anchorMax = {1, 1};
  c.sizeDelta = {0, 0};
  auto& list = content.AddComponent<VerticalLayoutGroup>();
  list.stretchChildren = true;
  list.fitHeight = true;
  view.content = &c;
  for (int i = 0; i < 20; ++i) {
    SceneObject& row = scene.CreateObject("Row", &content);
    row.AddComponent<UiRect>().sizeDelta = {0, 300};
    row.AddComponent<Image>().color = i % 2 ? Color(0, 1, 0, 1) : Color(1, 0, 0, 1);
  }
  scene.Step(1.0f / 60);
  view.SetOffset({0, 150});  // half of the red first row shows at the top

  int calls = 0;
  for (int f = 0; f < 3; ++f) {
    ASSERT_EQ(front.PumpEvents(scene), PumpResult::Run);
    scene.Step(1.0f / 60);
    calls = front.Render(scene);
    if (f < 2) front.Present();
  }
  EXPECT_EQ(calls, 2) << "the viewport, then its clipped children";
  auto file = std::filesystem::temp_directory_path() / "sixlanes_scroll_test.png";
  ASSERT_TRUE(front.Screenshot(file.string()));
  front.Present();
  auto img = test::PngImage::Load(file.string());
  ASSERT_FALSE(img.empty());
  auto bright = [](Color k) { return std::max({k.r, k.g, k.b}); };
  // Inside: red for the first 150 units, then green (rows 710..1010 from the top).
  Color top = img.Mean(0.4f, 590.0f / 1920, 0.6f, 690.0f / 1920);
  Color next = img.Mean(0.4f, 750.0f / 1920, 0.6f, 950.0f / 1920);
  EXPECT_GT(top.r, 0.9f);
  EXPECT_GT(next.g, 0.9f);
  // Above and below the viewport the rows that continue there are cut away.
  EXPECT_LT(bright(img.Mean(0.4f, 400.0f / 1920, 0.6f, 550.0f / 1920)), 0.15f);
  EXPECT_LT(bright(img.Mean(0.4f, 1370.0f / 1920, 0.6f, 1600.0f / 1920)), 0.15f);
  if (!std::getenv("SIXLANES_KEEP_SCREENSHOTS")) std::filesystem::remove(file);
}

}  // namespace
}  // namespace sl::sdl
