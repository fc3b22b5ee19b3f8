#pragma once
// progression/SkillTreeManager.h: the one skill controller; built by scene/screens/SkillTreesScreen.cpp.
// Owns the ownership record (which skills, how many levels) and its file player_skills_save.dat,
// gathers the skill buttons of both trees, carries out purchases and writes the stat each level
// raises into the profile. Awake loads the file, Start builds the trees (Init), quit saves.
// Keeps the first instance: a later copy destroys its own scene object at creation.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/SaveGroup.h"
#include "game/progression/PlayerSkills.h"

namespace sl {

class PlayerMovement;
class SkillButton;
class Animator;
struct Skill;

class SkillTreeManager : public Component {
 public:
  static constexpr const char* kSkillsFileName = "player_skills_save.dat";

  static SkillTreeManager* instance;
  PlayerMovement* player = nullptr;
  std::vector<SkillButton*> attackSkills;
  std::vector<SkillButton*> defenseSkills;
  PlayerSkills playerSkills;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;
  void CheckWiring(WiringProblems& problems) const override;

  /// Rebuilds both button lists and their availability from the ownership record.
  void Init();
  /// Buys one level of `skill` (the click of its button; `skillAni` gets the "Click" trigger).
  /// Nothing at all happens without a skill point (unless points are infinite); a skill whose
  /// levels are all bought is refused with a warning.
  void PurchaseSkill(const Skill& skill, Animator* skillAni);
  /// Writes the skills file by atomic replace; logs "Save Skills" once it is written.
  void SaveSkills();
  /// The skills file's part of a save group; nothing when the file must be kept.
  std::optional<SavePart> SkillsPart() const;
  /// Reads the skills file into `playerSkills`; false when there is none ("File not found") or it
  /// cannot be read (kept aside as ".corrupt", error logged; the record is left as it was).
  bool LoadSkills();
  int32_t GetTotalPlayerAttackSkills() const;
  int32_t GetTotalAttackSkills() const;
  int32_t GetTotalPlayerDefenseSkills() const;
  int32_t GetTotalDefenseSkills() const;

  /// The entry of `skillID` in the record, or null.
  const OwnedSkill* FindOwned(int32_t skillID) const;
  /// Index of the first entry with the same id as `entry`, or -1.
  int CheckIfRepeatedSkill(const OwnedSkill& entry) const;

 private:
  void FillSkillLists();
  void LoadSkillStatus();
  void AddSkillToPlayer(const Skill& skill);
  int32_t PlayerLevelsIn(const std::vector<SkillButton*>& tree) const;
  static int32_t LevelsOffered(const std::vector<SkillButton*>& tree);
  /// An unusable file could not be moved aside: it is not overwritten for the rest of the run.
  bool saveBlocked_ = false;
};

}  // namespace sl
