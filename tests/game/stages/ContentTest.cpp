// The designers' stage and layout files: what loads, what is refused with one error naming the file,
// the entry and the field, and the shipped catalogue's promises (100 stages, easy early layouts).
#include <gtest/gtest.h>

#include <set>

#include "engine/storage/Storage.h"
#include "engine/util/Log.h"
#include "game/enemies/PackLayout.h"
#include "game/stages/StageObject.h"
#include "testkit/TempDir.h"

namespace sl {
namespace {

// Uses each of the five block letters once and gives each a different life, so a mix-up between
// letters shows. The stage tests refer to this layout by its name, "good".
constexpr const char* kGoodLayout =
    R"({"name": "good", "tier": "easy", "rows": ["B.P...", "......", "..M..S", "X.....", "......", "......"],
        "life": {"B": 0, "P": 2, "M": 1, "S": 3, "X": 4}})";

// Wraps entries in the file's outer object. Several entries have to be joined with commas by the
// caller.
std::string LayoutFile(const std::string& entries) { return R"({"layouts": [)" + entries + "]}"; }

TEST(PackLayoutContent, TextRowsBecomeCells) {
  LogCapture log;
  auto layouts = ParsePackLayouts(LayoutFile(kGoodLayout));
  ASSERT_EQ(layouts.size(), 1u);
  PackLayout& l = layouts[0];
  // One for each letter in the text; the dots stay inactive cells.
  EXPECT_EQ(l.ActiveCount(), 5);
  auto grid = l.GetLayout();
  EXPECT_EQ(grid[0][0], &l.row0Col0) << "the grid points at the asset's own cells";
  EXPECT_EQ(grid[2][5], &l.row2Col5);
  EXPECT_TRUE(l.row0Col0.active);
  // Life 0 is a valid block, so `active` and not `life` tells whether a cell is occupied.
  EXPECT_EQ(l.row0Col0.life, 0);
  EXPECT_EQ(l.row0Col2.life, 2);
  EXPECT_FALSE(l.row0Col1.active);
  // M moves without shooting, S shoots, and X does both.
  EXPECT_TRUE(l.row2Col2.move);
  EXPECT_FALSE(l.row2Col2.shot);
  EXPECT_TRUE(l.row2Col5.shot);
  EXPECT_TRUE(l.row3Col0.move && l.row3Col0.shot);
  EXPECT_EQ(l.row3Col0.life, 4);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

struct BadLayout {
  const char* comment;
  std::string entry;
  std::string error;
};

TEST(PackLayoutContent, EachBadLayoutIsLoggedOnceAndSkipped) {
  // The bad entry comes second, hence layouts[1] in each message. Checking stops at the first
  // problem of an entry: the one with the bad tier also lacks its six rows, and the one without a
  // name lacks its life table too, yet each gives a single error. Several entries leave the tier
  // out and are refused only for something else, so a missing tier is no error.
  const BadLayout cases[] = {
      {"cell life below 0",
       R"({"name": "neg", "rows": ["B.....", "......", "......", "......", "......", "......"], "life": {"B": -1}})",
       "layouts.json: layouts[1].life.B: below 0"},
      {"five rows",
       R"({"name": "short", "rows": ["......", "......", "......", "......", "......"], "life": {}})",
       "layouts.json: layouts[1].rows: expected a list of 6 rows"},
      {"a row of 7",
       R"({"name": "wide", "rows": ["B......", "......", "......", "......", "......", "......"], "life": {"B": 0}})",
       "layouts.json: layouts[1].rows[0]: expected 6 cell characters, found 7"},
      {"unknown cell",
       R"({"name": "odd", "rows": ["......", "..Q...", "......", "......", "......", "......"], "life": {}})",
       "layouts.json: layouts[1].rows[1]: unknown cell character 'Q' (use . B P M S X)"},
      {"cell without life",
       R"({"name": "nolife", "rows": ["M.....", "......", "......", "......", "......", "......"], "life": {"B": 1}})",
       "layouts.json: layouts[1].life.M: missing, expected a whole number"},
      {"fractional life",
       R"({"name": "frac", "rows": ["B.....", "......", "......", "......", "......", "......"], "life": {"B": 1.5}})",
       "layouts.json: layouts[1].life.B: expected a whole number, found 1.5"},
      {"huge life",
       R"({"name": "huge", "rows": ["B.....", "......", "......", "......", "......", "......"], "life": {"B": 99999999999}})",
       "layouts.json: layouts[1].life.B: expected a whole number from -2147483648 to 2147483647, found "
       "99999999999"},
      {"no name", R"({"rows": []})", "layouts.json: layouts[1].name: missing, expected a text"},
      {"bad tier", R"({"name": "t", "tier": "insane", "rows": [], "life": {}})",
       "layouts.json: layouts[1].tier: expected \"easy\", \"medium\" or \"hard\""},
      {"same name twice", std::string(kGoodLayout),
       "layouts.json: layouts[1].name: \"good\" is used by an earlier layout"},
  };
  for (const BadLayout& c : cases) {
    // A new capture for each case, so the count starts at 0 again.
    LogCapture log;
    auto layouts = ParsePackLayouts(LayoutFile(std::string(kGoodLayout) + "," + c.entry));
    EXPECT_EQ(layouts.size(), 1u) << c.comment << ": the good layout still loads, the bad one does not";
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.comment;
    // The first entry is quoted in the failure message only if there is one; indexing an empty log
    // would be undefined.
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.error))
        << c.comment << ": got " << (log.Entries().empty() ? "" : log.Entries()[0].text);
  }
}

TEST(PackLayoutContent, ABrokenFileGivesNoLayoutsAndOneError) {
  LogCapture log;
  EXPECT_TRUE(ParsePackLayouts("{ not json").empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.ContainsFragment("layouts.json: not valid JSON"));
  log.Clear();
  // Valid JSON with a misspelt key. It has to be reported and must not pass for a file that simply
  // has no layouts.
  EXPECT_TRUE(ParsePackLayouts(R"({"layout": []})").empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "layouts.json: layouts: missing, expected a list"));
}

struct BadStage {
  const char* comment;
  std::string entry;
  std::string error;
};

TEST(StageContent, EachBadStageIsLoggedOnceAndSkipped) {
  // Takes whatever parsing the layouts logs. It stays alive while each case opens a capture of its
  // own, and that inner one has to see the error of its case.
  LogCapture quiet;
  auto layouts = ParsePackLayouts(LayoutFile(kGoodLayout));
  // Names a layout that exists. An unresolved name here would log a second error and spoil the
  // count of each case.
  const std::string good =
      R"({"durationInSeconds": 30, "enemiesMilestone": 5, "stageColor": "#102030", "layouts": ["good"]})";
  // The limits tested are a duration of at least 1 second and a milestone of at least 0. As with
  // layouts, the bad entry is the second one, so the paths begin with stages[1].
  const BadStage cases[] = {
      {"duration 0",
       R"({"durationInSeconds": 0, "enemiesMilestone": 5, "stageColor": "#102030", "layouts": []})",
       "stages.json: stages[1].durationInSeconds: below 1"},
      {"duration missing", R"({"enemiesMilestone": 5, "stageColor": "#102030", "layouts": []})",
       "stages.json: stages[1].durationInSeconds: missing, expected a whole number"},
      {"milestone negative",
       R"({"durationInSeconds": 3, "enemiesMilestone": -2, "stageColor": "#102030", "layouts": []})",
       "stages.json: stages[1].enemiesMilestone: below 0"},
      {"colour not hex",
       R"({"durationInSeconds": 3, "enemiesMilestone": 1, "stageColor": "blue", "layouts": []})",
       "stages.json: stages[1].stageColor: expected \"#RRGGBB\" or \"#RRGGBBAA\""},
      {"layouts not a list",
       R"({"durationInSeconds": 3, "enemiesMilestone": 1, "stageColor": "#000000", "layouts": "good"})",
       "stages.json: stages[1].layouts: expected a list of layout names"},
  };
  for (const BadStage& c : cases) {
    LogCapture log;
    auto stages = ParseStageObjects(R"({"stages": [)" + good + "," + c.entry + "]}", layouts);
    EXPECT_EQ(stages.size(), 1u) << c.comment;
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.comment;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.comment;
  }
}

TEST(StageContent, AnUnknownLayoutNameIsLeftOutOfItsStage) {
  auto layouts = ParsePackLayouts(LayoutFile(kGoodLayout));
  // Opened after the layouts are parsed, so it holds only what parsing the stages logs.
  LogCapture log;
  auto stages = ParseStageObjects(
      R"({"stages": [{"durationInSeconds": 30, "enemiesMilestone": 5, "stageColor": "#ff8000", "layouts": ["good", "gone"]}]})",
      layouts);
  ASSERT_EQ(stages.size(), 1u);
  // An unknown name costs the stage that one layout. A wrong value in another field costs the
  // whole stage.
  ASSERT_EQ(stages[0].layouts.size(), 1u);
  // A stage points into the layouts vector and does not own a copy. The vector must outlive the
  // stages and must not grow after they are parsed, as that could move its elements.
  EXPECT_EQ(stages[0].layouts[0], &layouts[0]);
  EXPECT_EQ(stages[0].stageColor, Color::Hex(0xff8000));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "stages.json: stages[0].layouts[1]: unknown layout \"gone\""));
}

// The shipped files: they load cleanly and keep the promises the game's difficulty relies on.
TEST(ShippedContent, HundredStagesFromEasyToHard) {
  LogCapture log;
  testkit::TempDir data;
  Storage storage(data.path(), SIXLANES_CONTENT_DIR);
  // Layouts first, because the stages look their names up in this vector and keep pointers into
  // it.
  std::vector<PackLayout> layouts = LoadPackLayouts(storage);
  std::vector<StageObject> stages = LoadStageObjects(storage, layouts);
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries()[0].text);
  ASSERT_EQ(stages.size(), 100u);

  std::set<std::string> tiers;
  for (const PackLayout& l : layouts) {
    tiers.insert(l.tier);
    if (l.tier != "easy") continue;
    // An easy layout leaves one lane free from front to back (a moving block's own cell counts).
    bool freeLane = false;
    // Columns are the lanes. The search stops at the first column without an active cell: in
    // kGoodLayout column 0 holds B and X, and column 1 is the first free one.
    for (int c = 0; c < 6 && !freeLane; ++c) {
      bool empty = true;
      for (int r = 0; r < 6; ++r) empty &= !l.Cell(r, c).active;
      freeLane = empty;
    }
    EXPECT_TRUE(freeLane) << l.name;
  }
  // An exact comparison: all three tiers must be in use, and no layout may carry any other value.
  EXPECT_EQ(tiers, (std::set<std::string>{"easy", "medium", "hard"}));

  for (const PackLayout* l : stages[0].layouts)
    EXPECT_EQ(l->tier, "easy") << "stage 1 uses easy layouts only";
  EXPECT_EQ(stages[0].durationInSeconds, 30);
  // Starts below any valid duration, so the first stage always passes. Equal durations in a row
  // are allowed.
  int previousDuration = 0;
  for (size_t i = 0; i < stages.size(); ++i) {
    EXPECT_FALSE(stages[i].layouts.empty()) << "stage " << i + 1;
    EXPECT_GE(stages[i].durationInSeconds, previousDuration) << "stages do not get shorter";
    previousDuration = stages[i].durationInSeconds;
  }
  // One hard layout in stage 100 is enough; the others may be of any tier.
  bool lateHard = false;
  for (const PackLayout* l : stages[99].layouts) lateHard |= l->tier == "hard";
  EXPECT_TRUE(lateHard);

  // The curve rises steadily: every ten stages the packs hold more blocks on average, with more
  // base life, and the milestone star never asks for fewer blocks than the stage before.
  double previousBlocks = 0, previousLife = -1;
  // The first group covers stages 1 to 10 and the last one stages 91 to 100. Averages over ten
  // stages let a single stage be easier than the one before it.
  for (size_t first = 0; first < stages.size(); first += 10) {
    // Doubles, so that the averages keep their fractions. A layout is counted once for each stage
    // that uses it, which weights it by how often the player can meet it.
    double blocks = 0, life = 0, cells = 0, packs = 0;
    for (size_t i = first; i < first + 10 && i < stages.size(); ++i)
      for (const PackLayout* l : stages[i].layouts) {
        packs += 1;
        for (int r = 0; r < 6; ++r)
          for (int c = 0; c < 6; ++c)
            if (l->Cell(r, c).active) blocks += 1, cells += 1, life += l->Cell(r, c).life;
      }
    // A group without any pack would give 0 / 0, a NaN, and the comparisons below fail on that as
    // they should.
    blocks /= packs;
    life /= cells;
    // Blocks have to increase from group to group, while the average life may also stay level.
    EXPECT_GT(blocks, previousBlocks) << "stages " << first + 1 << " to " << first + 10;
    EXPECT_GE(life, previousLife) << "stages " << first + 1 << " to " << first + 10;
    previousBlocks = blocks;
    previousLife = life;
  }
  // Compared stage by stage and not in groups, so a single dip fails; an unchanged milestone is
  // accepted.
  for (size_t i = 1; i < stages.size(); ++i)
    EXPECT_GE(stages[i].enemiesMilestone, stages[i - 1].enemiesMilestone) << "stage " << i + 1;
}

}  // namespace
}  // namespace sl
