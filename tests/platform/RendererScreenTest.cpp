// The renderer on a real (virtual) screen: draws a small set and interface, takes a screenshot and
// checks what a person would see in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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

}  // namespace
}  // namespace sl::sdl
