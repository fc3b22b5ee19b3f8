#include "game/stages/StageProgressManager.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Needs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/Wiring.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/util/Log.h"
#include "engine/util/Saturate.h"
#include "game/audio/SoundManager.h"
#include "game/core/FlowManager.h"
#include "game/core/GameManager.h"
#include "game/core/SaveGroup.h"
#include "game/endless/EndlessRun.h"
#include "game/localisation/LocalizeInternalText.h"
#include "game/player/PlayerMovement.h"
#include "game/presentation/SpecialFX.h"
#include "game/presentation/UIManager.h"
#include "game/progression/PowerUpController.h"
#include "game/stages/EndFlag.h"
#include "game/stages/StageObject.h"
#include "game/stages/StageSelectManager.h"
#include "game/stages/StagesData.h"

namespace sl {

StageProgressManager* StageProgressManager::instance = nullptr;

void StageProgressManager::Awake() { ClaimFirstInstance(instance, *this); }

void StageProgressManager::Start() {
  stageManager = scene().FindObjectOfType<StageSelectManager>();
  SetShown(doubleExpButton, false);
  SetShown(rain, false);
}

void StageProgressManager::OnDestroy() { ReleaseInstance(instance, *this); }

void StageProgressManager::CheckWiring(WiringProblems& problems) const {
  problems.Require(progressBar, "progressBar");
  problems.Require(titleTextEnterStage, "titleTextEnterStage");
  problems.Require(bg, "bg");
  problems.Require(rain, "rain");
  problems.Require(titleText, "titleText");
  problems.Require(enemiesDefeatedTextLabel, "enemiesDefeatedTextLabel");
  problems.Require(enemiesDefeatedText, "enemiesDefeatedText");
  problems.Require(damageTakeTextLabel, "damageTakeTextLabel");
  problems.Require(damageTakenText, "damageTakenText");
  problems.Require(bonusExpLabel, "bonusExpLabel");
  problems.Require(bonusExp, "bonusExp");
  // An empty list needs its own entry, as the loop below would pass it without a complaint.
  if (stars.empty()) problems.Add("stars: none");
  for (const Image* star : stars) problems.Require(star, "stars");
  problems.Require(doubleExpButton, "doubleExpButton");
  problems.Require(bottomButtons, "bottomButtons");
  problems.Require(upgradeButton, "upgradeButton");
  problems.Require(nextButton, "nextButton");
  problems.Require(pauseButton, "pauseButton");
}

float StageProgressManager::Progress() const {
  // Guards the division: no stage, or a duration of 0 or less, gives an empty bar.
  if (!currentStage || currentStage->durationInSeconds <= 0) return 0;
  return static_cast<float>(currentTimeProgress) / static_cast<float>(currentStage->durationInSeconds);
}

void StageProgressManager::RefreshBar() {
  if (progressBar) progressBar->fillAmount = Progress();
}

// The stage's seconds are the seconds played: the game-over and get-ready screens stop the clock,
// so a continue goes on from the second of the death.
bool StageProgressManager::InPlay() const {
  const GameManager* gm = GameManager::instance;
  if (!gm || gm->currentState != GameState::INGAME) return false;
  const UIManager* ui = UIManager::instance;
  return !(ui && ui->getReadyPanel && ui->getReadyPanel->activeInHierarchy());
}

// Leaves the elapsed seconds alone, so repeated calls during a stage do not restart the clock;
// zeroing them is left to SetGetReady and EndStage.
void StageProgressManager::StartToCount(StageObject* stage) {
  currentStage = stage;
  RefreshBar();
  beginToCount = true;
}

void StageProgressManager::Update() {
  // An endless run has no stage clock and no flag.
  if (!beginToCount || !InPlay() || EndlessActive()) return;
  timer += time().deltaTime();
  if (timer < 1) return;
  // The part above one second is dropped: a tick takes at least one whole frame past the second.
  timer = 0;
  ++currentTimeProgress;
  RefreshBar();
  if (!currentStage) return;
  if (currentTimeProgress == currentStage->durationInSeconds || Progress() >= 1) {
    if (GameManager* m = Need(GameManager::instance, "StageProgressManager", "a GameManager"))
      m->playerCanFinishTheStage = true;
  }
}

void StageProgressManager::SetGetReady() {
  if (auto* powerUps = scene().FindObjectOfType<PowerUpController>()) powerUps->RemoveAll();
  SceneObject* tankObject = scene().FindWithTag("Player");
  PlayerMovement* tank = tankObject ? tankObject->GetComponent<PlayerMovement>() : nullptr;
  if (tank) tank->ResetBullets();
  SpecialFX::ZoomOut();
  GameManager* gm = GameManager::instance;
  if (gm) gm->playerCanFinishTheStage = false;
  // The last win's presentation is over; the report must not show it as this attempt's.
  presentationDone_ = false;
  if (tank) {
    tank->TurnOnDeath(false);
    tank->ResetPosition();
  }
  if (gm && gm->playerBackFromDeath) {
    Log::Info("Back from death");
    gm->playerBackFromDeath = false;
  } else {
    currentTimeProgress = 0;
    timer = 0;
    RefreshBar();
    if (gm) gm->expLevel = 0;
    // A failed attempt's hits and kills do not count towards the next attempt's stars.
    myDamage = 0;
    myDestruction = 0;
    SetBackgroundColor();
  }
  const int selected = gm ? gm->selectedStageID : 0;
  if (titleTextEnterStage)
    titleTextEnterStage->text =
        LocalizeInternalText::GetLocalizedText("STAGE") + " " + std::to_string(selected + 1);
  SetShown(rain, CalcIsPrime(selected));
  // A flag left from an earlier attempt would stop the next one from being placed.
  // Most attempts start with none: the flag exists only once a stage has placed it.
  if (EndFlag::instance) scene().Destroy(EndFlag::instance->gameObject());
  SetPauseInteractable(true);
}

bool StageProgressManager::CalcIsPrime(int number) {
  if (number == 1) return false;
  // 2 has to pass before the even test would reject it; 0 and negative numbers fall out on the
  // next line.
  if (number == 2) return true;
  if (number % 2 == 0 || number < 2) return false;
  // An odd composite has an odd divisor no larger than its square root, so trying odd d up to
  // there is enough: 9 is caught at d = 3, while for 7 the loop does not run, as 9 > 7, and it
  // counts as prime.
  for (int d = 3; d * d <= number; d += 2)
    if (number % d == 0) return false;
  return true;
}

void StageProgressManager::SetBackgroundColor() {
  GameManager* gm = GameManager::instance;
  StagesData* catalogue = StagesData::instance;
  if (!gm || !catalogue) return;
  const int n = gm->selectedStageID;
  const StageObject* stage = catalogue->StageAt(n);
  if (!stage) {
    Log::Error("SetBackgroundColor: stage index " + std::to_string(n) + " is outside the catalogue");
    return;
  }
  MeshRenderer* renderer = bg ? bg->GetComponent<MeshRenderer>() : nullptr;
  Material* material = renderer ? renderer->material() : nullptr;
  if (!material) return;
  material->SetColor("_Color", stage->stageColor);
  // The last stage has no next one: its second colour stays as it was.
  if (const StageObject* next = catalogue->StageAt(n + 1)) material->SetColor("_Color1", next->stageColor);
}

void StageProgressManager::SetPauseInteractable(bool interactable) {
  if (pauseButton) pauseButton->interactable = interactable;
}

// The counts of hits and kills stay untouched here because HandleStageComplete still has to score
// them. The clock is already stopped if that call returns early for want of a manager or a stage.
void StageProgressManager::EndStage() {
  currentTimeProgress = 0;
  if (progressBar) progressBar->fillAmount = 0;
  beginToCount = false;
  if (GameManager* gm = GameManager::instance) {
    gm->playerBackFromDeath = false;
    gm->playerCanFinishTheStage = false;
  }
  HandleStageComplete();
}

void StageProgressManager::HandleStageComplete() {
  GameManager* gm = GameManager::instance;
  if (!gm) {
    Log::Error("HandleStageComplete needs the GameManager");
    return;
  }
  const int n = gm->selectedStageID;
  const StageObject* stage = StagesData::instance ? StagesData::instance->StageAt(n) : nullptr;
  if (!stage) {
    Log::Error("HandleStageComplete: stage index " + std::to_string(n) + " is outside the catalogue");
    return;
  }
  if (titleText)
    titleText->text = LocalizeInternalText::GetLocalizedText("STAGE") + " " + std::to_string(n + 1) + "\n" +
                      LocalizeInternalText::GetLocalizedText("COMPLETE");
  if (enemiesDefeatedText) enemiesDefeatedText->text = std::to_string(myDestruction);
  if (damageTakenText) damageTakenText->text = std::to_string(myDamage);
  if (bonusExp) bonusExp->text = std::to_string(gm->expLevel);

  const bool milestone = myDestruction >= stage->enemiesMilestone;
  stars_counter = 1 + int(milestone) + int(myDamage == 0);
  if (stars_counter > static_cast<int>(stars.size())) stars_counter = static_cast<int>(stars.size());

  const bool hasNext =
      stageManager && n + 1 < stageManager->recordCount() && StagesData::instance->StageAt(n + 1);
  if (stageManager) {
    stageManager->UpdateStageStatus(n, StageStatus::COMPLETE, myDamage, milestone);
    if (hasNext && stageManager->GetStageButtonData(n + 1)->status == StageStatus::LOCKED)
      stageManager->UpdateStageStatus(n + 1, StageStatus::AVAILABLE);
  }
  myDestruction = 0;
  myDamage = 0;
  // The selection moves on only while there is a next stage; Highlight also moves the `selected`
  // flag, which setting the id alone would leave on the stage just played.
  if (hasNext) {
    if (stageManager)
      stageManager->Highlight(n + 1);
    else
      gm->selectedStageID = n + 1;
  }
  SetShown(nextButton, hasNext);
  doubleExpPaid_ = false;
  // The win is kept at once, the stage with the experience it brought: a phone may kill the game
  // on the win screen without a quit. Its fsyncs run behind the frame the win screen starts in.
  SaveProgress(scene(), kSaveProfile | kSaveStageProgress, SaveTiming::Behind);

  ToggleWinButtons(false);
  if (UIManager* m = Need(UIManager::instance, "StageProgressManager", "a UIManager")) m->SetupWinScreen();
  if (presentation_) StopRoutine(presentation_);
  presentationDone_ = false;
  presentation_ = StartRoutine(Presentation());
}

void StageProgressManager::Click() {
  if (SoundManager* sound = SoundManager::instance) sound->PlaySFX(sound->button_click);
}

Routine StageProgressManager::Presentation() {
  auto show = [](SceneObject* o, bool v) { SetShown(o, v); };
  auto showLabel = [](TextLabel* t, bool v) {
    if (t) t->gameObject().SetActive(v);
  };
  showLabel(titleText, false);
  show(enemiesDefeatedTextLabel, false);
  showLabel(enemiesDefeatedText, false);
  show(damageTakeTextLabel, false);
  showLabel(damageTakenText, false);
  show(bonusExpLabel, false);
  showLabel(bonusExp, false);
  show(doubleExpButton, false);
  show(upgradeButton, false);
  for (Image* star : stars)
    if (star) star->gameObject().SetActive(false);
  co_await Seconds(interval);

  Click();
  showLabel(titleText, true);
  co_await Seconds(interval);
  Click();
  show(enemiesDefeatedTextLabel, true);
  showLabel(enemiesDefeatedText, true);
  co_await Seconds(interval);
  Click();
  show(damageTakeTextLabel, true);
  showLabel(damageTakenText, true);
  co_await Seconds(interval);
  Click();
  show(bonusExpLabel, true);
  showLabel(bonusExp, true);
  show(doubleExpButton, true);
  co_await Seconds(interval);

  for (size_t i = 0; i < stars.size(); ++i) {
    Click();
    ShowStar(i);
    co_await Seconds(interval);
  }
  Click();
  show(upgradeButton, true);
  presentationDone_ = true;
}

void StageProgressManager::ShowStar(size_t i) {
  if (Image* star = i < stars.size() ? stars[i] : nullptr) {
    star->gameObject().SetActive(true);
    star->color = static_cast<int>(i) < stars_counter ? completedColor : Color(1, 1, 1, 0.5f);
  }
}

void StageProgressManager::SkipPresentation() {
  GameManager* gm = GameManager::instance;
  if (presentationDone_ || !presentation_ || !gm || gm->currentState != GameState::WIN) return;
  StopRoutine(presentation_);
  presentation_ = {};
  for (TextLabel* t : {titleText, enemiesDefeatedText, damageTakenText, bonusExp})
    if (t) t->gameObject().SetActive(true);
  for (SceneObject* o : {enemiesDefeatedTextLabel, damageTakeTextLabel, bonusExpLabel, upgradeButton})
    SetShown(o, true);
  SetShown(doubleExpButton, !doubleExpPaid_);
  for (size_t i = 0; i < stars.size(); ++i) ShowStar(i);
  ToggleWinButtons(true);
  Click();
  presentationDone_ = true;
}

void StageProgressManager::ToggleWinButtons(bool visible) { SetShown(bottomButtons, visible); }

void StageProgressManager::ToggleWinButtons(bool visible, float delay) {
  StartRoutine(DelayedWinButtons(visible, delay));
}

Routine StageProgressManager::DelayedWinButtons(bool visible, float delay) {
  co_await Seconds(delay);
  Click();
  ToggleWinButtons(visible);
}

void StageProgressManager::NextStage() {
  if (FlowManager* m = Need(FlowManager::instance, "StageProgressManager", "a FlowManager")) m->StartGame();
}

void StageProgressManager::DoubleExp() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  // A second reward for the same completion, or one arriving after the win screen, pays nothing.
  if (gm->currentState != GameState::WIN) {
    Log::Warning("Double experience outside the stage-complete screen: nothing given");
    return;
  }
  if (doubleExpPaid_) {
    Log::Warning("Double experience already given for this stage");
    return;
  }
  doubleExpPaid_ = true;
  gm->UpdateXP(gm->expLevel);
  // The reward can be worth more than one level; each further level is taken now rather than at
  // the next block destroyed, so the bar never shows more than full.
  for (int32_t level = -1; level != gm->playerData.p_level;) {
    level = gm->playerData.p_level;
    gm->UpdateXP(0);
  }
  gm->expLevel = SaturatingAdd(gm->expLevel, gm->expLevel);
  if (bonusExp) bonusExp->text = std::to_string(gm->expLevel);
  SetShown(doubleExpButton, false);
  gm->SaveDataBehind();
}

}  // namespace sl
