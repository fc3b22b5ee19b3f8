/*
 * Logs and counts each request before the backend sees it, so the record is the same without one.
 * Vibrations of zero or less are ignored and leave no trace.
 */
#include "engine/platform/Device.h"

#include "engine/util/Log.h"

namespace sl {

void Device::Vibrate(int milliseconds) {
  if (milliseconds <= 0) return;
  Record(vibrations_, milliseconds);
  ++vibrationCount_;
  if (backend_) backend_->Vibrate(milliseconds);
}

bool Device::OpenUrl(const std::string& address) {
  Record(openedUrls_, address);
  ++openedUrlCount_;
  if (!backend_) {
    Log::Info("Open address: " + address);
    return false;
  }
  bool ok = backend_->OpenUrl(address);
  if (!ok) Log::Warning("Could not open address: " + address);
  return ok;
}

}  // namespace sl
