// The renderer on a real (virtual) screen: draws a small set and interface, takes a screenshot and
// checks what a person would see in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/PngImage.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/Window.h"

namespace sl::sdl {
namespace {

class RendererScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    if (!renderer_.LoadFonts(error)) GTEST_SKIP() << error;
    if (!window_.Open(WindowOptions{540, 960, false, false, "test"}, error)) GTEST_SKIP() << error;
    ASSERT_TRUE(renderer_.Init(SIXLANES_SOURCE_CONTENT_DIR "/svg", error)) << error;
  }
  Window window_;
  Renderer renderer_;
};

TEST_F(RendererScreen, DrawsGradientBoxesTextAndWritesPng) {
  int w = window_.drawableWidth(), h = window_.drawableHeight();
  CameraView cam;
  cam.position = {0, 8, -20};
  cam.rotation = Quat::Euler(20, 0, 0);
  cam.fieldOfView = 55;
  renderer_.BeginFrame(w, h, cam);
  // A backdrop far away: magenta at the bottom, deep blue at the top.
  MeshInstance bg;
  bg.model = Mat4::Trs({0, 40, 300}, Quat::Euler(-20, 0, 0), {600, 600, 1});
  bg.color = Color::Hex(0xff00aa);
  bg.color1 = Color::Hex(0x1020ff);
  bg.mode = ShadeMode::Gradient;
  renderer_.meshes().Add(MeshShape::Quad, renderer_.meshes().TextureIndex("white"), false, bg);
  // A row of 200 bright boxes must stay one draw call.
  for (int i = 0; i < 200; ++i) {
    MeshInstance box;
    box.model =
        Mat4::Trs({-5.0f + 2.0f * static_cast<float>(i % 6), 1, 10.0f + 2.0f * static_cast<float>(i / 6)},
                  Quat{}, {1.6f, 1.6f, 1.6f});
    box.color = Color::Hex(0xffd400);
    renderer_.meshes().Add(MeshShape::BevelFaces, 0, false, box);
  }
  std::vector<StyledRun> runs;
  ParseRichText("<b>SIX LANES</b>", true, runs);
  std::vector<PlacedGlyph> glyphs;
  TextStyle style;
  style.fontSize = 80;
  style.color = Color::White();
  renderer_.text().Layout(runs, style, 0, static_cast<float>(h) * 0.80f, static_cast<float>(w),
                          static_cast<float>(h) * 0.12f, static_cast<float>(w) / 540.0f, glyphs);
  for (const auto& g : glyphs)
    renderer_.ui().Textured(UiFill::Glyph, g.x0, g.y0, g.x1, g.y1, g.u0, g.v0, g.u1, g.v1, g.color);
  int calls = renderer_.EndFrame();
  EXPECT_EQ(calls, 3);  // backdrop, the boxes, the interface

  auto file = std::filesystem::temp_directory_path() / "sixlanes_renderer_test.png";
  ASSERT_TRUE(WriteScreenshot(file.string(), w, h));
  window_.Swap();
  auto img = test::PngImage::Load(file.string());
  ASSERT_EQ(img.width, w);
  ASSERT_EQ(img.height, h);
  EXPECT_GT(img.DistinctColours(), 16) << "the picture is nearly flat";
  // Title band: white glyph pixels on the dark-blue top of the gradient.
  EXPECT_GT(img.BrightFraction(0.15f, 0.08f, 0.85f, 0.20f, 0.9f), 0.05f);
  EXPECT_LT(img.BrightFraction(0.15f, 0.08f, 0.85f, 0.20f, 0.9f), 0.6f);
  // The gradient: more blue than red near the top, more red than blue lower down by the horizon.
  Color top = img.Mean(0.0f, 0.0f, 0.1f, 0.05f);
  EXPECT_GT(top.b, top.r);
  if (!std::getenv("SIXLANES_KEEP_SCREENSHOTS")) std::filesystem::remove(file);
}

// An unlit sphere drawn as its outline turned to the eye: round, and with the sphere's own depth, so
// a wall through it shows only round its rim (a flat disc would be hidden wholly behind the wall,
// or wholly in front of it).
TEST_F(RendererScreen, SphereOutlineIsRoundWithTheSpheresDepth) {
  int w = window_.drawableWidth(), h = window_.drawableHeight();
  CameraView cam;
  cam.position = {0, 0, 0};
  cam.fieldOfView = 60;
  cam.clear = {0, 0, 0, 1};
  renderer_.BeginFrame(w, h, cam);
  // A sphere of radius 1 at 10 units, red; its columns are the diameter long, facing the eye.
  MeshInstance ball;
  for (int c = 0; c < 3; ++c) ball.model.at(c, c) = 2;
  ball.model.at(2, 3) = 10;
  ball.color = Color(1, 0, 0, 1);
  ball.mode = ShadeMode::Unlit;
  renderer_.meshes().Add(MeshShape::SphereOutline, 0, false, ball);
  // A green wall on the right half, half a radius in front of the centre.
  MeshInstance wall;
  wall.model = Mat4::Trs({1.5f, 0, 9.55f}, Quat{}, {3, 4, 0.1f});
  wall.color = Color(0, 1, 0, 1);
  wall.mode = ShadeMode::Unlit;
  renderer_.meshes().Add(MeshShape::Box, 0, false, wall);
  renderer_.EndFrame();
  auto file = std::filesystem::temp_directory_path() / "sixlanes_outline_test.png";
  ASSERT_TRUE(WriteScreenshot(file.string(), w, h));
  window_.Swap();
  auto img = test::PngImage::Load(file.string());
  ASSERT_EQ(img.width, w);
  // Pixels a unit spans at the sphere's distance.
  const float unit = static_cast<float>(h) / (2.0f * 10.0f * std::tan(30.0f * 3.14159265f / 180.0f));
  auto at = [&](float x, float y) {
    return img.At(static_cast<int>(std::lround(static_cast<float>(w) * 0.5f + x * unit)),
                  static_cast<int>(std::lround(static_cast<float>(h) * 0.5f - y * unit)));
  };
  auto red = [](Color c) { return c.r > 0.8f && c.g < 0.2f; };
  auto green = [](Color c) { return c.g > 0.8f && c.r < 0.2f; };
  auto black = [](Color c) { return c.r < 0.1f && c.g < 0.1f; };
  EXPECT_TRUE(red(at(0, 0)));
  EXPECT_TRUE(red(at(-0.95f, 0)));
  EXPECT_TRUE(red(at(-0.3f, 0.92f)));
  // Beyond the circle, where the triangle it is cut from still reaches, the clear colour.
  EXPECT_TRUE(black(at(-0.74f, 0.74f)));
  EXPECT_TRUE(black(at(-0.74f, -0.74f)));
  EXPECT_TRUE(black(at(-0.9f, 1.2f)));
  EXPECT_TRUE(black(at(-0.9f, -1.2f)));
  // Behind the wall: the sphere comes through it within sqrt(1 - 0.45^2) = 0.89 of its centre.
  EXPECT_TRUE(red(at(0.4f, 0)));
  EXPECT_TRUE(red(at(0.8f, 0)));
  EXPECT_TRUE(green(at(0.95f, 0)));
  EXPECT_TRUE(green(at(0.3f, 0.95f)));
  if (!std::getenv("SIXLANES_KEEP_SCREENSHOTS")) std::filesystem::remove(file);
}

// A point light lights what it reaches on screen even from outside the view: here one off to the
// right, whose range reaches the right edge of a lit wall straight ahead.
TEST_F(RendererScreen, APointLightOutsideTheViewStillLightsWhatItReaches) {
  const int w = window_.drawableWidth(), h = window_.drawableHeight();
  CameraView cam;
  cam.position = {0, 0, 0};
  cam.clear = {0, 0, 0, 1};
  renderer_.BeginFrame(w, h, cam);
  renderer_.lights().intensity = 0;  // no sun: the ambient and the point light alone
  MeshInstance wall;
  wall.model = Mat4::Trs({0, 0, 10}, Quat{}, {100, 100, 1});
  wall.color = Color::White();
  renderer_.meshes().Add(MeshShape::Plane, 0, false, wall);
  // The view's right edge at the wall is under 3.3 units from its middle; the light is at 15.
  renderer_.lights().points.push_back(PointLightData{{15, 0, 8}, Color(1, 0, 0, 1), 60, 14});
  renderer_.EndFrame();
  auto file = std::filesystem::temp_directory_path() / "sixlanes_point_light_test.png";
  ASSERT_TRUE(WriteScreenshot(file.string(), w, h));
  window_.Swap();
  auto img = test::PngImage::Load(file.string());
  const Color edge = img.Mean(0.97f, 0.45f, 1.0f, 0.55f), middle = img.Mean(0.45f, 0.45f, 0.55f, 0.55f),
              left = img.Mean(0.0f, 0.45f, 0.03f, 0.55f);
  EXPECT_GT(edge.r, middle.r + 0.1f) << "the light reaches the right edge, red";
  EXPECT_NEAR(edge.g, middle.g, 0.02f) << "it adds only its own colour";
  EXPECT_NEAR(left.r, middle.r, 0.01f) << "it reaches neither the middle nor the left edge";
  if (!std::getenv("SIXLANES_KEEP_SCREENSHOTS")) std::filesystem::remove(file);
}

// The scene drawn at half the resolution is stretched over the whole screen; the interface on top
// keeps every pixel of the screen's own, so a one-pixel line stays one pixel wide.
TEST_F(RendererScreen, AScaledSceneFillsTheScreenUnderASharpInterface) {
  const int w = window_.drawableWidth(), h = window_.drawableHeight();
  renderer_.SetSceneScale(SceneScale::Fixed(0.5f));
  CameraView cam;
  cam.position = {0, 0, 0};
  cam.clear = {0, 0, 0, 1};
  renderer_.BeginFrame(w, h, cam);
  EXPECT_FLOAT_EQ(renderer_.sceneScale(), 0.5f);
  EXPECT_EQ(renderer_.sceneHeight(), h / 2);
  // A red sheet wider than the view, straight ahead.
  MeshInstance sheet;
  sheet.model = Mat4::Trs({0, 0, 50}, Quat{}, {500, 500, 1});
  sheet.color = Color(1, 0, 0, 1);
  sheet.mode = ShadeMode::Unlit;
  renderer_.meshes().Add(MeshShape::Plane, 0, false, sheet);
  const int line = 101;  // odd: between two of the scene's pixels
  renderer_.ui().Rect(static_cast<float>(line), 0, static_cast<float>(line + 1), static_cast<float>(h),
                      Color::White());
  EXPECT_EQ(renderer_.EndFrame(), 3);  // the sheet, the scene to the screen, the interface
  auto file = std::filesystem::temp_directory_path() / "sixlanes_scaled_scene_test.png";
  ASSERT_TRUE(WriteScreenshot(file.string(), w, h));
  window_.Swap();
  auto img = test::PngImage::Load(file.string());
  ASSERT_EQ(img.width, w);
  ASSERT_EQ(img.height, h);
  auto red = [](Color c) { return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f; };
  for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {w / 2, h / 2}})
    EXPECT_TRUE(red(img.At(x, y))) << x << "," << y;
  for (int y : {10, h / 2, h - 10}) {
    EXPECT_TRUE(red(img.At(line - 1, y))) << y;
    const Color c = img.At(line, y);
    EXPECT_TRUE(c.r > 0.95f && c.g > 0.95f && c.b > 0.95f) << y;
    EXPECT_TRUE(red(img.At(line + 1, y))) << y;
  }
  if (!std::getenv("SIXLANES_KEEP_SCREENSHOTS")) std::filesystem::remove(file);
}

// The floors' sheets drawn as one stack look as they do drawn one by one: three flat, see-through,
// textured sheets at three heights below the eye, the lowest the widest, with a box standing on
// the highest that hides part of all three.
TEST_F(RendererScreen, FlatSheetsDrawnAsOneMatchThemDrawnOneByOne) {
  const int w = window_.drawableWidth(), h = window_.drawableHeight();
  auto frame = [&](bool stacked, const char* name, int& calls) {
    renderer_.meshes().SetSheetStacking(stacked);
    CameraView cam;
    cam.position = {1, 8, -20};
    cam.rotation = Quat::Euler(18, 4, 0);
    cam.clear = {0.05f, 0.02f, 0.1f, 1};
    renderer_.BeginFrame(w, h, cam);
    struct Sheet {
      const char* texture;
      float y, width, length;
      Color color;
      Vec2 tiling, offset;
    };
    const Sheet sheets[] = {{"grid", -12, 600, 400, Color(1, 0.2f, 0.8f, 0.6f), {30, 20}, {0, 0.37f}},
                            {"rails", -1, 40, 250, Color(0.5f, 0.4f, 1, 0.8f), {8, 12}, {0, 0.81f}},
                            {"dust", -0.5f, 25, 250, Color(1, 1, 1, 0.5f), {4, 24}, {0, 0.13f}}};
    for (const Sheet& sh : sheets) {
      MeshInstance in;
      in.model = Mat4::Trs({0, sh.y, 100}, Quat::Euler(90, 0, 0), {sh.width, sh.length, 1});
      in.color = sh.color;
      in.uvScale = sh.tiling;
      in.uvOffset = sh.offset;
      in.mode = ShadeMode::Unlit;
      renderer_.meshes().Add(MeshShape::Plane, renderer_.meshes().TextureIndex(sh.texture), true, in);
    }
    MeshInstance box;
    box.model = Mat4::Trs({-3, 1, 10}, Quat{}, {4, 2, 2});
    box.color = Color(0.9f, 0.8f, 0.1f, 1);
    box.mode = ShadeMode::Unlit;
    renderer_.meshes().Add(MeshShape::Box, 0, false, box);
    calls = renderer_.EndFrame();
    auto file = std::filesystem::temp_directory_path() / name;
    EXPECT_TRUE(WriteScreenshot(file.string(), w, h));
    window_.Swap();
    auto img = test::PngImage::Load(file.string());
    if (!std::getenv("SIXLANES_KEEP_SCREENSHOTS")) std::filesystem::remove(file);
    return img;
  };
  int oneByOne = 0, stacked = 0;
  const auto reference = frame(false, "sixlanes_sheets_one_by_one.png", oneByOne);
  const auto stack = frame(true, "sixlanes_sheets_stacked.png", stacked);
  EXPECT_EQ(oneByOne, 4);  // three sheets and the box
  EXPECT_EQ(stacked, 2);   // the sheets in one
  ASSERT_EQ(reference.width, stack.width);
  double sum = 0;
  int off = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Color a = reference.At(x, y), b = stack.At(x, y);
      const float d = std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
      sum += d;
      if (d > 8.0f / 255) ++off;
    }
  EXPECT_LT(sum / (static_cast<double>(w) * h), 1.0 / 255) << "the mean difference";
  EXPECT_LT(off, w * h / 500) << "pixels more than 8/255 apart";
  // The sheets show at all (the floor is not the clear colour), and the box hides them.
  const Color floor = stack.Mean(0.6f, 0.85f, 0.9f, 0.95f), boxed = stack.At(w * 19 / 100, h * 43 / 100);
  EXPECT_GT(floor.r + floor.g + floor.b, 0.3f);
  EXPECT_NEAR(boxed.r, 0.9f, 0.02f);
  renderer_.meshes().SetSheetStacking(true);
}

// With the scene drawn at half the resolution, what comes after the overlay's mark is drawn over
// the scene's picture at the screen's, and the scene's depth still hides it: a disc behind a box
// shows only where the box is not.
TEST_F(RendererScreen, TheOverlayOfAScaledSceneIsHiddenByWhatIsNearer) {
  const int w = window_.drawableWidth(), h = window_.drawableHeight();
  renderer_.SetSceneScale(SceneScale::Fixed(0.5f));
  CameraView cam;
  cam.position = {0, 0, 0};
  cam.clear = {0, 0, 0, 1};
  renderer_.BeginFrame(w, h, cam);
  // A green box in front of the disc's right half.
  MeshInstance box;
  box.model = Mat4::Trs({1.5f, 0, 8}, Quat{}, {3, 6, 0.2f});
  box.color = Color(0, 1, 0, 1);
  box.mode = ShadeMode::Unlit;
  renderer_.meshes().Add(MeshShape::Box, 0, false, box);
  renderer_.sprites().MarkOverlay();
  // A white disc of radius 2 at 10 units.
  renderer_.sprites().Add(SpriteKind::Disc, {0, 0, 10}, {4, 0, 0}, {0, 4, 0}, 0, 0, 0, 0, Color::White(),
                          false);
  renderer_.EndFrame();
  auto file = std::filesystem::temp_directory_path() / "sixlanes_overlay_test.png";
  ASSERT_TRUE(WriteScreenshot(file.string(), w, h));
  window_.Swap();
  auto img = test::PngImage::Load(file.string());
  const float unit = static_cast<float>(h) / (2.0f * 10.0f * std::tan(30.0f * 3.14159265f / 180.0f));
  auto at = [&](float x, float y) {
    return img.At(static_cast<int>(std::lround(static_cast<float>(w) * 0.5f + x * unit)),
                  static_cast<int>(std::lround(static_cast<float>(h) * 0.5f - y * unit)));
  };
  const Color left = at(-0.5f, 0), right = at(0.8f, 0), beyond = at(-2.5f, 0);
  EXPECT_GT(left.r, 0.5f) << "the disc, where nothing is in front of it";
  EXPECT_LT(right.r, 0.1f) << "the box in front";
  EXPECT_GT(right.g, 0.9f);
  EXPECT_LT(beyond.r + beyond.g, 0.1f) << "the clear colour beyond both";
  if (!std::getenv("SIXLANES_KEEP_SCREENSHOTS")) std::filesystem::remove(file);
}

}  // namespace
}  // namespace sl::sdl
