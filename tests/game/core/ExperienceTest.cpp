/*
 * Checks how experience turns into levels and SP: first the requirement table by itself, then
 * UpdateXP on a running game, whose results are read from the profile, the menu's level line and
 * the tank's level-up text. The profile is checked straight after the call, but labels and bar
 * only after a frame has run.
 */
#include <gtest/gtest.h>

#include "CoreScene.h"

namespace sl::testkit {
namespace {

TEST(LevelUPTracker, DefaultTableGivesTheWorkedRequirements) {
  LevelUPTracker t;
  ASSERT_EQ(t.XPRequired.size(), 99u);
  const std::pair<int, int> cases[] = {
      {0, 0},                               // never used: levels start at 1
      {1, 780},                             // level 1 to 2
      {2, 870}, {10, 1830}, {98, 8075790},  // the last step
      {99, 0},                              // beyond the table: the highest level is reached
      {-1, 0},
  };
  for (auto [level, xp] : cases) EXPECT_EQ(t.GetXPRequired(level), xp) << "level " << level;

  // Level 1 needs 780: 779 falls one short, and 800 leaves 800 - 780 = 20 because a level-up takes
  // its price.
  int xp = 779;
  EXPECT_FALSE(t.CheckLevelUp(1, xp));
  EXPECT_EQ(xp, 779) << "not enough: nothing is taken";
  xp = 800;
  EXPECT_TRUE(t.CheckLevelUp(1, xp));
  EXPECT_EQ(xp, 20);
  // A requirement of 0 at level 99 means no further level, not a free one, however much experience
  // is held.
  xp = 1 << 30;
  EXPECT_FALSE(t.CheckLevelUp(99, xp));
}

// One UpdateXP call after another, from a new profile.
struct XpStep {
  int value;
  int level, currentXP, currentSP;
};
struct XpCase {
  const char* name;
  std::vector<XpStep> steps;
};

class Experience : public ::testing::TestWithParam<XpCase> {};

TEST_P(Experience, GainsAtMostOneLevelPerCall) {
  CoreHarness h;
  PlayerSaveData& d = h.gm().playerData;
  int total = 0;
  for (const XpStep& s : GetParam().steps) {
    h.gm().UpdateXP(s.value);
    total += s.value;
    EXPECT_EQ(d.p_level, s.level) << "after +" << s.value;
    EXPECT_EQ(d.p_currentXP, s.currentXP) << "after +" << s.value;
    EXPECT_EQ(d.p_currentSP, s.currentSP) << "after +" << s.value;
    EXPECT_EQ(d.p_totalSP, s.currentSP);
    EXPECT_EQ(d.p_totalXP, total);
  }
}

// In the surplus case 2000 - 780 = 1220 stays, although it exceeds the 870 for level 3; the next
// call adds 1 and takes the level: 1221 - 870 = 351.
const XpCase kXpCases[] = {
    {"exactlyEnough", {{779, 1, 779, 1}, {1, 2, 0, 2}}},
    {"surplusCountsNextCall", {{2000, 2, 1220, 2}, {1, 3, 351, 3}}},
    {"doubleExperienceBlocks", {{2, 1, 2, 1}, {778, 2, 0, 2}}},
};

INSTANTIATE_TEST_SUITE_P(Core, Experience, ::testing::ValuesIn(kXpCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Experience, AtTheHighestLevelExperienceAddsUpAndTheBarStaysFull) {
  CoreHarness h;
  h.ToMenu();  // where the level line is shown
  PlayerSaveData& d = h.gm().playerData;
  d.p_level = 99;
  d.p_currentXP = 5;
  h.gm().UpdateXP(10'000'000);
  EXPECT_EQ(d.p_level, 99);
  EXPECT_EQ(d.p_currentXP, 10'000'005);
  h.Frames(1);
  EXPECT_EQ(h.levelUi().levelBar->fillAmount, 1.f);
  EXPECT_EQ(h.levelUi().levelText->text, "LV. 99");
}

TEST(Experience, LevelLabelsAndBarFollowTheProfileInEveryState) {
  CoreHarness h;
  h.ToMenu();  // where the level line is shown
  h.Frames(1);
  EXPECT_EQ(h.levelUi().levelText->text, "LV. 1");
  EXPECT_EQ(h.levelUi().spText->text, "SP: 1");
  EXPECT_EQ(h.levelUi().levelBar->fillAmount, 0.f);

  // 390 of the 780 needed fills half the bar.
  h.gm().UpdateXP(390);
  h.Frames(1);
  EXPECT_FLOAT_EQ(h.levelUi().levelBar->fillAmount, 0.5f);
  h.gm().UpdateXP(390);
  // The state is forced to show that the line keeps following the profile outside the menu.
  h.gm().currentState = GameState::DEAD;
  h.Frames(1);
  EXPECT_EQ(h.levelUi().levelText->text, "LV. 2");
  EXPECT_EQ(h.levelUi().spText->text, "SP: 2");
  EXPECT_EQ(h.levelUi().levelBar->fillAmount, 0.f);
}

TEST(Experience, LevelUpTextShowsForTwoGameSecondsPerLevelUp) {
  CoreHarness h;
  SceneObject& text = *h.tank().levelUpText;
  text.SetActive(false);
  h.gm().UpdateXP(780);
  EXPECT_TRUE(text.activeSelf());
  h.Seconds(1);
  h.gm().UpdateXP(870);  // a second level-up within the first one's time
  h.Seconds(1.05f);
  EXPECT_FALSE(text.activeSelf()) << "the first display hides the text when its own 2 s end";

  h.gm().UpdateXP(1);  // no level-up: nothing is shown
  EXPECT_FALSE(text.activeSelf());

  // Five seconds pass with game time frozen, so the 2 s never run out.
  h.scene().time().SetTimeScale(0);
  h.gm().UpdateXP(5000);
  h.Seconds(5);
  EXPECT_TRUE(text.activeSelf()) << "the display counts game time";
}

}  // namespace
}  // namespace sl::testkit
