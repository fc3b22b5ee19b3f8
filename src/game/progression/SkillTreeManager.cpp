#include "game/progression/SkillTreeManager.h"

#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/Wiring.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Animator.h"
#include "engine/util/Log.h"
#include "engine/util/Saturate.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/SaveGroup.h"
#include "game/player/PlayerMovement.h"
#include "game/presentation/UIManager.h"
#include "game/progression/Skill.h"
#include "game/progression/SkillButton.h"

namespace sl {

SkillTreeManager* SkillTreeManager::instance = nullptr;

void SkillTreeManager::Awake() {
  // A later copy stops here, so it neither reads the skills file nor moves it aside.
  if (!ClaimFirstInstance(instance, *this)) return;
  if (!LoadSkills()) playerSkills = PlayerSkills{};
  if (SceneObject* tank = scene().FindWithTag("Player")) player = tank->GetComponent<PlayerMovement>();
}

void SkillTreeManager::Start() { Init(); }

void SkillTreeManager::OnDestroy() { ReleaseInstance(instance, *this); }

void SkillTreeManager::OnApplicationQuit() {
  // The game manager's quit save writes the skills with the profile, as one.
  if (instance == this && !GameManager::instance) SaveSkills();
}

void SkillTreeManager::CheckWiring(WiringProblems& p) const {
  // The tank is found at creation; a scene without one would buy skills no tank receives.
  if (awoken()) p.Require(player, "player (the object tagged \"Player\")");
}

// LoadSkillStatus walks the lists that FillSkillLists builds, so those two calls keep this order.
// The panels are switched on before the setup and off again once every button is ready.
void SkillTreeManager::Init() {
  // The trees keep their own state: without the screens (a trees-only scene) there are no panels
  // to open while the buttons are read, and no badges to refresh after a purchase.
  if (UIManager::instance) UIManager::instance->ToggleSkillPanels(true);
  FillSkillLists();
  LoadSkillStatus();
  if (UIManager::instance) UIManager::instance->ToggleSkillPanels(false);
}

void SkillTreeManager::FillSkillLists() {
  attackSkills.clear();
  defenseSkills.clear();
  // Every button, shown or not, in creation order: the trees do not depend on which panels happen
  // to be active when this runs.
  scene().ForEachObject([this](SceneObject& o) {
    // The lists keep plain pointers that later calls follow, so a button about to be destroyed
    // must not enter them.
    if (o.destroyPending()) return;
    SkillButton* b = o.GetComponent<SkillButton>();
    if (!b) return;
    // Tree-first buttons go back to the scene's flags too, so that after the profile reset a
    // completed first skill is on offer again.
    if (b->treeFirst)
      b->RestoreInitialState();
    else
      b->ResetSkillButton();
    (b->type == SkillType::DEFENSE ? defenseSkills : attackSkills).push_back(b);
  });
}

void SkillTreeManager::LoadSkillStatus() {
  if (!playerSkills.ownedSkills.empty()) {
    for (const auto* tree : {&attackSkills, &defenseSkills})
      for (SkillButton* b : *tree)
        if (b->purchased)
          for (SkillButton* next : b->to)
            if (next) next->available = true;
  }
  // Init comes last because it sets each control from the available flag, which the loop above may
  // just have turned on for a follower.
  for (SkillButton* b : attackSkills) b->Init();
  for (SkillButton* b : defenseSkills) b->Init();
}

void SkillTreeManager::PurchaseSkill(const Skill& skill, Animator* skillAni) {
  GameManager* gm = GameManager::instance;
  if (!gm) {
    Log::Error("SkillTreeManager: a purchase needs the GameManager; none is in the scene");
    return;
  }
  PlayerSaveData& data = gm->playerData;
  if (data.p_currentSP <= 0 && !gm->infiniteSkillPoints) return;

  OwnedSkill entry{skill.skillID, 1};
  const int found = CheckIfRepeatedSkill(entry);
  // The button stops being clickable only at its next frame, so two clicks in one frame arrive here.
  if (found >= 0 && playerSkills.ownedSkills[static_cast<size_t>(found)].qty >= skill.qty) {
    Log::Warning("Skill " + std::to_string(skill.skillID) + " has all its " + std::to_string(skill.qty) +
                 " levels: the purchase is refused");
    return;
  }

  if (SoundManager* sound = SoundManager::instance) sound->PlaySFX(sound->skill_buy);
  if (skillAni) skillAni->SetTrigger("Click");
  if (!gm->infiniteSkillPoints) --data.p_currentSP;

  if (found < 0) {
    Log::Info("Called me baby more than one time 2");
    playerSkills.ownedSkills.push_back(entry);
  } else {
    Log::Info("Called me baby more than one time");
    ++playerSkills.ownedSkills[static_cast<size_t>(found)].qty;
  }
  AddSkillToPlayer(skill);
  if (player) player->InitPlayerStats(data);
  // The skill and the point spent on it land together, or neither does.
  SaveProgress(scene(), kSaveSkills | kSaveProfile, SaveTiming::Behind);
  if (UIManager::instance) UIManager::instance->RefreshSkillPoints();  // optional, as in Init
}

// Applies one level, whatever the skill's qty. GameManager::instance has to exist, which
// PurchaseSkill checks before calling.
void SkillTreeManager::AddSkillToPlayer(const Skill& skill) {
  PlayerSaveData& d = GameManager::instance->playerData;
  switch (skill.effect) {
    case SkillEffects::DAMAGE:
      d.damage += 1;
      break;
    case SkillEffects::CRITICAL:
      d.critical += 1;
      break;
    case SkillEffects::CURESHIELD:
      d.cureshield += 1;
      break;
    case SkillEffects::DPS:
      d.dps += 1;
      break;
    case SkillEffects::FIRERATE:
      d.firerate += 1;
      break;
    case SkillEffects::EXP:
      // A flag and not a count: a second level would change nothing, which fits the single level
      // the effect table allows for EXP and SHIELD.
      d.expqty = true;
      break;
    case SkillEffects::MOVESPEED:
      d.movespeed += 1;
      break;
    case SkillEffects::PIERCE:
      d.pierce += 1;
      break;
    case SkillEffects::POWERUP:
      d.powerup += 1;
      break;
    case SkillEffects::PUSHBACK:
      d.pushback += 1;
      break;
    case SkillEffects::SHIELD:
      d.shield = true;
      break;
  }
}

// Rows are matched by id alone; the quantity in entry plays no part, so FindOwned can pass 1 for a
// skill with any number of levels.
int SkillTreeManager::CheckIfRepeatedSkill(const OwnedSkill& entry) const {
  for (size_t i = 0; i < playerSkills.ownedSkills.size(); ++i)
    if (playerSkills.ownedSkills[i].id == entry.id) return static_cast<int>(i);
  return -1;
}

const OwnedSkill* SkillTreeManager::FindOwned(int32_t skillID) const {
  const int i = CheckIfRepeatedSkill(OwnedSkill{skillID, 1});
  return i < 0 ? nullptr : &playerSkills.ownedSkills[static_cast<size_t>(i)];
}

void SkillTreeManager::SaveSkills() {
  if (std::optional<SavePart> part = SkillsPart()) WriteSaveGroup(scene(), {std::move(*part)});
}

std::optional<SavePart> SkillTreeManager::SkillsPart() const {
  if (saveBlocked_) return std::nullopt;
  // A failed encode has logged its error already; it must not also be reported as saved.
  std::string bytes = EncodeSkillsFile(playerSkills);
  if (bytes.empty()) return std::nullopt;
  return SavePart{kSkillsFileName, std::move(bytes), "Save Skills"};
}

bool SkillTreeManager::LoadSkills() {
  Storage& storage = scene().storage();
  const auto path = storage.DataPath(kSkillsFileName);
  if (!storage.Exists(path)) {
    Log::Warning("File not found");
    return false;
  }
  std::string error;
  bool unreadable = false;
  std::optional<PlayerSkills> loaded;
  if (std::optional<std::string> bytes =
          Storage::ReadFile(path, Storage::kSaveFileLimit, &error, &unreadable))
    loaded = DecodeSkillsFile(*bytes, error);
  if (!loaded && unreadable) {
    // Out of reach, not damaged: kept as it is and not written over.
    saveBlocked_ = true;
    Log::Error("Skills file " + path.string() + " " + error +
               ": starting with no skills; the skills are not saved in this run");
    storage.ReportSaveProblem(path.filename().string() + " " + error);
    return false;
  }
  if (!loaded) {
    // Kept aside, so the next save does not write an empty record over the player's skills; when
    // it cannot be moved, it is not overwritten either: saving the skills stops for this run.
    if (storage.MoveAside(path)) {
      Log::Error("Skills file " + path.string() + " is unusable (" + error + "): starting with no skills");
    } else {
      saveBlocked_ = true;
      Log::Error("Skills file " + path.string() + " is unusable (" + error +
                 ") and cannot be moved aside: starting with no skills, without saving them");
    }
    return false;
  }
  playerSkills = std::move(*loaded);
  return true;
}

// A skills file may carry any level count: the totals stop at the type's limit.
int32_t SkillTreeManager::PlayerLevelsIn(const std::vector<SkillButton*>& tree) const {
  int32_t sum = 0;
  for (const OwnedSkill& owned : playerSkills.ownedSkills)
    for (const SkillButton* b : tree)
      if (b->skill && b->skill->skillID == owned.id) sum = SaturatingAdd(sum, owned.qty);
  return sum;
}

int32_t SkillTreeManager::LevelsOffered(const std::vector<SkillButton*>& tree) {
  int32_t sum = 0;
  for (const SkillButton* b : tree)
    if (b->skill) sum = SaturatingAdd(sum, b->skill->qty);
  return sum;
}

int32_t SkillTreeManager::GetTotalPlayerAttackSkills() const { return PlayerLevelsIn(attackSkills); }
int32_t SkillTreeManager::GetTotalAttackSkills() const { return LevelsOffered(attackSkills); }
int32_t SkillTreeManager::GetTotalPlayerDefenseSkills() const { return PlayerLevelsIn(defenseSkills); }
int32_t SkillTreeManager::GetTotalDefenseSkills() const { return LevelsOffered(defenseSkills); }

}  // namespace sl
