#include "engine/platform/Device.h"

#include "engine/util/Log.h"

namespace sl {

void Device::Vibrate(int milliseconds) {
  if (milliseconds <= 0) return;
  // Bounded: a long-running session vibrates many thousands of times.
  if (vibrations_.size() < 4096) vibrations_.push_back(milliseconds);
  if (backend_) backend_->Vibrate(milliseconds);
}

bool Device::OpenUrl(const std::string& address) {
  openedUrls_.push_back(address);
  if (!backend_) {
    Log::Info("Open address: " + address);
    return false;
  }
  bool ok = backend_->OpenUrl(address);
  if (!ok) Log::Warning("Could not open address: " + address);
  return ok;
}

}  // namespace sl
