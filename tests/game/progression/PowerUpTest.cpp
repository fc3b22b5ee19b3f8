// Power-ups in the real scene: the drop clock (20 s of play, 10 s with the drop-up boost, stopped
// in a pause), grants through the tank's contact, laser over flame, pickups used up during triple
// or homing shot, the bar's fill and end, the jump control, outside play, RemoveAll, the state
// report, and the faults (nothing to drop, no tank, no icon).
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/NullMixer.h"
#include "engine/render/WorldSprite.h"
#include "engine/scene/Needs.h"
#include "engine/ui/Image.h"
#include "game/enemies/SpawnWaves.h"
#include "game/player/TankReport.h"
#include "game/progression/PowerUp.h"
#include "game/progression/PowerUpController.h"
#include "game/progression/PowerUpKinds.h"
#include "game/progression/PowerUpReport.h"
#include "game/scene/EnemiesBuilder.h"
#include "game/scene/PowerUpBuilder.h"
#include "testkit/TankScene.h"

namespace sl::testkit {
namespace {

// The tests turn seconds into frame counts with this and state their tolerances as multiples of
// it, so it has to equal the step the harness takes in one frame.
constexpr float kFrame = 1.0f / 60.0f;

/// In play on an empty track (spawner stopped, packs given back), the drop clock at 0.
class PowerUpScene : public TankScene {
 public:
  // The order matters. Logged needs are forgotten first, so that a test counting a missing need's
  // error does not depend on the tests run before it. The log is cleared last, so that counts
  // start after the setup's own lines.
  PowerUpScene() {
    ForgetLoggedNeeds();
    EnterPlay();
    scene().FindObjectOfType<SpawnWaves>()->gameObject().SetActive(false);
    for (SceneObject* pack : pool().poolQueue.at(GetEnemyTemplates().pack).copies)
      if (pack->activeSelf()) pool().ReturnObject(pack, 0);
    // This frame comes before the reset because it would move the drop clock on; with the reset
    // after it, the play times from DropTimes count from exactly 0.
    h().Frames(1);
    c().timer = 0;
    h().log().Clear();
  }

  PowerUpController& c() { return *scene().FindObjectOfType<PowerUpController>(); }

  /// A pickup of `type` from the pool at `at`, on the controller's list as a drop would put it.
  PowerUp& Pickup(PowerUpType type, Vec3 at) {
    // The template is picked by the enum's value, so the templates must stand in the order of
    // PowerUpType. EachKindGrantsOnlyItsOwnFlagAndShowsItsOwnIcon checks that by the prefab names.
    SceneObject* o = pool().UseObject(GetPowerUpTemplates()[static_cast<size_t>(type)], at, Quat::Identity());
    auto* p = o->GetComponent<PowerUp>();
    c().pwrUpsList.push_back(o);
    p->Init(&c());
    return *p;
  }
  /// A pickup just ahead of the tank on its lane: the tank meets it within a few frames.
  PowerUp& PickupAhead(PowerUpType type) {
    // At 23 units a second the 4 units take about 0.17 s, some ten frames. That is why the tests
    // wait half a second for the contact to have happened.
    const Vec3 t = tank().transform().position();
    return Pickup(type, {t.x, PowerUpPoses::kSpawnY, t.z + 4});
  }
  /// Grants `type` as a contact would, without the ride.
  void Grant(PowerUpType type) {
    // The pickup starts far down the track and is given back in the same call. No frame runs in
    // between, so it can't touch the tank, and a test may check the state right at the grant.
    PowerUp& p = Pickup(type, {-5, PowerUpPoses::kSpawnY, 90});
    c().AddPowerUpToPlayer(p);
    p.RemoveHimself();
  }

  /// Runs `seconds` frame by frame; returns the play times (from now) at which the drop clock
  /// went back to 0, and counts the pickups those drops put on the track.
  std::vector<float> DropTimes(float seconds, size_t* dropped = nullptr) {
    std::vector<float> times;
    // The half rounds to the nearest frame: 41 s are 2460 frames, and a quotient of 2459.9998
    // would otherwise be cut to 2459.
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 1; i <= frames; ++i) {
      const float before = c().timer;
      const size_t n = c().pwrUpsList.size();
      h().Frames(1);
      // A fall of the clock is the sign of a reset. In a pause the clock stands still, which is no
      // fall, so nothing is recorded.
      if (c().timer < before) {
        times.push_back(static_cast<float>(i) * kFrame);
        // The list must grow by exactly one in the frame of the reset. A reset that drops nothing
        // is still returned as a time but not counted here; a pickup leaving the list in that same
        // frame would hide the drop as well.
        if (dropped && c().pwrUpsList.size() == n + 1) ++*dropped;
      }
    }
    return times;
  }

  int Played(const char* clip) { return scene().audio().nullMixer()->CountPlayed(clip); }
  void ClearSounds() { scene().audio().nullMixer()->ClearHistory(); }
};

TEST(PowerUps, DropsFollowTheClockOfPlay) {
  struct Case {
    const char* name;
    bool boost;
    std::vector<float> expected;
  };
  const Case cases[] = {
      {"default interval", false, {20, 40}},
      {"drop-up boost: twice as fast", true, {10, 20, 30, 40}},
  };
  for (const Case& k : cases) {
    PowerUpScene s;
    s.gm().dropPlusActive = k.boost;
    size_t dropped = 0;
    // The extra second past 40 leaves room for late frames, which add up from drop to drop: four
    // boosted drops can end about four frames late. The next drop, at 50 s or 60 s, stays out of
    // reach.
    const std::vector<float> times = s.DropTimes(41, &dropped);
    ASSERT_EQ(times.size(), k.expected.size()) << k.name;
    // A drop comes in the first frame at or past the interval and the excess is dropped, so each
    // one may come up to a frame late, counted from the one before.
    float previous = 0, previousExpected = 0;
    for (size_t i = 0; i < times.size(); ++i) {
      // Gaps are compared, not absolute times, so the tolerance need not grow with the number of
      // drops. For the boosted third drop the expected gap is 30 - 20 = 10 s.
      const float interval = times[i] - previous, expected = k.expected[i] - previousExpected;
      EXPECT_GE(interval, expected - 1e-3f) << k.name << " drop " << i;
      EXPECT_LE(interval, expected + 1.5f * kFrame) << k.name << " drop " << i;
      previous = times[i];
      previousExpected = k.expected[i];
    }
    EXPECT_EQ(dropped, k.expected.size()) << k.name << ": each reset dropped one pickup";
  }
}

TEST(PowerUps, ADropAppearsAtTheFarEndOfALaneAndRidesTowardsTheTank) {
  PowerUpScene s;
  s.c().timer = s.c().spawnInterval;  // due now
  s.h().Frames(1);
  ASSERT_EQ(s.c().pwrUpsList.size(), 1u);
  SceneObject& o = *s.c().pwrUpsList[0];
  const Vec3 at = o.transform().position();
  // The tolerance is one frame's ride, 23 / 60 or about 0.38 units, so the check holds whether or
  // not the pickup already moved in the frame it was dropped.
  EXPECT_NEAR(at.z, PowerUpPoses::kSpawnZ, PowerUp::kSpeed * kFrame + 1e-3f);
  // Lanes lie two units apart from x = -5, so a lane gives a whole number here: x = 1 gives 3.
  // Between lanes, x = 2 gives 3.5, which rounds to 4 and misses by half.
  const float lane = (at.x + 5) / 2;
  EXPECT_NEAR(lane, static_cast<float>(static_cast<int>(lane + 0.5f)), 1e-4f) << "on one of the six lanes";
  EXPECT_NE(o.GetComponent<PowerUp>()->icon, nullptr) << "Init found the icon";
  s.h().Seconds(1);
  EXPECT_NEAR(o.transform().position().z, at.z - PowerUp::kSpeed, 0.5f) << "23 units a second";
  EXPECT_NEAR(o.transform().position().x, at.x, 1e-4f);
}

TEST(PowerUps, APauseStopsTheDropClock) {
  PowerUpScene s;
  // 15 s stay short of the 20 s interval, so the clock holds a part-run value when the pause
  // begins and 5 s are left for after it.
  EXPECT_TRUE(s.DropTimes(15).empty());
  s.gm().PauseGame();
  const float held = s.c().timer;
  EXPECT_TRUE(s.DropTimes(30).empty()) << "no drop while paused";
  // Exact equality is meant: in a pause the clock is not moved at all, not even by one frame.
  EXPECT_EQ(s.c().timer, held);
  s.gm().PauseGame();  // resume
  const std::vector<float> times = s.DropTimes(6);
  ASSERT_EQ(times.size(), 1u);
  EXPECT_NEAR(times[0], 5, 1.5f * kFrame) << "the 20 s of play go on from where they stopped";
}

TEST(PowerUps, DrivingIntoAPickupGrantsItsPower) {
  PowerUpScene s;
  s.ClearSounds();
  PowerUp& p = s.PickupAhead(PowerUpType::EXPLOSIVE);
  // The object is kept by reference because the pickup goes back to the pool when it is collected.
  // It is switched off there, not destroyed, so it can still be asked for its state.
  SceneObject& o = p.gameObject();
  s.h().Seconds(0.5f);
  EXPECT_TRUE(s.tank().isExplosive);
  EXPECT_FALSE(o.activeSelf()) << "back in the pool";
  EXPECT_TRUE(s.c().pwrUpsList.empty());
  EXPECT_TRUE(s.c().startUse);
  EXPECT_TRUE(s.Shown(s.c().powerUPbar));
  EXPECT_TRUE(s.Shown(s.c().powerUpIconHolder));
  EXPECT_EQ(s.c().powerUpIcon->sprite, "power_explosive") << "the bar shows the pickup's icon";
  EXPECT_EQ(s.Played("power_up"), 1);
}

TEST(PowerUps, ALaserWhileTheFlameBurnsSwitchesToTheLaserAndRestartsTheBar) {
  PowerUpScene s;
  s.Grant(PowerUpType::FLAMETHROWER);
  s.h().Seconds(4);
  EXPECT_TRUE(s.tank().isFlamethrower);
  EXPECT_TRUE(s.Shown(s.tank().flamethrower));
  // 4 of the 10 s are used, so 6 / 10 of the bar is left.
  EXPECT_NEAR(s.c().fillBar->fillAmount, 0.6f, 0.01f);

  s.ClearSounds();
  s.PickupAhead(PowerUpType::LASER);
  s.h().Seconds(0.5f);
  EXPECT_TRUE(s.tank().isLaser);
  EXPECT_FALSE(s.tank().isFlamethrower);
  EXPECT_TRUE(s.Shown(s.tank().laser));
  EXPECT_FALSE(s.Shown(s.tank().flamethrower));
  // The laser's clock starts at the contact, not when the pickup is placed. After half a second it
  // has run about 0.3 s, so the bar stands near 0.97; without a restart it would be near 0.55.
  EXPECT_GT(s.c().fillBar->fillAmount, 0.95f) << "the 10 s start again";
  EXPECT_GE(s.Played("laserStart"), 1);
  // Counted from the placing of the pickup, the checks fall at 9.8 s and 10.3 s. They lie on both
  // sides of the laser's end, with room for the short ride before the contact.
  s.h().Seconds(9.3f);
  EXPECT_TRUE(s.tank().isLaser) << "9.8 s after the laser, 13.8 s after the flame";
  s.h().Seconds(0.5f);
  EXPECT_FALSE(s.tank().isLaser);
}

TEST(PowerUps, PickupsDuringTripleOrHomingAreUsedUpWithoutEffect) {
  for (PowerUpType running : {PowerUpType::TRIPLE, PowerUpType::FOLLOW}) {
    SCOPED_TRACE(std::string(PowerUpTypeName(running)));
    PowerUpScene s;
    s.Grant(running);
    s.h().Seconds(3);
    const float used = s.c().timerUse;
    s.ClearSounds();
    PowerUp& p = s.PickupAhead(PowerUpType::FLAMETHROWER);
    s.h().Seconds(0.5f);
    EXPECT_FALSE(p.gameObject().activeSelf()) << "the pickup disappears";
    EXPECT_TRUE(s.c().pwrUpsList.empty());
    EXPECT_EQ(s.Played("power_up"), 1);
    EXPECT_EQ(s.Played("flamethrowerStart"), 1) << "its start sound plays all the same";
    EXPECT_FALSE(s.tank().isFlamethrower);
    EXPECT_EQ(s.tank().isTripleBullet, running == PowerUpType::TRIPLE);
    EXPECT_EQ(s.tank().isFollow, running == PowerUpType::FOLLOW);
    // The clock should read about 3.5 s. Had the pickup restarted it, it would read less than 0.5
    // s.
    EXPECT_NEAR(s.c().timerUse, used + 0.5f, 2 * kFrame) << "the running power's clock is not restarted";
  }
}

TEST(PowerUps, TheBarEmptiesOverTenSecondsAndRollingHidesItWithoutPausing) {
  PowerUpScene s;
  s.Grant(PowerUpType::FAST);
  EXPECT_EQ(s.c().fillBar->fillAmount, 1) << "full at the grant";
  s.h().Seconds(5);
  EXPECT_NEAR(s.c().fillBar->fillAmount, 0.5f, 0.01f);
  EXPECT_TRUE(s.Shown(s.c().powerUPbar));

  // One lane to the left, as lanes are two units apart. The roll is started on the tank directly,
  // so no input is involved.
  s.tank().Roll(s.tank().transform().position() + Vec3{-2, 0, 0});
  s.h().Frames(2);
  ASSERT_TRUE(s.tank().rolling);
  EXPECT_FALSE(s.Shown(s.c().powerUPbar));
  EXPECT_FALSE(s.Shown(s.c().powerUpIconHolder));
  s.h().Until([&] { return !s.tank().rolling; }, 2);
  // One more frame lets the controller see that the roll is over and show the bar again.
  s.h().Frames(1);
  EXPECT_TRUE(s.Shown(s.c().powerUPbar)) << "back after the roll";
  // The clock stood at 5 s before the roll, and the two frames after its start add only 0.03 s. A
  // value above 5.2 therefore needs time counted while the tank was rolling.
  EXPECT_GT(s.c().timerUse, 5.2f) << "the clock ran on during the roll";

  // Waiting on the clock itself keeps the test free of the roll's length. From 9.9 s the next 0.2
  // s carry it past the end at 10 s.
  s.h().Until([&] { return s.c().timerUse >= 9.9f; }, 6);
  EXPECT_TRUE(s.tank().isFastBullet);
  s.h().Seconds(0.2f);
  EXPECT_FALSE(s.tank().isFastBullet) << "ended at 10 s";
  EXPECT_FALSE(s.c().startUse);
  EXPECT_EQ(s.c().timerUse, 0);
  EXPECT_FALSE(s.Shown(s.c().powerUPbar));
  EXPECT_FALSE(s.Shown(s.c().powerUpIconHolder));
}

TEST(PowerUps, TheJumpControlShowsExactlyWithTheJumpPowerAndSpacePressesIt) {
  PowerUpScene s;
  s.h().Frames(1);
  EXPECT_FALSE(s.Shown(s.c().jumpButton));
  s.Grant(PowerUpType::JUMP);
  s.h().Frames(1);
  ASSERT_TRUE(s.Shown(s.c().jumpButton));
  EXPECT_EQ(s.c().jumpButton->name(), "hud_buttonJump");
  s.h().PressKey(Key::Space);
  EXPECT_TRUE(s.tank().jumping) << "Space presses the jump control";
  // The jump has to be over before the next grant, so that the checks after it see only the change
  // of power.
  s.h().Seconds(2);
  EXPECT_FALSE(s.tank().jumping);
  s.Grant(PowerUpType::TELEPORT);
  s.h().Frames(1);
  EXPECT_FALSE(s.Shown(s.c().jumpButton)) << "another power hides it";
  EXPECT_TRUE(s.tank().isTeleport);
}

TEST(PowerUps, OutsidePlayTheFlagsClearButTheBarsClockIsKept) {
  PowerUpScene s;
  s.Grant(PowerUpType::LASER);
  s.h().Seconds(3);
  // The state is set directly, so the test sees how the power-ups react to the state alone,
  // without the rest of what a death sets off.
  s.gm().currentState = GameState::DEAD;
  s.h().Frames(1);
  EXPECT_FALSE(s.tank().isLaser);
  const float kept = s.c().timerUse;
  EXPECT_TRUE(s.c().startUse);
  s.ClearSounds();
  PowerUp& p = s.PickupAhead(PowerUpType::FAST);
  s.h().Seconds(0.5f);
  EXPECT_TRUE(p.gameObject().activeSelf()) << "not collected outside play: it rides on";
  EXPECT_EQ(s.Played("power_up"), 0);
  EXPECT_FALSE(s.tank().isFastBullet);
  EXPECT_EQ(s.c().timerUse, kept);

  s.gm().currentState = GameState::INGAME;  // as a continue puts it back
  s.h().Seconds(2);
  EXPECT_NEAR(s.c().timerUse, kept + 2, 2 * kFrame) << "the bar goes on from where it was";
  EXPECT_FALSE(s.tank().isLaser) << "with no power in force meanwhile";
  // The clock stood near 3 s at the death and near 5 s after the two seconds of play; 5.5 s more
  // bring it to about 10.5 s, past the end.
  s.h().Seconds(5.5f);
  EXPECT_FALSE(s.c().startUse) << "and ends at 10 s as usual";
}

TEST(PowerUps, RemoveAllTakesEveryPickupOffTheTrackAndClearsThePower) {
  PowerUpScene s;
  s.Grant(PowerUpType::EXPLOSIVE);
  std::vector<SceneObject*> dropped;
  for (int i = 0; i < 3; ++i) {
    s.c().DropPowerUp();
    // The pointers are copied because RemoveAll empties the controller's list; the pooled objects
    // themselves live on and can be checked afterwards.
    dropped.push_back(s.c().pwrUpsList.back());
  }
  s.c().RemoveAll();
  EXPECT_TRUE(s.c().pwrUpsList.empty());
  for (SceneObject* o : dropped) EXPECT_FALSE(o->activeSelf());
  EXPECT_FALSE(s.tank().isExplosive);
  EXPECT_TRUE(s.c().startUse) << "the bar's clock is left as it was";
  EXPECT_FALSE(s.h().log().ContainsFragment("Problem on"));
}

TEST(PowerUps, StateReportsPickupsThePowerAndItsTimeLeft) {
  PowerUpScene s;
  // In the 2 s that follow, this pickup rides about 46 units, from z = 80 to about 34, so it is
  // still on the track when the report is made. The granted one has already left the list.
  s.Pickup(PowerUpType::TELEPORT, {3, PowerUpPoses::kSpawnY, 80});
  s.Grant(PowerUpType::FOLLOW);
  s.h().Seconds(2);
  nlohmann::json out;
  ReportPowerUps(s.scene(), out);
  const nlohmann::json& r = out.at("powerUps");
  ASSERT_EQ(r.at("pickups").size(), 1u);
  EXPECT_EQ(r["pickups"][0]["type"], "TELEPORT");
  EXPECT_EQ(r["pickups"][0]["x"], 3.0);
  EXPECT_EQ(r["power"], "FOLLOW");
  // 10 s less the 2 s played, with a tolerance of three frames.
  EXPECT_NEAR(r["timeLeft"].get<double>(), 8, 0.05);
  EXPECT_EQ(r["barShown"], true);
  EXPECT_EQ(r["jumpShown"], false);
}

TEST(PowerUps, EachKindGrantsOnlyItsOwnFlagAndShowsItsOwnIcon) {
  struct Case {
    PowerUpType type;
    const char* name;
    const char* flag;
    const char* icon;
  };
  const Case cases[] = {
      {PowerUpType::TRIPLE, "TRIPLE", "isTripleBullet", "power_triple"},
      {PowerUpType::FOLLOW, "FOLLOW", "isFollow", "power_follow"},
      {PowerUpType::FLAMETHROWER, "FLAMETHROWER", "isFlamethrower", "power_flamethrower"},
      {PowerUpType::LASER, "LASER", "isLaser", "power_laser"},
      {PowerUpType::FAST, "FAST", "isFastBullet", "power_fast"},
      {PowerUpType::TELEPORT, "TELEPORT", "isTeleport", "power_teleport"},
      {PowerUpType::EXPLOSIVE, "EXPLOSIVE", "isExplosive", "power_explosive"},
      {PowerUpType::JUMP, "JUMP", "isJump", "power_jump"},
  };
  // A new kind of power-up stops the build here until it has a row in the table.
  static_assert(std::size(cases) == kPowerUpTypeCount);
  PowerUpScene s;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Prefab* prefab = GetPowerUpTemplates()[static_cast<size_t>(c.type)];
    EXPECT_EQ(prefab->name, std::string("PowerUp_") + c.name);
    s.c().CancelAll();  // a triple or homing shot in force would swallow the next grant
    s.Grant(c.type);
    EXPECT_EQ(s.c().powerUpIcon->sprite, c.icon);
    nlohmann::json out;
    ReportPowerUps(s.scene(), out);
    ReportTank(s.scene(), out);
    EXPECT_EQ(out["powerUps"]["power"], c.name);
    // The flag of every row is read after each grant, and only the row just granted may be true.
    // Comparing addresses tells the rows apart, so a flag left over from an earlier grant fails as
    // well.
    for (const Case& other : cases) EXPECT_EQ(out["tank"][other.flag], &other == &c) << other.flag;
  }
}

TEST(PowerUps, ADropWithNothingToDropSkipsWithOneErrorAndTheClockStillResets) {
  struct Case {
    const char* name;
    bool noTemplates;
    const char* error;
  };
  const Case cases[] = {
      {"no templates", true, "PowerUpController needs pickup templates to drop"},
      {"no spawn points", false, "PowerUpController needs spawn points to drop at"},
  };
  for (const Case& k : cases) {
    PowerUpScene s;
    if (k.noTemplates)
      s.c().powerUpPrefabs.clear();
    else
      s.c().spawnPoints.clear();
    // 41 s hold two due drops, at 20 s and 40 s. Both fail for the same reason, yet the log may
    // hold only one error.
    const std::vector<float> times = s.DropTimes(41);
    EXPECT_EQ(times.size(), 2u) << k.name << ": the clock resets at every due drop";
    EXPECT_TRUE(s.c().pwrUpsList.empty()) << k.name;
    EXPECT_EQ(s.h().log().Count(LogLevel::Error), 1) << k.name;
    EXPECT_TRUE(s.h().log().Contains(LogLevel::Error, k.error)) << k.name;
  }
}

TEST(PowerUps, AGrantWithNoTankOrAPickupWithoutAnIconIsSkipped) {
  {
    PowerUpScene s;
    PlayerMovement* tank = s.c().player;
    s.c().player = nullptr;
    s.Grant(PowerUpType::LASER);
    // The second grant shows that a repeated failure adds no second error.
    s.Grant(PowerUpType::LASER);
    EXPECT_FALSE(s.c().startUse);
    EXPECT_FALSE(s.Shown(s.c().powerUPbar));
    EXPECT_EQ(s.h().log().Count(LogLevel::Error), 1);
    EXPECT_TRUE(s.h().log().Contains(LogLevel::Error, "PowerUpController needs the tank to grant powers to"));
    s.c().player = tank;
    // A frame with the tank back in place shows that the skipped grants were not stored up and
    // handed over later.
    s.h().Frames(1);
    EXPECT_FALSE(tank->isLaser);
  }
  {
    PowerUpScene s;
    PowerUp& p = s.PickupAhead(PowerUpType::LASER);
    // The icon is taken away after Pickup has run Init, since Init finds the icon and would set it
    // again.
    p.icon = nullptr;
    s.h().Seconds(0.5f);
    EXPECT_FALSE(p.gameObject().activeSelf()) << "the pickup is still used up";
    EXPECT_FALSE(s.tank().isLaser);
    EXPECT_FALSE(s.c().startUse);
    EXPECT_TRUE(s.h().log().Contains(LogLevel::Error, "PowerUpController needs an icon on every pickup"));
  }
}

}  // namespace
}  // namespace sl::testkit
