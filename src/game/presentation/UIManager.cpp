/*
 * Moves the game between its screens by fading one panel out and the next one in. The screen
 * operations look at which panel is shown now, start the fades of its parts and hand the pair to
 * ChangePanelCo, which does the actual switch over several frames. Most of them first call
 * StopRecordedChange, so that a new request replaces a recorded one still running. flipPending_
 * and getReadyAfterChange_ hold the get-ready overlay back until the outgoing panel has gone, and
 * wasInGame_ and wasInWin_ remember where the skill tree list was opened from.
 */
#include "game/presentation/UIManager.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Needs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/Wiring.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/audio/SoundManager.h"
#include "game/core/FlowManager.h"
#include "game/core/GameManager.h"
#include "game/presentation/AnimatedUI.h"
#include "game/presentation/CoroutineUtil.h"
#include "game/progression/ComboHandler.h"
#include "game/progression/ShopManager.h"
#include "game/stages/StageProgressManager.h"
#include "game/stages/StageSelectManager.h"

namespace sl {

UIManager* UIManager::instance = nullptr;

void UIManager::Awake() {
  // An instance that does not win the claim leaves here and touches no panel.
  if (!ClaimFirstInstance(instance, *this)) return;
  SetShown(LanguagePanel, true);
  for (const PanelEntry& panel : kPanels)
    if (panel.field != &UIManager::LanguagePanel && panel.field != &UIManager::pausePanel)
      SetShown(this->*panel.field, false);
  SetupPauseMenuUI(false);
}

void UIManager::CheckWiring(WiringProblems& problems) const {
  for (const PanelEntry& panel : kPanels) problems.Require(this->*panel.field, panel.name);
  problems.Require(getReadyIntro, "getReadyIntro");
  problems.Require(comboText, "comboText");
  problems.Require(doubleExpText, "doubleExpText");
  problems.Require(dropPlusText, "dropPlusText");
  problems.Require(videoFillBar, "videoFillBar");
  problems.Require(videoContinueButton, "videoContinueButton");
  problems.Require(videoContinueIcon, "videoContinueIcon");
  problems.Require(videoText, "videoText");
}

void UIManager::OnDestroy() { ReleaseInstance(instance, *this); }

void UIManager::Update() {
  // Get-ready dismissal. The tap that opened the overlay (a press in the same frame) and taps
  // during HideGetReady do not count, so one tap starts the stage exactly once.
  if (hidingGetReady_ || !Shown(getReadyPanel)) return;
  if (time().frameCount() <= getReadyShownFrame_) return;
  if (input().GetMouseButtonDown(Input::kPrimary)) StartRoutine(HideGetReady());
}

// While hidingGetReady_ is set, Update ignores taps. The intro's fade gets kGetReadySeconds to
// play before its panel is hidden, and the game starts only after that.
Routine UIManager::HideGetReady() {
  hidingGetReady_ = true;
  FadeOut(getReadyIntro);
  co_await Seconds(kGetReadySeconds);
  SetShown(getReadyPanel, false);
  hidingGetReady_ = false;
  if (auto* flow = Need(FlowManager::instance, "UIManager", "a FlowManager")) flow->ReallyStartTheGame();
}

// --- Panel changes ---

CanvasGroup* UIManager::FadeGroup(SceneObject* panel) {
  if (!panel) return nullptr;
  // The group is added the first time a panel needs one and found again on later changes.
  if (auto* group = panel->GetComponent<CanvasGroup>()) return group;
  return &panel->AddComponent<CanvasGroup>();
}

// The outgoing panel fades out whole while its parts play their own fades; the incoming one is
// shown only then and fades in, so two panels' texts never show at once.
Routine UIManager::ChangePanelCo(SceneObject* from, SceneObject* to) {
  // Marks the half of the change in which the old panel is still up; GetReadyUISetup reads it to
  // decide whether to wait.
  flipPending_ = true;
  const Time& clock = time();
  const double until = clock.realtimeSinceStartup() + kPanelChangeSeconds;
  // With the same panel on both sides there is nothing to cross-fade: the routine only waits, then
  // hides and shows it again.
  CanvasGroup* out = from != to ? FadeGroup(from) : nullptr;
  while (clock.realtimeSinceStartup() < until) {
    // Alpha is the share of the time left: 1 at the start, 0.25 when a quarter remains. Real time
    // lets the change run while the game is paused.
    if (out) out->alpha = static_cast<float>((until - clock.realtimeSinceStartup()) / kPanelChangeSeconds);
    co_await NextFrame();
  }
  flipPending_ = false;
  SetShown(from, false);
  // The panel is hidden by now; its alpha goes back to 1 so that it is not transparent when next
  // shown.
  if (out) out->alpha = 1;
  SetShown(to, true);
  if (getReadyAfterChange_) {
    getReadyAfterChange_ = false;
    SetShown(getReadyPanel, true);
    MarkGetReadyShown();
  }
  CanvasGroup* in = from != to ? FadeGroup(to) : nullptr;
  // An overlay that is up at this point fades in together with the panel beneath it.
  CanvasGroup* ready = Shown(getReadyPanel) ? FadeGroup(getReadyPanel) : nullptr;
  const double shown = clock.realtimeSinceStartup();
  for (double t = 0; t < kPanelFadeInSeconds; t = clock.realtimeSinceStartup() - shown) {
    const float a = static_cast<float>(t / kPanelFadeInSeconds);
    if (in) in->alpha = a;
    if (ready) ready->alpha = a;
    co_await NextFrame();
  }
  // The loop ends once t reaches the full time, so the last alpha it wrote is below 1.
  if (in) in->alpha = 1;
  if (ready) ready->alpha = 1;
}

RoutineHandle UIManager::ChangePanel(SceneObject* from, SceneObject* to) {
  return StartRoutine(ChangePanelCo(from, to));
}

// Keeps the handle so that StopRecordedChange can end this change. One started through ChangePanel
// alone is not recorded and runs to its end.
void UIManager::ChangePanelRecorded(SceneObject* from, SceneObject* to) {
  recordedChange_ = ChangePanel(from, to);
}

void UIManager::StopRecordedChange() {
  if (!recordedChange_) return;
  StopRoutine(recordedChange_);
  recordedChange_ = {};
  // The stopped routine no longer reaches its own reset, and with the flag left set
  // GetReadyUISetup would wait for a flip that never comes.
  flipPending_ = false;
  // A change cut short leaves no panel half faded.
  for (const PanelEntry& panel : kPanels)
    if (SceneObject* o = this->*panel.field)
      if (auto* group = o->GetComponent<CanvasGroup>()) group->alpha = 1;
}

// --- Screen operations ---

void UIManager::MenuUISetup() {
  // A change stopped before its flip has left the outgoing panel active, so the tests below start
  // again from that panel.
  StopRecordedChange();
  if (Shown(StageSelect)) {
    FadeOutStageSelect();
    ChangePanelRecorded(StageSelect, MainMenu);
  }
  if (Shown(HUD)) {
    FadeOutHud();
    ChangePanelRecorded(HUD, MainMenu);
    // Going from the HUD to the menu leaves the stage, so the combo in progress ends with it.
    if (auto* combo = Need(ComboHandler::instance, "UIManager", "a ComboHandler")) combo->CancelCombo();
    return;
  }
  if (Shown(GameOverPanel)) {
    FadeOut(gameOverStuff);
    ChangePanelRecorded(GameOverPanel, MainMenu);
  } else if (Shown(AllSkillTreesPanel)) {
    FadeOutSkillTreeList();
    // The list was opened over a stage, so going back means the HUD with the pause menu up and the
    // state PAUSED, not the main menu. The flag is cleared so that the next visit starts afresh.
    if (wasInGame_) {
      ChangePanelRecorded(AllSkillTreesPanel, HUD);
      SetupPauseMenuUI(true);
      if (auto* gm = Need(GameManager::instance, "UIManager", "a GameManager"))
        gm->currentState = GameState::PAUSED;
      wasInGame_ = false;
      RefreshSkillPoints();
      return;
    }
    // Opened from the win screen: return there and restore the WIN state.
    if (wasInWin_) {
      ChangePanelRecorded(AllSkillTreesPanel, WinPanel);
      if (auto* gm = Need(GameManager::instance, "UIManager", "a GameManager"))
        gm->currentState = GameState::WIN;
      wasInWin_ = false;
      RefreshSkillPoints();
      return;
    }
    ChangePanelRecorded(AllSkillTreesPanel, MainMenu);
  } else if (Shown(ShopPanel)) {
    FadeOut(shop_title);
    FadeOut(shop_buttonBack);
    FadeOut(shop_explanation);
    FadeOut(shop_itemsList);
    if (auto* shop = Need(ShopManager::instance, "UIManager", "a ShopManager")) shop->FadeOutBottomItems();
    ChangePanelRecorded(ShopPanel, MainMenu);
  } else if (Shown(LanguagePanel)) {
    SetShown(LanguagePanel, false);
    ChangePanelRecorded(LanguagePanel, MainMenu);
  } else if (Shown(WinPanel)) {
    // The win screen's menu button comes here too; without this the player would be left on it.
    ChangePanelRecorded(WinPanel, MainMenu);
  }
}

void UIManager::StageSelectUISetup() {
  StopRecordedChange();
  if (Shown(MainMenu)) {
    FadeOutMainMenu();
    ChangePanelRecorded(MainMenu, StageSelect);
  }
  if (Shown(WinPanel)) {
    FadeOutWin();
    ChangePanelRecorded(WinPanel, StageSelect);
  }
  auto* stages = Need(scene().FindObjectOfType<StageSelectManager>(), "UIManager", "a StageSelectManager");
  if (auto* gm = Need(GameManager::instance, "UIManager", "a GameManager"); stages && gm)
    stages->Highlight(gm->selectedStageID);
  if (comboText) {
    // Without a combo handler the label reads "Max Combo: 0".
    const int32_t best = ComboHandler::instance ? ComboHandler::instance->GetMaxCombo() : 0;
    comboText->text = "Max Combo: " + std::to_string(best);
  }
}

void UIManager::StartGameUISetup() {
  StopRecordedChange();
  if (Shown(StageSelect)) {
    FadeOutStageSelect();
    ChangePanelRecorded(StageSelect, HUD);
  } else if (Shown(GameOverPanel)) {
    FadeOut(gameOverStuff);
    ChangePanelRecorded(GameOverPanel, HUD);
  } else if (Shown(WinPanel)) {
    FadeOutWin();
    ChangePanelRecorded(WinPanel, HUD);
    // ChangePanelCo uses up this flag right after showing the HUD.
    getReadyAfterChange_ = true;  // shown once the win screen has gone
  } else if (Shown(MainMenu)) {
    // The endless mode starts from the menu itself.
    FadeOutMainMenu();
    ChangePanelRecorded(MainMenu, HUD);
  }
}

void UIManager::GetReadyUISetup() {
  // During a panel change the get-ready screen waits for the outgoing panel to go.
  if (flipPending_) {
    getReadyAfterChange_ = true;
  } else {
    SetShown(getReadyPanel, true);
    MarkGetReadyShown();
  }
  // Runs at once, even when the overlay itself has to wait for the flip.
  if (auto* run = Need(StageProgressManager::instance, "UIManager", "a StageProgressManager"))
    run->SetGetReady();
}

void UIManager::GameOverUISetup() {
  StopRecordedChange();
  FadeOutHud();
  ChangePanelRecorded(HUD, GameOverPanel);
  if (auto* sound = SoundManager::instance) sound->PlaySFX(sound->gameOver);
}

void UIManager::ShopUISetup() {
  if (!Shown(MainMenu)) return;
  FadeOutMainMenu();
  ChangePanelRecorded(MainMenu, ShopPanel);
}

void UIManager::SetupPauseMenuUI(bool active) {
  SetShown(pausePanel, active);
  // Points may have changed since the menu was last open, so the labels are brought up to date
  // whenever it is shown.
  if (active) RefreshSkillPoints();
}

void UIManager::ToggleSkillPanels(bool active) {
  SetShown(attackSkillTreePanel, active);
  SetShown(defenseSkillTreePanel, active);
}

void UIManager::SkillTreeListUISetup() {
  ClickSound();
  StopRecordedChange();
  if (Shown(MainMenu)) {
    FadeOutMainMenu();
    ChangePanelRecorded(MainMenu, AllSkillTreesPanel);
  }
  if (Shown(HUD)) {
    FadeOutHud();
    ChangePanelRecorded(HUD, AllSkillTreesPanel);
    // MenuUISetup reads this on the way back to choose the HUD over the main menu.
    wasInGame_ = true;
  }
  if (Shown(WinPanel)) {
    // The win elements stay as they are: the player comes back to them.
    ChangePanelRecorded(WinPanel, AllSkillTreesPanel);
    wasInWin_ = true;
    return;
  }
  // Reached from one of the two trees: this is the way back to the list. The other tree is hidden
  // outright, and only the visible one fades.
  if (Shown(attackSkillTreePanel)) {
    SetShown(defenseSkillTreePanel, false);
    FadeOutTree(0);
    ChangePanel(attackSkillTreePanel, AllSkillTreesPanel);
  } else if (Shown(defenseSkillTreePanel)) {
    SetShown(attackSkillTreePanel, false);
    FadeOutTree(1);
    ChangePanel(defenseSkillTreePanel, AllSkillTreesPanel);
  }
}

void UIManager::SkillTreeUISetup(int panel) {
  ClickSound();
  StopRecordedChange();
  FadeOutSkillTreeList();
  // 0 is the attack tree and 1 the defence tree, the same numbering that FadeOutTree uses.
  if (panel == 1)
    ChangePanel(AllSkillTreesPanel, defenseSkillTreePanel);
  else if (panel == 0)
    ChangePanel(AllSkillTreesPanel, attackSkillTreePanel);
}

void UIManager::SetupWinScreen() {
  if (!Shown(HUD)) return;
  FadeOutHud();
  // MenuUISetup tests wasInGame_ before wasInWin_, so a flag left set would send the player from
  // the skill list to the HUD instead of back to the win screen.
  wasInGame_ = false;
  RefreshSkillPoints();
  ChangePanel(HUD, WinPanel);
}

void UIManager::ToggleColorMiniPanel() {
  ClickSound();
  const bool open = !Shown(colorMiniPanel);
  SetShown(colorMiniPanel, open);
  // The menu's title steps back while a scheme is chosen: on a landscape screen the card does not
  // cover it, and the two titles would stand one over the other.
  if (auto* anim = title && Shown(MainMenu) ? title->GetComponent<AnimatedUI>() : nullptr) {
    if (open)
      anim->FadeOutAnimation();
    else
      anim->FadeInAnimation();
  }
}

void UIManager::ToggleOptionsPanel() {
  ClickSound();
  const bool open = !Shown(optionsPanel);
  if (open) {
    // The profile reset from a stage in play would leave that stage to be credited as stage 1.
    const bool overMenu = Shown(MainMenu);
    SetShown(deleteSaveButton, overMenu);
    // The confirmation may still be active from an earlier visit over the menu, so it is hidden
    // along with its button.
    if (!overMenu) SetShown(deleteSaveConfirm, false);
  }
  SetShown(optionsPanel, open);
}

void UIManager::ToggleInventoryPanel() {
  ClickSound();
  SetShown(inventoryPanel, !Shown(inventoryPanel));
}

bool UIManager::FieldCovered() const {
  for (const PanelEntry& panel : kPanels) {
    const SceneObject* o = this->*panel.field;
    // The HUD is the one panel that does not count as cover. activeInHierarchy is also false for a
    // panel whose parent is off.
    if (o && o != HUD && o->activeInHierarchy()) return true;
  }
  return false;
}

void UIManager::RefreshSkillPoints() {
  // Without a game manager the count is 0, which hides the badges.
  const int32_t points = GameManager::instance ? GameManager::instance->playerData.p_currentSP : 0;
  for (TextLabel* label : spDisplayText) {
    if (!label) continue;
    // The label's parent is taken as the badge, so its whole graphic goes with the number; a label
    // without a parent stands for itself.
    SceneObject* badge = label->gameObject().parent();
    if (!badge) badge = &label->gameObject();
    if (points < 1) {
      badge->SetActive(false);
    } else {
      badge->SetActive(true);
      label->text = std::to_string(points);
    }
  }
  // Unlike the badges, these labels stay up and show 0.
  for (TextLabel* label : spCountText)
    if (label) label->text = std::to_string(points);
}

// --- Helpers ---

void UIManager::ClickSound() {
  if (auto* sound = SoundManager::instance) sound->PlayButtonClickSound();
}

void UIManager::FadeOut(SceneObject* element) {
  if (!element) return;
  // Only starts the element's animation; the element goes when ChangePanelCo hides its panel.
  if (auto* anim = element->GetComponent<AnimatedUI>()) anim->FadeOutAnimation();
}

void UIManager::FadeOutMainMenu() {
  FadeOut(title);
  FadeOut(buttonPlay);
  FadeOut(buttonUpgrade);
  FadeOut(bottomItems);
}

void UIManager::FadeOutStageSelect() {
  FadeOut(ss_title);
  FadeOut(ss_buttonBack);
  FadeOut(ss_stageSelectedDisplay);
  FadeOut(ss_stageList);
}

void UIManager::FadeOutHud() {
  FadeOut(leftCorner);
  FadeOut(rightCorner);
}

void UIManager::FadeOutWin() {
  FadeOut(titleWin);
  FadeOut(infoWin);
  FadeOut(buttonsWin);
}

void UIManager::FadeOutSkillTreeList() {
  FadeOut(mainSkillTreeTitle);
  FadeOut(mainSkillTreeExplanation);
  FadeOut(mainSkillTreeBackButton);
  FadeOut(mainSkillTreeList);
}

void UIManager::FadeOutTree(int index) {
  // Selects the same tree's parts in all four arrays: 0 for attack, 1 for defence.
  const auto i = static_cast<size_t>(index);
  FadeOut(skillTreeTitle[i]);
  FadeOut(skillTreeExplanation[i]);
  FadeOut(skillTreeBackButton[i]);
  FadeOut(skillTreeList[i]);
}

// Update accepts a tap only in a later frame: shown in frame 100, the overlay can be dismissed
// from frame 101.
void UIManager::MarkGetReadyShown() { getReadyShownFrame_ = time().frameCount(); }

}  // namespace sl
