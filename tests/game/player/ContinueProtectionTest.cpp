// A continue's protection: the tank brought back by a continue is not hit again before play has
// run its blink time, whatever blinked before its death and however long the get-ready screen
// waits for its tap; in a stage and in an endless run.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Transform.h"
#include "game/endless/EndlessRun.h"
#include "game/enemies/PackLayout.h"
#include "game/enemies/PackObject.h"
#include "game/presentation/UIManager.h"
#include "game/scene/EnemiesBuilder.h"
#include "testkit/TankScene.h"

namespace sl::testkit {
namespace {

// Six full rows of blocks too strong to shoot through: a slab across every lane that the tank can
// neither dodge nor clear, and whose rows keep touching it while it passes.
constexpr const char* kSlab = R"({"layouts": [{"name": "slab", "rows": ["BBBBBB", "BBBBBB", "BBBBBB",
    "BBBBBB", "BBBBBB", "BBBBBB"], "life": {"B": 100000}}]})";

class ContinueScene : public TankScene {
 public:
  explicit ContinueScene(bool endless) {
    if (!endless) {
      EnterPlay();
      return;
    }
    scene().prefs().SetInt(FlowManager::kPrefTutorial, 1);
    ToMenu();
    EXPECT_TRUE(Press("buttonEndless"));
    Seconds(1);
    h().Tap(0.5f, 0.5f);
    Seconds(1);
    EXPECT_TRUE(EndlessRun::instance && EndlessRun::instance->active);
  }

  float tankZ() { return tank().transform().position().z; }
  bool GetReadyShown() { return Shown(UIManager::instance->getReadyPanel); }

  /// A slab whose nearest row lies `ahead` in front of the tank (negative: its rows already span
  /// the tank), coming down the track, or held where it is.
  PackObject& Slab(float ahead, bool held = false) {
    SceneObject* o = pool().UseObject(GetEnemyTemplates().pack, {0, 0, tankZ() + ahead}, {});
    auto& pack = *o->GetComponent<PackObject>();
    pack.SetupLayout(slab_);
    pack.stop = held;
    return pack;
  }

  /// Runs frame by frame until the tank dies or `seconds` of game time pass; the game seconds
  /// it lived.
  float LivesFor(float seconds) {
    const double from = scene().time().time();
    while (scene().time().time() - from < seconds && !tank().died) Frames(1);
    return static_cast<float>(scene().time().time() - from);
  }

  /// From the first death of a try (a slab in play kills the tank) to the game-over screen.
  void DieUnderASlab() {
    Slab(-5);
    ASSERT_LT(LivesFor(1), 1) << "the slab did not kill the tank";
    ASSERT_EQ(gm().currentState, GameState::DEAD);
  }

  /// From a continue to the start of play: `wait` game seconds on the get-ready screen, the tap,
  /// and the overlay's fade until play begins. False when the tank died on the way.
  bool ResumeAfter(float wait) {
    if (!h().Until([this] { return GetReadyShown() || tank().died; }, 2) || tank().died) return false;
    Seconds(wait);
    if (tank().died) return false;
    h().Tap(0.5f, 0.5f);
    return h().Until([this] { return !GetReadyShown() || tank().died; }, 2) && !tank().died;
  }

 private:
  PackLayout slab_ = ParsePackLayouts(kSlab).at(0);
};

/// The play clock a continue keeps: the stage's elapsed seconds, or the endless run's time.
double PlayClock() {
  if (EndlessRun* run = EndlessRun::instance; run && run->active) return run->seconds;
  return StageProgressManager::instance->currentTimeProgress + StageProgressManager::instance->timer;
}

// The continue's blink is its own: a roll's blink, started just before the death and ending
// while the game-over screen gives way to the get-ready one (play state, contacts counting, the
// tank sliding back to its start across the slab that killed it), leaves the tank out of reach
// until it has played its first 1.5 s. The continue comes after a few waits, as a tap would.
TEST(ContinueProtection, ABlinkFromBeforeTheDeathDoesNotEndTheContinuesOwn) {
  for (const bool endless : {false, true})
    for (const float wait : {0.0f, 0.05f, 0.1f, 0.3f}) {
      SCOPED_TRACE(std::string(endless ? "endless" : "stage") + ", continue after " + std::to_string(wait));
      ContinueScene t(endless);
      t.tank().RollLeft();
      ASSERT_TRUE(t.tank().rolling);
      ASSERT_TRUE(t.h().Until([&] { return !t.tank().rolling; }, 3));
      t.Seconds(0.75f);
      ASSERT_TRUE(t.tank().vulnerable) << "the roll's end gave the tank back";
      t.DieUnderASlab();
      t.Seconds(wait);
      t.flow().ContinueGameWithItem();
      bool opened = false;
      double playedFrom = -1;
      const double until = t.scene().time().time() + 30;
      while (!t.tank().died && t.scene().time().time() < until) {
        t.Frames(1);
        opened = opened || t.tank().vulnerable || t.tank().boxTrigger->enabled();
        if (playedFrom < 0 && t.GetReadyShown()) {
          t.h().Tap(0.5f, 0.5f);
          ASSERT_TRUE(t.h().Until([&] { return !t.GetReadyShown() || t.tank().died; }, 2));
          playedFrom = t.scene().time().time();
        }
        if (playedFrom >= 0 && t.scene().time().time() - playedFrom >= 1.4) break;
      }
      EXPECT_GE(playedFrom, 0) << "play never resumed";
      EXPECT_FALSE(t.tank().died) << "died again before its first 1.4 s of play";
      EXPECT_FALSE(opened) << "open to hits before its first 1.4 s of play";
    }
}

// However long the get-ready screen waits after a continue, play starts with the whole blink:
// a slab standing across the tank's lane when play resumes cannot hurt it for 1.5 s, and then
// can. The wait costs neither the stage's clock nor the run's.
TEST(ContinueProtection, TheBlinkCoversTheStartOfPlayAfterAnyWaitOnTheGetReadyScreen) {
  for (const bool endless : {false, true})
    for (const bool byVideo : {true, false}) {
      SCOPED_TRACE(std::string(endless ? "endless" : "stage") + (byVideo ? ", video" : ", item"));
      ContinueScene t(endless);
      t.Seconds(3);
      t.DieUnderASlab();
      t.Seconds(1);
      if (byVideo)
        t.flow().ContinueGame();
      else
        t.flow().ContinueGameWithItem();
      ASSERT_TRUE(t.h().Until([&] { return t.GetReadyShown(); }, 2));
      const double clock = PlayClock();
      ASSERT_TRUE(t.ResumeAfter(10)) << "died before play resumed";
      EXPECT_NEAR(PlayClock(), clock, 0.05) << "the clock ran while the get-ready screen waited";
      EXPECT_EQ(t.tank().revived, byVideo);

      t.Slab(-5, /*held=*/true);
      EXPECT_TRUE(t.tank().flicking);
      EXPECT_FALSE(t.tank().vulnerable);
      const float lived = t.LivesFor(3);
      EXPECT_GE(lived, t.tank().flickTime - 0.02f) << "hit before its blink ran out in play";
      EXPECT_LT(lived, t.tank().flickTime + 0.1f) << "still out of reach after its blink";
      EXPECT_EQ(t.gm().currentState, GameState::DEAD);
    }
}

}  // namespace
}  // namespace sl::testkit
