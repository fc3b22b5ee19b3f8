// The designers' experience table, content/levels.json: what loads, what is refused (one error per bad
// entry, naming the file, the entry and the field, and the whole table kept), and that the game
// scene's tracker plays with the shipped table.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/storage/Storage.h"
#include "engine/util/Log.h"
#include "game/core/GameManager.h"
#include "game/core/LevelUPTracker.h"
#include "game/scene/GameScene.h"
#include "game/scene/StateReport.h"
#include "testkit/SceneHarness.h"
#include "testkit/TempDir.h"

namespace sl {
namespace {

namespace fs = std::filesystem;

// The experience for a level is three times its entry: 3 gives 9 and 4 gives 12. Entry 0 belongs
// to no level, so three entries make level 3 the highest, where even 1000 experience buys nothing.
// The extra "about" text is accepted without an error.
TEST(LevelTable, AGoodFileReplacesTheTable) {
  LogCapture log;
  LevelUPTracker t;
  ASSERT_TRUE(t.Parse(R"({"about": "three levels", "XPRequired": [0, 3, 4]})"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(t.XPRequired, (std::vector<int32_t>{0, 3, 4}));
  EXPECT_EQ(t.GetXPRequired(1), 9);
  EXPECT_EQ(t.GetXPRequired(2), 12);
  EXPECT_EQ(t.GetXPRequired(3), 0) << "the highest level is the table's length";
  int xp = 1000;
  EXPECT_FALSE(t.CheckLevelUp(3, xp));
}

// One faulty file: a label for failure messages, the file's text and a part of the error it must
// log.
struct BadTable {
  const char* comment;
  std::string text;
  std::string error;
};

// The limit comes from tripling in 32 bits: 715827882 * 3 = 2147483646 still fits, while 715827883
// * 3 = 2147483649 is above the largest value, 2147483647.
TEST(LevelTable, AFaultKeepsTheWholeTableAndIsLoggedOnce) {
  const BadTable cases[] = {
      {"a level of 0", R"({"XPRequired": [0, 3, 0, 5]})",
       "levels.json: XPRequired[2]: below 1: every level needs experience"},
      {"entry 0 negative", R"({"XPRequired": [-1, 3, 4]})", "levels.json: XPRequired[0]: below 0"},
      {"fractional", R"({"XPRequired": [0, 3, 4.5]})",
       "levels.json: XPRequired[2]: expected a whole number, found 4.5"},
      {"three times overflows", R"({"XPRequired": [0, 3, 715827883]})",
       "levels.json: XPRequired[2]: above 715827882: three times it overflows"},
      {"a text", R"({"XPRequired": [0, "three"]})", "levels.json: XPRequired[1]: expected a whole number"},
      {"no level", R"({"XPRequired": [0]})",
       "levels.json: XPRequired: expected entry 0 and at least one level"},
      {"not a list", R"({"XPRequired": {"1": 3}})", "levels.json: XPRequired: expected a list"},
      {"missing", R"({"levels": [0, 3]})", "levels.json: XPRequired: missing, expected a list"},
      {"not JSON", "{ 0, 3", "levels.json: not valid JSON"},
  };
  for (const BadTable& c : cases) {
    // A new capture and tracker for each case, so the count of 1 belongs to this text alone and
    // the table starts as the default.
    LogCapture log;
    LevelUPTracker t;
    EXPECT_FALSE(t.Parse(c.text)) << c.comment;
    EXPECT_EQ(t.XPRequired, LevelUPTracker::DefaultTable()) << c.comment << ": the default stays";
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.comment;
    EXPECT_TRUE(log.ContainsFragment(c.error))
        << c.comment << ": got " << (log.Entries().empty() ? "" : log.Entries()[0].text);
  }
  LogCapture log;
  LevelUPTracker t;
  // Entry 0 may be 0, but entry 1 may not, and entry 3 is negative, which makes two errors.
  // Checking goes on after the first bad entry, so the designers see all of them in one go.
  EXPECT_FALSE(t.Parse(R"({"XPRequired": [0, 0, 3, -4]})"));
  EXPECT_EQ(log.Count(LogLevel::Error), 2) << "each bad entry is named";
}

// The shipped table keeps the default's shape (about ten percent more a level, 99 entries) at the
// scale that play yields, and the game scene's tracker uses it.
TEST(LevelTable, TheShippedTableIsTheScenes) {
  LogCapture log;
  testkit::TempDir data;
  LevelUPTracker shipped;
  // On failure the first logged error is printed, which names the entry to correct.
  ASSERT_TRUE(shipped.Load(Storage(data.path(), SIXLANES_CONTENT_DIR)))
      << (log.Entries().empty() ? "" : log.Entries()[0].text);
  ASSERT_EQ(shipped.XPRequired.size(), 99u);
  // The tripled default entry is what level 1 costs without the file, so the shipped first level
  // must be cheaper than that.
  EXPECT_LT(shipped.GetXPRequired(1), LevelUPTracker::DefaultTable()[1] * 3);
  // Starts at 2 because entry 0 belongs to no level and entry 1 has no level before it.
  for (size_t i = 2; i < shipped.XPRequired.size(); ++i)
    EXPECT_GE(shipped.XPRequired[i], shipped.XPRequired[i - 1]) << "entry " << i;
  // From entry 50 to entry 98 there are 48 steps, and 1.1 to the power of 48 is about 97. Five
  // percent either way is allowed. The cast keeps the division from dropping the fraction.
  const double growth = static_cast<double>(shipped.XPRequired[98]) / shipped.XPRequired[50];
  EXPECT_NEAR(growth, std::pow(1.1, 48), growth * 0.05);

  testkit::SceneHarness h(testkit::HarnessOptions{.build = BuildGameScene});
  ASSERT_NE(GameManager::instance, nullptr);
  EXPECT_EQ(GameManager::instance->levelTracker->XPRequired, shipped.XPRequired);
  // The table in play shows in the state report.
  nlohmann::json state;
  // The report is written at the time of the call, so it is written again after the level-up to
  // see the new requirement.
  WriteGameState(h.scene(), state);
  EXPECT_EQ(state["game"]["xpRequired"], shipped.GetXPRequired(1));
  EXPECT_EQ(state["game"]["highestLevel"], 99);
  // Exactly the price of level 1, so the profile reaches level 2 and the report must move on to
  // the price of level 2.
  GameManager::instance->UpdateXP(shipped.GetXPRequired(1));
  EXPECT_EQ(GameManager::instance->playerData.p_level, 2);
  WriteGameState(h.scene(), state);
  EXPECT_EQ(state["game"]["xpRequired"], shipped.GetXPRequired(2));
}

TEST(LevelTable, ABadShippedFileLeavesTheSceneOnTheDefault) {
  // A copy of the shipped content in which only the level table differs, so the single error
  // expected below can come only from that table. It is declared before the harness, which reads
  // from it.
  testkit::TempDir content;
  for (const auto& entry : fs::directory_iterator(SIXLANES_CONTENT_DIR))
    if (entry.path().filename() != LevelUPTracker::kFileName)
      fs::copy(entry.path(), content.path() / entry.path().filename(), fs::copy_options::recursive);
  // The unnamed stream is destroyed at the end of this statement, so the file is written and
  // closed before the scene loads it. Entry 3 is the faulty 0.
  std::ofstream(content.path() / LevelUPTracker::kFileName) << R"({"XPRequired": [0, 3, 3, 0, 4]})";
  testkit::SceneHarness h(testkit::HarnessOptions{.build = BuildGameScene, .contentDir = content.path()});
  EXPECT_EQ(h.log().Count(LogLevel::Error), 1);
  EXPECT_TRUE(h.log().ContainsFragment("levels.json: XPRequired[3]: below 1"));
  ASSERT_NE(GameManager::instance, nullptr);
  // The good entries 1 and 2 must not be taken over either: the scene plays with the complete
  // default table.
  EXPECT_EQ(GameManager::instance->levelTracker->XPRequired, LevelUPTracker::DefaultTable());
}

}  // namespace
}  // namespace sl
