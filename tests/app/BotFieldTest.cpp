// The bot's judgement of the field: where moving blocks go, which lanes its fire clears in time,
// when enemy shots arrive, the move it picks, and its plan file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/bot/BotField.h"
#include "app/bot/BotPilot.h"
#include "app/bot/BotPlan.h"
#include "engine/util/Log.h"

namespace sl::app::bot {
namespace {

using M = FieldMeasures;

FieldView Field(std::vector<SeenBlock> blocks, std::vector<SeenShot> shots = {}) {
  FieldView v;
  v.inPlay = true;
  v.rollReady = true;
  v.lane = 3;
  v.tankX = M::LaneX(3);
  v.blocks = std::move(blocks);
  v.shots = std::move(shots);
  return v;
}

SeenBlock Block(int column, float z, float life, bool vulnerable = true) {
  SeenBlock b;
  b.column = column;
  b.x = M::LaneX(column);
  b.z = z;
  b.life = life;
  b.vulnerable = vulnerable;
  return b;
}

TEST(BotField, MoverRunsBetweenItsColumnAndTheMirroredOne) {
  struct Case {
    float x, home;
    int dir;
    float t, expected;
  } cases[] = {
      {-5, -5, 1, 1, -2},  // three units a second towards the middle
      {4, -5, 1, 1, 3},    // bounces at +5: 1 unit there, 2 back
      {-5, -5, 1, 4, 3},   // 12 units: to +5 (10) and 2 back
      {1, 1, -1, 1, 0},    // the column at x = 1 runs between -1 and 1: 2 there, 1 back
      {0, 0, 1, 3, 0},     // the centre line: no run at all
      {2, -3, 0, 5, 2},    // direction unknown: stays where seen
  };
  for (const Case& c : cases)
    EXPECT_NEAR(MoverX(c.x, c.home, c.dir, c.t), c.expected, 1e-4f) << c.x << " " << c.t;
}

TEST(BotField, FireClearsAWeakBlockInTimeButNotAStrongOne) {
  // A 1.5 block 40 units ahead is shot twice long before it arrives.
  LaneOutlook weak = JudgeLane(Field({Block(3, 10, 1.5f)}), 3, 0, 4);
  EXPECT_EQ(weak.kills, 1);
  EXPECT_TRUE(weak.threats.empty());
  // A 40-life block is not: it reaches the tank at (z - tankZ - reach) / speed.
  LaneOutlook strong = JudgeLane(Field({Block(3, 10, 40)}), 3, 0, 6);
  EXPECT_EQ(strong.kills, 0);
  ASSERT_EQ(strong.threats.size(), 1u);
  EXPECT_NEAR(strong.threats[0].from, (10 + 30 - M::kBlockReachZ) / 10, 1e-4f);
  // Bullets spent on a block before it can be hurt do nothing: far off and not yet vulnerable.
  LaneOutlook shielded = JudgeLane(Field({Block(3, 90, 1.5f, false)}), 3, 0, 2);
  EXPECT_EQ(shielded.kills, 0);
  // Another lane's block neither threatens nor is shot.
  LaneOutlook beside = JudgeLane(Field({Block(2, 10, 40)}), 3, 0, 6);
  EXPECT_TRUE(beside.threats.empty());
  EXPECT_EQ(beside.kills, 0);
}

TEST(BotField, EnemyShotsAndShootersThreatenTheirLane) {
  LaneOutlook shot = JudgeLane(Field({}, {{M::LaneX(3), 10}}), 3, 0, 4);
  ASSERT_EQ(shot.threats.size(), 1u);
  EXPECT_NEAR(shot.threats[0].from, (10 + 30 - M::kShotReachZ) / M::kShotSpeed, 1e-4f);
  EXPECT_TRUE(JudgeLane(Field({}, {{M::LaneX(3), 10}}), 4, 0, 4).threats.empty());
  SeenBlock shooter = Block(3, 50, 40);
  shooter.shooter = true;
  EXPECT_NEAR(JudgeLane(Field({shooter}), 3, 0, 4).nextShot,
              (50 - M::kShotMuzzleBack + 30 - M::kShotReachZ) / M::kShotSpeed, 1e-4f);
  EXPECT_EQ(JudgeLane(Field({shooter}), 2, 0, 4).nextShot, M::kNever);
}

TEST(BotField, ReadsTheStateTheDirectionOfMoversAndTheRhythmOfShooters) {
  auto state = [](float x) {
    return nlohmann::json::parse(R"({"game": {"currentState": "INGAME", "selectedStageID": 12},
      "tank": {"x": 1.0, "z": -30.0, "lane": 3, "rollReady": true, "damagePerHit": 1.25,
               "delayBetweenShots": 0.9, "rollSpeed": 24},
      "field": {"packs": [{"z": 20.0, "blocks": [{"row": 2, "column": 1, "life": 2.5, "type": "MOVE",
                "vulnerable": true, "x": )" +
                                 std::to_string(x) + R"(}, {"row": 0, "column": 4, "life": 3, "type": "SHOT",
                "vulnerable": true, "x": 3.0}]}], "shots": [{"x": -3.0, "z": 5.0}]},
      "powerUps": {"power": null, "pickups": [{"type": "LASER", "x": 1.0, "z": 0.0},
                                              {"type": "TELEPORT", "x": 3.0, "z": 0.0}]}})");
  };
  // Seen off its own cell, a mover's way is not known yet.
  FieldView first = FieldView::Read(state(-2.5f), nullptr, 0);
  EXPECT_TRUE(first.inPlay);
  EXPECT_FLOAT_EQ(first.packSpeed, 11);  // stage 13: a tenth faster
  EXPECT_NEAR(first.shotInterval, 0.9f / 1.9f, 1e-5f);
  EXPECT_NEAR(first.rollSeconds, 24 * M::kFrameSeconds / M::kRollSlowMotion, 1e-5f);
  ASSERT_EQ(first.blocks.size(), 2u);
  EXPECT_FLOAT_EQ(first.blocks[0].z, 25);
  EXPECT_TRUE(first.blocks[0].moving);
  EXPECT_EQ(first.blocks[0].direction, 0);
  EXPECT_LT(first.blocks[1].sinceShot, 0);  // not seen firing yet
  ASSERT_EQ(first.shots.size(), 1u);
  ASSERT_EQ(first.pickups.size(), 2u);
  EXPECT_TRUE(first.pickups[0].wanted);
  EXPECT_TRUE(first.pickups[1].harmful);
  // On its own cell it is about to leave for the mirrored one (column 1 at x = -3: to the right).
  EXPECT_EQ(FieldView::Read(state(-3), nullptr, 0).blocks[0].direction, 1);

  // A moment later the pack has come nearer; the mover is seen further right, and a new shot
  // has left the shooter's muzzle.
  nlohmann::json later = state(-2.2f);
  later["field"]["packs"][0]["z"] = 20 - 11 * 0.1f;
  later["field"]["shots"] = nlohmann::json::parse(R"([{"x": -3.0, "z": 1.0}, {"x": 3.0, "z": 17.0}])");
  FieldView second = FieldView::Read(later, &first, 0.1f);
  EXPECT_EQ(second.blocks[0].direction, 1);
  EXPECT_NEAR(second.blocks[1].sinceShot, (18.9f - M::kShotMuzzleBack - 17) / M::kShotSpeed, 1e-4f);
  // Its next shot, 1.5 s after that one, threatens its lane; the mover's lane gets no shot.
  LaneOutlook lane4 = JudgeLane(second, 4, 0, 4);
  bool predicted = false;
  for (const Threat& t : lane4.threats) predicted = predicted || (t.shot && t.from > 1.2f && t.from < 2.5f);
  EXPECT_TRUE(predicted);

  // Packs faster than the stage's (an endless run's curve, given by the caller): the mover is
  // known again half a second on only at their speed.
  nlohmann::json faster = state(-2.2f);
  faster["field"]["packs"][0]["z"] = 20 - 15 * 0.5f;
  EXPECT_EQ(FieldView::Read(faster, &first, 0.5f).blocks[0].direction, 0);
  const FieldView endless = FieldView::Read(faster, &first, 0.5f, 15);
  EXPECT_FLOAT_EQ(endless.packSpeed, 15);
  EXPECT_EQ(endless.blocks[0].direction, 1);
}

TEST(BotField, FireMeetsAMoverWhereItWillBe) {
  // A weak mover 40 units off, leaving x = -5 to the right: it crosses lane 3's line of fire about
  // two seconds on, where a shot catches it. Lane 0, which it has left by then, gets none; nor does
  // a mover whose way is not known yet.
  SeenBlock m = Block(0, 10, 1);
  m.moving = true;
  m.direction = 1;
  EXPECT_EQ(JudgeLane(Field({m}), 3, 0, 4).kills, 1);
  EXPECT_EQ(JudgeLane(Field({m}), 0, 0, 4).kills, 0);
  m.direction = 0;
  EXPECT_EQ(JudgeLane(Field({m}), 3, 0, 4).kills, 0);
}

TEST(BotField, MoverThreatensALaneOnlyWhileItCrossesIt) {
  // A mover at x = -5 going right, 10 units ahead of the tank: it reaches the tank's row after
  // (10 - reach) / 10 s, by when it has crossed into lane 1; lane 5 it never reaches in time.
  SeenBlock m = Block(0, -20, 40);
  m.moving = true;
  m.direction = 1;
  FieldView v = Field({m});
  const float tIn = (10 - M::kBlockReachZ) / 10;
  LaneOutlook lane1 = JudgeLane(v, 1, 0, 4);
  ASSERT_FALSE(lane1.threats.empty());
  EXPECT_NEAR(lane1.threats[0].from, tIn, 0.02f);
  EXPECT_TRUE(JudgeLane(v, 5, 0, 4).threats.empty());
  // Lane 0, its home, it has left when it arrives: -5 + 3 * 0.785 is 2.4 units away, out of reach.
  EXPECT_TRUE(JudgeLane(v, 0, 0, 4).threats.empty());
}

TEST(BotPilot, StepsAsideFromWhatItCannotClearAndRollsWhenBoxedIn) {
  // A strong block about to reach the tank's lane, the lanes beside it free: a step aside.
  Pilot pilot;
  Move m = pilot.Decide(Field({Block(3, -26, 40)}));
  EXPECT_TRUE(m == Move::Left || m == Move::Right);
  // A wall of strong blocks across all six lanes, about to touch: only a roll gets through.
  std::vector<SeenBlock> wall;
  for (int c = 0; c < 6; ++c) wall.push_back(Block(c, -27, 40));
  const Move roll = Pilot().Decide(Field(wall));
  EXPECT_TRUE(roll == Move::RollLeft || roll == Move::RollRight);
  // The same wall further off: no roll yet, it would be over before the wall arrives.
  std::vector<SeenBlock> far;
  for (int c = 0; c < 6; ++c) far.push_back(Block(c, -15, 40));
  EXPECT_EQ(Pilot().Decide(Field(far)), Move::Stay);
  // With the teleport power the keys move nothing: the pilot does not try.
  FieldView teleport = Field({Block(3, -26, 40)});
  teleport.teleport = true;
  teleport.rollReady = false;
  EXPECT_EQ(Pilot().Decide(teleport), Move::Stay);
  // Nothing to do while the tank is already between lanes.
  FieldView moving = Field({Block(3, -20, 40)});
  moving.moving = true;
  EXPECT_EQ(Pilot().Decide(moving), Move::Stay);
  // A lane with a block to destroy draws the tank to it.
  EXPECT_EQ(Pilot().Decide(Field({Block(4, 20, 1.5f)})), Move::Right);
}

TEST(BotPilot, WaitsForTheLaneBesideToClearBeforeSteppingIntoIt) {
  // The tank's lane is shut by a strong block 0.65 s off; lane 4 has a block passing now and is free
  // after it; lane 2 is walled for long. The way out is right, once the block has gone by: not left,
  // not into the passing block, and no roll while a step will do. The field is played forward a
  // decision at a time, a step taking its five.
  FieldView v = Field({Block(4, -28.5f, 40), Block(2, -26, 40), Block(2, -20, 40), Block(3, -21.5f, 40)});
  Pilot pilot;
  bool steppedRight = false;
  for (int decision = 0; decision < 20 && !steppedRight; ++decision) {
    const Move m = pilot.Decide(v);
    ASSERT_NE(m, Move::Left) << decision;
    ASSERT_NE(m, Move::RollLeft) << decision;
    ASSERT_NE(m, Move::RollRight) << decision;
    if (m == Move::Right) {
      // The block in lane 4 must be out of the tank's reach by the time the tank is there.
      EXPECT_LT(v.blocks[0].z - v.tankZ, -M::kBlockReachZ + 10 * 0.2f) << decision;
      steppedRight = true;
    }
    for (SeenBlock& b : v.blocks) b.z -= 10 * 0.05f;
  }
  EXPECT_TRUE(steppedRight);
}

TEST(BotPilot, DodgesAShotBetweenLanesTheWayThatDoesNotCrossIt) {
  // A moving shooter's shot at x = 0.4, between lanes 2 and 3, five frames off: it touches the tank
  // in lane 3 and would touch it half way to lane 2, never in lane 2 itself. The step away from it
  // is to the right.
  FieldView v = Field({}, {{0.4f, -30 + M::kShotReachZ + M::kShotSpeed * 5 * M::kFrameSeconds}});
  EXPECT_EQ(Pilot().Decide(v), Move::Right);
  // Mirrored: a shot at x = 1.6 sends it left.
  v.shots[0].x = 1.6f;
  EXPECT_EQ(Pilot().Decide(v), Move::Left);
}

TEST(BotPlan, ReadsSkillIdsAndNamesTheBadEntry) {
  LogCapture log;
  BotPlan plan = BotPlan::FromText(R"({"skills": [100, "lots", 200]})");
  EXPECT_EQ(plan.skills, (std::vector<int32_t>{100, 200}));
  EXPECT_TRUE(log.ContainsFragment("bot_plan.json: skills[1]"));
}

}  // namespace
}  // namespace sl::app::bot
