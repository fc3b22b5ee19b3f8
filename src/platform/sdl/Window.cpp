/*
 * Starts SDL's video system, opens a window with an OpenGL ES 3.0 context, and keeps cached copies
 * of the window's two sizes. Open has to succeed before the other calls mean anything, as they all
 * work on the handle it stores. It returns at the first step that fails and leaves what it has
 * made so far to the destructor.
 */
#include "platform/sdl/Window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstring>

namespace sl::sdl {

// Teardown runs in reverse order of creation, and each step is guarded because Open may have
// stopped half way.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_Quit();
}

bool Window::Open(const WindowOptions& options, std::string& error) {
  // EGL gives GL ES on X11 and Wayland alike, and is what Mesa offers under Xvfb.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  // With both hints off, SDL invents no touch event for a mouse press and no mouse event for a
  // touch, so one press arrives once.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return false;
  }
  sdlStarted_ = true;
  // SDL reads these attributes when the window and context are created, so they must be set before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (!window_) {
    error = std::string("cannot open a window with OpenGL ES 3.0: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("OpenGL ES 3.0 is not available: ") + SDL_GetError();
    return false;
  }
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // A context can be created and still be of another kind, so the driver's own version string
  // decides. Only the major version is compared: "OpenGL ES 3.2" passes, "OpenGL ES 2.0" does not.
  if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
    error = std::string("OpenGL ES 3.0 is not available (the driver offers ") +
            (version ? version : "nothing") + ")";
    return false;
  }
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  rendererName_ = renderer ? renderer : "";
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  RefreshSize();
  return true;
}

bool Window::RefreshSize() {
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  SDL_GetWindowSize(window_, &windowW_, &windowH_);
  // The comparison has to come before the cached sizes are overwritten. After a first successful
  // Open it compares against 0 x 0.
  bool changed = dw != drawableW_ || dh != drawableH_;
  drawableW_ = dw;
  drawableH_ = dh;
  return changed;
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

void Window::ToggleFullscreen() {
  // The desktop fullscreen value includes the plain fullscreen bit, so this test is true for
  // either mode.
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  RefreshSize();
}

}  // namespace sl::sdl
