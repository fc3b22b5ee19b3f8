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

/// One row per effect, in value order: its name as content files spell it, and the most levels the
/// tank's formulas take summed over every skill of that effect. Past these the stats stop making
/// sense: ten fire-rate levels leave no delay between shots, five push-back levels stop a pack
/// (more push it away), twenty cure-shield levels zero the recovery factor (which then means the
/// full 30 s again), and forty levels of a chance make it certain.
struct SkillEffectRow {
  SkillEffects effect;
  std::string_view name;
  int32_t maxLevels;
};
inline constexpr std::array<SkillEffectRow, 11> kSkillEffectRows{{
    {SkillEffects::DAMAGE, "DAMAGE", 20},
    {SkillEffects::CRITICAL, "CRITICAL", 20},
    {SkillEffects::CURESHIELD, "CURESHIELD", 10},
    {SkillEffects::DPS, "DPS", 20},
    {SkillEffects::FIRERATE, "FIRERATE", 6},
    {SkillEffects::EXP, "EXP", 1},
    {SkillEffects::MOVESPEED, "MOVESPEED", 10},
    {SkillEffects::PIERCE, "PIERCE", 20},
    {SkillEffects::POWERUP, "POWERUP", 10},
    {SkillEffects::PUSHBACK, "PUSHBACK", 4},
    {SkillEffects::SHIELD, "SHIELD", 1},
}};

constexpr bool SkillEffectRowsInOrder() {
  for (size_t i = 0; i < kSkillEffectRows.size(); ++i)
    if (static_cast<size_t>(kSkillEffectRows[i].effect) != i) return false;
  return true;
}
static_assert(SkillEffectRowsInOrder(), "kSkillEffectRows is indexed by SkillEffects");

constexpr std::string_view SkillEffectName(SkillEffects e) {
  auto i = static_cast<size_t>(e);
  return i < kSkillEffectRows.size() ? kSkillEffectRows[i].name : "?";
}

/// The names, as the content reader takes them: the rows' names and effects.
inline constexpr std::array<EnumName<SkillEffects>, kSkillEffectRows.size()> kSkillEffectNames = [] {
  std::array<EnumName<SkillEffects>, kSkillEffectRows.size()> names{};
  for (size_t i = 0; i < names.size(); ++i) names[i] = {kSkillEffectRows[i].name, kSkillEffectRows[i].effect};
  return names;
}();

/// The most levels of `e` the whole catalogue may offer.
constexpr int32_t SkillEffectMaxLevels(SkillEffects e) {
  auto i = static_cast<size_t>(e);
  return i < kSkillEffectRows.size() ? kSkillEffectRows[i].maxLevels : 0;
}

}  // namespace sl
