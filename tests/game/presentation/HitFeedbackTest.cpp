// A hit shows on the screen: the red vignette flashes and fades in half a second (in the state's
// "feedback" and on its image), the camera shakes, the shield counter drops; the fatal hit adds a
// bright flash to the slow motion. A contact that does no harm (during a blink) shows nothing.
#include <gtest/gtest.h>

#include "engine/automation/Inspect.h"
#include "engine/render/Camera.h"
#include "game/presentation/FeedbackReport.h"
#include "game/presentation/HitFeedback.h"
#include "testkit/TankScene.h"

namespace sl::testkit {
namespace {

nlohmann::json Feedback(TankScene& t) {
  nlohmann::json out;
  ReportFeedback(t.scene(), out);
  return out["feedback"];
}

float Alpha(TankScene& t, const char* name) {
  return InspectObject(*t.scene().FindByName(name))["alpha"].get<float>();
}

TEST(HitFeedback, EveryHarmfulHitFlashesTheVignetteAndCountsDownTheShield) {
  TankScene t;
  t.EnterPlay();
  PlayerMovement& tank = t.tank();
  PlayerSaveData d = t.gm().playerData;
  d.shield = true;
  d.cureshield = 1;  // two shield hits
  tank.InitPlayerStats(d);
  BoxTrigger& block = t.MakeBlock();
  t.h().Frames(2);
  EXPECT_EQ(Feedback(t)["vignette"], 0);
  EXPECT_EQ(Feedback(t)["shieldCounter"]["shown"], true);
  EXPECT_EQ(Feedback(t)["shieldCounter"]["text"], "2");

  const Vec3 rest = Camera::main()->transform().localPosition();
  tank.OnTriggerEnter(block);
  t.h().Frames(3);
  nlohmann::json f = Feedback(t);
  EXPECT_GT(f["vignette"].get<float>(), 0.5f) << f.dump();
  EXPECT_GT(Alpha(t, "feedback_vignette"), 0.5f) << "drawn as the state says";
  EXPECT_EQ(f["flash"], 0) << "a shield hit is no destruction";
  EXPECT_EQ(f["hits"], 1);
  EXPECT_EQ(f["shieldCounter"]["text"], "1");
  EXPECT_GT((Camera::main()->transform().localPosition() - rest).Length(), 0.01f) << "the camera shakes";

  tank.OnTriggerEnter(block);  // blinking: no harm, nothing shown
  t.h().Frames(1);
  EXPECT_EQ(Feedback(t)["hits"], 1);
  t.h().Seconds(0.6f);  // half a second of real time, though the game runs slow
  EXPECT_EQ(Feedback(t)["vignette"], 0);
  EXPECT_FALSE(t.scene().FindByName("feedback_vignette")->activeSelf());

  t.h().Seconds(2.5f);
  tank.OnTriggerEnter(block);  // the shield breaks
  t.h().Frames(1);
  EXPECT_EQ(Feedback(t)["hits"], 2);
  EXPECT_EQ(Feedback(t)["shieldCounter"]["text"], "0");
  EXPECT_GT(Feedback(t)["vignette"].get<float>(), 0.5f);

  t.h().Seconds(2.6f);
  tank.OnTriggerEnter(block);  // unshielded: destroyed, in slow motion, with the flash
  t.h().Frames(1);
  ASSERT_TRUE(tank.died);
  f = Feedback(t);
  EXPECT_EQ(f["hits"], 3);
  EXPECT_GT(f["flash"].get<float>(), 0.5f) << f.dump();
  EXPECT_GT(f["vignette"].get<float>(), 0.5f) << f.dump();
  EXPECT_FLOAT_EQ(t.timeScale(), 0.4f);
  t.h().Seconds(0.6f);
  EXPECT_EQ(Feedback(t)["flash"], 0);
}

}  // namespace
}  // namespace sl::testkit
