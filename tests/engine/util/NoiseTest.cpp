#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/util/Noise.h"

namespace sl {
namespace {

TEST(Noise, IsOneHalfAtEveryLatticePoint) {
  for (int x = -300; x <= 300; x += 7)
    for (int y = -3; y <= 260; y += 13)
      EXPECT_EQ(Noise::Perlin(static_cast<float>(x), static_cast<float>(y)), 0.5f) << x << "," << y;
}

TEST(Noise, StaysInRangeAndUsesMostOfIt) {
  float lo = 1, hi = 0;
  for (float x = -20; x < 40; x += 0.037f)
    for (float y = -2; y < 6; y += 0.11f) {
      float n = Noise::Perlin(x, y);
      ASSERT_GE(n, 0.0f);
      ASSERT_LE(n, 1.0f);
      lo = std::min(lo, n);
      hi = std::max(hi, n);
    }
  EXPECT_LT(lo, 0.2f);
  EXPECT_GT(hi, 0.8f);
}

// Small steps give small changes everywhere, also across cell edges and the 256 wrap.
TEST(Noise, IsContinuous) {
  const float step = 1e-3f;
  float worst = 0;
  for (float x = 250; x < 262; x += 0.0173f)
    for (float y : {0.0f, 0.5f, 1.0f, 255.999f, 3.3f}) {
      float n = Noise::Perlin(x, y);
      worst = std::max(worst, std::fabs(Noise::Perlin(x + step, y) - n));
      worst = std::max(worst, std::fabs(Noise::Perlin(x, y + step) - n));
    }
  EXPECT_LT(worst, 0.005f) << "a slope bound of 5 per unit";
}

TEST(Noise, RepeatsEvery256OnBothAxes) {
  for (float x = 0.125f; x < 20; x += 0.75f)
    for (float y = 0.25f; y < 4; y += 0.5f) {
      float n = Noise::Perlin(x, y);
      EXPECT_EQ(Noise::Perlin(x + 256, y), n);
      EXPECT_EQ(Noise::Perlin(x, y - 256), n);
      EXPECT_EQ(Noise::Perlin(x - 512, y + 256), n);
    }
}

// The camera's breathing reads one row per axis at y = 0, 1, 2 while x scrolls: each row must move
// on its own, and the rows must not be copies of one another.
TEST(Noise, RowsAtWholeYVaryAndDifferFromEachOther) {
  for (int row = 0; row < 3; ++row) {
    float lo = 1, hi = 0;
    for (float x = 0; x < 32; x += 0.05f) {
      float n = Noise::Perlin(x, static_cast<float>(row));
      lo = std::min(lo, n);
      hi = std::max(hi, n);
    }
    EXPECT_GT(hi - lo, 0.3f) << "row " << row;
  }
  int differ = 0;
  for (float x = 0.3f; x < 32; x += 1.0f)
    differ += Noise::Perlin(x, 0) != Noise::Perlin(x, 1) && Noise::Perlin(x, 1) != Noise::Perlin(x, 2);
  EXPECT_GT(differ, 25);
}

TEST(Noise, NonFiniteInputGivesTheMiddle) {
  EXPECT_EQ(Noise::Perlin(NAN, 0), 0.5f);
  EXPECT_EQ(Noise::Perlin(0.3f, INFINITY), 0.5f);
}

}  // namespace
}  // namespace sl
