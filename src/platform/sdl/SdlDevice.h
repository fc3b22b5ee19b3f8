#pragma once
// The device services on a desktop: rumble through SDL's haptic or game-controller support where
// such a device is present (nothing otherwise), and addresses opened with SDL's URL opener.
#include "engine/platform/Device.h"

namespace sl::sdl {

class SdlDevice : public DeviceBackend {
 public:
  SdlDevice();
  ~SdlDevice() override;
  SdlDevice(const SdlDevice&) = delete;
  SdlDevice& operator=(const SdlDevice&) = delete;

  void Vibrate(int milliseconds) override;
  /// The address goes to the system's handler as one argument; no shell sees it.
  bool OpenUrl(const std::string& address) override;

 private:
  void* haptic_ = nullptr;
  void* controller_ = nullptr;
};

}  // namespace sl::sdl
