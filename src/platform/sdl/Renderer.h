#pragma once
// Everything the GPU draws in a frame, in order: the world's meshes (instanced), its sprites
// (particles, world text) and the interface on top. Owns the batchers and the two atlases.
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "platform/sdl/CacheFile.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/GlyphAtlas.h"
#include "platform/sdl/IconAtlas.h"
#include "platform/sdl/LabelAtlas.h"
#include "platform/sdl/MeshBatcher.h"
#include "platform/sdl/SceneScale.h"
#include "platform/sdl/SpriteBatcher.h"
#include "platform/sdl/TextLayout.h"
#include "platform/sdl/UiBatcher.h"

namespace sl {
class Storage;
}

namespace sl::sdl {

struct CameraView {
  Vec3 position{0, 10, -20};
  Quat rotation;
  float fieldOfView = 60;
  float nearClip = 0.3f, farClip = 1000;
  Color clear{0.02f, 0.01f, 0.06f, 1};
};

class Renderer {
 public:
  Renderer() : text_(glyphs_) {}
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Loads the fonts; fails with a reason when DejaVu Sans is missing (before any window opens).
  bool LoadFonts(std::string& error) { return glyphs_.Load(error); }
  /// Starts the work that needs no GL on worker threads: the icons of `svgFolder` (from the icon
  /// cache of `cacheDir` when there is one) and the set's textures, so that it overlaps opening
  /// the window. Init with the same folders takes it over.
  void Prepare(const std::filesystem::path& svgFolder, const std::filesystem::path& cacheDir = {});
  /// Builds shaders, meshes, textures and rasterises the icons of `svgFolder` (needs GL). With a
  /// `cacheDir`, linked programs and rasterised icons are taken from the files there when they
  /// fit, and kept for the next start by SaveCaches.
  bool Init(const std::filesystem::path& svgFolder, std::string& error,
            const std::filesystem::path& cacheDir = {});
  /// Writes the caches that changed in this start (after the first frame: nothing waits for it).
  /// A cache that cannot be written is logged once and the game goes on.
  void SaveCaches(const Storage& storage);
  const CacheFile& shaderCache() const { return shaderCache_; }
  const CacheFile& iconCache() const { return iconCache_; }

  /// Starts a frame of `width` x `height` pixels; the 3D scene is drawn at sceneScale() of it.
  void BeginFrame(int width, int height, const CameraView& camera);
  /// How the 3D scene's resolution is chosen (at full resolution until told otherwise).
  void SetSceneScale(const SceneScale& scale) { sceneScale_ = scale; }
  /// This frame's share of the resolution for the 3D scene, and the scene's height in pixels.
  float sceneScale() const { return frameScale_; }
  int sceneHeight() const { return sceneH_; }
  MeshBatcher& meshes() { return meshes_; }
  SpriteBatcher& sprites() { return sprites_; }
  UiBatcher& ui() { return ui_; }
  GlyphAtlas& glyphs() { return glyphs_; }
  IconAtlas& icons() { return icons_; }
  LabelAtlas& labels() { return labels_; }
  TextLayout& text() { return text_; }
  LightSetup& lights() { return lights_; }
  const Mat4& viewProj() const { return viewProj_; }
  const CameraView& camera() const { return camera_; }
  /// Camera's right and up in the world, for camera-facing quads.
  Vec3 cameraRight() const { return camera_.rotation * Vec3{1, 0, 0}; }
  Vec3 cameraUp() const { return camera_.rotation * Vec3{0, 1, 0}; }
  /// A frame with nothing in it: the clear alone (the floor the benchmark measures against).
  void DrawEmpty(int width, int height, Color clear);
  /// Draws everything added since BeginFrame; returns the draw calls of the frame.
  int EndFrame();
  /// The last frame's draw calls of the world (meshes and sprites) and of the interface.
  int worldDrawCalls() const { return worldCalls_; }
  int uiDrawCalls() const { return uiCalls_; }
  /// Frames from now on are seen by `meter` (null: none), which times or counts their passes.
  void SetPassMeter(PassMeter* meter, PassMeter::Mode mode) {
    meter_ = meter;
    meterMode_ = mode;
  }

 private:
  CacheFile shaderCache_, iconCache_;
  GlyphAtlas glyphs_;
  IconAtlas icons_;
  LabelAtlas labels_;
  TextLayout text_;
  MeshBatcher meshes_;
  SpriteBatcher sprites_;
  UiBatcher ui_;
  LightSetup lights_;
  CameraView camera_;
  Mat4 viewProj_;
  /// The scene's own frame at `width` x `height` (colour it can be read from, depth and stencil);
  /// false when the driver has none to give, and the scene is drawn at full resolution.
  bool PrepareSceneTarget(int width, int height);
  /// The framebuffer the frame ends on: the window's, or the pass meter's while it counts.
  unsigned ScreenTarget() const;

  int width_ = 1, height_ = 1;
  SceneScale sceneScale_ = SceneScale::Fixed(1);
  float frameScale_ = 1;
  int sceneW_ = 1, sceneH_ = 1;
  unsigned sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0, composeVao_ = 0;
  GlProgram compose_;  // the scene's picture stretched over the screen
  int uComposeScene_ = -1;
  int targetW_ = 0, targetH_ = 0;
  bool targetFailed_ = false;
  std::chrono::steady_clock::time_point lastFrameEnd_{};
  int worldCalls_ = 0, uiCalls_ = 0;
  PassMeter* meter_ = nullptr;
  PassMeter::Mode meterMode_ = PassMeter::Mode::Time;
  struct IconWork {
    int loaded = 0;
    std::vector<LogEntry> log;
  };
  // Last, so that it is waited for before the atlas and cache it fills go away.
  std::future<IconWork> iconWork_;
};

}  // namespace sl::sdl
