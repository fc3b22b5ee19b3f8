// The tank's steering: lanes and their snap, taps on the screen halves and keys, swipes and their
// thresholds, the roll and its cooldown, and the profile's play values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/physics/BoxTrigger.h"
#include "game/core/PlayerSaveData.h"
#include "game/scene/StateReport.h"
#include "testkit/TankScene.h"

namespace sl::testkit {
namespace {

TEST(Tank, EntersPlayOnLaneOneAtTheStart) {
  TankScene t;
  t.EnterPlay();
  ASSERT_EQ(t.gm().currentState, GameState::INGAME);
  EXPECT_FLOAT_EQ(t.x(), 1);
  EXPECT_EQ(t.tank().Lane(), 3);
  EXPECT_TRUE(t.tank().rollReady());
}

TEST(Tank, AlignSnapsToTheOddLanes) {
  struct Case {
    float from, to;
  };
  // Even whole numbers go one lane right; halves round to even first (-0.5 -> 0 -> 1).
  const Case cases[] = {{0, 1}, {4, 5}, {-4, -3}, {-2, -1}, {4.4f, 5}, {-0.5f, 1}, {2.6f, 3}, {-5, -5}};
  TankScene t;
  t.EnterPlay();
  for (const Case& c : cases) {
    t.PlaceAt(c.from);
    t.h().Frames(1);
    EXPECT_FLOAT_EQ(t.x(), c.to) << c.from;
  }
}

TEST(Tank, TapsStepOneLaneUnlessAtTheEdge) {
  struct Case {
    float from;
    float tapX;  // screen fraction
    float to;
  };
  const Case cases[] = {
      {3, 0.75f, 5},    // right half: one lane right in 0.175 s
      {5, 0.75f, 5},    // right edge: nothing
      {-3, 0.25f, -5},  // left half
      {-5, 0.25f, -5},  // left edge: nothing
      {1, 0.25f, -1},
  };
  TankScene t;
  t.EnterPlay();
  for (const Case& c : cases) {
    t.PlaceAt(c.from);
    t.h().Frames(1);
    t.h().Tap(c.tapX, 0.55f);
    t.h().Seconds(0.3f);
    EXPECT_FLOAT_EQ(t.x(), c.to) << c.from << " tap " << c.tapX;
    EXPECT_TRUE(t.tank().canMove);
  }
}

TEST(Tank, LaneStepTakesItsTweenTimeAndKeysSteerOnlyInPlay) {
  TankScene t;
  t.h().Seconds(1);  // main menu
  t.tank().MoveRight();
  t.h().Seconds(0.3f);
  EXPECT_FLOAT_EQ(t.x(), 1) << "keys do not steer outside play";
  t.EnterPlay();
  t.tank().MoveRight();
  t.h().Frames(5);  // 0.083 s of the 0.175 s step
  EXPECT_GT(t.x(), 1);
  EXPECT_LT(t.x(), 3);
  EXPECT_FALSE(t.tank().canMove);
  EXPECT_TRUE(t.tank().anim->GetBool("turningRight"));
  EXPECT_FALSE(t.tank().anim->GetBool("turningLeft"));
  t.tank().MoveRight();  // ignored while the step runs
  t.h().Seconds(0.3f);
  EXPECT_FLOAT_EQ(t.x(), 3);
  EXPECT_FALSE(t.tank().anim->GetBool("turningRight"));
  t.tank().MoveLeft();
  t.h().Seconds(0.3f);
  EXPECT_FLOAT_EQ(t.x(), 1);
}

/// A one-finger drag from the centre by (dx, dy) fractions of the screen width, over two frames.
void Drag(TankScene& t, float dx, float dy) {
  Input& in = t.input();
  const Vec2 start{static_cast<float>(in.screenWidth()) / 2, static_cast<float>(in.screenHeight()) / 2};
  const float w = static_cast<float>(in.screenWidth());
  in.TouchBegin(7, start);
  t.h().Frames(1);
  in.TouchMove(7, {start.x + dx * w, start.y + dy * w});
  t.h().Frames(1);
  in.TouchEnd(7, {start.x + dx * w, start.y + dy * w});
  t.h().Frames(1);
}

TEST(Tank, SwipeThresholds) {
  struct Case {
    float dx, dy;
    bool rolls;
  };
  const Case cases[] = {
      {0.04f, 0, false},       // 4 % of the width: not a swipe
      {0.06f, 0, true},        // 6 %: a roll right
      {-0.06f, 0, true},       // and left
      {0.03f, 0.052f, false},  // diagonal, 6 %, vertical part larger: ends the swipe, no roll
  };
  for (const Case& c : cases) {
    TankScene t;
    t.EnterPlay();
    Drag(t, c.dx, c.dy);
    EXPECT_EQ(t.tank().rolling, c.rolls) << c.dx << "," << c.dy;
    EXPECT_FALSE(t.tank().isSwipping);
    if (c.rolls) {
      t.h().Seconds(1.5f);
      EXPECT_FLOAT_EQ(t.x(), c.dx > 0 ? 3 : -1);
    }
  }
}

TEST(Tank, ACancelledOrSharedTouchLeavesTheSwipeDisarmed) {
  // Finger events per frame, in fractions of the screen width from its centre.
  enum class Ev { Begin, Move, End, Cancel };
  struct Event {
    Ev ev;
    int finger;
    float dx, dy;
  };
  struct Case {
    const char* what;
    std::vector<std::vector<Event>> frames;
    bool rolls;
  };
  const Case cases[] = {
      // The fixture can roll: one finger held, then dragged 10 % of the width.
      {"held drag", {{{Ev::Begin, 7, 0, 0}}, {}, {{Ev::Move, 7, 0.1f, 0}}, {}}, true},
      // Cancelled where it began; the next touch lands 30 % away and stays: no roll from the old start.
      {"cancel, then a far touch",
       {{{Ev::Begin, 7, 0, 0}}, {}, {{Ev::Cancel, 7, 0, 0}}, {}, {{Ev::Begin, 8, 0.3f, 0}}, {}, {}},
       false},
      // The same with the next touch landing in the very frame of the cancel.
      {"cancel and a far touch at once",
       {{{Ev::Begin, 7, 0, 0}}, {}, {{Ev::Cancel, 7, 0, 0}, {Ev::Begin, 8, 0.3f, 0}}, {}, {}},
       false},
      // The next touch after a cancel swipes from its own start.
      {"cancel, then a drag of its own",
       {{{Ev::Begin, 7, 0, 0}},
        {{Ev::Cancel, 7, 0, 0}},
        {},
        {{Ev::Begin, 8, 0.3f, 0}},
        {},
        {{Ev::Move, 8, 0.4f, 0}},
        {}},
       true},
      // A second finger lands far away, the first lifts: the one left does not roll against the first's
      // start.
      {"first lifts under a second",
       {{{Ev::Begin, 7, 0, 0}}, {{Ev::Begin, 8, 0.3f, 0}}, {{Ev::End, 7, 0, 0}}, {}, {}},
       false},
      // Dragging the first finger while a second is down is no swipe.
      {"drag with two fingers",
       {{{Ev::Begin, 7, 0, 0}}, {{Ev::Begin, 8, 0.3f, 0.3f}}, {{Ev::Move, 7, 0.1f, 0}}, {}},
       false},
  };
  for (const Case& c : cases) {
    TankScene t;
    t.EnterPlay();
    Input& in = t.input();
    const float w = static_cast<float>(in.screenWidth());
    const Vec2 centre{w / 2, static_cast<float>(in.screenHeight()) / 2};
    bool rolled = false;
    for (const auto& frame : c.frames) {
      for (const Event& e : frame) {
        const Vec2 at{centre.x + e.dx * w, centre.y + e.dy * w};
        switch (e.ev) {
          case Ev::Begin:
            in.TouchBegin(e.finger, at);
            break;
          case Ev::Move:
            in.TouchMove(e.finger, at);
            break;
          case Ev::End:
            in.TouchEnd(e.finger, at);
            break;
          case Ev::Cancel:
            in.TouchCancel(e.finger, at);
            break;
        }
      }
      t.h().Frames(1);
      rolled = rolled || t.tank().rolling;
    }
    EXPECT_EQ(rolled, c.rolls) << c.what;
  }
}

TEST(Tank, RollCooldownAndTheReadyLight) {
  TankScene t;
  t.EnterPlay();
  PlayerMovement& tank = t.tank();
  tank.RollRight();
  EXPECT_TRUE(tank.rolling);
  EXPECT_FALSE(tank.vulnerable);
  EXPECT_FALSE(tank.rollReady());
  EXPECT_FLOAT_EQ(t.timeScale(), PlayerMovement::kRollTimeScale);
  ASSERT_TRUE(t.h().Until([&] { return !tank.rolling; }, 3));
  EXPECT_TRUE(tank.vulnerable);
  EXPECT_FLOAT_EQ(t.timeScale(), 1);
  EXPECT_FLOAT_EQ(t.x(), 3);
  // A second roll within the cooldown does nothing.
  tank.RollRight();
  EXPECT_FALSE(tank.rolling);
  t.h().Seconds(4.8f);
  EXPECT_FALSE(tank.rollReady());
  t.h().Seconds(0.3f);
  EXPECT_TRUE(tank.rollReady());
  tank.RollLeft();
  EXPECT_TRUE(tank.rolling);
}

TEST(Tank, RollAtTheEdgeStillSpinsAndStartsTheCooldown) {
  TankScene t;
  t.EnterPlay();
  t.PlaceAt(5);
  t.h().Frames(1);
  t.tank().RollRight();
  EXPECT_TRUE(t.tank().rolling);
  EXPECT_FALSE(t.tank().vulnerable);
  ASSERT_TRUE(t.h().Until([&] { return !t.tank().rolling; }, 3));
  EXPECT_FLOAT_EQ(t.x(), 5);
  EXPECT_TRUE(t.tank().startRollCooldown);
}

TEST(Tank, RollLengthComesFromTheClampedFrameTime) {
  struct Case {
    float frame;
    float expectedSeconds;  // rollSpeed 36 (no move-speed skill) times the clamped frame time
  };
  const Case cases[] = {{1.0f / 60, 36.0f / 60}, {1.0f / 10, 36.0f / 30}, {1.0f / 240, 36.0f / 120}};
  for (const Case& c : cases) {
    TankScene t;
    t.EnterPlay();
    t.h().driver().SetFrameSeconds(c.frame);
    t.h().Frames(1);
    const double start = t.scene().time().time();
    t.tank().RollRight();
    ASSERT_TRUE(t.h().Until([&] { return !t.tank().rolling; }, 5));
    const double took = t.scene().time().time() - start;
    EXPECT_NEAR(took, c.expectedSeconds, c.frame * 0.8 + 1e-3) << c.frame;
  }
}

TEST(Tank, InitPlayerStatsFromTheProfile) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    float firerate, movespeed, cureshield;
    float delay, rollSpeed, shieldValue, recovery;
  };
  const Case cases[] = {
      {0, 0, 0, 1, 36, 1, 1},
      {1, 5, 1, 0.9f, 31, 2, 0.95f},
      {2.5f, 0, 0, 0.7f, 36, 1, 1},  // 2.5 rounds up to three steps
      {3, 0, 0, 0.7f, 36, 1, 1},
      {-2, -3, -1, 1, 36, 1, 1},        // negatives count as no skill
      {kNaN, kNaN, kNaN, 1, 36, 1, 1},  // values from a damaged file count as no skill
      {kInf, -kInf, kInf, 1, 36, 1, 1},
      {1e30f, 1e30f, 0, 0.1f, 1, 1, 1},  // capped: the shot delay stops at 0.1 s, a roll lasts a frame
  };
  TankScene t;
  t.h().Frames(1);
  for (const Case& c : cases) {
    PlayerSaveData d;
    d.firerate = c.firerate;
    d.movespeed = c.movespeed;
    d.cureshield = c.cureshield;
    d.shield = true;
    t.tank().InitPlayerStats(d);
    EXPECT_NEAR(t.tank().delayBetweenShots, c.delay, 1e-5f) << c.firerate;
    EXPECT_FLOAT_EQ(t.tank().rollSpeed, c.rollSpeed) << c.movespeed;
    EXPECT_FLOAT_EQ(t.tank().shieldValue, c.shieldValue) << c.cureshield;
    EXPECT_NEAR(t.tank().shieldRecoverReductionPercent, c.recovery, 1e-6f);
    EXPECT_EQ(t.tank().life, 1);
    EXPECT_TRUE(std::isfinite(t.tank().pushback));
  }
}

TEST(Tank, ReportShowsLaneFlagsAndShield) {
  TankScene t;
  t.EnterPlay();
  nlohmann::json out;
  WriteGameState(t.scene(), out);
  ASSERT_TRUE(out.contains("tank"));
  EXPECT_EQ(out["tank"]["lane"], 3);
  EXPECT_EQ(out["tank"]["rollReady"], true);
  EXPECT_EQ(out["tank"]["died"], false);
  EXPECT_EQ(out["tank"]["isLaser"], false);
  EXPECT_TRUE(out.contains("pool"));
  EXPECT_EQ(out["pool"]["StandardBullet"]["copies"], 110);
}

}  // namespace
}  // namespace sl::testkit

namespace sl::testkit {
namespace {

TEST(Tank, TeleportUnderTheFingerThenSnapToALane) {
  TankScene t;
  t.EnterPlay();
  PlayerMovement& tank = t.tank();
  tank.isTeleport = true;
  t.h().Tap(0.85f, 0.6f);
  EXPECT_FALSE(tank.model->activeSelf());
  EXPECT_FALSE(tank.vulnerable);
  EXPECT_EQ(t.Active(t.templates().hologram), 1u) << "the image left behind";
  EXPECT_FLOAT_EQ(t.x(), 1) << "no lane step while teleport is in force";
  t.h().Seconds(0.8f);
  EXPECT_TRUE(tank.model->activeSelf());
  EXPECT_TRUE(tank.vulnerable);
  EXPECT_GT(t.x(), 1);
  EXPECT_FLOAT_EQ(std::fmod(std::fabs(t.x()), 2.0f), 1) << "on a lane";
  t.h().Seconds(0.5f);
  EXPECT_EQ(t.Active(t.templates().hologram), 0u) << "the pool took the image back after 1 s";
}

TEST(Tank, JumpOnlyThroughTheInterfaceAndLands) {
  TankScene t;
  t.EnterPlay();
  PlayerMovement& tank = t.tank();
  t.input().PointerMove({270, 480});  // the open track
  tank.Jump();
  EXPECT_FALSE(tank.jumping);
  t.input().PointerMove({48, 905});  // over the pause control
  tank.Jump();
  ASSERT_TRUE(tank.jumping);
  t.h().Seconds(0.5f);
  EXPECT_GT(tank.transform().position().y, tank.initialPosition.y + 1);
  t.h().Seconds(1.2f);
  EXPECT_FALSE(tank.jumping);
  EXPECT_FALSE(tank.jump);
  EXPECT_NEAR(tank.transform().position().y, tank.initialPosition.y, 1e-3f);
}

}  // namespace
}  // namespace sl::testkit
