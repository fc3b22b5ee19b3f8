/*
 * Runs scripts and control input inside the test process, against a game scene built by the
 * harness. The first fixture hands lines straight to RunScript or RunControl through a
 * CommandInterpreter; the second goes through AutomationSession, which also opens the script file
 * and quits when the input ends. Both write to string streams, so answers and errors can be
 * compared exactly. The frame counter and the profile file on disk show which commands really ran
 * and whether the quit saves took place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/automation/AutomationSession.h"
#include "app/automation/ScriptRunner.h"
#include "game/core/GameManager.h"
#include "game/scene/GameScene.h"
#include "testkit/SceneHarness.h"
#include "testkit/TempDir.h"

namespace sl::app {
namespace {

using nlohmann::json;
using testkit::HarnessOptions;
using testkit::SceneHarness;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Members are built in the order they are declared, so h must stay above the interpreter, which
// takes its driver.
class ScriptRunning : public ::testing::Test {
 protected:
  // No file called walk.txt is opened: the name only heads the error messages. The interpreter and
  // both streams belong to the fixture, so a second call in one test would add to the first one's
  // output and frame count.
  int Script(const std::string& text) {
    std::istringstream script(text);
    return RunScript(script, "walk.txt", in, out, err);
  }
  std::filesystem::path Profile() const { return h.dataDir() / GameManager::kProfileFileName; }

  SceneHarness h{HarnessOptions{.build = BuildGameScene}};
  CommandInterpreter in{h.driver()};
  std::ostringstream out, err;
};

TEST_F(ScriptRunning, AScriptWhoseEveryLineHoldsExitsZeroAndPrintsWhatItAskedFor) {
  EXPECT_EQ(Script("# a walk\nframes 2\n\nexpect frame == 2\nstate frame\nlog\n"), 0);
  EXPECT_EQ(err.str(), "");
  auto lines = Lines(out.str());
  ASSERT_EQ(lines.size(), 2u);  // only state and log answer with something
  EXPECT_EQ(json::parse(lines[0]), json::parse(R"({"ok": true, "value": 2})"));
  EXPECT_TRUE(json::parse(lines[1]).contains("lines"));
}

TEST_F(ScriptRunning, FailingLinesArePrintedWithTheirNumbersAndTheRunGoesOn) {
  EXPECT_EQ(Script("frames 1\nexpect frame == 2\nframes 1\nbogus\r\nexpect frame == 2\npress nothing\n"), 1);
  EXPECT_EQ(err.str(),
            "walk.txt:2: expected frame == 2, got 1\n    expect frame == 2\n"
            "walk.txt:4: unknown command: bogus\n    bogus\n"
            "walk.txt:6: no button named nothing\n    press nothing\n");
  EXPECT_EQ(h.scene().time().frameCount(), 2);  // line 3 ran after the failure on line 2
}

TEST_F(ScriptRunning, AScriptEndsAtQuit) {
  // If reading went on past quit, bogus would leave an error and turn the exit code into 1.
  EXPECT_EQ(Script("quit\nbogus\n"), 0);
  EXPECT_TRUE(std::filesystem::exists(Profile()));
  EXPECT_EQ(err.str(), "");
}

TEST_F(ScriptRunning, ControlAnswersEveryLineWithOneJsonLineUntilQuit) {
  std::istringstream input("frames 2\n\n# a comment\nstate frame\nnope\nquit\nframes 1\n");
  RunControl(input, out, in);
  auto lines = Lines(out.str());
  ASSERT_EQ(lines.size(), 6u);  // nothing after quit
  std::vector<json> answers;
  for (const auto& line : lines) answers.push_back(json::parse(line));
  EXPECT_EQ(answers[0], json::parse(R"({"ok": true})"));
  EXPECT_EQ(answers[1], json::parse(R"({"ok": true})"));
  EXPECT_EQ(answers[2], json::parse(R"({"ok": true})"));
  EXPECT_EQ(answers[3], json::parse(R"({"ok": true, "value": 2})"));
  EXPECT_EQ(answers[4], json::parse(R"({"ok": false, "error": "unknown command: nope", "line": 5})"));
  EXPECT_EQ(answers[5], json::parse(R"({"ok": true})"));
  EXPECT_EQ(h.scene().time().frameCount(), 2);
}

TEST_F(ScriptRunning, BadUtf8InALineStillGetsAnAnswer) {
  // These two bytes can never occur in UTF-8, and the error message repeats the button name. By
  // default the JSON library throws when it prints such text, so the answer must be written in a
  // way that copes with it.
  std::istringstream input("press \xff\xfe\n");
  RunControl(input, out, in);
  auto lines = Lines(out.str());
  ASSERT_EQ(lines.size(), 1u);
  json answer = json::parse(lines[0]);
  EXPECT_EQ(answer["ok"], false);
  EXPECT_NE(answer["error"].get<std::string>().find("no button named"), std::string::npos);
}

class AutomationRun : public ::testing::Test {
 protected:
  std::filesystem::path Profile() const { return h.dataDir() / GameManager::kProfileFileName; }

  SceneHarness h{HarnessOptions{.build = BuildGameScene}};
  // The session takes the scene from h, so it must be declared after it; each frame is given a
  // step of a sixtieth of a second.
  AutomationSession session{h.scene(), 1.0f / 60.0f};
  std::ostringstream out, err;
};

TEST_F(AutomationRun, TheEndOfControlInputRunsTheQuitSavesAsClosingTheWindowWould) {
  // The input has no quit, so the session supplies it. Two answers for two lines show that this
  // added quit prints nothing.
  std::istringstream input("frames 3\nstate game.currentState\n");
  EXPECT_EQ(session.RunControlChannel(input, out), 0);
  EXPECT_EQ(Lines(out.str()).size(), 2u);
  EXPECT_TRUE(session.interpreter().hasQuit());
  EXPECT_TRUE(std::filesystem::exists(Profile()));
}

TEST_F(AutomationRun, AScriptFileRunsAndQuitsAtItsEnd) {
  testkit::TempDir dir;
  const auto path = dir.path() / "s.txt";
  // The expect fails on purpose: the exit code is 1, yet the profile is still saved, so a failed
  // line does not skip the quit at the end.
  std::ofstream(path) << "frames 1\nexpect frame == 5\n";
  EXPECT_EQ(session.RunScriptFile(path.string(), out, err), 1);
  EXPECT_NE(err.str().find("s.txt:2: expected frame == 5, got 1"), std::string::npos) << err.str();
  EXPECT_TRUE(std::filesystem::exists(Profile()));
}

TEST_F(AutomationRun, AScriptThatCannotBeOpenedRunsNothing) {
  testkit::TempDir dir;
  // The second path is the directory itself. Linux lets a directory be opened for reading and
  // fails only at the read, so it needs a test beside the missing file.
  for (const auto& path : {dir.path() / "missing.txt", dir.path()}) {
    SCOPED_TRACE(path.string());
    err.str("");
    EXPECT_EQ(session.RunScriptFile(path.string(), out, err), 2);
    EXPECT_EQ(err.str(), "sixlanes: cannot open script " + path.string() + "\n");
  }
  // Unlike a script with failing lines, one that never opened must not quit either, or it would
  // write a profile for a session that did not run.
  EXPECT_EQ(h.scene().time().frameCount(), 0);
  EXPECT_FALSE(session.interpreter().hasQuit());
  EXPECT_FALSE(std::filesystem::exists(Profile()));
}

TEST_F(AutomationRun, TheGamesStateIsRegistered) {
  // No frame or command has run yet, so these sections must be there as soon as the session is
  // built.
  json s = session.interpreter().State();
  EXPECT_EQ(s["game"]["currentState"], "MENU");
  EXPECT_TRUE(s.contains("profile"));
  EXPECT_TRUE(s.contains("panels"));
  EXPECT_TRUE(s.contains("prefs"));
}

}  // namespace
}  // namespace sl::app
