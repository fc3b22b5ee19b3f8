#pragma once
#include <cstdint>

#include "engine/storage/ContentReader.h"

namespace sl {

/// What an item does when it is used.
enum class ItemEffect : int32_t {
  CONTINUE = 0,
  DROP_UP = 1,
  BONUS_EXP = 2,
  REMOVE_ADS = 3,
};

/// The enumeration names, as content files spell them and the logs quote them.
inline constexpr EnumName<ItemEffect> kItemEffectNames[] = {
    {"CONTINUE", ItemEffect::CONTINUE},
    {"DROP_UP", ItemEffect::DROP_UP},
    {"BONUS_EXP", ItemEffect::BONUS_EXP},
    {"REMOVE_ADS", ItemEffect::REMOVE_ADS},
};

/// The enumeration name ("CONTINUE", "DROP_UP", ...).
constexpr const char* ItemEffectName(ItemEffect e) {
  return EnumNameOf(kItemEffectNames, e, "?").data();  // the names are literals: terminated
}

}  // namespace sl
