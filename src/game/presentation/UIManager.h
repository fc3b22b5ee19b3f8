#pragma once
// The screen manager: owns the full-screen panels and moves the player between them. Every move
// tells the animated elements of the panel being left to fade out, then a panel change waits 0.4 s
// of real time, hides the old panel and shows the new one. "Shown" means active in the hierarchy.
#include <array>
#include <vector>

#include "engine/scene/Component.h"

namespace sl {

class SceneObject;
class TextLabel;
class CanvasGroup;
class Image;
class Button;

class UIManager : public Component {
 public:
  /// The one screen manager; a later copy destroys its own scene object at creation.
  static UIManager* instance;

  /// Seconds of real time between the fade-out and the swap of two panels.
  static constexpr float kPanelChangeSeconds = 0.4f;
  /// After a change the incoming panel (and the get-ready screen over it) fades in this long.
  static constexpr float kPanelFadeInSeconds = 0.2f;
  /// Seconds of game time between the get-ready tap and the start of play.
  static constexpr float kGetReadySeconds = 0.5f;

  // Panels.
  SceneObject* MainMenu = nullptr;
  SceneObject* StageSelect = nullptr;
  SceneObject* HUD = nullptr;
  SceneObject* GameOverPanel = nullptr;
  SceneObject* AllSkillTreesPanel = nullptr;
  SceneObject* WinPanel = nullptr;
  SceneObject* ShopPanel = nullptr;
  SceneObject* LanguagePanel = nullptr;
  SceneObject* attackSkillTreePanel = nullptr;
  SceneObject* defenseSkillTreePanel = nullptr;
  SceneObject* getReadyPanel = nullptr;
  SceneObject* colorMiniPanel = nullptr;
  SceneObject* optionsPanel = nullptr;
  SceneObject* inventoryPanel = nullptr;
  SceneObject* pausePanel = nullptr;
  /// The options' Delete Save control and its confirmation: offered only when the options open
  /// over the main menu.
  SceneObject* deleteSaveButton = nullptr;
  SceneObject* deleteSaveConfirm = nullptr;

  // Animated elements (objects carrying an AnimatedUI), by panel.
  SceneObject* title = nullptr;
  SceneObject* buttonPlay = nullptr;
  SceneObject* buttonUpgrade = nullptr;
  SceneObject* bottomItems = nullptr;
  SceneObject* ss_title = nullptr;
  SceneObject* ss_buttonBack = nullptr;
  SceneObject* ss_stageSelectedDisplay = nullptr;
  SceneObject* ss_stageList = nullptr;
  SceneObject* leftCorner = nullptr;
  SceneObject* rightCorner = nullptr;
  SceneObject* gameOverStuff = nullptr;
  SceneObject* titleWin = nullptr;
  SceneObject* infoWin = nullptr;
  SceneObject* buttonsWin = nullptr;
  SceneObject* mainSkillTreeTitle = nullptr;
  SceneObject* mainSkillTreeExplanation = nullptr;
  SceneObject* mainSkillTreeBackButton = nullptr;
  SceneObject* mainSkillTreeList = nullptr;
  SceneObject* shop_title = nullptr;
  SceneObject* shop_buttonBack = nullptr;
  SceneObject* shop_explanation = nullptr;
  SceneObject* shop_itemsList = nullptr;
  /// Index 0: the attack tree; index 1: the defence tree.
  std::array<SceneObject*, 2> skillTreeTitle{};
  std::array<SceneObject*, 2> skillTreeExplanation{};
  std::array<SceneObject*, 2> skillTreeBackButton{};
  std::array<SceneObject*, 2> skillTreeList{};
  SceneObject* getReadyIntro = nullptr;

  // Other elements.
  /// Whether a screen other than the HUD is up over the field (game over, win, pause, get-ready,
  /// a card): the world's labels hide under it.
  bool FieldCovered() const;

  /// Labels of the unspent skill points; each label's parent object is its badge, hidden while
  /// there are none (a reminder on a button).
  std::vector<TextLabel*> spDisplayText;
  /// Counts of the unspent skill points beside their caption: shown always, 0 included.
  std::vector<TextLabel*> spCountText;
  /// Best combo on the stage select panel.
  TextLabel* comboText = nullptr;
  /// HUD boost badges, shown and hidden by the game manager every frame in play.
  SceneObject* doubleExpText = nullptr;
  SceneObject* dropPlusText = nullptr;
  /// Continue-by-video elements of the game-over panel, driven by the flow controller.
  Image* videoFillBar = nullptr;
  Button* videoContinueButton = nullptr;
  SceneObject* videoContinueIcon = nullptr;
  SceneObject* videoText = nullptr;

  /// The panels by name, in the order start-up hides them: the language panel (which start-up
  /// shows instead) first and the pause panel (hidden through SetupPauseMenuUI) last. The one list
  /// of the panels: the state report, the start-up, the wiring check and the tests all read it.
  struct PanelEntry {
    const char* name;
    SceneObject* UIManager::*field;
    /// Shown over another screen (the paint, options and bag cards, the pause panel) instead of
    /// in place of it.
    bool overlay;
  };
  static constexpr std::array kPanels{
      PanelEntry{"LanguagePanel", &UIManager::LanguagePanel, false},
      PanelEntry{"MainMenu", &UIManager::MainMenu, false},
      PanelEntry{"StageSelect", &UIManager::StageSelect, false},
      PanelEntry{"HUD", &UIManager::HUD, false},
      PanelEntry{"GameOverPanel", &UIManager::GameOverPanel, false},
      PanelEntry{"AllSkillTreesPanel", &UIManager::AllSkillTreesPanel, false},
      PanelEntry{"WinPanel", &UIManager::WinPanel, false},
      PanelEntry{"getReadyPanel", &UIManager::getReadyPanel, false},
      PanelEntry{"colorMiniPanel", &UIManager::colorMiniPanel, true},
      PanelEntry{"ShopPanel", &UIManager::ShopPanel, false},
      PanelEntry{"optionsPanel", &UIManager::optionsPanel, true},
      PanelEntry{"inventoryPanel", &UIManager::inventoryPanel, true},
      PanelEntry{"attackSkillTreePanel", &UIManager::attackSkillTreePanel, false},
      PanelEntry{"defenseSkillTreePanel", &UIManager::defenseSkillTreePanel, false},
      PanelEntry{"pausePanel", &UIManager::pausePanel, true},
  };

  void Awake() override;
  void CheckWiring(WiringProblems& problems) const override;
  /// The skill-point badges start from the loaded profile, not from the layout's placeholder.
  void Start() override { RefreshSkillPoints(); }
  void Update() override;
  /// Deactivation stops the routines, so a dismissal in progress no longer blocks taps.
  void OnDisable() override { hidingGetReady_ = false; }
  void OnDestroy() override;

  /// To the main menu, or back from the skill-tree list to where it was opened from.
  void MenuUISetup();
  /// To stage select; always refreshes the highlighted stage and the best-combo label.
  void StageSelectUISetup();
  /// To the in-game HUD; callers follow it with GetReadyUISetup.
  void StartGameUISetup();
  /// HUD to the game-over panel, with its sound.
  void GameOverUISetup();
  /// Main menu to the shop.
  void ShopUISetup();
  /// Shows or hides the pause panel; showing it refreshes the skill-point badges.
  void SetupPauseMenuUI(bool active);
  /// Shows or hides both skill tree panels at once, without animation.
  void ToggleSkillPanels(bool active);
  /// To the list of the two skill trees (from the menu, the HUD, the win panel or a tree).
  void SkillTreeListUISetup();
  /// From the list into one tree: 0 attack, 1 defence; other values only fade the list.
  void SkillTreeUISetup(int panel);
  /// HUD to the win panel.
  void SetupWinScreen();
  /// Shows the get-ready overlay at once and prepares the attempt.
  void GetReadyUISetup();
  void ToggleColorMiniPanel();
  void ToggleOptionsPanel();
  void ToggleInventoryPanel();
  /// Shows the skill-point badges with the unspent points, or hides them all below 1.
  void RefreshSkillPoints();

  bool wasInGame() const { return wasInGame_; }
  bool wasInWin() const { return wasInWin_; }
  /// The recorded panel change, empty when none was recorded or it was stopped.
  RoutineHandle recordedPanelChange() const { return recordedChange_; }

 private:
  /// Waits the panel change time in real time, then hides `from` and shows `to`.
  Routine ChangePanelCo(SceneObject* from, SceneObject* to);
  /// The panel's whole-panel fade (added the first time).
  static CanvasGroup* FadeGroup(SceneObject* panel);
  Routine HideGetReady();
  RoutineHandle ChangePanel(SceneObject* from, SceneObject* to);
  void ChangePanelRecorded(SceneObject* from, SceneObject* to);
  void StopRecordedChange();
  void ClickSound();
  static void FadeOut(SceneObject* element);
  void FadeOutMainMenu();
  void FadeOutStageSelect();
  void FadeOutHud();
  void FadeOutWin();
  void FadeOutSkillTreeList();
  void FadeOutTree(int index);
  void MarkGetReadyShown();

  RoutineHandle recordedChange_;
  bool wasInGame_ = false;
  bool wasInWin_ = false;
  /// HideGetReady is running: further taps are ignored, so one tap starts the stage once.
  bool hidingGetReady_ = false;
  /// A change's outgoing panel is still up; the get-ready screen waits for it to go.
  bool flipPending_ = false;
  bool getReadyAfterChange_ = false;
  /// Frame in which the get-ready overlay was last shown; the tap that showed it does not count.
  int64_t getReadyShownFrame_ = -1;
};

}  // namespace sl
