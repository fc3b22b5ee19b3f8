#pragma once
#include <cstdint>

namespace sl {

/// How a rotation tween reads its Euler target.
enum class RotateMode : uint8_t {
  Fast,       // the shortest turn to the target orientation
  Beyond360,  // the Euler angles change literally: 1080 degrees on y make three full turns
};

}  // namespace sl
