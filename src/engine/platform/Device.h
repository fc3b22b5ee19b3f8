#pragma once
// The phone-side services the game uses: the vibrator and opening an address (the store page).
// The front end plugs in a backend; headless, requests are only recorded, so tests can check them.
#include <memory>
#include <string>
#include <vector>

namespace sl {

class DeviceBackend {
 public:
  virtual ~DeviceBackend() = default;
  /// Vibrates for `milliseconds` where the device can; does nothing otherwise.
  virtual void Vibrate(int milliseconds) = 0;
  /// Opens the address with the system's handler (never through a shell); false when it could not.
  virtual bool OpenUrl(const std::string& address) = 0;
};

class Device {
 public:
  void SetBackend(std::unique_ptr<DeviceBackend> backend) { backend_ = std::move(backend); }

  void Vibrate(int milliseconds);
  bool OpenUrl(const std::string& address);

  /// What was asked for so far (headless or not), oldest first.
  const std::vector<int>& vibrations() const { return vibrations_; }
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

 private:
  std::unique_ptr<DeviceBackend> backend_;
  std::vector<int> vibrations_;
  std::vector<std::string> openedUrls_;
};

}  // namespace sl
