// The whole front end on a virtual screen: the set plus a small interface of the test's own, drawn
// through FrontEnd from the scene's data, then judged from the screenshot as a person would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/scene/SetBuilder.h"
#include "platform/PngImage.h"
#include "platform/TestWindow.h"
#include "platform/sdl/FrontEnd.h"

namespace sl::sdl {
namespace {

std::filesystem::path Shot(const char* name) { return std::filesystem::temp_directory_path() / name; }
void Forget(const std::filesystem::path& p) {
  if (!std::getenv("SIXLANES_KEEP_SCREENSHOTS")) std::filesystem::remove(p);
}

TEST(SceneScreen, SetAndInterfaceShowTitleGradientTrackAndTank) {
  test::TestWindow window;
  if (!window.Open("sixlanes_screen_test")) GTEST_SKIP() << window.error;
  FrontEnd& front = window.front;
  Scene& scene = *window.scene;
  SetObjects set = BuildSet(scene);
  ASSERT_NE(scene.FindWithTag("MainCamera"), nullptr);
  ASSERT_NE(scene.FindWithTag("Track"), nullptr);
  for (int i = 0; i < 7; ++i) ASSERT_NE(scene.FindWithTag("BGLayer_" + std::to_string(i)), nullptr) << i;
  EXPECT_FALSE(set.shieldField->activeSelf());

  // A title in the top band and a gradient bar (red at the top, blue at the bottom) below it.
  SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& title = scene.CreateObject("Title", &canvas);
  title.AddComponent<UiRect>().SetFixed({0.5f, 1}, {1000, 220}, {0, -200});
  auto& label = title.AddComponent<TextLabel>();
  label.text = "<b>SIX LANES</b>";
  label.fontSize = 150;
  label.color = Color::White();
  title.AddComponent<Outline>().effectColor = Color(0, 0, 0, 1);
  SceneObject& bar = scene.CreateObject("Bar", &canvas);
  bar.AddComponent<UiRect>().SetFixed({0.5f, 0.5f}, {600, 300}, {0, 200});
  bar.AddComponent<Image>();
  auto& g = bar.AddComponent<Gradient>();
  g.color1 = Color(1, 0, 0, 1);
  g.color2 = Color(0, 0, 1, 1);

  int calls = 0;
  for (int f = 0; f < 30; ++f) {
    ASSERT_EQ(front.PumpEvents(scene), PumpResult::Run);
    scene.Step(1.0f / 60.0f);
    calls = front.Render(scene);
    if (f < 29) front.Present();
  }
  auto file = Shot("sixlanes_scene_test.png");
  ASSERT_TRUE(front.Screenshot(file.string()));
  front.Present();
  auto img = test::PngImage::Load(file.string());
  ASSERT_FALSE(img.empty());
  EXPECT_GT(img.DistinctColours(), 40);
  // Batching: the set and the interface in a handful of calls, not one per object.
  EXPECT_LE(calls, 20);
  // Title: the band at 200 of 1920 canvas units from the top holds white glyph pixels.
  float titleTop = (200.0f - 110) / 1920, titleBottom = (200.0f + 110) / 1920;
  float white = img.BrightFraction(0.1f, titleTop, 0.9f, titleBottom, 0.92f);
  EXPECT_GT(white, 0.05f);
  EXPECT_LT(white, 0.6f);
  // The gradient bar: red near its top edge, blue near its bottom edge.
  Color top = img.Mean(0.4f, (960 - 200 - 140) / 1920.0f, 0.6f, (960 - 200 - 120) / 1920.0f);
  Color bottom = img.Mean(0.4f, (960 - 200 + 120) / 1920.0f, 0.6f, (960 - 200 + 140) / 1920.0f);
  EXPECT_GT(top.r, top.b + 0.4f);
  EXPECT_GT(bottom.b, bottom.r + 0.4f);
  // The set: a dark road down the middle at the bottom, and the purple of the backdrop and its
  // neon floors above the horizon (red and blue above green).
  Color road = img.Mean(0.3f, 0.93f, 0.45f, 0.98f);
  EXPECT_LT(road.r + road.g + road.b, 0.6f);
  Color sky = img.Mean(0.0f, 0.3f, 0.15f, 0.35f);
  EXPECT_GT(sky.r, sky.g);
  EXPECT_GT(sky.b, sky.g);
  Forget(file);
}

}  // namespace
}  // namespace sl::sdl
