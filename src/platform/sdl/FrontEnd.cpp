/*
 * Ties an SDL window, the GL renderer, the sound mixer and the input translator to one scene. Open
 * builds the parts, Attach connects a scene to them, and the frame calls come after that.
 * PumpEvents turns SDL events into calls on the translator, the scene and the mixer; Render
 * updates audio and then draws. EnterBackground sets minimised_, and PumpEvents waits while it is
 * set and clears it when the window returns.
 */
#include "platform/sdl/FrontEnd.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Ui.h"
#include "engine/util/Log.h"
#include "platform/sdl/AlAudioBackend.h"
#include "platform/sdl/AlMixer.h"
#include "platform/sdl/InputTranslator.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SceneDrawer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SoundBank.h"
#include "platform/sdl/StartupTimes.h"
#include "platform/sdl/Window.h"
#include "platform/sdl/host/Host.h"

namespace sl::sdl {

namespace {
// Maps by keycode, so a letter follows the keyboard layout, not the key's place on the board. For
// a key outside the list `out` stays unwritten and must not be read.
bool MapKey(SDL_Keycode k, Key& out) {
  switch (k) {
    case SDLK_LEFT:
      out = Key::Left;
      return true;
    case SDLK_RIGHT:
      out = Key::Right;
      return true;
    case SDLK_UP:
      out = Key::Up;
      return true;
    case SDLK_DOWN:
      out = Key::Down;
      return true;
    case SDLK_a:
      out = Key::A;
      return true;
    case SDLK_d:
      out = Key::D;
      return true;
    case SDLK_w:
      out = Key::W;
      return true;
    case SDLK_s:
      out = Key::S;
      return true;
    case SDLK_SPACE:
      out = Key::Space;
      return true;
    case SDLK_ESCAPE:
      out = Key::Escape;
      return true;
    case SDLK_RETURN:
      out = Key::Enter;
      return true;
    case SDLK_LSHIFT:
      out = Key::LeftShift;
      return true;
    case SDLK_RSHIFT:
      out = Key::RightShift;
      return true;
    case SDLK_F11:
      out = Key::F11;
      return true;
    case SDLK_BACKSPACE:
      out = Key::Backspace;
      return true;
    case SDLK_q:
      out = Key::Q;
      return true;
    case SDLK_e:
      out = Key::E;
      return true;
    case SDLK_r:
      out = Key::R;
      return true;
    default:
      return false;
  }
}
}  // namespace

FrontEnd::FrontEnd() = default;
// Defaulted here because unique_ptr needs complete types to delete, and the header only declares
// them. Members go in reverse order of declaration: the drawer before the renderer it was given,
// the sound bank before its mixer, the window last.
FrontEnd::~FrontEnd() = default;

bool FrontEnd::Open(const FrontEndOptions& o, std::string& error) {
  // The sounds are pure arithmetic: they are made while the window and the GPU get ready. The
  // clips reach the mixer only once it is open (at the first frame or the first sound).
  mixer_ = std::make_unique<AlMixer>();
  sounds_ = std::make_unique<SoundBank>(*mixer_);
  sounds_->StartLoading(o.contentDir / "sounds");
  renderer_ = std::make_unique<Renderer>();
  renderer_->SetSceneScale(o.sceneScale > 0 ? SceneScale::Fixed(o.sceneScale) : SceneScale());
  // An empty dataDir stays empty: appending to it would give the relative path "cache", a folder
  // in the working directory.
  const std::filesystem::path cacheDir = o.dataDir.empty() ? o.dataDir : o.dataDir / "cache";
  renderer_->Prepare(o.contentDir / "svg", cacheDir);
  // Fonts first: without them there is nothing readable to show, so fail before any window opens.
  {
    StartupPhase phase("fonts");
    if (!renderer_->LoadFonts(error)) return false;
  }
  window_ = std::make_unique<Window>();
  WindowOptions wo;
  wo.width = o.width;
  wo.height = o.height;
  wo.fullscreen = o.fullscreen;
  wo.vsync = o.vsync;
  {
    StartupPhase phase("window and GL context");
    if (!window_->Open(wo, error)) return false;
  }
  if (!renderer_->Init(o.contentDir / "svg", error, cacheDir)) return false;
  Log::Info("Renderer: " + window_->rendererName());
  {
    StartupPhase phase("sound device");
    mixer_->Open();
  }
  drawer_ = std::make_unique<SceneDrawer>(*renderer_);
  return true;
}

// Needs a successful Open, as it uses the sound bank and the window's sizes. The scene's address
// is kept for SaveCaches, so the scene must still be alive when that is called.
void FrontEnd::Attach(Scene& scene) {
  scene_ = &scene;
  input_ = std::make_unique<InputTranslator>(scene.input());
  scene.device().SetBackend(std::make_unique<SdlDevice>());
  scene.audio().SetBackend(std::make_unique<AlAudioBackend>(*sounds_));
  input_->SetScreen(window_->drawableWidth(), window_->drawableHeight(), window_->windowWidth(),
                    window_->windowHeight());
}

// Handles events until none are left, then lets the frame go on. With minimised_ set it waits for
// events instead of polling, so no frame is drawn until a restore clears the flag, a quit arrives
// or the wait returns false. A quit returns at once and leaves later events queued.
PumpResult FrontEnd::PumpEvents(Scene& scene) {
  SDL_Event e;
  while (true) {
    bool got = minimised_ ? host::WaitEvent(e) : SDL_PollEvent(&e) != 0;
    if (!got) break;
    switch (e.type) {
      case SDL_QUIT:
        return PumpResult::Quit;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_TERMINATING:
        // A phone may end the process after these without another word: save now.
        scene.EnterBackground();
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        scene.EnterForeground();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) {
          EnterBackground(scene);
        } else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                   e.window.event == SDL_WINDOWEVENT_EXPOSED) {
          // Coming back may send several of these events, and EXPOSED also comes with plain
          // repaints; the flag lets just the first one after a minimise resume sound and scene.
          if (minimised_) {
            minimised_ = false;
            mixer_->PauseAll(false);
            scene.EnterForeground();
          }
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          window_->RefreshSize();
          input_->SetScreen(window_->drawableWidth(), window_->drawableHeight(), window_->windowWidth(),
                            window_->windowHeight());
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          // Key and button releases may now go to the other window, which would leave them held
          // here. minimised_ is not set and the mixer is not paused, so frames go on.
          input_->ReleaseAll();
          // Another window in front may be the last the player sees of this one before it is killed.
          scene.EnterBackground();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          // While minimised, the restore branch does this together with the mixer.
          if (!minimised_) scene.EnterForeground();
        } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          return PumpResult::Quit;
        }
        break;
      case SDL_MOUSEMOTION:
        // SDL can also send mouse events made from touches; taking them would count a finger
        // twice, since the finger events below handle it.
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          input_->MouseMove(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID)
          input_->MouseButton(e.button.button, e.type == SDL_MOUSEBUTTONDOWN, static_cast<float>(e.button.x),
                              static_cast<float>(e.button.y));
        break;
      case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID)
          input_->MouseWheel(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y),
                             e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED);
        break;
      case SDL_FINGERDOWN:
        input_->FingerDown(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
        break;
      case SDL_FINGERMOTION:
        input_->FingerMove(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
        break;
      case SDL_FINGERUP:
        input_->FingerUp(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        Key key;
        if (!MapKey(e.key.keysym.sym, key)) break;
        bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
        if (input_->KeyEvent(key, e.type == SDL_KEYDOWN, shift, e.key.repeat != 0) ==
            KeyAction::ToggleFullscreen)
          ToggleFullscreen();
        break;
      }
      default:
        break;
    }
    if (minimised_) continue;  // keep waiting until the window comes back
  }
  return PumpResult::Run;
}

// Setting the flag first makes a repeated call return at the top, for example when HIDDEN follows
// MINIMIZED. It also switches PumpEvents from polling to waiting.
void FrontEnd::EnterBackground(Scene& scene) {
  if (minimised_) return;
  minimised_ = true;
  input_->ReleaseAll();
  mixer_->PauseAll(true);
  scene.EnterBackground();
}

// The window's size decides how pointer positions map to pixels, so the sizes are passed on here
// without waiting for a size event.
void FrontEnd::ToggleFullscreen() {
  window_->ToggleFullscreen();
  input_->SetScreen(window_->drawableWidth(), window_->drawableHeight(), window_->windowWidth(),
                    window_->windowHeight());
}

// The sound bank gets its chance to finish loading before the audio update of the same frame.
// Without a main camera the listener is not moved.
int FrontEnd::Render(Scene& scene) {
  sounds_->FinishIfReady();
  scene.audio().Update();
  if (const Camera* cam = Camera::main())
    mixer_->SetListener(cam->transform().position(), cam->transform().forward(), cam->transform().up());
  return drawer_->Draw(scene, window_->drawableWidth(), window_->drawableHeight());
}

float FrontEnd::sceneScale() const { return renderer_ ? renderer_->sceneScale() : 1.0f; }

// Before Open has made a renderer the call is dropped, not remembered: Open takes the scale from
// its own options. Negative values count as 0.
void FrontEnd::SetSceneScale(float scale) {
  if (renderer_) renderer_->SetSceneScale(scale > 0 ? SceneScale::Fixed(scale) : SceneScale());
}

int FrontEnd::worldDrawCalls() const { return renderer_ ? renderer_->worldDrawCalls() : 0; }

void FrontEnd::RenderEmpty() {
  renderer_->DrawEmpty(window_->drawableWidth(), window_->drawableHeight(), CameraView{}.clear);
}

bool FrontEnd::Screenshot(const std::string& path) {
  return WriteScreenshot(path, window_->drawableWidth(), window_->drawableHeight());
}

void FrontEnd::Present() { window_->Swap(); }

// With only the shader cache on, this could read "caches: shaders 13 from the cache, 0 built;
// icons not cached". The second figure counts entries put into the cache.
std::string FrontEnd::CacheSummary() const {
  if (!renderer_) return "caches: none";
  const CacheFile& s = renderer_->shaderCache();
  const CacheFile& i = renderer_->iconCache();
  auto part = [](const char* what, const CacheFile& c, const char* built) {
    if (!c.enabled()) return std::string(what) + " not cached";
    return std::string(what) + " " + std::to_string(c.hits()) + " from the cache, " +
           std::to_string(c.puts()) + " " + built;
  };
  return "caches: " + part("shaders", s, "built") + "; " + part("icons", i, "rasterised");
}

// Without an attached scene there is no storage to write through, so nothing is kept.
void FrontEnd::SaveCaches() {
  if (scene_) renderer_->SaveCaches(scene_->storage());
}
void FrontEnd::Finish() { glFinish(); }

void FrontEnd::SetPassMeter(PassMeter* meter, bool count) {
  renderer_->SetPassMeter(meter, count ? PassMeter::Mode::Count : PassMeter::Mode::Time);
}
// Without a window the name is empty and the size 0 by 0. Sizes are in drawable pixels, not window
// units.
std::string FrontEnd::rendererName() const { return window_ ? window_->rendererName() : ""; }
int FrontEnd::width() const { return window_ ? window_->drawableWidth() : 0; }
int FrontEnd::height() const { return window_ ? window_->drawableHeight() : 0; }

}  // namespace sl::sdl
