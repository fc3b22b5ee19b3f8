#pragma once
#include <cstdint>

namespace sl {

/// What an item does when it is used.
enum class ItemEffect : int32_t {
  CONTINUE = 0,
  DROP_UP = 1,
  BONUS_EXP = 2,
  REMOVE_ADS = 3,
};

/// The enumeration name ("CONTINUE", "DROP_UP", ...), as the logs quote it.
constexpr const char* ItemEffectName(ItemEffect e) {
  switch (e) {
    case ItemEffect::CONTINUE:
      return "CONTINUE";
    case ItemEffect::DROP_UP:
      return "DROP_UP";
    case ItemEffect::BONUS_EXP:
      return "BONUS_EXP";
    case ItemEffect::REMOVE_ADS:
      return "REMOVE_ADS";
  }
  return "?";
}

}  // namespace sl
