// The stage progress file and the records behind the stage select list, through the real scene and
// the real files.
#include <gtest/gtest.h>

#include <filesystem>

#include "StagesHarness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/presentation/KeyControls.h"
#include "game/scene/GameScene.h"
#include "game/scene/StateReport.h"
#include "game/scene/screens/Screens.h"
#include "game/stages/StageProgressCodec.h"

namespace sl::testkit {
namespace {

namespace fs = std::filesystem;

// Reads the button's own flag, so the answer does not depend on whether the panel with the list is
// open.
bool Shown(StagesHarness& h, int i) { return h.button(i).gameObject().activeSelf(); }
// Adds each record's flag as 0 or 1. The tests expect exactly 1: two selected records would be as
// wrong as none.
int SelectedCount(StagesHarness& h) {
  int n = 0;
  for (int i = 0; i < h.stages().recordCount(); ++i) n += h.record(i).selected;
  return n;
}

TEST(StageProgress, NoFileOpensTheFirstStageOnlyAndTheQuitWritesEveryRecord) {
  StagesHarness h;
  // A missing file is the normal first start, so it gives a warning and not an error. All records
  // then begin locked, which the second warning reports before the first stage is opened.
  EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "File not found: " + h.progressPath().string()));
  EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "First stage was locked!"));
  ASSERT_EQ(h.stages().recordCount(), 100);
  EXPECT_EQ(h.stages().stageButtonsList.size(), 100u);
  EXPECT_EQ(h.record(0).status, StageStatus::AVAILABLE);
  for (int i = 1; i < 100; ++i) {
    EXPECT_EQ(h.record(i).status, StageStatus::LOCKED) << i;
    EXPECT_FALSE(Shown(h, i)) << "a locked stage is hidden: " << i;
  }
  for (int i = 0; i < 100; ++i) {
    const StageData& r = h.record(i);
    // A record's id is its position in the list, also when no file supplied it.
    EXPECT_EQ(r.id, i);
    EXPECT_FALSE(r.complete || r.noDamage || r.destroyMeter) << i;
  }
  EXPECT_TRUE(Shown(h, 0));
  EXPECT_TRUE(h.record(0).selected);
  EXPECT_EQ(SelectedCount(h), 1);
  EXPECT_TRUE(h.button(0).outline->enabled());
  EXPECT_FALSE(h.button(0).completeCheck->gameObject().activeSelf());
  EXPECT_EQ(h.gm().selectedStageID, 0);
  // Object names and titles count from one, ids from zero: "stageButton_1" belongs to record 0 and
  // "stageButton_100" to record 99.
  EXPECT_EQ(h.scene().FindByName("stageButton_1"), &h.button(0).gameObject());
  EXPECT_EQ(h.scene().FindByName("stageButton_100"), &h.button(99).gameObject());
  EXPECT_EQ(h.button(0).stageName->text, "Stage <b>1</b>");
  EXPECT_EQ(h.stages().selectedStageDisplay->text, "Stage 1");
  EXPECT_FALSE(fs::exists(h.progressPath())) << "nothing is written before the quit";

  // The quit within the restart writes the records. They are read straight from the file here, so
  // the check does not lean on what the new scene made of them.
  h.Restart();
  EXPECT_TRUE(h.log().Contains(LogLevel::Info, "Save Stage Data"));
  std::vector<StageData> file = ReadProgress(h.progressPath());
  ASSERT_EQ(file.size(), 100u);
  EXPECT_EQ(file[0].status, StageStatus::AVAILABLE);
  EXPECT_TRUE(file[0].selected);
  EXPECT_EQ(file[1].status, StageStatus::LOCKED);
}

TEST(StageProgress, AFirstCompletionAndAReplayBelowTheMilestone) {
  StagesHarness h;
  StageSelectManager& s = h.stages();
  // Stage 1 with one hit taken and the milestone reached; the next stage opens and is selected.
  s.UpdateStageStatus(0, StageStatus::COMPLETE, 1, true);
  // Opened before it is highlighted, in the order the game's completion leaves behind: stage 0
  // complete, stage 1 open and selected.
  s.UpdateStageStatus(1, StageStatus::AVAILABLE);
  s.Highlight(1);
  // The third argument above is the number of hits and the fourth tells whether the milestone was
  // reached: 1 and true give noDamage false and destroyMeter true.
  const StageData& first = h.record(0);
  EXPECT_EQ(first.status, StageStatus::COMPLETE);
  EXPECT_TRUE(first.complete);
  EXPECT_TRUE(first.destroyMeter);
  EXPECT_FALSE(first.noDamage);
  StageButton& b = h.button(0);
  const Color gold = b.buttonColor.completedColor;
  EXPECT_EQ(b.stageName->color, gold);
  EXPECT_TRUE(b.completeCheck->gameObject().activeSelf());
  EXPECT_EQ(b.completeCheck->color, gold);
  EXPECT_EQ(b.stars[0]->color, gold);
  EXPECT_EQ(b.stars[1]->color, gold);
  // The completion and the milestone make two stars. The missing one is always drawn last,
  // although the goal missed is the one about hits.
  EXPECT_NE(b.stars[2]->color, gold);
  EXPECT_TRUE(Shown(h, 1));
  EXPECT_FALSE(b.outline->enabled());
  EXPECT_TRUE(h.button(1).outline->enabled());

  // The same bytes as the .NET compatibility fixture player_stages_save.dat.
  h.Restart();
  // Progress with false leaves both extra flags off, so the one earned is set by hand. Comparing
  // the encoded bytes also catches a change in the layout of the file that reading it back would
  // hide.
  std::vector<StageData> expected = Progress(100, 1, false);
  expected[0].destroyMeter = true;
  expected[1].selected = true;
  EXPECT_EQ(ReadBytes(h.progressPath()), StageProgressCodec::Encode(expected));

  // The next start selects the stage after the highest complete one.
  EXPECT_EQ(h.gm().selectedStageID, 1);
  EXPECT_TRUE(h.record(1).selected);
  EXPECT_EQ(h.record(0).status, StageStatus::COMPLETE);
  EXPECT_TRUE(h.record(0).destroyMeter);
  EXPECT_FALSE(Shown(h, 2));

  // A replay without a hit but below the milestone: the stars are those of this run.
  h.stages().UpdateStageStatus(0, StageStatus::COMPLETE, 0, false);
  // The flags are replaced, not merged with earlier ones: destroyMeter goes from true to false
  // although the first run had reached the milestone.
  EXPECT_FALSE(h.record(0).destroyMeter);
  EXPECT_TRUE(h.record(0).noDamage);
  EXPECT_TRUE(h.record(0).complete);
}

// The expected value is an id. For completeInFile, 0 differs from -1: it still writes a file, one
// with no stage complete and the first one open.
struct SelectionCase {
  const char* what;
  int profileSelection;
  int completeInFile;  // -1: no progress file
  int expected;
};

TEST(StageProgress, TheSelectionAfterStartUp) {
  // With complete stages in the file, the start goes to the one after the highest: a profile on 2
  // with records 0 to 4 complete starts on 5. With all 100 complete that would be 100, so it is
  // held at 99.
  const SelectionCase cases[] = {
      {"the stage after the highest complete one", 0, 3, 3},
      {"an available stage the profile chose stays", 0, 0, 0},
      {"the profile's choice among open stages stays", 2, 5, 5},
      {"a locked choice (progress lost, profile kept) gives way to the first open stage", 7, -1, 0},
      {"past the catalogue after the last stage: the last one", 250, 100, 99},
      {"a negative choice: the first stage", -5, -1, 0},
  };
  for (const SelectionCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Both files are written into the data folder before the scene starts, because start-up reads
    // the profile and the progress together to settle the selection.
    StagesHarness h([&c](const fs::path& dir) {
      WriteProfileSelecting(dir, c.profileSelection);
      if (c.completeInFile >= 0) WriteProgress(dir, Progress(100, c.completeInFile));
    });
    EXPECT_EQ(h.gm().selectedStageID, c.expected);
    EXPECT_TRUE(h.record(c.expected).selected);
    // The selection is kept both as an id in the game manager and as a flag in the records; the
    // two must agree, with no second flag left from the file.
    EXPECT_EQ(SelectedCount(h), 1);
    EXPECT_NE(h.record(c.expected).status, StageStatus::LOCKED);
    EXPECT_EQ(h.stages().selectedStageDisplay->text, "Stage " + std::to_string(c.expected + 1));
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
  }
}

TEST(StageProgress, StagesOneToThreeCompleteShowFourButtonsAndSelectTheFourth) {
  StagesHarness h([](const fs::path& dir) { WriteProgress(dir, Progress(100, 3)); });
  // Three complete stages and the open one after them are shown; from record 4 on everything is
  // locked and hidden.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Shown(h, i)) << i;
  EXPECT_FALSE(Shown(h, 4));
  for (int i = 0; i < 3; ++i) {
    StageButton& b = h.button(i);
    for (Image* star : b.stars) EXPECT_EQ(star->color, b.buttonColor.completedColor) << i;
    EXPECT_EQ(b.stageName->color, b.buttonColor.completedColor);
  }
  // An open stage that is not complete has a white title; the outline, not the title's colour,
  // tells that it is selected.
  EXPECT_EQ(h.button(3).stageName->color, Color::White());
  EXPECT_TRUE(h.button(3).outline->enabled());
  EXPECT_EQ(h.gm().selectedStageID, 3);
}

TEST(StageProgress, AQuitBeforeTheButtonsExistKeepsTheFile) {
  const std::vector<StageData> progress = Progress(100, 10);
  // The plain scene harness is used, as the quit has to come before a single frame has run. The
  // file is written before the scene is built, so there is something to lose.
  SceneHarness h(HarnessOptions{.build = [&](Scene& s) {
    WriteProgress(s.storage().dataDir(), progress);
    BuildGameScene(s);
  }});
  const fs::path path = h.dataDir() / StageSelectManager::kFileName;
  const std::string before = ReadBytes(path);
  h.scene().ApplicationQuit();  // frame 0: start-up has not built the buttons
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_FALSE(h.log().Contains(LogLevel::Info, "Save Stage Data"));
  // A direct save is refused as well: it returns false and leaves the bytes alone, so ten complete
  // stages survive a quit this early.
  EXPECT_FALSE(GameManager::instance->stageSelectManager->SaveStageData());
  EXPECT_EQ(ReadBytes(path), before);
}

TEST(StageProgress, AnUnreadableFileIsKeptAsideAndTheProgressStartsAnew) {
  // Half of a valid save begins like a good one, so the loader has to notice that the end is
  // missing and not take the records it could read.
  const std::string valid = StageProgressCodec::Encode(Progress(100, 10));
  const std::string files[] = {"not a save file at all", valid.substr(0, valid.size() / 2), std::string()};
  for (const std::string& bytes : files) {
    StagesHarness h(
        [&bytes](const fs::path& dir) { WriteBytes(dir / StageSelectManager::kFileName, bytes); });
    EXPECT_TRUE(h.log().ContainsFragment("is unusable")) << bytes.size();
    // One error, where a missing file gives only warnings: here progress existed and could not be
    // used.
    EXPECT_EQ(h.log().Count(LogLevel::Error), 1);
    const fs::path aside = fs::path(h.progressPath().string() + ".corrupt");
    // The copy has exactly the bytes found, so nothing is lost when the quit writes a new file
    // under the usual name.
    EXPECT_EQ(ReadBytes(aside), bytes);
    EXPECT_EQ(h.record(0).status, StageStatus::AVAILABLE);
    EXPECT_EQ(h.record(1).status, StageStatus::LOCKED);
    EXPECT_EQ(h.gm().selectedStageID, 0);
    h.Restart();
    EXPECT_EQ(ReadProgress(h.progressPath()).size(), 100u);
    EXPECT_EQ(ReadBytes(aside), bytes) << "the kept file is never overwritten";
  }
}

TEST(StageProgress, ShortLongAndOddListsAreFittedToTheStages) {
  {
    SCOPED_TRACE("40 records for 100 stages");
    // The file covers records 0 to 39, the first 10 complete. The other 60 are added as locked,
    // with ids that go on from their positions.
    StagesHarness h([](const fs::path& dir) { WriteProgress(dir, Progress(40, 10)); });
    EXPECT_TRUE(h.log().ContainsFragment("holds 40 records for 100 stages"));
    EXPECT_EQ(h.record(9).status, StageStatus::COMPLETE);
    EXPECT_EQ(h.record(10).status, StageStatus::AVAILABLE);
    for (int i = 40; i < 100; ++i) EXPECT_EQ(h.record(i).status, StageStatus::LOCKED) << i;
    EXPECT_EQ(h.record(99).id, 99);
    h.Restart();
    // The first quit brings the file to the full length, so the next start has nothing to fit.
    EXPECT_EQ(ReadProgress(h.progressPath()).size(), 100u);
  }
  {
    SCOPED_TRACE("150 records for 100 stages");
    // Records 0 to 119 are complete, but the game has only 100 stages, so the selection ends at 99
    // and not at 120.
    StagesHarness h([](const fs::path& dir) { WriteProgress(dir, Progress(150, 120)); });
    EXPECT_EQ(h.stages().recordCount(), 100);
    EXPECT_EQ(h.record(99).status, StageStatus::COMPLETE);
    EXPECT_EQ(h.gm().selectedStageID, 99);
    EXPECT_TRUE(h.log().ContainsFragment("records 100 to 149 are kept as they are"));
    h.Restart();
    const std::vector<StageData> saved = ReadProgress(h.progressPath());
    ASSERT_EQ(saved.size(), 150u) << "records past the catalogue are written back";
    // The extra records are compared whole, one by one: they must come back unchanged, the
    // complete ones up to 119 and those after them alike.
    const std::vector<StageData> written = Progress(150, 120);
    for (size_t i = 100; i < 150; ++i) EXPECT_EQ(saved[i], written[i]) << i;
  }
  {
    SCOPED_TRACE("an unknown status number and ids that do not match the positions");
    std::vector<StageData> odd = Progress(100, 5);
    // 7 is not a value of the status type. The record is read as locked and its button hidden,
    // with a warning but no error, and the rest of the file is still used.
    odd[3].status = static_cast<StageStatus>(7);
    odd[4].id = 42;
    StagesHarness h([&odd](const fs::path& dir) { WriteProgress(dir, odd); });
    EXPECT_TRUE(
        h.log().Contains(LogLevel::Warning, "Stage progress record 3 has unknown status 7: read as LOCKED"));
    EXPECT_EQ(h.record(3).status, StageStatus::LOCKED);
    EXPECT_FALSE(Shown(h, 3));
    // The position wins over the stored id: the 42 in the file is replaced by 4.
    EXPECT_EQ(h.record(4).id, 4);
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
  }
}

TEST(StageProgress, LookupsOutsideTheRecordsLogOneErrorAndChangeNothing) {
  StagesHarness h;
  StageSelectManager& s = h.stages();
  struct Call {
    const char* what;
    std::function<void()> run;
  };
  // The valid ids are 0 to 99, so -1 and 100 are the nearest wrong ones on each side. Both forms
  // of UpdateStageStatus are tried, with and without a run's results.
  const Call calls[] = {
      {"record -1", [&] { EXPECT_EQ(s.GetStageButtonData(-1), nullptr); }},
      {"record 100", [&] { EXPECT_EQ(s.GetStageButtonData(100), nullptr); }},
      {"status of 100", [&] { s.UpdateStageStatus(100, StageStatus::AVAILABLE); }},
      {"run of 100", [&] { s.UpdateStageStatus(100, StageStatus::COMPLETE, 0, true); }},
      {"highlight 100", [&] { s.Highlight(100); }},
      {"highlight -1", [&] { s.Highlight(-1); }},
  };
  for (const Call& c : calls) {
    SCOPED_TRACE(c.what);
    // Cleared for each call, so the count of 1 means one message per wrong id and not one from
    // each step it passes through.
    h.log().Clear();
    c.run();
    EXPECT_EQ(h.log().Count(LogLevel::Error), 1);
    // A refused highlight must not drop the old selection first, or no stage would be selected at
    // all.
    EXPECT_EQ(h.gm().selectedStageID, 0);
    EXPECT_TRUE(h.record(0).selected);
  }
}

TEST(StageProgress, AFailedWriteKeepsItsErrorAndIsNotReportedAsSaved) {
  StagesHarness h;
  fs::create_directory(h.progressPath());  // nothing can be renamed over a folder
  h.log().Clear();
  // The result and the log have to agree: the "Save Stage Data" line belongs to a write that
  // succeeded, so it must not appear here.
  EXPECT_FALSE(h.stages().SaveStageData());
  EXPECT_FALSE(h.log().Contains(LogLevel::Info, "Save Stage Data"));
  EXPECT_TRUE(h.log().ContainsFragment(StageSelectManager::kFileName));
  EXPECT_GE(h.log().Count(LogLevel::Error), 1);
}

TEST(StageProgress, TheClickActionIsAttachedOnceAndSelectsItsStage) {
  StagesHarness h;
  StageSelectManager& s = h.stages();
  // Each reset sets the buttons up again. If it also added the click action each time, one click
  // would run it several times.
  s.ResetStages();
  s.ResetStages();
  for (int i : {0, 1, 99}) EXPECT_EQ(h.button(i).FindButton()->onClick.listenerCount(), 1) << i;

  s.UpdateStageStatus(1, StageStatus::AVAILABLE);
  // Invoke runs the action itself and bypasses the input system, so it also works while the button
  // cannot be touched.
  h.button(1).FindButton()->onClick.Invoke();  // the list's panel is not shown yet
  EXPECT_EQ(h.gm().selectedStageID, 1);
  EXPECT_FALSE(h.button(0).outline->enabled());
  EXPECT_TRUE(h.button(1).outline->enabled());
  EXPECT_EQ(s.selectedStageDisplay->text, "Stage 2");
  EXPECT_EQ(SelectedCount(h), 1);
  // A locked stage's button cannot be pressed.
  EXPECT_FALSE(h.button(2).FindButton()->interactable);
}

}  // namespace
}  // namespace sl::testkit

namespace sl::testkit {
namespace {

TEST(StageSelectList, OpensWithTheSelectedStageScrolledIntoViewAndItsButtonPressable) {
  // Records 0 to 59 are complete, so record 60, titled "Stage 61", is the one selected and the one
  // to be scrolled to.
  StagesHarness h([](const fs::path& dir) { WriteProgress(dir, Progress(100, 60)); });
  h.h().Seconds(1);  // the main menu
  h.Press("buttonPlay");
  h.h().Seconds(1);  // the panel change to the stage select
  ASSERT_TRUE(h.stages().scrollView);
  // An offset of 0 is the top of the list, where the selected button would lie outside the view.
  EXPECT_GT(h.stages().scrollView->offset().y, 0) << "stage 61 lies far down the list";
  const Rect view = h.stages().scrollView->gameObject().GetComponent<UiRect>()->screenRect();
  const Rect selected = h.button(60).gameObject().GetComponent<UiRect>()->screenRect();
  // Both edges are checked, so the button is in view as a whole. The 0.01 allows for rounding in
  // the layout.
  EXPECT_GE(selected.y, view.y);
  EXPECT_LE(selected.y + selected.height, view.y + view.height + 0.01f);

  // A script presses stage 60 (on screen next to the selection) by its name.
  h.Press("stageButton_60");
  h.h().Frames(1);
  // The name counts from one, so "stageButton_60" is record 59, just above the selected one in the
  // list.
  EXPECT_EQ(h.gm().selectedStageID, 59);
  EXPECT_TRUE(h.button(59).outline->enabled());
  EXPECT_FALSE(h.button(60).outline->enabled());
}

}  // namespace
}  // namespace sl::testkit

namespace sl::testkit {
namespace {

TEST(StageSelectList, TheStateReportHasOneEntryPerRecord) {
  StagesHarness h([](const fs::path& dir) { WriteProgress(dir, Progress(100, 2, false)); });
  // Zero hits and the milestone reached set both flags on record 1, while record 0 keeps them off,
  // so the report has to tell the two apart.
  h.stages().UpdateStageStatus(1, StageStatus::COMPLETE, 0, true);
  nlohmann::json out;
  WriteGameState(h.scene(), out);
  const nlohmann::json& stages = out["stages"];
  ASSERT_EQ(stages.size(), 100u);
  // The whole object is compared, so a key added to or dropped from an entry fails here as well as
  // a wrong value.
  EXPECT_EQ(stages[0], nlohmann::json({{"status", "COMPLETE"},
                                       {"complete", true},
                                       {"noDamage", false},
                                       {"destroyMeter", false},
                                       {"selected", false}}));
  EXPECT_EQ(stages[1]["noDamage"], true);
  EXPECT_EQ(stages[1]["destroyMeter"], true);
  EXPECT_EQ(stages[2]["status"], "AVAILABLE");
  EXPECT_EQ(stages[2]["selected"], true);
  EXPECT_EQ(stages[3]["status"], "LOCKED");
}

// One button made from the real template on a bare canvas, to style by hand.
struct LoneButton : ::testing::Test {
  SceneHarness h{HarnessOptions{.build = [](Scene& s) {
    SceneObject& canvas = s.CreateObject("Canvas");
    s.Instantiate(screens::StageButtonPrefab(), {}, Quat::Identity(), &canvas);
  }}};
  // Members are initialised in the order they are declared, so this has to stay below h: the
  // button is looked up in the scene that h has built.
  StageButton& b = *h.scene().FindObjectOfType<StageButton>();
};

TEST_F(LoneButton, CheckStarsNeverColoursMoreStarsThanTheButtonHas) {
  // All three flags of the record below are set, which makes three stars for one image. The
  // colouring has to stop at the size of the list, or it would read past its end.
  b.stars.resize(1);  // a template with a single star
  b.data = StageData{7, StageStatus::COMPLETE, true, true, true, false};
  b.Stylize();
  EXPECT_EQ(b.stars[0]->color, b.buttonColor.completedColor);

  // The status is still COMPLETE while the complete flag is off. CheckStars goes by the flag and
  // logs the contradiction.
  b.data.destroyMeter = b.data.noDamage = b.data.complete = false;
  h.log().Clear();
  b.CheckStars();
  EXPECT_TRUE(h.log().Contains(LogLevel::Error, "Check stars without level being complete on stage 7"));
}

TEST_F(LoneButton, AWrongStatusIsLoggedAndLeavesTheLookAlone) {
  b.data = StageData{7, StageStatus::AVAILABLE, false, false, false, true};
  // Gives the button its normal look first, so there is a title colour to compare with after the
  // wrong status.
  b.Init();
  const Color title = b.stageName->color;
  // 5 is outside the status type. No style fits it, so the button keeps its colours and stays
  // visible.
  b.data.status = static_cast<StageStatus>(5);
  b.data.selected = false;
  b.Stylize();
  EXPECT_TRUE(h.log().Contains(LogLevel::Error, "Button 7 with wrong status"));
  EXPECT_EQ(b.stageName->color, title);
  EXPECT_TRUE(b.gameObject().activeSelf());
  EXPECT_FALSE(b.outline->enabled()) << "the outline follows the selection whatever the status";
}

}  // namespace
}  // namespace sl::testkit

namespace sl::testkit {
namespace {

TEST(StageDeveloperKeys, DoNothingUnlessSwitchedOnThenChangeTheRecordsAndTheQuitSavesThem) {
  StagesHarness h([](const fs::path& dir) { WriteProgress(dir, Progress(100, 5)); });
  ASSERT_NE(KeyControls::instance, nullptr);
  EXPECT_FALSE(KeyControls::instance->devKeys) << "off by default";
  // All three keys are pressed with the switch off; the records checked next would show the effect
  // of any of them.
  for (Key k : {Key::Q, Key::E, Key::R}) h.h().PressKey(k);
  EXPECT_EQ(h.record(1).status, StageStatus::COMPLETE);
  EXPECT_EQ(h.record(5).status, StageStatus::AVAILABLE);

  KeyControls::instance->devKeys = true;
  h.h().PressKey(Key::R);
  // R locks everything except the first stage, which even keeps its COMPLETE status, so at least
  // one stage stays open.
  for (int i = 1; i < 100; ++i) EXPECT_EQ(h.record(i).status, StageStatus::LOCKED) << i;
  EXPECT_EQ(h.record(0).status, StageStatus::COMPLETE);
  EXPECT_FALSE(Shown(h, 1));
  h.h().PressKey(Key::Q);
  EXPECT_EQ(h.record(1).status, StageStatus::AVAILABLE);
  EXPECT_TRUE(Shown(h, 1));
  // E completes record 3 while 2 and 4 stay locked. This gap cannot come from normal play, where a
  // completion opens the next stage, and it is what the start-up below has to cope with.
  h.h().PressKey(Key::E);
  EXPECT_EQ(h.record(3).status, StageStatus::COMPLETE);
  EXPECT_TRUE(h.record(3).complete);
  EXPECT_EQ(h.log().Count(LogLevel::Error), 0);

  h.Restart();
  // The file holds the gap as it was made: saving does not open or lock a neighbour to close it.
  std::vector<StageData> file = ReadProgress(h.progressPath());
  ASSERT_EQ(file.size(), 100u);
  EXPECT_EQ(file[1].status, StageStatus::AVAILABLE);
  EXPECT_EQ(file[2].status, StageStatus::LOCKED);
  EXPECT_EQ(file[3].status, StageStatus::COMPLETE);
  EXPECT_EQ(file[4].status, StageStatus::LOCKED);
  // The stage after the highest complete one (4) is locked: the first open stage is selected.
  EXPECT_EQ(h.gm().selectedStageID, 1);
}

}  // namespace
}  // namespace sl::testkit

namespace sl::testkit {
namespace {

TEST(StageProgress, DeletingTheProfileResetsTheProgressAndWritesItAtOnce) {
  StagesHarness h([](const fs::path& dir) { WriteProgress(dir, Progress(100, 10)); });
  // Makes sure the loaded progress had moved the selection, so that the 0 expected after the
  // deletion is a real change.
  ASSERT_EQ(h.gm().selectedStageID, 10);
  h.log().Clear();
  h.gm().DeleteSave();
  // The reset takes the same way as a first start: everything is locked, then the first stage is
  // found locked and opened.
  EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "First stage was locked!"));
  EXPECT_TRUE(h.log().Contains(LogLevel::Info, "Save Stage Data"));
  EXPECT_EQ(h.gm().selectedStageID, 0);
  EXPECT_EQ(SelectedCount(h), 1);
  EXPECT_TRUE(h.record(0).selected);
  // Read without a restart in between, so this is what DeleteSave itself wrote. If it waited for
  // the quit, a crash before it would bring the old progress back.
  std::vector<StageData> file = ReadProgress(h.progressPath());
  ASSERT_EQ(file.size(), 100u);
  EXPECT_EQ(file[0].status, StageStatus::AVAILABLE);
  for (int i = 1; i < 100; ++i) EXPECT_EQ(file[static_cast<size_t>(i)].status, StageStatus::LOCKED) << i;
  EXPECT_FALSE(file[0].complete || file[0].noDamage || file[0].destroyMeter);
  // The buttons follow at once too: stage 2, shown before the deletion, is hidden again.
  EXPECT_FALSE(Shown(h, 1));
}

}  // namespace
}  // namespace sl::testkit
