/*
 * Keeps the state of an endless run and drives its HUD, score, end screen and choice of layouts.
 * Update counts time during play, AddDamage adds score, and Finish closes the run once, storing
 * the result in the profile. `active` and `finished` gate these steps: a finished run stays active
 * until Restart or Menu, so both flags must be tested before changing a run.
 */
#include "game/endless/EndlessRun.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/scene/Needs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Time.h"
#include "engine/ui/TextLabel.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "game/core/FlowManager.h"
#include "game/core/GameManager.h"
#include "game/core/SaveGroup.h"
#include "game/presentation/MenuStage.h"
#include "game/presentation/UIManager.h"
#include "game/stages/StagesData.h"

namespace sl {

EndlessRun* EndlessRun::instance = nullptr;

bool EndlessActive() { return EndlessRun::instance && EndlessRun::instance->active; }

namespace {

std::string Whole(int64_t n) { return std::to_string(n); }

/// "m:ss" of whole seconds survived.
std::string Clock(double seconds) {
  // Zero, negative and NaN times give "0:00"; 125.9 seconds are cut to 125 and give "2:05".
  const int64_t s = seconds > 0 ? static_cast<int64_t>(seconds) : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(s / 60),
                static_cast<long long>(s % 60));
  return text;
}

// The get-ready panel counts as not in play even in the INGAME state, so the clock waits for it.
// Without a UIManager the state alone decides.
bool InPlay() {
  const GameManager* gm = GameManager::instance;
  if (!gm || gm->currentState != GameState::INGAME) return false;
  const UIManager* ui = UIManager::instance;
  return !(ui && ui->getReadyPanel && ui->getReadyPanel->activeInHierarchy());
}

}  // namespace

void EndlessRun::Awake() {
  // A second instance leaves here without loading the curve.
  if (!ClaimFirstInstance(instance, *this)) return;
  curve = EndlessCurve::Load(scene().storage());
}

void EndlessRun::OnDestroy() { ReleaseInstance(instance, *this); }

void EndlessRun::Update() {
  if (!active || finished || !InPlay()) return;
  seconds += time().deltaTime();
  RefreshHud();
}

int64_t EndlessRun::best() const {
  return GameManager::instance ? GameManager::instance->playerData.p_maxScore : 0;
}

// Leaves `active` and the HUD alone; callers set the flag and then call RefreshHud.
void EndlessRun::ResetRun() {
  score = 0;
  seconds = 0;
  blocksDestroyed = 0;
  continued = false;
  newBest = false;
  finished = false;
}

void EndlessRun::StartEndless() {
  HideEndPanel();
  ResetRun();
  // Set before StartGame, so code run by the start already sees EndlessActive() as true.
  active = true;
  RefreshHud();
  if (FlowManager* flow = Need(FlowManager::instance, "EndlessRun", "a FlowManager")) {
    // As on the way through the stage select: the menu's turning tank put back first.
    if (flow->menuStage) flow->menuStage->Reset();
    flow->StartGame();
  }
}

void EndlessRun::AddDamage(float damage) {
  if (!active || finished || !(damage > 0)) return;
  const double points = std::round(static_cast<double>(damage) * kPointsPerDamage);
  const auto most = static_cast<double>(std::numeric_limits<int64_t>::max() - score);
  // Adds at most the room left below the int64 maximum, so the score stops there instead of
  // overflowing. Normally 2.5 damage adds 25 points, and 0.04 rounds to none.
  score += points >= most ? std::numeric_limits<int64_t>::max() - score : static_cast<int64_t>(points);
  RefreshHud();
}

bool EndlessRun::OnDeath() {
  if (!active || finished) return false;
  // With the continue unspent the run stays open, so play can go on after OnContinue.
  if (!continued) return false;
  Finish();
  return true;
}

void EndlessRun::Finish() {
  if (!active || finished) return;
  // Set first, so a further call to Finish or OnDeath during the steps below returns at once.
  finished = true;
  GameManager* gm = Need(GameManager::instance, "EndlessRun", "a GameManager");
  if (gm) {
    // Compared before p_maxScore is overwritten; equalling the old best is not a new best.
    newBest = score > gm->playerData.p_maxScore;
    gm->playerData.p_lastScore = score;
    if (newBest) gm->playerData.p_maxScore = score;
    gm->currentState = GameState::DEAD;
    SaveProgress(scene(), kSaveProfile);
  }
  Log::Info("Endless run over: score " + Whole(score) + ", " + Clock(seconds) + " survived");
  if (endScore) endScore->text = Whole(score);
  // Read after the profile update, so a new best shows this run's score.
  if (endBest) endBest->text = Whole(best());
  if (endTime) endTime->text = Clock(seconds);
  if (endBlocks) endBlocks->text = Whole(blocksDestroyed);
  SetShown(endNewBest, newBest);
  // The end screen takes the place of the game-over or pause screen under it, whose panels stay
  // for the way out.
  if (UIManager* ui = UIManager::instance) {
    SetShown(ui->gameOverStuff, false);
    SetShown(ui->pausePanel, false);
  }
  SetShown(endPanel, true);
}

void EndlessRun::HideEndPanel() {
  // Without this test gameOverStuff would be shown even when no end panel had replaced it.
  if (!Shown(endPanel)) return;
  SetShown(endPanel, false);
  if (UIManager* ui = UIManager::instance) SetShown(ui->gameOverStuff, true);
}

void EndlessRun::Restart() {
  HideEndPanel();
  // The stage's restart: the field cleared, the tank back, the get-ready screen again. The run is
  // still the finished one while it runs, so the restart does not end it a second time.
  if (FlowManager* flow = Need(FlowManager::instance, "EndlessRun", "a FlowManager")) flow->Reload();
  ResetRun();
  active = true;
  RefreshHud();
}

void EndlessRun::Menu() {
  HideEndPanel();
  // Both flags drop before GiveUp, so a Finish or OnDeath reached from it does nothing.
  active = false;
  finished = false;
  RefreshHud();  // the stage's strip back for the next stage
  if (FlowManager* flow = Need(FlowManager::instance, "EndlessRun", "a FlowManager")) flow->GiveUp();
}

void EndlessRun::RefreshHud() {
  // The remembered values start at -1, so the first refresh writes the texts even for a score and
  // time of 0.
  if (hudScore && score != shownScore_) {
    shownScore_ = score;
    hudScore->text = Whole(score);
  }
  if (const auto whole = static_cast<int64_t>(seconds); hudTime && whole != shownSeconds_) {
    shownSeconds_ = whole;
    hudTime->text = Clock(seconds);
  }
  SetShown(hudScoreArea, active);
  SetShown(hudProgress, !active);
}

// Sums the tier weight of every layout, draws a point in that total and walks the list until the
// point is used up. With the default curve at difficulty 2 the weights are 0, 1 and 0.8; with one
// layout per tier and a draw of 0.5, pick starts at 0.9, easy leaves 0.9, and medium takes it to
// -0.1 and is chosen.
PackLayout* EndlessRun::PickLayout(Random& random) {
  StagesData* stages = StagesData::instance;
  if (!stages || stages->layoutAssets.empty()) return nullptr;
  const float d = difficulty();
  const float weights[3] = {curve.easyWeight.At(d), curve.mediumWeight.At(d), curve.hardWeight.At(d)};
  const char* tiers[3] = {"easy", "medium", "hard"};
  double total = 0;
  for (const PackLayout& l : stages->layoutAssets)
    for (int t = 0; t < 3; ++t)
      if (l.tier == tiers[t]) total += weights[t];
  // When no layout carries weight, all are drawn from regardless of tier, including those with
  // another tier name.
  if (!(total > 0))
    return &stages->layoutAssets[static_cast<size_t>(
        random.Range(0, static_cast<int>(stages->layoutAssets.size())))];
  double pick = static_cast<double>(random.Value()) * total;
  for (PackLayout& l : stages->layoutAssets)
    for (int t = 0; t < 3; ++t)
      if (l.tier == tiers[t]) {
        pick -= weights[t];
        // Strictly below zero, so a layout of weight 0 cannot be picked here.
        if (pick < 0) return &l;
      }
  // Reached if the subtractions never take pick below zero, for example when it starts equal to
  // total.
  return &stages->layoutAssets.back();
}

}  // namespace sl
