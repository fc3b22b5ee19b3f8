#pragma once
// The skills of both trees as the designers write them in content/skills.json:
//
//   {"skills": [{"skillID": 100, "tree": "ATTACK", "treeFirst": true, "effect": "DAMAGE", "qty": 3,
//                "skillName": "...", "skillDescription": "...", "skillNamePT_BR": "...",
//                "skillDescriptionPT_BR": "...", "skillNameESP": "...", "skillDescriptionESP": "...",
//                "to": [101, 102]}, ...]}
//
// Read once by the scene builder, which makes one skill button per entry; the component keeps the
// skills for the whole run, since the buttons point at them. A bad entry gets one
// error naming the file, the entry and the field, and is left out; a link to a skill that is not
// in the catalogue (or is in the other tree) is dropped with its own error. Never throws.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "game/progression/Skill.h"
#include "game/progression/SkillType.h"

namespace sl {

class Storage;

struct SkillEntry {
  Skill skill;
  SkillType tree = SkillType::ATTACK;
  bool treeFirst = false;
  /// skillIDs of the skills this one leads to, all in the same tree.
  std::vector<int32_t> to;
};

class SkillCatalogue : public Component {
 public:
  static constexpr const char* kFileName = "skills.json";

  /// Filled once by the scene builder; never resized afterwards (buttons point into it).
  std::vector<SkillEntry> entries;

  /// The valid entries of `text`, in file order; errors name `fileName`.
  static std::vector<SkillEntry> Parse(std::string_view text, const std::string& fileName);
  /// Reads skills.json of the content folder; an unreadable file logs one error and gives no skills.
  static std::vector<SkillEntry> Load(const Storage& storage);
};

}  // namespace sl
