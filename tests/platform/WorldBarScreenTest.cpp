// World bars and world sprites through the whole front end: a big bar and an icon that a person
// can read off the screenshot, and a field of small bars that must not cost a draw call each.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/WorldBar.h"
#include "engine/render/WorldSprite.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Scene.h"
#include "platform/PngImage.h"
#include "platform/TestWindow.h"
#include "platform/sdl/FrontEnd.h"

namespace sl::sdl {
namespace {

TEST(WorldBarScreen, BarsAndIconsShowInOneCallPerKind) {
  test::TestWindow window;
  if (!window.Open("sixlanes_worldbar_screen_test")) GTEST_SKIP() << window.error;
  FrontEnd& front = window.front;
  Scene& scene = *window.scene;
  SceneObject& cam = scene.CreateObject("Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<Camera>().fieldOfView = 60;  // looks along +z from the origin

  // At 10 units the view is 11.5 units high. The big bar: 4 x 1 at y = 2, a quarter filled red
  // over a blue background.
  SceneObject& big = scene.CreateObject("BigBar");
  big.transform().SetPosition({0, 2, 10});
  auto& bar = big.AddComponent<WorldBar>();
  bar.size = {4, 1};
  bar.fillAmount = 0.25f;
  bar.fillColor = Color(1, 0, 0, 1);
  bar.backgroundColor = Color(0, 0, 1, 1);
  // A white heart icon tinted green, 2 units, below the bar.
  SceneObject& pickup = scene.CreateObject("Pickup");
  pickup.transform().SetPosition({0, -1, 10});
  auto& icon = pickup.AddComponent<WorldSprite>();
  icon.sprite = "heart";
  icon.size = {2, 2};
  icon.color = Color(0, 1, 0, 1);
  // A field of 216 small bars further down the view.
  for (int i = 0; i < 216; ++i) {
    SceneObject& o = scene.CreateObject("FieldBar");
    o.transform().SetPosition(
        {-2.5f + 1.0f * static_cast<float>(i % 6), -4, 12.0f + 1.0f * static_cast<float>(i / 6)});
    auto& b = o.AddComponent<WorldBar>();
    b.size = {0.8f, 0.1f};
    b.fillAmount = static_cast<float>(i % 5) / 4.0f;
  }

  int calls = 0;
  for (int f = 0; f < 3; ++f) {
    ASSERT_EQ(front.PumpEvents(scene), PumpResult::Run);
    scene.Step(1.0f / 60.0f);
    calls = front.Render(scene);
    if (f < 2) front.Present();
  }
  EXPECT_EQ(calls, 2) << "217 bars are one instanced sprite draw, the icon one more";
  auto file = std::filesystem::temp_directory_path() / "sixlanes_worldbar_test.png";
  ASSERT_TRUE(front.Screenshot(file.string()));
  front.Present();
  auto img = test::PngImage::Load(file.string());
  ASSERT_FALSE(img.empty());
  // Bar rows span 0.283..0.370 of the height from the top; x: red 0.19..0.35, blue 0.35..0.81.
  Color filled = img.Mean(0.21f, 0.30f, 0.32f, 0.35f);
  Color empty = img.Mean(0.40f, 0.30f, 0.78f, 0.35f);
  EXPECT_GT(filled.r, 0.9f);
  EXPECT_LT(filled.b, 0.1f);
  EXPECT_GT(empty.b, 0.9f);
  EXPECT_LT(empty.r, 0.1f);
  // Nothing of the bar beyond its right edge or above it, where the triangle it is cut from reaches.
  for (Color beyond : {img.Mean(0.83f, 0.33f, 0.90f, 0.36f), img.Mean(0.21f, 0.24f, 0.40f, 0.27f)}) {
    EXPECT_LT(beyond.b, 0.5f);
    EXPECT_LT(beyond.r, 0.5f);
  }
  // The heart (0.35..0.65 across, 0.50..0.67 down): green in its middle, not white.
  Color heart = img.Mean(0.45f, 0.55f, 0.55f, 0.60f);
  EXPECT_GT(heart.g, 0.8f);
  EXPECT_LT(heart.r, 0.2f);

  // A textured sprite goes to the mesh batch: one more call for its texture, not per sprite.
  for (int i = 0; i < 3; ++i) {
    SceneObject& o = scene.CreateObject("Dust");
    o.transform().SetPosition({-2.5f + static_cast<float>(i), 3.5f, 10});
    auto& s = o.AddComponent<WorldSprite>();
    s.texture = "white";
    s.color = Color(1, 1, 0, 1);
  }
  scene.Step(1.0f / 60.0f);
  EXPECT_EQ(front.Render(scene), 3);
  front.Present();
  if (!std::getenv("SIXLANES_KEEP_SCREENSHOTS")) std::filesystem::remove(file);
}

/// Columns (fractions of the width) between the first and last bright pixel of a horizontal band.
std::pair<float, float> BrightSpan(const test::PngImage& img, float fy0, float fy1) {
  float first = -1, last = -1;
  for (int x = 0; x < img.width; ++x) {
    const float fx = static_cast<float>(x) / static_cast<float>(img.width);
    if (img.BrightFraction(fx, fy0, fx + 1.0f / static_cast<float>(img.width), fy1, 0.6f) > 0) {
      if (first < 0) first = fx;
      last = fx;
    }
  }
  return {first, last};
}

TEST(WorldBarScreen, AWorldTextLongerThanItsWidthIsDrawnSmallerToFit) {
  test::TestWindow window;
  if (!window.Open("sixlanes_worldtext_screen_test")) GTEST_SKIP() << window.error;
  Scene& scene = *window.scene;
  SceneObject& cam = scene.CreateObject("Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<Camera>().fieldOfView = 60;
  // The same long number twice, 10 units away: above with no limit, below held to 2 units.
  auto number = [&](float y, float maxWidth) {
    SceneObject& o = scene.CreateObject("Number");
    o.transform().SetPosition({0, y, 10});
    auto& t = o.AddComponent<WorldText>();
    t.text = "12345.75";
    t.fontSize = 1.5f;
    t.maxWidth = maxWidth;
  };
  number(2.5f, 0);
  number(-2.5f, 2.0f);
  for (int f = 0; f < 3; ++f) {
    ASSERT_EQ(window.front.PumpEvents(scene), PumpResult::Run);
    scene.Step(1.0f / 60.0f);
    window.front.Render(scene);
    if (f < 2) window.front.Present();
  }
  auto file = std::filesystem::temp_directory_path() / "sixlanes_worldtext_test.png";
  ASSERT_TRUE(window.front.Screenshot(file.string()));
  window.front.Present();
  auto img = test::PngImage::Load(file.string());
  ASSERT_FALSE(img.empty());
  // The view is 11.55 units high at 10 units: y = 2.5 is 0.28 of the height from the top, and 2
  // units are 2 / 11.55 of the height across.
  const auto [freeL, freeR] = BrightSpan(img, 0.25f, 0.31f);
  const auto [heldL, heldR] = BrightSpan(img, 0.69f, 0.75f);
  ASSERT_GE(freeL, 0) << "the free number is drawn";
  ASSERT_GE(heldL, 0) << "the held number is drawn";
  const float twoUnits = 2.0f / 11.547f * static_cast<float>(img.height) / static_cast<float>(img.width);
  EXPECT_GT(freeR - freeL, twoUnits * 1.5f) << "without a limit the number is wide";
  EXPECT_LE(heldR - heldL, twoUnits * 1.02f) << "held to its width";
  EXPECT_GT(heldR - heldL, twoUnits * 0.8f) << "and no smaller than it needs";
  EXPECT_NEAR((heldL + heldR) / 2, 0.5f, 0.02f) << "still centred on its object";
  if (!std::getenv("SIXLANES_KEEP_SCREENSHOTS")) std::filesystem::remove(file);
}

}  // namespace
}  // namespace sl::sdl
