#pragma once
#include <cstdint>

#include "engine/storage/ContentReader.h"

namespace sl {

/// The tree a skill button belongs to.
enum class SkillType : int32_t {
  ATTACK = 0,
  DEFENSE = 1,
};

/// The names, as content files spell them.
inline constexpr EnumName<SkillType> kSkillTypeNames[] = {
    {"ATTACK", SkillType::ATTACK},
    {"DEFENSE", SkillType::DEFENSE},
};

}  // namespace sl
