#pragma once
// Waits that the engine's plain waits do not express the way the screens need them.
#include "engine/routine/Routine.h"

namespace sl {

class CoroutineUtil {
 public:
  /// A routine that notes the real time since start-up and then waits frame by frame until
  /// `seconds` more have passed; it runs on while the time scale is 0. Use with `co_await Run(...)`.
  static Routine WaitForRealSeconds(float seconds);
};

}  // namespace sl
