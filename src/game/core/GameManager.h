#pragma once
// The one long-lived holder of what the whole game shares: the game state, the player profile, the
// selected stage, the flags the stage run, the flow and the tank pass to each other, the test
// switches, the two item boosts and the tank's delayed shield recovery. Other parts read and write
// its public fields through GameManager::instance. Keeps the first instance: a later copy destroys
// its own scene object at creation.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "game/core/GameState.h"
#include "game/core/PlayerSaveData.h"
#include "game/core/SaveGroup.h"
#include "game/progression/ItemEffect.h"

namespace sl {

class SceneObject;
class MeshRenderer;
class PlayerMovement;
class LevelUPTracker;
class StageSelectManager;
class StageProgressManager;
struct Item;

class GameManager : public Component {
 public:
  /// Boost length in seconds for both item boosts.
  static constexpr float kBoostSeconds = 30;
  /// Shield recovery delay before the cure-shield factor.
  static constexpr float kShieldRecoverySeconds = 30;
  /// Profile file name inside the persistent data folder.
  static constexpr const char* kProfileFileName = "player_data_save.dat";
  static constexpr const char* kPrefDoubleExp = "Timer_DoubleExp";
  static constexpr const char* kPrefDropUp = "Timer_DropUp";

  GameState currentState = GameState::MENU;
  static GameManager* instance;
  PlayerSaveData playerData;
  StageSelectManager* stageSelectManager = nullptr;
  bool playerBackFromDeath = false;
  bool playerCanFinishTheStage = false;
  PlayerMovement* player = nullptr;
  MeshRenderer* playerTank = nullptr;  // editor
  LevelUPTracker* levelTracker = nullptr;
  int32_t selectedStageID = 0;
  StageProgressManager* stageProgressManager = nullptr;
  Vec3 camInitialPos{};
  Vec3 camInitialRot{};
  float camInitialFieldOfView = 55;      // the play view's, which the zoom out returns to
  SceneObject* tutorialPanel = nullptr;  // editor
  bool vibration = false;
  /// The lighter setting: while vibration is on, only destroyed blocks vibrate, not every shot.
  bool vibrationKillsOnly = false;
  std::vector<Item*> items;  // editor: the item catalogue
  bool doubleExpActive = false;
  bool dropPlusActive = false;
  float t_dExp = 0;
  float t_dUp = 0;
  int32_t expLevel = 0;
  bool stopSpawnToDebug = false;     // editor test switch
  bool infiniteSkillPoints = false;  // editor test switch
  bool moveEnemiesTest = false;      // editor test switch
  std::vector<SceneObject*> colors;  // editor
  /// Further renderers that wear the paint with `playerTank` (the turret), first slot too (editor).
  std::vector<MeshRenderer*> paintedParts;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void CheckWiring(WiringProblems& problems) const override;
  /// The quit saves: profile, stage progress and skills as one group.
  void OnApplicationQuit() override;
  /// Leaving the screen (pause true) runs the quit saves without quitting.
  void OnApplicationPause(bool paused) override;

  /// Toggles between PAUSED and play (INGAME); any other state goes to PAUSED.
  void PauseGame();
  /// Puts the tank, power-ups, finish flag and stage timer back to their state before a stage.
  void CleanUpToPlayAgain();
  /// Consumes one held item of this effect (first in catalogue order); logs "Item X not found" if none.
  void RemoveItem(ItemEffect item);
  /// Whole tens in selectedStageID: 0 for stages 0-9, 1 for 10-19, ...
  int32_t GetStageLevelModifier() const;
  /// Opens the game's store page through the platform's open-address facility.
  void RateUs();
  /// Consumes a BONUS_EXP item and (re)starts the double-experience boost at 30 seconds.
  void UseDoubleExp();
  /// Consumes a DROP_UP item and (re)starts the drop-up boost at 30 seconds.
  void UseDropUp();
  /// Timer callback: the double-experience boost has ended (clears the flag only).
  void DeactiveDoubleExp();
  /// Timer callback: the drop-up boost has ended (clears the flag only).
  void DeactiveDropUp();
  // Paint schemes (GameManagerPaint.cpp).
  /// Puts `mat` in the first material slot of the tank (and its painted parts), makes `color` the
  /// profile's scheme and marks the swatches of that scheme only. Does not save.
  void ChangeColor(const MaterialPtr& mat, COLORTANK color);
  /// Applies the profile's scheme from the first swatch in `colors` that has it; none: the tank
  /// keeps its scene material.
  void LoadColor();

  /// Schedules (or restarts) the tank's shield recovery.
  void ShieldCooldown();
  /// Timer callback: restores one hit of shield on the tank.
  void ReactiveShield();

  // Profile.
  /// Writes the profile file and the two boost preferences.
  void SaveData();
  /// The same, the file written behind the frame (for the moments of progress during play).
  void SaveDataBehind();
  /// Persists everything: what the quit saves, without quitting (profile, stage progress and skills
  /// as one group; the preferences follow behind). For the moments a game may be killed next.
  void SaveAll();
  /// The profile file's part of a save group (selection and items brought up to date first);
  /// nothing when the profile must not be written (an unreadable file is kept) or cannot be encoded.
  std::optional<SavePart> ProfilePart();
  /// Stores the seconds left of both boosts in their preferences.
  void StoreBoostTimers();
  /// Reads the profile file and the boost preferences; false when there is no readable file. An
  /// unreadable one is moved aside; when that fails, the profile is not saved for the rest of the run.
  bool LoadData();
  /// Gives playerData its base values; `selection` keeps its value.
  void SetBaseValues();
  /// The profile reset: base profile, no skills, stage progress from the start, stage 0 selected,
  /// the tank in the base paint; the items held are kept. Writes the skills, profile and stage
  /// progress files as one group.
  void DeleteSave();

  // Experience.
  /// Adds experience; gains at most one level per call, with the level-up sound and text.
  void UpdateXP(int32_t value);

  /// Seconds left on a boost's timer, 0 when it is not running.
  float DoubleExpSecondsLeft() const;
  float DropUpSecondsLeft() const;
  /// Seconds left before the shield recovery runs, 0 when none is pending.
  float ShieldRecoverySecondsLeft() const;

 private:
  Routine LevelUpDisplay();
  void ShowBoostBadges();

  // An unreadable profile that could not be moved aside may still be the player's: never write over it.
  bool profileSaveBlocked_ = false;
};

}  // namespace sl
