#include "game/core/GameManager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Needs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/Wiring.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "engine/time/Timers.h"
#include "engine/ui/Image.h"
#include "engine/util/Log.h"
#include "engine/util/Saturate.h"
#include "game/audio/SoundManager.h"
#include "game/core/LevelUPTracker.h"
#include "game/core/ProfileCodec.h"
#include "game/core/SaveGroup.h"
#include "game/player/PlayerMovement.h"
#include "game/presentation/UIManager.h"
#include "game/progression/Item.h"
#include "game/progression/PowerUpController.h"
#include "game/progression/SkillTreeManager.h"
#include "game/services/StoreLink.h"
#include "game/stages/EndFlag.h"
#include "game/stages/StageProgressManager.h"
#include "game/stages/StageSelectManager.h"

namespace sl {

GameManager* GameManager::instance = nullptr;

void GameManager::Awake() {
  if (!ClaimFirstInstance(instance, *this)) {
    // A later scene brought a second copy: the first one keeps its state and profile.
    SetEnabled(false);
    return;
  }
  currentState = GameState::MENU;

  if (!LoadData()) {
    playerData = PlayerSaveData{};
    SetBaseValues();
  }
  selectedStageID = playerData.selection;

  if (SceneObject* tank = scene().FindWithTag("Player")) player = tank->GetComponent<PlayerMovement>();
  levelTracker = GetComponent<LevelUPTracker>();
  stageSelectManager = GetComponent<StageSelectManager>();
  stageProgressManager = scene().FindObjectOfType<StageProgressManager>();

  if (SceneObject* cam = scene().FindWithTag("MainCamera"); cam && cam->parent()) {
    camInitialPos = cam->parent()->transform().position();
    camInitialRot = cam->parent()->transform().localEulerAngles();
    if (const auto* camera = cam->GetComponent<Camera>()) camInitialFieldOfView = camera->fieldOfView;
  }

  if (t_dExp > 0) {
    doubleExpActive = true;
    scene().timers().Add<GameManager>(*this, t_dExp, &GameManager::DeactiveDoubleExp);
  }
  if (t_dUp > 0) {
    dropPlusActive = true;
    scene().timers().Add<GameManager>(*this, t_dUp, &GameManager::DeactiveDropUp);
  }

  SetShown(tutorialPanel, false);
}

void GameManager::Start() {
  if (player) player->InitPlayerStats(playerData);
  LoadColor();
}

void GameManager::Update() {
  // Placed before the state test, so it works outside play too.
  if (player && input().GetMouseButtonDown(Input::kSecondary)) player->ResetPosition();
  if (currentState != GameState::INGAME) return;
  // The timers hold the true remainder and these fields are copies, refreshed here only during
  // play; SaveData asks the timers again.
  if (doubleExpActive) t_dExp = DoubleExpSecondsLeft();
  if (dropPlusActive) t_dUp = DropUpSecondsLeft();
  ShowBoostBadges();
}

void GameManager::ShowBoostBadges() {
  UIManager* ui = UIManager::instance;
  if (!ui) return;
  SetShown(ui->doubleExpText, doubleExpActive);
  SetShown(ui->dropPlusText, dropPlusActive);
}

void GameManager::OnDestroy() { ReleaseInstance(instance, *this); }

void GameManager::CheckWiring(WiringProblems& problems) const {
  problems.Require(player, "player");
  problems.Require(levelTracker, "levelTracker");
  problems.Require(stageSelectManager, "stageSelectManager");
  problems.Require(stageProgressManager, "stageProgressManager");
  problems.Require(tutorialPanel, "tutorialPanel");
}

void GameManager::OnApplicationQuit() {
  if (instance == this) SaveAll();
}

void GameManager::OnApplicationPause(bool paused) {
  // A phone kills a game in the background without a word: what a quit would save is saved now.
  if (paused && instance == this) SaveAll();
}

void GameManager::PauseGame() {
  // A toggle: PAUSED goes to INGAME, and a call in another state pauses. The state before the
  // pause is not remembered.
  const bool pausing = currentState != GameState::PAUSED;
  currentState = pausing ? GameState::PAUSED : GameState::INGAME;
  scene().time().SetTimeScale(pausing ? 0.f : 1.f);
  if (auto* ui = Need(UIManager::instance, "GameManager", "a UIManager")) ui->SetupPauseMenuUI(pausing);
}

void GameManager::CleanUpToPlayAgain() {
  // The call may follow a pause or the tutorial, both of which set the scale to 0.
  scene().time().SetTimeScale(1);
  if (auto* ui = Need(UIManager::instance, "GameManager", "a UIManager")) ui->SetupPauseMenuUI(false);

  if (player) {
    player->died = false;
    player->revived = false;
    // A running blink sets `vulnerable` itself when it ends.
    if (!player->flicking) player->vulnerable = true;
    player->isTripleBullet = false;
    player->isFollow = false;
    player->ResetBullets();
  }

  if (auto* powerUps = scene().FindObjectOfType<PowerUpController>()) powerUps->RemoveAll();
  // The whole object goes, not just the EndFlag component, so the last run's flag does not stay in
  // the scene.
  if (auto* flag = scene().FindObjectOfType<EndFlag>()) scene().Destroy(flag->gameObject());

  if (stageProgressManager) {
    // Time, bar and counting are reset together, so the bar does not go on showing the last run's
    // progress.
    stageProgressManager->currentTimeProgress = 0;
    if (stageProgressManager->progressBar) stageProgressManager->progressBar->fillAmount = 0;
    stageProgressManager->beginToCount = false;
  }
}

void GameManager::RemoveItem(ItemEffect item) {
  for (Item* it : items) {
    // Entries with a quantity of 0 are passed over, which keeps itemQty from going negative. The
    // error below therefore covers both an item with none left and one that is not in the list.
    if (it && it->effect == item && it->itemQty > 0) {
      --it->itemQty;
      return;
    }
  }
  Log::Error(std::string("Item ") + ItemEffectName(item) + " not found");
}

int32_t GameManager::GetStageLevelModifier() const {
  // Ten stages share a modifier: ids 0 to 9 give 0, and 23 gives 2. floor rounds down for
  // negatives as well, so -1 would give -1 where a plain cast gives 0.
  return static_cast<int32_t>(std::floor(static_cast<float>(selectedStageID) / 10.f));
}

void GameManager::RateUs() { StoreLink::Open(scene(), StoreLink::RatingAddress()); }

void GameManager::UseDoubleExp() {
  doubleExpActive = true;
  RemoveItem(ItemEffect::BONUS_EXP);
  scene().timers().Add<GameManager>(*this, kBoostSeconds, &GameManager::DeactiveDoubleExp);
  t_dExp = DoubleExpSecondsLeft();
  SaveDataBehind();
}

void GameManager::UseDropUp() {
  dropPlusActive = true;
  RemoveItem(ItemEffect::DROP_UP);
  scene().timers().Add<GameManager>(*this, kBoostSeconds, &GameManager::DeactiveDropUp);
  t_dUp = DropUpSecondsLeft();
  SaveDataBehind();
}

void GameManager::DeactiveDoubleExp() { doubleExpActive = false; }
void GameManager::DeactiveDropUp() { dropPlusActive = false; }

void GameManager::ShieldCooldown() {
  const float factor = player ? player->shieldRecoverReductionPercent : 0.f;
  // The factor is the share of the recovery time that remains: 0.8 means 80 percent of
  // kShieldRecoverySeconds. 0 stands for no reduction; multiplying by it would leave no delay at
  // all.
  const float delay = factor == 0 ? kShieldRecoverySeconds : kShieldRecoverySeconds * factor;
  scene().timers().Add<GameManager>(*this, delay, &GameManager::ReactiveShield);
}

void GameManager::ReactiveShield() {
  if (auto* sound = SoundManager::instance) sound->PlaySFX(sound->shieldUp);
  if (!player) return;
  player->shield = true;
  player->shieldValue = 1;
}

float GameManager::DoubleExpSecondsLeft() const {
  // The timer is found by its callback, so this must name the same method that was passed to Add.
  return scene().timers().SecondsLeft<GameManager>(*this, &GameManager::DeactiveDoubleExp);
}

float GameManager::DropUpSecondsLeft() const {
  return scene().timers().SecondsLeft<GameManager>(*this, &GameManager::DeactiveDropUp);
}

float GameManager::ShieldRecoverySecondsLeft() const {
  return scene().timers().SecondsLeft<GameManager>(*this, &GameManager::ReactiveShield);
}

void GameManager::SaveData() { SaveProgress(scene(), kSaveProfile); }

void GameManager::SaveDataBehind() { SaveProgress(scene(), kSaveProfile, SaveTiming::Behind); }

void GameManager::SaveAll() { SaveProgress(scene(), kSaveEverything); }

std::optional<SavePart> GameManager::ProfilePart() {
  playerData.selection = selectedStageID;
  // Without a catalogue (items.json missing or all bad) the list would be rebuilt empty and every
  // quit would wipe the player's items: keep what the profile held instead. Entries the catalogue
  // does not know (a bad items.json entry) are kept as they were, after the catalogue's.
  if (!items.empty()) {
    std::vector<ItemSave> rebuilt;
    for (const Item* item : items)
      if (item) rebuilt.push_back(ItemSave{item->ID, item->itemQty});
    for (const ItemSave& saved : playerData.playerItems) {
      bool known = false;
      for (const Item* item : items) known = known || (item && item->ID == saved.itemID);
      if (known) continue;
      // The last entry of an id wins, as at load.
      auto same = std::find_if(rebuilt.begin(), rebuilt.end(),
                               [&](const ItemSave& r) { return r.itemID == saved.itemID; });
      if (same != rebuilt.end())
        *same = saved;
      else
        rebuilt.push_back(saved);
    }
    playerData.playerItems = std::move(rebuilt);
  }
  if (profileSaveBlocked_) return std::nullopt;
  // A failed encode has logged its error already; it must not also be reported as saved.
  std::string bytes = ProfileCodec::Encode(playerData);
  if (bytes.empty()) return std::nullopt;
  return SavePart{kProfileFileName, std::move(bytes), "Save"};
}

void GameManager::StoreBoostTimers() {
  // The seconds that truly remain now: a boost used in the menu is not stored with a stale 30, and
  // an ended one stores 0 so the next start does not re-arm it.
  t_dExp = doubleExpActive ? DoubleExpSecondsLeft() : 0.f;
  t_dUp = dropPlusActive ? DropUpSecondsLeft() : 0.f;
  scene().prefs().SetFloat(kPrefDoubleExp, t_dExp);
  scene().prefs().SetFloat(kPrefDropUp, t_dUp);
}

bool GameManager::LoadData() {
  Storage& storage = scene().storage();
  const std::filesystem::path path = storage.DataPath(kProfileFileName);
  if (!storage.Exists(path)) {
    Log::Warning("File not found: " + path.string());
    return false;
  }
  std::string error;
  bool unreadable = false;
  std::optional<PlayerSaveData> loaded;
  if (std::optional<std::string> bytes =
          Storage::ReadFile(path, Storage::kSaveFileLimit, &error, &unreadable))
    loaded = ProfileCodec::Decode(*bytes, error);
  if (!loaded && unreadable) {
    // Not damaged, only out of reach (its permissions, a link loop): it may hold the player's
    // progress, so it is neither moved nor written over.
    profileSaveBlocked_ = true;
    Log::Error("Profile file " + path.string() + " " + error +
               ": starting from base values; the profile is not saved in this run");
    storage.ReportSaveProblem(path.filename().string() + " " + error);
    return false;
  }
  if (!loaded) {
    // Player data is never deleted: the unreadable file is kept aside for support to look at. When
    // it cannot be moved, it is not overwritten either: saving the profile stops for this run.
    if (storage.MoveAside(path)) {
      Log::Error("Profile file " + path.string() + " is unusable (" + error + "): starting from base values");
    } else {
      profileSaveBlocked_ = true;
      Log::Error("Profile file " + path.string() + " is unusable (" + error +
                 ") and cannot be moved aside: starting from base values without saving the profile");
    }
    return false;
  }
  profileSaveBlocked_ = false;
  playerData = std::move(*loaded);

  if (!playerData.playerItems.empty()) {
    for (Item* item : items) {
      if (!item) continue;
      // The last entry of an id wins.
      for (const ItemSave& saved : playerData.playerItems)
        if (saved.itemID == item->ID) item->itemQty = saved.itemQty;
    }
    // An id the catalogue does not know (a bad items.json entry, a newer build's item) is kept and
    // written back as it is: damaged content never costs the player what they hold.
    if (!items.empty()) {
      std::string kept;
      for (const ItemSave& saved : playerData.playerItems) {
        bool known = false;
        for (const Item* item : items) known = known || (item && item->ID == saved.itemID);
        if (!known)
          kept += (kept.empty() ? "" : ", ") + std::to_string(saved.itemID) + " (" +
                  std::to_string(saved.itemQty) + ")";
      }
      if (!kept.empty())
        Log::Warning("Profile items not in the item catalogue are kept as they are: id (quantity) " + kept);
    }
  }

  Prefs& prefs = scene().prefs();
  if (prefs.HasKey(kPrefDoubleExp)) t_dExp = prefs.GetFloat(kPrefDoubleExp);
  if (prefs.HasKey(kPrefDropUp)) t_dUp = prefs.GetFloat(kPrefDropUp);
  return true;
}

void GameManager::SetBaseValues() { sl::SetBaseValues(playerData); }

void GameManager::DeleteSave() {
  // Every record is reset in memory first, then the three files are written as one group: a kill
  // during the reset leaves the old saves or the reset ones, never a half reset.
  SetBaseValues();
  SkillTreeManager* skills = SkillTreeManager::instance;
  if (skills) {
    skills->playerSkills.ownedSkills.clear();
    skills->Init();
  } else {
    Log::Error("DeleteSave: no SkillTreeManager in the scene; the skills are not reset");
  }
  if (stageSelectManager) {
    stageSelectManager->ResetStages();
    stageSelectManager->Highlight(0);
  } else {
    Log::Error("DeleteSave: no StageSelectManager beside the GameManager; the stage progress is not reset");
  }
  selectedStageID = 0;
  SaveProgress(scene(), kSaveEverything);
  if (skills) skills->LoadSkills();
  LoadData();
  if (player) player->InitPlayerStats(playerData);
  // The new profile's scheme goes on the tank now, and the mark with it.
  LoadColor();
  if (UIManager* m = Need(UIManager::instance, "GameManager", "a UIManager")) m->RefreshSkillPoints();
}

void GameManager::UpdateXP(int32_t value) {
  // A profile may hold any value: the counts stop at the type's limit instead of wrapping.
  playerData.p_totalXP = SaturatingAdd(playerData.p_totalXP, value);
  playerData.p_currentXP = SaturatingAdd(playerData.p_currentXP, value);
  if (!levelTracker || !levelTracker->CheckLevelUp(playerData.p_level, playerData.p_currentXP)) return;
  playerData.p_level = SaturatingAdd(playerData.p_level, 1);
  playerData.p_currentSP = SaturatingAdd(playerData.p_currentSP, 1);
  playerData.p_totalSP = SaturatingAdd(playerData.p_totalSP, 1);
  if (auto* sound = SoundManager::instance) sound->PlaySFX(sound->level_up);
  // The skill badges (the win screen's Skills button among them) show the new point at once.
  if (UIManager* m = UIManager::instance) m->RefreshSkillPoints();
  StartRoutine(LevelUpDisplay());
}

Routine GameManager::LevelUpDisplay() {
  // Each level-up runs its own display; the earliest one hides the text when its 2 seconds end.
  if (!player || !player->levelUpText) co_return;
  player->levelUpText->SetActive(true);
  co_await Seconds(2);
  // The pointers may have changed during the wait, so both are tested again.
  if (player && player->levelUpText) player->levelUpText->SetActive(false);
}

}  // namespace sl
