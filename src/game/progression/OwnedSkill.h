#pragma once
#include <cstdint>

namespace sl {

/// One owned skill: its skill id and the levels bought (at least 1).
struct OwnedSkill {
  int32_t id = 0;
  int32_t qty = 0;

  bool operator==(const OwnedSkill&) const = default;
};

}  // namespace sl
