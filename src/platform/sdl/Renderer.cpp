#include "platform/sdl/Renderer.h"

#include <GLES3/gl3.h>

#include "engine/util/Log.h"
#include "platform/sdl/StartupTimes.h"

namespace sl::sdl {

namespace {
const char* Outcome(CacheFile::LoadResult r) {
  switch (r) {
    case CacheFile::LoadResult::Loaded:
      return "loaded";
    case CacheFile::LoadResult::Missing:
      return "none yet";
    case CacheFile::LoadResult::Damaged:
      return "damaged, rebuilt";
    case CacheFile::LoadResult::OtherSet:
      return "made for another driver or build, rebuilt";
  }
  return "";
}
}  // namespace

void Renderer::Prepare(const std::filesystem::path& svgFolder, const std::filesystem::path& cacheDir) {
  if (iconWork_.valid()) return;
  StartMakingMipmappedTextures();
  if (!cacheDir.empty()) iconCache_ = CacheFile(cacheDir / "icons.bin", IconAtlas::CacheKey());
  // The worker alone touches the atlas and its cache until Init waits for it.
  iconWork_ = std::async(std::launch::async, [this, svgFolder] {
    IconWork w;
    if (iconCache_.enabled())
      w.log.push_back({LogLevel::Info, std::string("Icon cache: ") + Outcome(iconCache_.Load())});
    w.loaded = icons_.LoadFolder(svgFolder, iconCache_.enabled() ? &iconCache_ : nullptr, &w.log);
    icons_.MakeLevels();
    return w;
  });
}

bool Renderer::Init(const std::filesystem::path& svgFolder, std::string& error,
                    const std::filesystem::path& cacheDir) {
  Prepare(svgFolder, cacheDir);
  {
    StartupPhase phase("shader cache read");
    // Without program binaries on offer there is nothing to keep for the shaders.
    if (!cacheDir.empty() && GlProgram::BinariesOffered()) {
      shaderCache_ = CacheFile(cacheDir / "shaders.bin", GlProgram::DriverKey());
      Log::Info(std::string("Shader cache: ") + Outcome(shaderCache_.Load()));
    }
  }
  {
    // The batchers' start-up is mostly their programs; the rest (meshes, the set's textures) is
    // reported on its own.
    const auto begin = StartupTimes::Clock::now();
    const double buildBefore = GlProgram::buildMilliseconds();
    GlProgram::SetCache(shaderCache_.enabled() ? &shaderCache_ : nullptr);
    const bool ok = meshes_.Init() && sprites_.Init() && ui_.Init();
    GlProgram::SetCache(nullptr);
    const double shaders = GlProgram::buildMilliseconds() - buildBefore;
    StartupTimes::Get().Add("shaders", shaders);
    StartupTimes::Get().Add(
        "meshes, set textures",
        std::chrono::duration<double, std::milli>(StartupTimes::Clock::now() - begin).count() - shaders);
    if (!ok) {
      error = "the GPU does not accept the game's shaders (see the log above)";
      return false;
    }
  }
  int icons = 0;
  {
    StartupPhase phase("icons (wait)");
    IconWork w = iconWork_.get();
    for (const LogEntry& line : w.log) Log::Write(line.level, line.text);
    icons = w.loaded;
  }
  StartupPhase phase("atlas textures");
  glyphs_.CreateTexture();
  icons_.CreateTexture();
  labels_.CreateTexture();
  Log::Info("Icons loaded: " + std::to_string(icons));
  return true;
}

void Renderer::SaveCaches(const Storage& storage) {
  if (iconWork_.valid()) return;  // Init has not run: nothing was built
  for (CacheFile* cache : {&shaderCache_, &iconCache_}) {
    std::string error;
    if (!cache->Save(storage, error) && !error.empty())
      Log::Warning(error + "; it is rebuilt at the next start");
  }
}

void Renderer::BeginFrame(int width, int height, const CameraView& camera) {
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  camera_ = camera;
  float aspect = static_cast<float>(width_) / static_cast<float>(height_);
  viewProj_ = Mat4::Perspective(camera.fieldOfView, aspect, camera.nearClip, camera.farClip) *
              Mat4::View(camera.position, camera.rotation);
  meshes_.Begin();
  sprites_.Begin();
  ui_.Begin(width_, height_);
  labels_.BeginFrame();
  lights_.points.clear();
}

void Renderer::DrawEmpty(int width, int height, Color clear) {
  glViewport(0, 0, width, height);
  glClearColor(clear.r, clear.g, clear.b, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

int Renderer::EndFrame() {
  glyphs_.Upload();
  labels_.Upload();
  if (meter_) meter_->BeginFrame(meterMode_, width_, height_);
  glViewport(0, 0, width_, height_);
  glClearColor(camera_.clear.r, camera_.clear.g, camera_.clear.b, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  worldCalls_ = meshes_.Draw(viewProj_, camera_.position, lights_, meter_);
  worldCalls_ += sprites_.Draw(viewProj_, glyphs_.texture(), icons_.texture(), labels_.texture(), meter_);
  uiCalls_ = ui_.Draw(glyphs_.texture(), icons_.texture(), meter_);
  if (meter_) meter_->EndFrame();
  return worldCalls_ + uiCalls_;
}

}  // namespace sl::sdl
