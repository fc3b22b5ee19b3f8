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

}  // namespace
}  // namespace sl::sdl
