#pragma once
#include <cstdint>

namespace sl {

/// Who fired a bullet: decides its direction, its speed and whom it can hurt.
enum class BulletOwner : int32_t { PLAYER = 0, ENEMY = 1 };

}  // namespace sl
