#pragma once
// Moves the game between screens: menu, stage select, get-ready, play, game over, win, the skill list
// and the shop. Each operation is a fixed sequence of calls into the game manager, the screen
// manager, the camera effects, the spawner and the tank; it decides nothing itself beyond the
// countdown of the continue-by-video offer. Keeps the first instance.
#include "engine/scene/Component.h"

namespace sl {

class SpawnWaves;
class PlayerMovement;
class MenuStage;

class FlowManager : public Component {
 public:
  /// Game seconds during which the game-over screen offers a continue by video.
  static constexpr float kVideoOfferSeconds = 12;
  static constexpr const char* kPrefTutorial = "tutorial";

  static FlowManager* instance;
  SpawnWaves* spawnWaves = nullptr;  // editor
  /// Put back on the way to the menus (editor; optional).
  MenuStage* menuStage = nullptr;
  PlayerMovement* player = nullptr;
  /// Show the tutorial panel at every start of play, not only the first (editor).
  bool playTutorial = false;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void CheckWiring(WiringProblems& problems) const override;

  /// Prepares a stage and shows the get-ready screen; the state is left as it is.
  void StartGame();
  /// Play begins: INGAME, spawner restarted, tutorial panel on the first play.
  void ReallyStartTheGame();
  /// Time scale back to 1 (the tutorial panel's close control).
  void ResetTimeScale();
  void GoToStageSelect();
  void BackToMenu();
  /// Leaves the skill list (back to the menu, the paused HUD or the win panel).
  void ReturnToGameAfterSkillTree();
  /// Abandons the stage and goes to the main menu.
  void GiveUp();
  /// Continue after death granted by a rewarded video; once per try.
  void ContinueGame();
  /// Continue after death for one continue item.
  void ContinueGameWithItem();
  /// Restarts the stage.
  void Reload();
  /// Game over: called by the tank when it is destroyed.
  void Die();
  /// Opens the skill list.
  void UpgradeTurret();
  void OpenShop();

 private:
  void Continue(bool revived);

  /// A continue waits on the get-ready screen: the tank blinks again when play resumes.
  bool blinkAtPlay_ = false;
};

}  // namespace sl
