#pragma once
// audio/Vibration.h: the device vibrator. Callers check GameManager::vibration (the switch) first.

namespace sl {

class Vibration {
 public:
  /// Vibrates the device of the running scene for `milliseconds`.
  static void Vibrate(long milliseconds);
};

}  // namespace sl
