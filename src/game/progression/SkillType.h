#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace sl {

/// The tree a skill button belongs to.
enum class SkillType : int32_t {
  ATTACK = 0,
  DEFENSE = 1,
};

constexpr const char* SkillTypeName(SkillType t) { return t == SkillType::ATTACK ? "ATTACK" : "DEFENSE"; }

/// The value named `name`, or nothing.
constexpr std::optional<SkillType> SkillTypeFromName(std::string_view name) {
  if (name == "ATTACK") return SkillType::ATTACK;
  if (name == "DEFENSE") return SkillType::DEFENSE;
  return std::nullopt;
}

}  // namespace sl
