// The start-up caches with a real GL context: a second start takes every program and icon from
// the data folder and draws the same; a cache the driver refuses, or a damaged one, costs only
// the time to build again.
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/storage/Storage.h"
#include "platform/sdl/CacheFile.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/Window.h"
#include "testkit/TempDir.h"

namespace sl::sdl {
namespace {

namespace fs = std::filesystem;

class StartupCacheScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    Renderer probe;
    if (!probe.LoadFonts(error)) GTEST_SKIP() << error;
    if (!window_.Open(WindowOptions{540, 960, false, false, "test"}, error)) GTEST_SKIP() << error;
    if (!GlProgram::BinariesOffered()) GTEST_SKIP() << "the driver offers no program binaries";
  }

  /// A renderer started as the game starts one, with the test's cache folder.
  std::unique_ptr<Renderer> Start() {
    auto r = std::make_unique<Renderer>();
    std::string error;
    EXPECT_TRUE(r->LoadFonts(error)) << error;
    EXPECT_TRUE(r->Init(SIXLANES_SOURCE_CONTENT_DIR "/svg", error, cacheDir())) << error;
    return r;
  }

  /// Draws a red unlit quad over the whole view; true when the middle of the frame is red.
  bool DrawsRed(Renderer& r) {
    const int w = window_.drawableWidth(), h = window_.drawableHeight();
    CameraView cam;
    cam.position = {0, 0, -10};
    r.BeginFrame(w, h, cam);
    MeshInstance quad;
    quad.model = Mat4::Trs({0, 0, 0}, Quat{}, {100, 100, 1});
    quad.color = Color::Hex(0xff0000);
    quad.mode = ShadeMode::Unlit;
    r.meshes().Add(MeshShape::Quad, r.meshes().TextureIndex("white"), false, quad);
    r.EndFrame();
    unsigned char px[4] = {};
    glReadPixels(w / 2, h / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    return px[0] > 200 && px[1] < 60 && px[2] < 60;
  }

  fs::path cacheDir() const { return data_.path() / "cache"; }

  Window window_;
  testkit::TempDir data_;
  Storage storage_{data_.path(), data_.path()};
};

TEST_F(StartupCacheScreen, ASecondStartTakesEveryProgramAndIconFromTheCache) {
  auto first = Start();
  const int programs = first->shaderCache().puts();
  const int icons = first->iconCache().puts();
  EXPECT_GT(programs, 0);
  EXPECT_EQ(first->shaderCache().hits(), 0);
  EXPECT_GT(icons, 0);
  ASSERT_TRUE(DrawsRed(*first));
  first->SaveCaches(storage_);
  ASSERT_TRUE(fs::exists(cacheDir() / "shaders.bin"));
  ASSERT_TRUE(fs::exists(cacheDir() / "icons.bin"));

  auto second = Start();
  EXPECT_EQ(second->shaderCache().hits(), programs);
  EXPECT_EQ(second->shaderCache().puts(), 0);
  EXPECT_EQ(second->iconCache().hits(), icons);
  EXPECT_EQ(second->iconCache().puts(), 0);
  EXPECT_FALSE(second->shaderCache().dirty());
  EXPECT_EQ(second->icons().pixels(), first->icons().pixels());
  EXPECT_NE(second->icons().Find("star"), nullptr);
  EXPECT_TRUE(DrawsRed(*second));
}

// Binaries that pass the file's checksum but not the driver (a driver changed without a new
// version string) are compiled again and replaced; so are damaged files.
TEST_F(StartupCacheScreen, RefusedOrDamagedCachesAreBuiltAgainAndReplaced) {
  const int programs = Start()->shaderCache().puts();
  {
    auto r = Start();
    r->SaveCaches(storage_);
  }
  std::ifstream in(cacheDir() / "shaders.bin", std::ios::binary);
  std::map<uint64_t, std::string> entries;
  ASSERT_EQ(
      CacheFile::Decode(std::string(std::istreambuf_iterator<char>(in), {}), GlProgram::DriverKey(), entries),
      CacheFile::LoadResult::Loaded);
  in.close();
  for (auto& [key, bytes] : entries)
    for (size_t i = bytes.size() / 3; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
  std::ofstream(cacheDir() / "shaders.bin", std::ios::binary | std::ios::trunc)
      << CacheFile::Encode(GlProgram::DriverKey(), entries);
  {
    auto refused = Start();
    EXPECT_EQ(refused->shaderCache().puts(), programs);  // every one compiled again
    EXPECT_TRUE(DrawsRed(*refused));
    refused->SaveCaches(storage_);
  }
  EXPECT_EQ(Start()->shaderCache().puts(), 0);  // the replacements are good

  for (const char* file : {"shaders.bin", "icons.bin"})
    std::ofstream(cacheDir() / file, std::ios::binary | std::ios::trunc) << "not a cache";
  {
    auto damaged = Start();
    EXPECT_EQ(damaged->shaderCache().puts(), programs);
    EXPECT_GT(damaged->iconCache().puts(), 0);
    EXPECT_TRUE(DrawsRed(*damaged));
    damaged->SaveCaches(storage_);
  }
  auto again = Start();
  EXPECT_EQ(again->shaderCache().puts(), 0);
  EXPECT_EQ(again->iconCache().puts(), 0);
}

}  // namespace
}  // namespace sl::sdl
