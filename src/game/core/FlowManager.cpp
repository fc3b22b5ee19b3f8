#include "game/core/FlowManager.h"

#include <cstdio>

#include "engine/scene/Needs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/Wiring.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/endless/EndlessRun.h"
#include "game/enemies/SpawnWaves.h"
#include "game/player/PlayerMovement.h"
#include "game/presentation/MenuStage.h"
#include "game/presentation/SpecialFX.h"
#include "game/presentation/UIManager.h"
#include "game/services/Analytics.h"
#include "game/stages/StagesData.h"

namespace sl {

FlowManager* FlowManager::instance = nullptr;

namespace {

// The managers every flow step calls; a missing one is logged once, not skipped in silence. Sound
// is optional: a scene without a SoundManager (a test's) plays silently.
GameManager* Game() { return Need(GameManager::instance, "FlowManager", "a GameManager"); }
UIManager* Screens() { return Need(UIManager::instance, "FlowManager", "a UIManager"); }

void ButtonClick() {
  if (auto* sound = SoundManager::instance) sound->PlayButtonClickSound();
}

void SetState(GameState state) {
  if (GameManager* gm = Game()) gm->currentState = state;
}

void RefillVideoBar() {
  // 1 is a full bar, which gives Update the whole 12 seconds to drain again.
  if (UIManager* ui = Screens(); ui && ui->videoFillBar) ui->videoFillBar->fillAmount = 1;
}

}  // namespace

void FlowManager::Awake() {
  if (!ClaimFirstInstance(instance, *this)) {
    SetEnabled(false);
    return;
  }
  player = scene().FindObjectOfType<PlayerMovement>();
}

void FlowManager::OnDestroy() { ReleaseInstance(instance, *this); }

void FlowManager::CheckWiring(WiringProblems& problems) const {
  problems.Require(spawnWaves, "spawnWaves");
  problems.Require(player, "player");
}

void FlowManager::Update() {
  GameManager* gm = Game();
  UIManager* ui = Screens();
  if (!gm || !ui || gm->currentState != GameState::DEAD) return;
  if (!ui->GameOverPanel || !ui->GameOverPanel->activeInHierarchy() || !ui->videoFillBar) return;

  Image& bar = *ui->videoFillBar;
  bar.fillAmount -= time().deltaTime() / kVideoOfferSeconds;
  const bool offer = bar.fillAmount > 0 && !(player && player->revived);
  if (!offer) bar.fillAmount = 0;
  if (ui->videoContinueButton) ui->videoContinueButton->interactable = offer;
  SetShown(ui->videoText, offer);
  SetShown(ui->videoContinueIcon, offer);
}

void FlowManager::StartGame() {
  ButtonClick();
  blinkAtPlay_ = false;  // a new try: no continue waits
  if (GameManager* gm = Game()) gm->CleanUpToPlayAgain();
  if (UIManager* ui = Screens()) {
    ui->StartGameUISetup();
    ui->GetReadyUISetup();
  }
}

void FlowManager::ReallyStartTheGame() {
  SetState(GameState::INGAME);

  if (StagesData* stages = Need(StagesData::instance, "FlowManager", "a StagesData");
      stages && stages->baseclickText) {
    // General format, at most 7 significant digits: 1 shows as "1", 1.25 as "1.25".
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(stages->baseClick));
    stages->baseclickText->text = text;
  }

  if (spawnWaves) {
    // The spawner starts a new run, and the stage timer, each time its object is activated.
    spawnWaves->gameObject().SetActive(false);
    spawnWaves->gameObject().SetActive(true);
  }

  // The continue's blink ran while the get-ready screen waited for its tap, for as long as the
  // player liked: the protection the player paid for covers the first seconds of play instead.
  if (blinkAtPlay_ && player) player->InvencibleFrames();
  blinkAtPlay_ = false;

  Prefs& prefs = scene().prefs();
  if (!prefs.HasKey(kPrefTutorial) || playTutorial) {
    scene().time().SetTimeScale(0);
    if (GameManager* gm = Game(); gm && gm->tutorialPanel) gm->tutorialPanel->SetActive(true);
    prefs.SetInt(kPrefTutorial, 1);
  }
}

void FlowManager::ResetTimeScale() { scene().time().SetTimeScale(1); }

void FlowManager::GoToStageSelect() {
  ButtonClick();
  // Before the zoom, which turns to the tank where it stands.
  if (menuStage) menuStage->Reset();
  SpecialFX::ZoomIn();
  if (UIManager* ui = Screens()) ui->StageSelectUISetup();
  SetState(GameState::MENU);
}

void FlowManager::BackToMenu() {
  ButtonClick();
  SetState(GameState::MENU);
  if (GameManager* gm = Game()) gm->CleanUpToPlayAgain();
  if (menuStage) menuStage->Reset();
  SpecialFX::ZoomOut();
  if (UIManager* ui = Screens()) ui->MenuUISetup();
  if (spawnWaves) spawnWaves->ClearPacksOnField();
}

void FlowManager::ReturnToGameAfterSkillTree() {
  ButtonClick();
  SpecialFX::ZoomOut();
  if (UIManager* ui = Screens()) ui->MenuUISetup();
  // Damage bought with skill points counts at once.
  StagesData* stages = Need(StagesData::instance, "FlowManager", "a StagesData");
  if (GameManager* gm = Game(); stages && gm) stages->CalculateBaseClick(gm->playerData);
}

void FlowManager::GiveUp() {
  // Leaving an endless run ends it: its score counts and its end screen shows first.
  if (EndlessRun* run = EndlessRun::instance; run && run->active && !run->finished) {
    ButtonClick();
    run->Finish();
    return;
  }
  // Leaving an ended run from under its screen: through the screen's own way out.
  if (EndlessRun* run = EndlessRun::instance; run && run->active) {
    run->Menu();
    return;
  }
  ButtonClick();
  SpecialFX::ZoomOut();
  RefillVideoBar();
  if (GameManager* gm = Game()) gm->playerBackFromDeath = false;
  if (player) player->died = false;
  BackToMenu();
}

void FlowManager::Continue(bool revived) {
  ButtonClick();
  SpecialFX::ZoomOut();
  // The next get-ready set-up keeps the stage's elapsed time.
  if (GameManager* gm = Game()) {
    gm->playerBackFromDeath = true;
    // A continue item spent, and the experience of the stage so far, are kept at once.
    gm->SaveDataBehind();
  }
  if (Analytics* analytics = Analytics::instance) analytics->OnContinue();
  if (EndlessRun* run = EndlessRun::instance; run && run->active) run->OnContinue();
  RefillVideoBar();
  // This blink covers the way back to the get-ready screen; another starts with play.
  if (player) player->InvencibleFrames();
  blinkAtPlay_ = true;
  SetState(GameState::INGAME);
  if (player) {
    player->died = false;
    player->revived = revived;
  }
  if (UIManager* ui = Screens()) {
    ui->StartGameUISetup();
    ui->GetReadyUISetup();
  }
}

void FlowManager::ContinueGame() {
  // While `revived` is set the game-over screen stops offering the video until the next clean-up.
  Continue(true);
}

void FlowManager::ContinueGameWithItem() {
  if (GameManager* gm = Game()) gm->RemoveItem(ItemEffect::CONTINUE);
  Continue(false);
}

void FlowManager::Reload() {
  if (EndlessRun* run = EndlessRun::instance; run && run->active && !run->finished) {
    ButtonClick();
    run->Finish();
    return;
  }
  ButtonClick();
  if (GameManager* gm = Game()) gm->CleanUpToPlayAgain();
  if (player) player->InvencibleFrames();
  SpecialFX::ZoomOut();
  if (GameManager* gm = Game()) gm->playerBackFromDeath = false;
  RefillVideoBar();
  SetState(GameState::INGAME);
  if (player) {
    player->died = false;
    player->revived = false;
  }
  if (spawnWaves) spawnWaves->ClearPacksOnField();
  StartGame();
}

void FlowManager::Die() {
  if (player) player->vulnerable = false;
  SetState(GameState::DEAD);
  // The experience of the attempt is the player's even when the game is closed on this screen.
  if (GameManager* gm = Game()) gm->SaveDataBehind();
  if (UIManager* ui = Screens()) ui->GameOverUISetup();
  // An endless run has one continue; after it, death ends the run.
  if (EndlessRun* run = EndlessRun::instance) run->OnDeath();
}

void FlowManager::UpgradeTurret() {
  if (UIManager* ui = Screens()) ui->SkillTreeListUISetup();
  SetState(GameState::MENU);
}

void FlowManager::OpenShop() {
  ButtonClick();
  if (UIManager* ui = Screens()) ui->ShopUISetup();
  SetState(GameState::MENU);
}

}  // namespace sl
