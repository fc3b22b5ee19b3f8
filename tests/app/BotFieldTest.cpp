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

TEST(BotField, ReadsTheStateAndTheDirectionOfMovers) {
  auto state = [](float x) {
    return nlohmann::json::parse(R"({"game": {"currentState": "INGAME", "selectedStageID": 12},
      "tank": {"x": 1.0, "z": -30.0, "lane": 3, "rollReady": true, "damagePerHit": 1.25,
               "delayBetweenShots": 0.9},
      "field": {"packs": [{"z": 20.0, "blocks": [{"row": 2, "column": 0, "life": 2.5, "type": "MOVE",
                "vulnerable": true, "x": )" +
                                 std::to_string(x) + R"(}]}], "shots": [{"x": -3.0, "z": 5.0}]}})");
  };
  FieldView first = FieldView::Read(state(-5), nullptr, 0);
  EXPECT_TRUE(first.inPlay);
  EXPECT_FLOAT_EQ(first.packSpeed, 11);  // stage 13: a tenth faster
  EXPECT_NEAR(first.shotInterval, 0.9f / 1.9f, 1e-5f);
  ASSERT_EQ(first.blocks.size(), 1u);
  EXPECT_FLOAT_EQ(first.blocks[0].z, 25);
  EXPECT_TRUE(first.blocks[0].moving);
  EXPECT_EQ(first.blocks[0].direction, 0);
  ASSERT_EQ(first.shots.size(), 1u);
  // A moment later the pack has come nearer; the block is seen further right.
  nlohmann::json later = state(-4.7f);
  later["field"]["packs"][0]["z"] = 20 - 11 * 0.1f;
  FieldView second = FieldView::Read(later, &first, 0.1f);
  EXPECT_EQ(second.blocks[0].direction, 1);
}

TEST(BotPilot, StepsAsideFromWhatItCannotClearAndRollsWhenBoxedIn) {
  // A strong block about to reach the tank's lane, the lanes beside it free: a step aside.
  Pilot pilot;
  Move m = pilot.Decide(Field({Block(3, -20, 40)}), 0);
  EXPECT_TRUE(m == Move::Left || m == Move::Right);
  // A wall of strong blocks across all six lanes, just ahead: only a roll gets through.
  std::vector<SeenBlock> wall;
  for (int c = 0; c < 6; ++c) wall.push_back(Block(c, -26, 40));
  EXPECT_TRUE(Pilot().Decide(Field(wall), 0) == Move::RollLeft ||
              Pilot().Decide(Field(wall), 0) == Move::RollRight);
  // Nothing to do while the tank is already between lanes.
  FieldView moving = Field({Block(3, -20, 40)});
  moving.moving = true;
  EXPECT_EQ(Pilot().Decide(moving, 0), Move::Stay);
  // A lane with a block to destroy draws the tank to it.
  EXPECT_EQ(Pilot().Decide(Field({Block(4, 20, 1.5f)}), 0), Move::Right);
}

TEST(BotPlan, ReadsSkillIdsAndNamesTheBadEntry) {
  LogCapture log;
  BotPlan plan = BotPlan::FromText(R"({"skills": [100, "lots", 200]})");
  EXPECT_EQ(plan.skills, (std::vector<int32_t>{100, 200}));
  EXPECT_TRUE(log.ContainsFragment("bot_plan.json: skills[1]"));
}

}  // namespace
}  // namespace sl::app::bot
