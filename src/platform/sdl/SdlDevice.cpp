/*
 * Rumbles the first controller that opens, or else haptic device 0, and opens addresses through
 * SDL. The constructor picks the device once, so one plugged in later is not used.
 */
#include "platform/sdl/SdlDevice.h"

#include <SDL.h>

#include "engine/util/Log.h"
#include "platform/sdl/host/Host.h"

namespace sl::sdl {

SdlDevice::SdlDevice() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) return;
  for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
    if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
  if (!controller_ && SDL_NumHaptics() > 0) {
    SDL_Haptic* h = SDL_HapticOpen(0);
    // Kept only once rumble is initialised, which SDL_HapticRumblePlay requires.
    if (h && SDL_HapticRumbleInit(h) == 0)
      haptic_ = h;
    else if (h)
      SDL_HapticClose(h);
  }
}

SdlDevice::~SdlDevice() {
  // Devices are closed before their subsystems shut down.
  if (haptic_) SDL_HapticClose(static_cast<SDL_Haptic*>(haptic_));
  if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
  SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
}

void SdlDevice::Vibrate(int ms) {
  // Negative lengths become 0 first; cast directly, -1 would wrap to 4294967295 ms.
  auto len = static_cast<Uint32>(ms > 0 ? ms : 0);
  // When the host reports true, SDL's devices stay still.
  if (host::Vibrate(static_cast<int>(len))) return;
  if (controller_)
    SDL_GameControllerRumble(static_cast<SDL_GameController*>(controller_), 0xA000, 0xA000, len);
  else if (haptic_)
    SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(haptic_), 0.6f, len);
}

bool SdlDevice::OpenUrl(const std::string& address) {
  if (SDL_OpenURL(address.c_str()) == 0) return true;
  Log::Warning(std::string("URL opener: ") + SDL_GetError());
  return false;
}

}  // namespace sl::sdl
