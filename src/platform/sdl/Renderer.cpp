/*
 * Runs the renderer's start-up and turns what was batched in a frame into draws. Prepare starts
 * the work that needs no GL on workers, and Init builds the programs and then collects that work.
 * BeginFrame sets the camera and sizes and empties the batchers, callers fill them, and EndFrame
 * draws them. When the scene is scaled, it goes to a smaller framebuffer of its own and is
 * stretched over the screen before the overlay text and the interface. The time between frame ends
 * feeds the scale that the next BeginFrame reads.
 */
#include "platform/sdl/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "engine/util/Log.h"
#include "platform/sdl/Background.h"
#include "platform/sdl/StartupTimes.h"
#include "platform/sdl/host/Host.h"

namespace sl::sdl {

namespace {
// One triangle over the screen, reading the scene's picture with the filter's blend of its pixels.
const char* kComposeVertex = R"(#version 300 es
out vec2 vUv;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";
// Alpha is forced to 1, so whatever blending left in the scene's alpha does not reach the screen.
const char* kComposeFragment = R"(#version 300 es
precision mediump float;
in highp vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uScene, vUv).rgb, 1.0); }
)";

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

// Ids still at 0 are skipped, so a renderer that never got as far as making these objects deletes
// nothing here. Otherwise the GL context must still be current.
Renderer::~Renderer() {
  if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
  if (sceneColor_) glDeleteTextures(1, &sceneColor_);
  if (sceneDepth_) glDeleteTextures(1, &sceneDepth_);
  if (composeVao_) glDeleteVertexArrays(1, &composeVao_);
}

// Does nothing while earlier work is waiting to be taken, so the call inside Init is harmless
// after an early Prepare; the folders of the first call are then the ones that count.
void Renderer::Prepare(const std::filesystem::path& svgFolder, const std::filesystem::path& cacheDir) {
  if (iconWork_.valid()) return;
  StartMakingMipmappedTextures();
  // Must be set before the worker starts, because the worker loads and reads it.
  if (!cacheDir.empty()) iconCache_ = CacheFile(host::IconCacheFile(cacheDir), IconAtlas::CacheKey());
  // The worker alone touches the atlas and its cache until Init waits for it.
  iconWork_ = std::async(kBackground, [this, svgFolder] {
    IconWork w;
    if (iconCache_.enabled())
      w.log.push_back({LogLevel::Info, std::string("Icon cache: ") + Outcome(iconCache_.Load())});
    // Log lines are gathered in the result instead of written here; Init writes them in order once
    // the work is done.
    w.loaded = icons_.LoadFolder(svgFolder, iconCache_.enabled() ? &iconCache_ : nullptr, &w.log);
    icons_.MakeLevels();
    return w;
  });
}

// Needs a current GL context and builds the programs before it waits for the icons, which gives
// the worker more time to finish. If a program fails it returns at once, leaving iconWork_
// pending; the future's destructor then waits for the worker.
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
    // The build time is a running total, so the difference is this stretch's share. If the block
    // takes 300 ms and the total grows by 180, 180 goes to the shaders and 120 to the rest.
    const double buildBefore = GlProgram::buildMilliseconds();
    // The cache is on offer only for the programs built in this block; taking it away afterwards
    // keeps later builds, such as the pass meter's, out of it.
    GlProgram::SetCache(shaderCache_.enabled() ? &shaderCache_ : nullptr);
    const bool ok = meshes_.Init() && sprites_.Init() && ui_.Init() &&
                    compose_.Build("scene to screen", kComposeVertex, kComposeFragment);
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
    // Blocks until the worker is finished. From here on the atlas and its cache belong to this
    // thread again, and iconWork_ is no longer valid, which is what SaveCaches checks.
    IconWork w = iconWork_.get();
    for (const LogEntry& line : w.log) Log::Write(line.level, line.text);
    icons = w.loaded;
  }
  uComposeScene_ = compose_.Uniform("uScene");
  glGenVertexArrays(1, &composeVao_);
  StartupPhase phase("atlas textures");
  glyphs_.CreateTexture();
  icons_.CreateTexture();
  labels_.CreateTexture();
  Log::Info("Icons loaded: " + std::to_string(icons));
  return true;
}

// Pending icon work also means the worker may still be using iconCache_, so saving must wait until
// Init has taken that work. A failed Save is logged only when it gives a reason, and the other
// cache is still tried.
void Renderer::SaveCaches(const Storage& storage) {
  if (iconWork_.valid()) return;  // Init has not run: nothing was built
  for (CacheFile* cache : {&shaderCache_, &iconCache_}) {
    std::string error;
    if (!cache->Save(storage, error) && !error.empty())
      Log::Warning(error + "; it is rebuilt at the next start");
  }
}

void Renderer::BeginFrame(int width, int height, const CameraView& camera) {
  // A window can report a size of 0; at least 1 keeps the aspect ratio's division and the scene's
  // size valid.
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  camera_ = camera;
  sceneScale_.SetScreen(width_, height_);
  frameScale_ = targetFailed_ ? 1.0f : sceneScale_.scale();
  // Rounded to whole pixels and at least 1: 1920x1080 at 0.75 gives 1440x810.
  sceneW_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(width_) * frameScale_)));
  sceneH_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(height_) * frameScale_)));
  // EndFrame tells a scaled frame by comparing these sizes with the screen's, so full scale has to
  // match them exactly. A scale above 1 is held to the screen's size too.
  if (frameScale_ >= 1) {
    sceneW_ = width_;
    sceneH_ = height_;
  }
  // Taken from the screen and not from the rounded scene size, so the scaled scene and the text
  // drawn over it share one projection.
  float aspect = static_cast<float>(width_) / static_cast<float>(height_);
  viewProj_ = Mat4::Perspective(camera.fieldOfView, aspect, camera.nearClip, camera.farClip) *
              Mat4::View(camera.position, camera.rotation);
  meshes_.Begin();
  sprites_.Begin();
  ui_.Begin(width_, height_);
  labels_.BeginFrame();
  lights_.points.clear();
}

// Draws into whatever framebuffer is bound and leaves the batchers alone. Depth writes are
// switched on because glClear skips the depth buffer without them.
void Renderer::DrawEmpty(int width, int height, Color clear) {
  glViewport(0, 0, width, height);
  glClearColor(clear.r, clear.g, clear.b, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Makes the objects once and gives them new storage when the size changes. On failure it sets
// targetFailed_, which holds BeginFrame to full scale from then on, so the attempt and its warning
// are not repeated. After a rebuild the screen's target is bound again.
bool Renderer::PrepareSceneTarget(int width, int height) {
  if (sceneFbo_ && width == targetW_ && height == targetH_) return true;
  if (!sceneFbo_) {
    glGenFramebuffers(1, &sceneFbo_);
    glGenTextures(1, &sceneColor_);
    glGenTextures(1, &sceneDepth_);
  }
  targetW_ = width;
  targetH_ = height;
  glBindTexture(GL_TEXTURE_2D, sceneColor_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // There are no mipmap levels, and GL's default minifying filter expects them; without this line
  // the texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Depth to be read by the text drawn over the scene at the screen's resolution; stencil too, so
  // the pass meter can count the scene's pixels as it does the screen's.
  glBindTexture(GL_TEXTURE_2D, sceneDepth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, width, height, 0, GL_DEPTH_STENCIL,
               GL_UNSIGNED_INT_24_8, nullptr);
  // Depth formats cannot be filtered in OpenGL ES 3.0, so a linear filter would leave this texture
  // incomplete when it is read as plain values.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, sceneDepth_, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, ScreenTarget());
  if (!complete) {
    Log::Warning("The scene cannot be drawn at a lower resolution here; it is drawn at the screen's");
    targetFailed_ = true;
  }
  return complete;
}

unsigned Renderer::ScreenTarget() const { return meter_ ? meter_->target() : 0; }

// Draws in a fixed order: meshes, sprites, then, if scaled, the stretched scene and its overlay
// text, and the interface last. The atlases are uploaded first so that glyphs and labels added
// during the frame are in the textures before a draw samples them.
int Renderer::EndFrame() {
  glyphs_.Upload();
  labels_.Upload();
  // Comes before the first use of ScreenTarget, because the meter has its framebuffer ready only
  // once its own frame has begun.
  if (meter_) meter_->BeginFrame(meterMode_, width_, height_);
  const bool scaled = sceneW_ != width_ || sceneH_ != height_;
  if (scaled && !PrepareSceneTarget(sceneW_, sceneH_)) {
    sceneW_ = width_;
    sceneH_ = height_;
  }
  // Asked again because a failed target has just put the sizes back to the screen's; the scene
  // then goes straight to the screen in this same frame.
  const bool toTarget = sceneW_ != width_ || sceneH_ != height_;
  glBindFramebuffer(GL_FRAMEBUFFER, toTarget ? sceneFbo_ : ScreenTarget());
  glViewport(0, 0, sceneW_, sceneH_);
  glClearColor(camera_.clear.r, camera_.clear.g, camera_.clear.b, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  worldCalls_ = meshes_.Draw(viewProj_, camera_.position, lights_, meter_);
  // Scaled, the text goes over the scene's picture at the screen's resolution.
  worldCalls_ +=
      sprites_.Draw(viewProj_, glyphs_.texture(), icons_.texture(), labels_.texture(), meter_, !toTarget);
  uiCalls_ = 0;
  if (toTarget) {
    // The scene stretched over the whole screen, which it covers: the screen needs no clear.
    // (A drawn triangle, not a blit: the software renderers stretch a blit on one thread.)
    glBindFramebuffer(GL_FRAMEBUFFER, ScreenTarget());
    glViewport(0, 0, width_, height_);
    // In a scaled frame only the scene's depth was cleared, so a depth test against the screen's
    // could reject parts of the triangle.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    compose_.Use();
    glUniform1i(uComposeScene_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneColor_);
    glBindVertexArray(composeVao_);
    if (meter_) meter_->Before(DrawPass::Compose);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    if (meter_) meter_->After(DrawPass::Compose);
    glBindVertexArray(0);
    // The stretch counts as one of the interface's draw calls, not the world's.
    ++uiCalls_;
    // The scene's true share of the screen on each axis, after rounding. A width of 1365 at 0.75
    // becomes 1024, a share of 0.7502, so frameScale_ itself would be slightly off.
    const Vec2 scale{static_cast<float>(sceneW_) / static_cast<float>(width_),
                     static_cast<float>(sceneH_) / static_cast<float>(height_)};
    worldCalls_ += sprites_.DrawOverlay(viewProj_, glyphs_.texture(), icons_.texture(), labels_.texture(),
                                        sceneDepth_, scale, meter_);
  }
  uiCalls_ += ui_.Draw(glyphs_.texture(), icons_.texture(), meter_);
  if (meter_) meter_->EndFrame();
  // The whole frame's time, from the end of the last one (the game's step and the swap
  // included), is what the automatic scale answers to.
  const auto now = std::chrono::steady_clock::now();
  // A time of 0 means no frame has ended yet; without this test the first interval would run from
  // the clock's epoch and mislead the scale.
  if (lastFrameEnd_.time_since_epoch().count() != 0)
    sceneScale_.AddFrame(std::chrono::duration<double, std::milli>(now - lastFrameEnd_).count());
  lastFrameEnd_ = now;
  return worldCalls_ + uiCalls_;
}

}  // namespace sl::sdl
