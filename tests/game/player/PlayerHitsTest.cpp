// The tank's hits: what counts as a contact, the shield and cure-shield, death, the blink after a
// continue, the roll's contacts and the slow time that gives back only its own time scale.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Wiring.h"
#include "game/player/BallMove.h"
#include "game/presentation/UIManager.h"
#include "testkit/TankScene.h"

namespace sl::testkit {
namespace {

TEST(TankHits, WhatCountsAsAContact) {
  struct Case {
    const char* name;
    bool enemyShot;  // else a player bullet
    bool counts;
  };
  for (const Case c : {Case{"player bullet", false, false}, Case{"enemy shot", true, true}}) {
    TankScene t;
    t.EnterPlay();
    // A shield with hits to spare turns a counted contact into a loss of one, from 5 to 4, where a
    // bare tank would be destroyed.
    t.tank().shield = true;
    t.tank().shieldValue = 5;
    SceneObject* bullet = t.pool().UseObject(
        c.enemyShot ? &t.templates().enemyShot : &t.templates().standardBullet, {0, 0, 40}, {});
    // Called by hand with no frame run since the bullet was made, so this is the only contact the
    // checks can see.
    t.tank().OnTriggerEnter(*bullet->GetComponent<BoxTrigger>());
    EXPECT_EQ(t.myDamage(), c.counts ? 1 : 0) << c.name;
    EXPECT_FLOAT_EQ(t.tank().shieldValue, c.counts ? 4 : 5) << c.name;
    EXPECT_FLOAT_EQ(t.timeScale(), c.counts ? PlayerMovement::kHitTimeScale : 1) << c.name;
  }
}

TEST(TankHits, AnEnemyShotFlyingIntoTheTankHitsIt) {
  TankScene t;
  t.EnterPlay();
  t.tank().shield = true;
  t.tank().shieldValue = 3;
  // Here the contact comes from the scene itself: the shot starts in the tank's lane and has to
  // reach it within the second.
  t.pool().UseObject(&t.templates().enemyShot, {t.x(), 0.5f, -10}, {});
  t.h().Seconds(1);
  EXPECT_EQ(t.myDamage(), 1);
  EXPECT_FLOAT_EQ(t.tank().shieldValue, 2);
}

TEST(TankHits, ContactsCountOnlyInPlayAndNotOnTheGetReadyScreen) {
  TankScene t;
  BoxTrigger& block = t.MakeBlock();
  t.h().Seconds(1);  // the menu
  t.tank().OnTriggerEnter(block);
  EXPECT_EQ(t.myDamage(), 0);
  EXPECT_FALSE(t.tank().died);
  t.flow().StartGame();
  // With the state already INGAME, only the overlay is left to refuse the next contact.
  t.gm().currentState = GameState::INGAME;  // as after a continue: play state, overlay up
  t.h().Seconds(1);
  ASSERT_TRUE(UIManager::instance->getReadyPanel->activeInHierarchy());
  t.tank().OnTriggerEnter(block);
  EXPECT_EQ(t.myDamage(), 0);
  EXPECT_FALSE(t.tank().died);
  t.gm().currentState = GameState::WIN;
  // Hiding the overlay leaves the WIN state as the only reason for refusing the contact.
  UIManager::instance->getReadyPanel->SetActive(false);
  t.tank().OnTriggerEnter(block);
  EXPECT_EQ(t.myDamage(), 0) << "a shot in the win frame costs no star";
}

TEST(TankHits, ShieldWithCureShieldOneThenDeath) {
  TankScene t;
  t.EnterPlay();
  PlayerMovement& tank = t.tank();
  PlayerSaveData d = t.gm().playerData;
  d.shield = true;
  // A cureshield of 1 makes the shield last two hits: the first leaves shieldValue at 1, the
  // second at 0.
  d.cureshield = 1;
  tank.InitPlayerStats(d);
  BoxTrigger& block = t.MakeBlock();
  // The shield's visual follows its value only when a frame runs, here and again after it breaks.
  t.h().Frames(1);
  EXPECT_TRUE(tank.shieldField->activeSelf());

  tank.OnTriggerEnter(block);  // first hit: one shield hit left, a blink
  EXPECT_FLOAT_EQ(tank.shieldValue, 1);
  EXPECT_TRUE(tank.flicking);
  EXPECT_FALSE(tank.boxTrigger->enabled());
  EXPECT_FALSE(tank.shieldExplosion->isPlaying());
  tank.OnTriggerEnter(block);  // while blinking: slow time and damage count only
  EXPECT_FLOAT_EQ(tank.shieldValue, 1);
  EXPECT_EQ(t.myDamage(), 2);
  // Slow time gives 0.4 s of game time in its first real second, and the other 1.1 s of the blink
  // run at full speed. That makes about 2.1 real seconds, which 2.6 covers.
  t.h().Seconds(2.6f);  // blink 1.5 s of game time at 0.4 for the first real second
  EXPECT_FALSE(tank.flicking);
  EXPECT_TRUE(tank.boxTrigger->enabled());

  tank.OnTriggerEnter(block);  // the shield breaks: burst, blink, recovery after 28.5 s
  EXPECT_FLOAT_EQ(tank.shieldValue, 0);
  // The shield flag stays true with no hits left, so it does not tell whether the tank is
  // protected. That depends on shieldValue, and the next contact destroys the tank.
  EXPECT_TRUE(tank.shield);
  EXPECT_TRUE(tank.shieldExplosion->isPlaying());
  // Read before any frame runs, while the countdown is still whole.
  EXPECT_FLOAT_EQ(t.gm().ShieldRecoverySecondsLeft(), 28.5f);
  t.h().Frames(1);
  EXPECT_FALSE(tank.shieldField->activeSelf());
  // The blink has to be over first, or the next contact would only count as damage.
  t.h().Seconds(2.6f);

  tank.OnTriggerEnter(block);  // unshielded: destroyed
  EXPECT_TRUE(tank.died);
  EXPECT_EQ(tank.life, 0);
  EXPECT_EQ(t.gm().currentState, GameState::DEAD);
  EXPECT_FALSE(tank.model->activeSelf());
  EXPECT_FALSE(tank.rollLight->activeSelf());
  EXPECT_TRUE(tank.explosionFx->isPlaying());
  EXPECT_FALSE(tank.vulnerable);
}

TEST(TankHits, ContinueBringsTheTankBackBlinkingIntoPlayThenOneHitDestroysIt) {
  TankScene t;
  t.EnterPlay();
  PlayerMovement& tank = t.tank();
  BoxTrigger& block = t.MakeBlock();
  // The tank has no shield here, so a single contact destroys it.
  tank.OnTriggerEnter(block);
  ASSERT_TRUE(tank.died);
  t.h().Seconds(2);

  t.flow().ContinueGame();
  EXPECT_FALSE(tank.died);
  EXPECT_TRUE(tank.revived);
  EXPECT_TRUE(tank.flicking);
  EXPECT_FALSE(tank.vulnerable);
  EXPECT_FALSE(tank.boxTrigger->enabled());
  t.h().Seconds(1);
  ASSERT_TRUE(UIManager::instance->getReadyPanel->activeInHierarchy());
  EXPECT_TRUE(tank.anim->GetBool("flick"));
  tank.OnTriggerEnter(block);  // before the tap: nothing
  EXPECT_FALSE(tank.died);
  t.h().Tap(0.5f, 0.5f);
  // Two seconds will then have passed since the continue, more than the 1.5 s blink. A tank that
  // still blinks shows that the blink began anew when play resumed.
  t.h().Seconds(1);  // the overlay's 0.5 s, then 0.5 s of play
  EXPECT_EQ(t.gm().currentState, GameState::INGAME);
  EXPECT_TRUE(tank.flicking) << "the blink starts again with play";
  EXPECT_FALSE(tank.vulnerable);
  // Adds up to 1.6 s of play, just past the blink's 1.5 s.
  t.h().Seconds(1.1f);
  EXPECT_FALSE(tank.flicking) << "the blink lasted 1.5 s of play";
  EXPECT_FALSE(tank.anim->GetBool("flick"));
  EXPECT_TRUE(tank.vulnerable);
  EXPECT_TRUE(tank.boxTrigger->enabled());
  tank.OnTriggerEnter(block);
  EXPECT_TRUE(tank.died);
  EXPECT_EQ(t.gm().currentState, GameState::DEAD);
}

TEST(TankHits, ARollingTankTakesNoHitFromABlockAndKeepsItsVolume) {
  TankScene t;
  t.EnterPlay();
  PlayerMovement& tank = t.tank();
  BoxTrigger& block = t.MakeBlock();
  tank.RollRight();
  ASSERT_TRUE(tank.rolling);
  EXPECT_TRUE(tank.boxTrigger->enabled()) << "the roll's blink keeps the volume on";
  t.h().Frames(2);
  EXPECT_TRUE(tank.boxTrigger->enabled());
  // A hit's blink switches the volume off, but a roll keeps it on. The contact therefore does
  // arrive, and the roll itself has to refuse it, without damage and without the hit's slow time.
  tank.OnTriggerEnter(block);
  EXPECT_EQ(t.myDamage(), 0);
  EXPECT_FLOAT_EQ(t.timeScale(), PlayerMovement::kRollTimeScale);
  EXPECT_FALSE(tank.died);
}

TEST(TankHits, NoHitLandsWhileARollRunsWhicheverOfRollAndBlinkEndsFirst) {
  // A shield hit blinks for 1.5 s; a roll begun during that blink may end before it or after it.
  // Neither end makes a rolling tank vulnerable, and vulnerability comes back only when both are over.
  struct Case {
    const char* name;
    float rollAfter;  // game seconds from the hit to the swipe
  };
  // With a blink of 1.5 s and a roll of 0.6 s, a roll begun at 1.2 s ends at about 1.8 s and
  // decides when the tank is vulnerable again. One begun at 0.3 s ends at about 0.9 s, and the
  // blink decides, at 1.5 s.
  for (const Case c :
       {Case{"the blink ends during the roll", 1.2f}, Case{"the roll ends during the blink", 0.3f}}) {
    TankScene t;
    t.EnterPlay();
    PlayerMovement& tank = t.tank();
    PlayerSaveData d = t.gm().playerData;
    d.shield = true;
    // Enough shield for the hit to start a blink instead of destroying the tank.
    d.cureshield = 2;
    tank.InitPlayerStats(d);
    t.h().Frames(1);
    const Time& time = t.scene().time();
    tank.OnTriggerEnter(t.MakeEnemyShot());
    ASSERT_TRUE(tank.flicking) << c.name;
    // Measured in game time, as the blink is, so the hit's slow time does not shift it.
    const double blinkEnd = time.time() + tank.flickTime;
    while (time.time() < blinkEnd - tank.flickTime + c.rollAfter) t.h().Frames(1);
    tank.RollRight();
    ASSERT_TRUE(tank.rolling) << c.name;
    bool rolled = true;
    double rollEnd = 0;
    double cameBack = -1;
    // Stops at the first frame in which the tank is vulnerable; the frame limit keeps a tank that
    // never recovers from hanging the test.
    for (int frame = 0; frame < 400 && cameBack < 0; ++frame) {
      t.h().Frames(1);
      if (tank.rolling) {
        EXPECT_FALSE(tank.vulnerable) << c.name << " at " << time.time();
      }
      // rolled still holds the previous frame's state, so the end of the roll is caught in the
      // frame where it happens.
      if (rolled && !tank.rolling) rollEnd = time.time();
      rolled = tank.rolling;
      if (tank.vulnerable) cameBack = time.time();
    }
    ASSERT_GE(cameBack, 0) << c.name << ": vulnerable again at last";
    // The later of the two ends decides. The small margin absorbs rounding, and the 0.05 s below
    // allows for whole frames.
    EXPECT_GE(cameBack + 1e-4, std::max(blinkEnd, rollEnd)) << c.name;
    EXPECT_LE(cameBack, std::max(blinkEnd, rollEnd) + 0.05) << c.name << ": and not later than both";
    EXPECT_FALSE(tank.flicking) << c.name;
  }
}

TEST(TankHits, AShieldHitJustAfterARollBlinksItsWholeTimeThoughTheRollsBlinkEndsFirst) {
  TankScene t;
  t.EnterPlay();
  PlayerMovement& tank = t.tank();
  PlayerSaveData d = t.gm().playerData;
  d.shield = true;
  d.cureshield = 2;
  tank.InitPlayerStats(d);
  const Time& time = t.scene().time();
  const double rollStart = time.time();
  tank.RollRight();
  ASSERT_TRUE(t.h().Until([&] { return !tank.rolling; }, 3));
  t.h().Seconds(0.3f);
  // The shot must land while the roll's blink has more than 0.3 s to run, which means within 1.2 s
  // of the roll's start. Otherwise no older blink would be left to cut the new one short.
  ASSERT_LT(time.time() - rollStart, tank.flickTime - 0.3) << "the roll's blink still runs";
  tank.OnTriggerEnter(t.MakeEnemyShot());
  ASSERT_TRUE(tank.flicking);
  const double hitAt = time.time();
  bool opened = false;
  // Stops 0.02 s early, so that the blink's proper end is not taken for an early one.
  while (time.time() < hitAt + tank.flickTime - 0.02) {
    t.h().Frames(1);
    // Sampled in each frame, because a short opening that closed again would not show at the end.
    opened = opened || tank.vulnerable || tank.boxTrigger->enabled() || !tank.flicking;
  }
  EXPECT_FALSE(opened) << "the roll's blink ended the hit's";
  t.h().Seconds(0.1f);
  EXPECT_TRUE(tank.vulnerable);
  EXPECT_TRUE(tank.boxTrigger->enabled());
  EXPECT_FALSE(tank.flicking);
}

TEST(TankHits, TimeScaleEffectsGiveBackOnlyTheirOwnScale) {
  {  // slow time, then a pause: the pause holds after the real second
    TankScene t;
    t.EnterPlay();
    t.tank().OnTriggerEnter(t.MakeEnemyShot());
    EXPECT_FLOAT_EQ(t.timeScale(), PlayerMovement::kHitTimeScale);
    t.gm().PauseGame();
    // Longer than the one real second of slow time, whose end must not write a scale of 1 over the
    // pause's 0.
    t.h().Seconds(1.5f);
    EXPECT_FLOAT_EQ(t.timeScale(), 0);
    // A second call ends the pause. The scale returns to 1 and not to the hit's, because slow time
    // ran out in the meantime.
    t.gm().PauseGame();
    EXPECT_FLOAT_EQ(t.timeScale(), 1);
  }
  {  // slow time alone ends after one real second
    TankScene t;
    t.EnterPlay();
    t.tank().OnTriggerEnter(t.MakeEnemyShot());
    t.h().Seconds(0.9f);
    EXPECT_FLOAT_EQ(t.timeScale(), PlayerMovement::kHitTimeScale);
    t.h().Seconds(0.2f);
    EXPECT_FLOAT_EQ(t.timeScale(), 1);
  }
  {  // a shot met during a roll: the roll's end keeps the hit's slow time
    TankScene t;
    t.EnterPlay();
    t.tank().RollRight();  // 0.6 s of game time at 0.8
    // At 0.8 this is 0.48 s of game time, so the shot is met with 0.12 s of the roll left.
    t.h().Seconds(0.6f);
    t.tank().OnTriggerEnter(t.MakeEnemyShot());
    // The rest of the roll takes about 0.3 real seconds at the hit's scale, so it ends well inside
    // the hit's real second.
    ASSERT_TRUE(t.h().Until([&] { return !t.tank().rolling; }, 3));
    EXPECT_FLOAT_EQ(t.timeScale(), PlayerMovement::kHitTimeScale);
    t.h().Seconds(1.1f);
    EXPECT_FLOAT_EQ(t.timeScale(), 1);
  }
  {  // frozen time takes no roll
    TankScene t;
    t.EnterPlay();
    // Were a roll accepted now, it would set its own time scale and start a frozen game moving.
    t.scene().time().SetTimeScale(0);
    t.tank().RollRight();
    EXPECT_FALSE(t.tank().rolling);
    EXPECT_FLOAT_EQ(t.timeScale(), 0);
  }
}

TEST(TankHits, ASecondFingerDisarmsTheSwipe) {
  TankScene t;
  t.EnterPlay();
  Input& in = t.input();
  const float w = static_cast<float>(in.screenWidth());
  const Vec2 start{w / 2, 300};
  in.TouchBegin(1, start);
  t.h().Frames(1);
  // The second finger only touches and lifts, without moving. The frames between the events let
  // the game see each one separately.
  in.TouchBegin(2, {100, 300});
  t.h().Frames(1);
  in.TouchEnd(2, {100, 300});
  t.h().Frames(1);
  // The first finger, still down, now moves far: no roll against the old start.
  in.TouchMove(1, {start.x + 0.2f * w, start.y});
  t.h().Frames(1);
  EXPECT_FALSE(t.tank().rolling);
  // Checked again after the lift, in case the swipe were judged at the release.
  in.TouchEnd(1, {start.x + 0.2f * w, start.y});
  t.h().Frames(1);
  EXPECT_FALSE(t.tank().rolling);
}

}  // namespace
}  // namespace sl::testkit

namespace sl::testkit {
namespace {

TEST(TankHits, ABareTankSkipsWhatIsMissingAndTheWiringCheckNamesIt) {
  // The tank has none of its parts or references set, and the scene holds no FlowManager or
  // UIManager object, unlike the TankScene of the other tests.
  SceneHarness h(HarnessOptions{.build = [](Scene& s) {
    SceneObject& tank = s.CreateObject("Tank");
    tank.SetTag("Player");
    tank.AddComponent<PlayerMovement>();
    s.CreateObject("GameManager").AddComponent<GameManager>();
  }});
  h.Frames(1);
  // Set by hand, because contacts count only in play and nothing here starts a stage.
  GameManager::instance->currentState = GameState::INGAME;
  auto* tank = h.scene().FindWithTag("Player")->GetComponent<PlayerMovement>();
  // Together with the tap, the swipe, the contact and the calls below, this takes the tank through
  // paths that would use the missing parts. Reaching the end without a crash is a large part of
  // the check.
  tank->isFlamethrower = true;
  h.Tap(0.8f, 0.5f);
  h.Swipe(SwipeDirection::Left);
  h.Seconds(2);
  SceneObject& block = h.scene().CreateObject("Block");
  block.SetTag("block");
  tank->OnTriggerEnter(block.AddComponent<BoxTrigger>());
  EXPECT_TRUE(tank->died);
  tank->ResetBullets();
  tank->ResetPosition();
  tank->Jump();
  h.Seconds(1);
  const std::vector<std::string> problems = CheckWiring(h.scene());
  // Compares whole lines, so the wording must match exactly. Further problems in the list do no
  // harm.
  auto names = [&](const std::string& line) {
    return std::find(problems.begin(), problems.end(), line) != problems.end();
  };
  EXPECT_TRUE(names("Tank: missing standardBullet"));
  EXPECT_TRUE(names("Tank: missing boxTrigger"));
  EXPECT_TRUE(names("Tank: needs a PhysicsBody"));
}

}  // namespace
}  // namespace sl::testkit
