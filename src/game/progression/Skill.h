#pragma once
// A skill data asset: one per skill, attached to one skill button of the skill screen. Loaded from
// content/skills.json (SkillCatalogue); the ids are the keys of the skills file and never change.
#include <cstdint>
#include <string>

#include "game/progression/SkillEffects.h"

namespace sl {

struct Skill {
  int32_t skillID = 0;
  std::string skillName;
  std::string skillDescription;
  SkillEffects effect = SkillEffects::DAMAGE;
  /// Number of levels: the most that can be bought.
  int32_t qty = 1;
  std::string skillNamePT_BR;
  std::string skillDescriptionPT_BR;
  std::string skillNameESP;
  std::string skillDescriptionESP;
};

}  // namespace sl
