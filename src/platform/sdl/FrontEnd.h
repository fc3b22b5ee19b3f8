#pragma once
// The whole front end of a windowed run: window, renderer, sound and input, driven by the
// window runner once per frame. The game code never sees it.
#include <filesystem>
#include <memory>
#include <string>

namespace sl {
class Scene;
}

namespace sl::sdl {

class Window;
class Renderer;
class AlMixer;
class InputTranslator;
class SceneDrawer;
class SoundBank;
class PassMeter;

struct FrontEndOptions {
  int width = 540, height = 960;
  bool fullscreen = false;
  bool vsync = true;
  bool hidden = false;
  float sceneScale = 0;              // the 3D scene's share of the resolution; 0: chosen from the frame time
  std::filesystem::path contentDir;  // holds svg/ and sounds/
  std::filesystem::path dataDir;     // its cache/ keeps built shaders and icons; empty: no cache
};

enum class PumpResult { Run, Quit };

class FrontEnd {
 public:
  FrontEnd();
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  /// Fonts, window with GL ES 3, renderer, sound (silent without a device). On failure returns
  /// false with one clear message; the caller exits non-zero.
  bool Open(const FrontEndOptions& options, std::string& error);
  /// Connects the scene: input, screen size and the sound backend.
  void Attach(Scene& scene);
  /// Reads the window's events into the scene's input. While minimised it tells the scene
  /// (OnApplicationPause), pauses sound and waits; a close request returns Quit.
  PumpResult PumpEvents(Scene& scene);
  /// What a hidden window does, for a page that is being left without a hide first: input let go,
  /// sound paused, the scene sent to the background (which saves). Nothing when already hidden.
  void EnterBackground(Scene& scene);
  /// Draws the scene; returns the draw calls of the frame.
  int Render(Scene& scene);
  /// Draws an empty frame (the clear only), as the floor of the render benchmark.
  void RenderEmpty();
  /// The share of the screen's resolution the last frame's 3D scene was drawn at.
  float sceneScale() const;
  /// Fixes the 3D scene's share of the resolution from the next frame on (0: chosen from the
  /// frame time).
  void SetSceneScale(float scale);
  /// The last frame's draw calls of the 3D world (meshes, particles, world text and bars).
  int worldDrawCalls() const;
  /// Writes the frame just drawn as a PNG.
  bool Screenshot(const std::string& path);
  void Present();
  /// Keeps what this start built (shaders, icons) for the next one, in the attached scene's data
  /// folder. Called once the first frame is shown; later calls write only what changed.
  void SaveCaches();
  /// What this start took from the caches and what it built ("caches: shaders 13 kept, 0 built; ...").
  std::string CacheSummary() const;
  /// Frames from now on are timed (`count` false) or have their pixels counted by `meter`
  /// (null: neither, as normally). Counted frames are drawn to the meter's own frame, not shown.
  void SetPassMeter(PassMeter* meter, bool count);
  /// Waits until the GPU has finished every command given (start-up timing).
  void Finish();
  std::string rendererName() const;
  int width() const;
  int height() const;

 private:
  void ToggleFullscreen();

  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<AlMixer> mixer_;
  std::unique_ptr<SoundBank> sounds_;
  std::unique_ptr<InputTranslator> input_;
  std::unique_ptr<SceneDrawer> drawer_;
  Scene* scene_ = nullptr;
  bool minimised_ = false;
};

}  // namespace sl::sdl
