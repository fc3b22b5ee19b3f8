#pragma once
// The phone-side services the game uses: the vibrator and opening an address (the store page).
// The front end plugs in a backend; headless, requests are only recorded, so tests can check them.
#include <cstdint>
#include <deque>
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
  /// How many of the latest requests each log keeps: a long session vibrates many thousands of
  /// times, and the log must neither grow without end nor stop recording.
  static constexpr size_t kLogLength = 256;

  void SetBackend(std::unique_ptr<DeviceBackend> backend) { backend_ = std::move(backend); }

  void Vibrate(int milliseconds);
  bool OpenUrl(const std::string& address);

  /// The latest requests (headless or not, at most kLogLength), oldest first.
  std::vector<int> vibrations() const { return {vibrations_.begin(), vibrations_.end()}; }
  std::vector<std::string> openedUrls() const { return {openedUrls_.begin(), openedUrls_.end()}; }
  /// Every request since the start, kept or not (a reader of the log can tell what it missed).
  uint64_t vibrationCount() const { return vibrationCount_; }
  uint64_t openedUrlCount() const { return openedUrlCount_; }

 private:
  template <class T>
  static void Record(std::deque<T>& log, T entry) {
    if (log.size() == kLogLength) log.pop_front();
    log.push_back(std::move(entry));
  }

  std::unique_ptr<DeviceBackend> backend_;
  std::deque<int> vibrations_;
  std::deque<std::string> openedUrls_;
  uint64_t vibrationCount_ = 0;
  uint64_t openedUrlCount_ = 0;
};

}  // namespace sl
