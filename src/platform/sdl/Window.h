#pragma once
// The game's window with an OpenGL ES 3.0 context.
#include <string>

struct SDL_Window;

namespace sl::sdl {

struct WindowOptions {
  int width = 540;  // portrait by default
  int height = 960;
  bool fullscreen = false;
  bool vsync = true;
  std::string title = "Six Lanes";
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Opens the window and its GL ES 3 context. On failure returns false with a one-line reason.
  bool Open(const WindowOptions& options, std::string& error);
  void Swap();
  void ToggleFullscreen();
  /// Size of the framebuffer in pixels (larger than the window's size on high-DPI screens).
  int drawableWidth() const { return drawableW_; }
  int drawableHeight() const { return drawableH_; }
  /// Size of the window in the units of mouse events.
  int windowWidth() const { return windowW_; }
  int windowHeight() const { return windowH_; }
  /// Re-reads the sizes after a resize event; returns whether the drawable size changed.
  bool RefreshSize();
  SDL_Window* handle() const { return window_; }
  std::string rendererName() const { return rendererName_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int drawableW_ = 0, drawableH_ = 0, windowW_ = 0, windowH_ = 0;
  bool sdlStarted_ = false;
  std::string rendererName_;
};

}  // namespace sl::sdl
