#pragma once
#include <cstdint>

namespace sl {

/// How a looping tween starts its next loop.
enum class LoopType : uint8_t {
  Restart,  // jump back to the start value
  Yoyo,     // play backwards to the start value, then forwards again
};

}  // namespace sl
