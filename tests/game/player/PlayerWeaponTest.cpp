// The tank's weapon: the shot timer's pace, the weapon in force, the flame and beam outside play,
// and bullets that come back from the pool fresh (target, pierce speed, homing tweens, triple pose).
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/tween/Tweens.h"
#include "game/player/BallMove.h"
#include "testkit/TankScene.h"

namespace sl::testkit {
namespace {

/// Clears the field and the shot timer, so the next shot comes after a whole timer run.
void FreshTimer(TankScene& t) {
  // Both steps are needed: a bullet already in flight would spoil the counts, and time already on
  // the timer would bring the next shot early.
  t.tank().ResetBullets();
  t.tank().timerShot = 0;
}

// The timer gains pace / 60 a frame and fires on reaching 1. At pace 1.9, 31 frames give 0.98 and
// 32 give 1.01; at pace 7, 8 frames give 0.93 and 9 give 1.05.
TEST(TankWeapon, FirstShotAfterTheTimerRunsAtItsPace) {
  struct Case {
    bool fast;
    int frames;  // at 60 frames a second: 1 / (1.9 / 60) -> 32, 1 / (7 / 60) -> 9
  };
  for (const Case c : {Case{false, 32}, Case{true, 9}}) {
    TankScene t;
    t.EnterPlay();
    t.tank().isFastBullet = c.fast;
    const Prefab& kind = c.fast ? t.templates().fastBullet : t.templates().standardBullet;
    FreshTimer(t);
    // Stopping one frame short pins the pace from both sides: a faster timer fails the first
    // check, a slower one the second.
    t.h().Frames(c.frames - 1);
    EXPECT_EQ(t.Active(kind), 0u) << c.frames;
    t.h().Frames(1);
    EXPECT_EQ(t.Active(kind), 1u) << c.frames;
  }
}

// Rows go from the strongest weapon down. Where a row switches on several flags, the others are
// there to lose, so a change in the order of the weapon checks shows up as the wrong weapon.
TEST(TankWeapon, WeaponPriority) {
  enum Shown { kBullet, kFlame, kLaser };
  struct Case {
    const char* name;
    bool triple, follow, flame, laser, fast, explosive;
    Shown shown;
    // Picks the expected template out of the scene at hand, because the table is built before any
    // scene exists. It is null in the flame and laser rows, which must fire no bullet at all.
    const Prefab* (*kind)(const PlayerTemplates&);
  };
  const Case cases[] = {
      {"triple first", true, true, true, true, true, true, kBullet, [](auto& p) { return &p.tripleBullet; }},
      {"then homing", false, true, true, true, true, true, kBullet, [](auto& p) { return &p.followBullet; }},
      {"flame over fast", false, false, true, false, true, false, kFlame, nullptr},
      {"laser over explosive", false, false, false, true, false, true, kLaser, nullptr},
      {"fast over explosive", false, false, false, false, true, true, kBullet,
       [](auto& p) { return &p.fastBullet; }},
      {"explosive", false, false, false, false, false, true, kBullet,
       [](auto& p) { return &p.explosiveBullet; }},
      {"standard", false, false, false, false, false, false, kBullet,
       [](auto& p) { return &p.standardBullet; }},
  };
  for (const Case& c : cases) {
    TankScene t;
    t.EnterPlay();
    PlayerMovement& tank = t.tank();
    tank.isTripleBullet = c.triple;
    tank.isFollow = c.follow;
    tank.isFlamethrower = c.flame;
    tank.isLaser = c.laser;
    tank.isFastBullet = c.fast;
    tank.isExplosive = c.explosive;
    // Comes after the flags are set, so a bullet fired by the standard weapon before that is not
    // counted against the row.
    FreshTimer(t);
    t.h().Seconds(1.4f);  // the explosive pace (0.8) fires after 1.25 s
    EXPECT_EQ(tank.flamethrower->activeSelf(), c.shown == kFlame) << c.name;
    EXPECT_EQ(tank.laser->activeSelf(), c.shown == kLaser) << c.name;
    // Adds up all five kinds: when the sum equals the expected kind's own count, no other kind is
    // in the air. Two fast bullets and a standard one would give 3 against 2.
    size_t bullets = 0;
    for (const Prefab* p :
         {&t.templates().standardBullet, &t.templates().fastBullet, &t.templates().explosiveBullet,
          &t.templates().followBullet, &t.templates().tripleBullet})
      bullets += t.Active(*p);
    if (c.kind) {
      // Needed beside the equality below, which 0 == 0 would also satisfy.
      EXPECT_GE(t.Active(*c.kind(t.templates())), 1u) << c.name;
      EXPECT_EQ(bullets, t.Active(*c.kind(t.templates()))) << c.name << ": only the weapon in force fires";
    } else {
      EXPECT_EQ(bullets, 0u) << c.name;
    }
  }
}

// Four ways out of play times two weapons makes eight runs, each in its own scene, so a state left
// by one cannot put out the beam of the next.
TEST(TankWeapon, FlameAndBeamGoOutOutsidePlayAndAtDeath) {
  struct Case {
    const char* name;
    void (*leave)(TankScene&);
  };
  const Case cases[] = {
      {"game over state", [](TankScene& t) { t.gm().currentState = GameState::DEAD; }},
      {"win state", [](TankScene& t) { t.gm().currentState = GameState::WIN; }},
      {"paused", [](TankScene& t) { t.gm().PauseGame(); }},
      {"destroyed", [](TankScene& t) { t.tank().TurnOnDeath(true); }},
  };
  for (const Case& c : cases) {
    for (bool laser : {false, true}) {
      TankScene t;
      t.EnterPlay();
      (laser ? t.tank().isLaser : t.tank().isFlamethrower) = true;
      t.h().Seconds(0.7f);
      SceneObject* beam = laser ? t.tank().laser : t.tank().flamethrower;
      // Precondition: a beam that never lit would pass the checks after the exit for the wrong
      // reason.
      ASSERT_TRUE(beam->activeSelf()) << c.name;
      EXPECT_TRUE(t.tank().powerUpAudioSource->isPlaying());
      c.leave(t);
      // One frame is all the tank gets to put out both the beam and its sound.
      t.h().Frames(1);
      EXPECT_FALSE(beam->activeSelf()) << c.name << (laser ? " laser" : " flame");
      EXPECT_FALSE(t.tank().powerUpAudioSource->isPlaying()) << c.name;
    }
  }
}

TEST(TankWeapon, ResetBulletsAlsoClearsEnemyShots) {
  TankScene t;
  t.EnterPlay();
  t.MakeEnemyShot();
  // Well past the 32 frames (about 0.53 s) of the standard pace, so the tank has a bullet of its
  // own out beside the enemy's. Clearing an empty field would prove nothing.
  t.h().Seconds(1.2f);
  ASSERT_GE(t.Active(t.templates().standardBullet), 1u);
  ASSERT_EQ(t.Active(t.templates().enemyShot), 1u);
  t.tank().ResetBullets();
  EXPECT_EQ(t.Active(t.templates().standardBullet), 0u);
  EXPECT_EQ(t.Active(t.templates().enemyShot), 0u);
}

TEST(TankWeapon, AReusedBulletStartsFresh) {
  TankScene t;
  t.EnterPlay();
  const Prefab& follow = t.templates().followBullet;
  SceneObject* b = t.pool().UseObject(&follow, {0, 0, 0}, {});
  auto* move = b->GetComponent<BallMove>();
  move->speedBonus = 2;  // pierced a block
  // Any non-null transform would do here; the tank's is at hand.
  move->target = &t.tank().transform();
  t.pool().ReturnObject(b, 0);
  // The ring comes round to the same copy after all the others.
  SceneObject* again = nullptr;
  // Handing out a copy moves it to the ring's tail, so b comes up last: with 3 copies, on the
  // third request. The copies passed on the way are hidden at once, because a busy copy at the
  // head makes the pool grow or refuse.
  for (size_t i = 0; i < t.pool().CopyCount(&follow) && again != b; ++i) {
    again = t.pool().UseObject(&follow, {0, 0, 0}, {});
    if (again != b) again->SetActive(false);
  }
  ASSERT_EQ(again, b);
  EXPECT_EQ(move->speedBonus, 1);
  EXPECT_EQ(move->target, nullptr);
}

TEST(TankWeapon, HomingKeepsOnePairOfTweensAndSeeksOnlyActiveBlocksAhead) {
  TankScene t;
  t.EnterPlay();
  t.tank().ResetBullets();
  // Seen from the bullet's start at z -27, the block behind is about 19 units away, the hidden one
  // 37 and the one ahead 57. A search by distance alone would pick a wrong block first.
  BoxTrigger& behind = t.MakeBlock();
  behind.gameObject().transform().SetPosition({-5, 0.5f, -45});
  BoxTrigger& hidden = t.MakeBlock();
  hidden.gameObject().transform().SetPosition({5, 0.5f, 10});
  hidden.gameObject().SetActive(false);
  BoxTrigger& ahead = t.MakeBlock();
  ahead.gameObject().transform().SetPosition({3, 0.5f, 30});
  SceneObject* b = t.pool().UseObject(&t.templates().followBullet, {1, 0.5f, -27}, {});
  auto* move = b->GetComponent<BallMove>();
  t.h().Seconds(0.5f);
  EXPECT_EQ(move->target, &ahead.gameObject().transform());
  // Thirty frames have passed, so homing that started new tweens without ending the old ones would
  // show a larger count.
  EXPECT_LE(t.scene().tweens().CountOn(*b), 2);
  EXPECT_GT(b->transform().position().x, 1) << "it steers towards the block";
  // Given back, its tweens go with it.
  move->ResetBulletToPool();
  EXPECT_EQ(t.scene().tweens().CountOn(*b), 0);
}

TEST(TankWeapon, HomingWithNoBlockFliesStraight) {
  TankScene t;
  t.EnterPlay();
  t.tank().ResetBullets();
  SceneObject* b = t.pool().UseObject(&t.templates().followBullet, {1, 0.5f, -27}, {});
  t.h().Seconds(0.5f);
  EXPECT_EQ(b->GetComponent<BallMove>()->target, nullptr);
  EXPECT_FLOAT_EQ(b->transform().position().x, 1);
  EXPECT_GT(b->transform().position().z, -27);
}

TEST(TankWeapon, TripleShotChildrenComeBackInTheirBuiltPose) {
  TankScene t;
  t.EnterPlay();
  const Prefab& triple = t.templates().tripleBullet;
  SceneObject* holder = t.pool().UseObject(&triple, {1, 0.5f, -27}, {});
  ASSERT_EQ(holder->children().size(), 3u);
  SceneObject* left = holder->children()[0];
  // Read before a frame runs, while the child is still as the pool handed it out; this is the pose
  // expected back.
  const Vec3 pose = left->transform().localPosition();
  const Quat turn = left->transform().localRotation();
  t.h().Seconds(0.3f);
  EXPECT_NE(left->transform().localPosition(), pose) << "it flew";
  left->SetActive(false);  // a block hid it
  // Turned by hand so that the rotation, too, has something to be restored from.
  left->transform().SetLocalRotation(Quat::Euler(0, 90, 0));
  t.pool().ReturnObject(holder, 0);
  SceneObject* again = nullptr;
  for (size_t i = 0; i < t.pool().CopyCount(&triple) && again != holder; ++i) {
    again = t.pool().UseObject(&triple, {1, 0.5f, -27}, {});
    if (again != holder) again->SetActive(false);
  }
  ASSERT_EQ(again, holder);
  EXPECT_TRUE(left->activeSelf());
  EXPECT_EQ(left->transform().localPosition(), pose);
  EXPECT_EQ(left->transform().localRotation(), turn);
}

TEST(TankWeapon, ATripleChildGivesBackItsHolder) {
  TankScene t;
  t.EnterPlay();
  SceneObject* holder = t.pool().UseObject(&t.templates().tripleBullet, {1, 0.5f, -27}, {});
  t.h().Frames(3);
  // Called on one child, the return must reach the holder, which is the copy the pool knows. A
  // holder left active would stay busy in the ring.
  holder->children()[1]->GetComponent<BallMove>()->ResetBulletToPool();
  EXPECT_FALSE(holder->activeSelf());
  // The children are back at local z 0 right after the return, without waiting for the next use.
  for (SceneObject* c : holder->children()) EXPECT_EQ(c->transform().localPosition().z, 0);
}

}  // namespace
}  // namespace sl::testkit
