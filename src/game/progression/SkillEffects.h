#pragma once
// What one bought level of a skill changes in the player profile: one stat +1, or one flag set.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/storage/ContentReader.h"

namespace sl {

enum class SkillEffects : int32_t {
  DAMAGE = 0,
  CRITICAL = 1,
  CURESHIELD = 2,
  DPS = 3,
  FIRERATE = 4,
  EXP = 5,
  MOVESPEED = 6,
  PIERCE = 7,
  POWERUP = 8,
  PUSHBACK = 9,
  SHIELD = 10,
};

/// One row per effect, in value order: its name and the most levels the tank's formulas take
/// summed over every skill of that effect. Past these the stats stop making sense: ten fire-rate
/// levels leave no delay between shots, five push-back levels stop a pack (more push it away),
/// twenty cure-shield levels zero the recovery factor (which then means the full 30 s again), and
/// forty levels of a chance make it certain.
struct SkillEffectRow {
  std::string_view name;
  int32_t maxLevels;
};
inline constexpr std::array<SkillEffectRow, 11> kSkillEffectRows{{
    {"DAMAGE", 20},
    {"CRITICAL", 20},
    {"CURESHIELD", 10},
    {"DPS", 20},
    {"FIRERATE", 6},
    {"EXP", 1},
    {"MOVESPEED", 10},
    {"PIERCE", 20},
    {"POWERUP", 10},
    {"PUSHBACK", 4},
    {"SHIELD", 1},
}};

constexpr std::string_view SkillEffectName(SkillEffects e) {
  auto i = static_cast<size_t>(e);
  return i < kSkillEffectRows.size() ? kSkillEffectRows[i].name : "?";
}

/// The names, as content files spell them.
inline constexpr EnumName<SkillEffects> kSkillEffectNames[] = {
    {"DAMAGE", SkillEffects::DAMAGE},         {"CRITICAL", SkillEffects::CRITICAL},
    {"CURESHIELD", SkillEffects::CURESHIELD}, {"DPS", SkillEffects::DPS},
    {"FIRERATE", SkillEffects::FIRERATE},     {"EXP", SkillEffects::EXP},
    {"MOVESPEED", SkillEffects::MOVESPEED},   {"PIERCE", SkillEffects::PIERCE},
    {"POWERUP", SkillEffects::POWERUP},       {"PUSHBACK", SkillEffects::PUSHBACK},
    {"SHIELD", SkillEffects::SHIELD},
};

/// The most levels of `e` the whole catalogue may offer.
constexpr int32_t SkillEffectMaxLevels(SkillEffects e) {
  auto i = static_cast<size_t>(e);
  return i < kSkillEffectRows.size() ? kSkillEffectRows[i].maxLevels : 0;
}

}  // namespace sl
