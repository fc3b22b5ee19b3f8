// The automatic resolution of the 3D scene: it follows the frame time down and back up, in steps,
// and a hitch or the frames of a change do not move it.
#include <gtest/gtest.h>

#include "platform/sdl/SceneScale.h"

namespace sl::sdl {
namespace {

void Feed(SceneScale& s, double ms, int frames) {
  for (int i = 0; i < frames; ++i) s.AddFrame(ms);
}

TEST(SceneScale, FixedStaysWhateverTheFrameTime) {
  SceneScale s = SceneScale::Fixed(0.7f);
  EXPECT_FALSE(s.automatic());
  Feed(s, 200, 300);
  EXPECT_FLOAT_EQ(s.scale(), 0.7f);
  EXPECT_FLOAT_EQ(SceneScale::Fixed(0.1f).scale(), SceneScale::kMin);
  EXPECT_FLOAT_EQ(SceneScale::Fixed(3).scale(), 1);
}

TEST(SceneScale, SlowFramesStepDownToTheScaleThatFitsAndFastOnesBackUp) {
  SceneScale s;
  ASSERT_TRUE(s.automatic());
  Feed(s, 5, 10 * SceneScale::kWindow);
  EXPECT_FLOAT_EQ(s.scale(), 1) << "frames with room to spare keep the full resolution";
  // Twice the budget: the area must shrink to under 0.85 / 2 of it, so the side to about 0.65.
  SceneScale slow;
  Feed(slow, 2 * SceneScale::kBudgetMs, SceneScale::kWindow);
  EXPECT_FLOAT_EQ(slow.scale(), 1) << "the first window only warms up";
  Feed(slow, 2 * SceneScale::kBudgetMs, SceneScale::kWindow);
  EXPECT_NEAR(slow.scale(), 0.6f, 1e-4f);
  // The window after a change still has frames of the old scale in it: not used.
  Feed(slow, 2 * SceneScale::kBudgetMs, SceneScale::kWindow);
  EXPECT_NEAR(slow.scale(), 0.6f, 1e-4f);
  // Fast again: back up a step per decision, each change followed by a window warming up.
  for (float expected : {0.7f, 0.7f, 0.8f, 0.8f}) {
    Feed(slow, 4, SceneScale::kWindow);
    EXPECT_NEAR(slow.scale(), expected, 1e-4f);
  }
  Feed(slow, 4, 20 * SceneScale::kWindow);
  EXPECT_FLOAT_EQ(slow.scale(), 1);
}

TEST(SceneScale, AHitchDoesNotMoveItAndItStopsAtTheFloor) {
  SceneScale s;
  for (int w = 0; w < 4; ++w) {
    Feed(s, 10, SceneScale::kWindow - 3);
    Feed(s, 500, 3);  // a stall of a few frames in each window
  }
  EXPECT_FLOAT_EQ(s.scale(), 1);
  Feed(s, 1000, 20 * SceneScale::kWindow);
  EXPECT_FLOAT_EQ(s.scale(), SceneScale::kMin);
  // Just over budget at the floor: it stays there, and does not climb while frames are slow.
  Feed(s, SceneScale::kBudgetMs, 10 * SceneScale::kWindow);
  EXPECT_FLOAT_EQ(s.scale(), SceneScale::kMin);
}

TEST(SceneScale, ASmallScreenKeepsMoreOfItsPixels) {
  EXPECT_NEAR(SceneScale::Floor(540, 960), 0.8f, 1e-4f);  // 432 of 540 across, not 270
  EXPECT_NEAR(SceneScale::Floor(960, 540), 0.8f, 1e-4f);  // the shorter side, either way round
  EXPECT_NEAR(SceneScale::Floor(720, 1280), 0.6f, 1e-4f);
  EXPECT_NEAR(SceneScale::Floor(1080, 1920), SceneScale::kMin, 1e-4f);
  EXPECT_NEAR(SceneScale::Floor(320, 480), 1, 1e-4f);
  SceneScale s;
  s.SetScreen(540, 960);
  Feed(s, 1000, 20 * SceneScale::kWindow);
  EXPECT_NEAR(s.scale(), 0.8f, 1e-4f);
  // Moved to a screen with a higher floor (a window made smaller), it is raised at once.
  s.SetScreen(320, 480);
  EXPECT_FLOAT_EQ(s.scale(), 1);
  SceneScale fixed = SceneScale::Fixed(0.5f);
  fixed.SetScreen(320, 480);
  EXPECT_FLOAT_EQ(fixed.scale(), 0.5f) << "a scale that was asked for is kept";
}

}  // namespace
}  // namespace sl::sdl
