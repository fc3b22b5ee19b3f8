// The real program started as a tester's tool would start it: exit codes and what it prints.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/GameManager.h"
#include "testkit/TempDir.h"

namespace sl::app {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh fixture, so its own temporary folder holding the script, the redirected
// streams and the data folder. Runs within one test share that data folder, while out.txt and
// err.txt are overwritten, so Read and OutLines tell only of the latest Run.
class Program : public ::testing::Test {
 protected:
  /// Runs the program with `args` (and `input` on standard input); returns its exit code.
  int Run(const std::string& args, const std::string& input = "") {
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // shell opens it. Without input the file is empty and the program meets the end of input at
    // once.
    std::ofstream(dir.path() / "in.txt") << input;
    // The shell splits this unquoted string, which lets args carry several options but needs paths
    // without spaces or shell characters.
    std::string command = std::string(SIXLANES_BINARY) + " " + args + " --data-dir " + data().string() +
                          " < " + (dir.path() / "in.txt").string() + " > " +
                          (dir.path() / "out.txt").string() + " 2> " + (dir.path() / "err.txt").string();
    int status = std::system(command.c_str());
    // system() returns a wait status, not the exit code. -1 lies outside the 0 to 255 of real
    // codes, so a shell that did not exit normally matches no expected value.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Every call overwrites the same s.txt, so a script has to be run before the next is written.
  // The file name also shows up in the messages that ScriptExitCodes looks for.
  std::string Script(const std::string& text) {
    std::ofstream(dir.path() / "s.txt") << text;
    return (dir.path() / "s.txt").string();
  }
  std::string Read(const char* name) const {
    std::ifstream in(dir.path() / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::string> OutLines() const {
    std::vector<std::string> lines;
    std::istringstream in(Read("out.txt"));
    // A final newline adds no extra entry, so the size is the number of lines printed.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  fs::path data() const { return dir.path() / "data"; }

  testkit::TempDir dir;
};

TEST_F(Program, DeveloperKeysAndBalancingEventsAreOffUnlessStartedWithDev) {
  EXPECT_EQ(Run("--script " + Script("frames 1\nexpect keys.devKeys == false\n")), 0) << Read("err.txt");
  EXPECT_EQ(Run("--dev --script " + Script("frames 1\nexpect keys.devKeys == true\n")), 0) << Read("err.txt");
  // The analytics events kept for balancing come with the same switch, never without it.
  EXPECT_EQ(Run("--script " + Script("frames 1\nexpect analytics.balancing == false\n")), 0)
      << Read("err.txt");
  EXPECT_EQ(Run("--dev --script " + Script("frames 1\nexpect analytics.balancing == true\n")), 0)
      << Read("err.txt");
}

TEST_F(Program, ScriptExitCodes) {
  EXPECT_EQ(Run("--script " + Script("frames 2\nexpect frame == 2\n")), 0) << Read("err.txt");

  EXPECT_EQ(Run("--script " + Script("frames 2\nexpect frame == 3\nexpect game.currentState == MENU\nfly\n")),
            1);
  const std::string err = Read("err.txt");
  EXPECT_NE(err.find("s.txt:2: expected frame == 3, got 2"), std::string::npos) << err;
  EXPECT_NE(err.find("s.txt:4: unknown command: fly"), std::string::npos) << err;
  EXPECT_EQ(err.find("s.txt:3:"), std::string::npos) << err;

  // Exit code 2 means the run was refused before it began, against 1 for a script whose checks
  // failed.
  EXPECT_EQ(Run("--script " + (dir.path() / "none.txt").string()), 2);
  EXPECT_NE(Read("err.txt").find("cannot open script"), std::string::npos);

  EXPECT_EQ(Run("--script " + Script("quit\n") + " --control"), 2);
  EXPECT_NE(Read("err.txt").find("cannot be used together"), std::string::npos);
}

TEST_F(Program, ControlAnswersEachCommandWithOneJsonLineAndSavesAtTheEndOfInput) {
  // The failed expect is answered in its JSON line and leaves the exit code at 0, unlike in a
  // script.
  EXPECT_EQ(Run("--control --seed 3", "frames 4\nstate frame\nexpect frame == 9\n"), 0);
  auto lines = OutLines();
  // Must stop the test on a mismatch, as the lines are indexed below.
  ASSERT_EQ(lines.size(), 3u) << Read("out.txt");
  EXPECT_EQ(nlohmann::json::parse(lines[0]), nlohmann::json::parse(R"({"ok": true})"));
  EXPECT_EQ(nlohmann::json::parse(lines[1]), nlohmann::json::parse(R"({"ok": true, "value": 4})"));
  EXPECT_EQ(nlohmann::json::parse(lines[2])["ok"], false);
  // No quit was sent: the end of input still runs the quit saves.
  EXPECT_TRUE(fs::exists(data() / GameManager::kProfileFileName));
}

TEST_F(Program, SizeSetsTheScreenOfAHeadlessRun) {
  ASSERT_EQ(Run("--size 960x540 --script " + Script("state screen\nbuttons\n")), 0) << Read("err.txt");
  auto lines = OutLines();
  ASSERT_EQ(lines.size(), 2u) << Read("out.txt");
  EXPECT_EQ(nlohmann::json::parse(lines[0])["value"],
            nlohmann::json::parse(R"({"width": 960, "height": 540})"));
  // The language panel's buttons, laid out on that screen, still lie inside it.
  const auto buttons = nlohmann::json::parse(lines[1])["buttons"];
  // With no buttons the loop below would pass without checking anything.
  ASSERT_FALSE(buttons.empty());
  for (const auto& b : buttons) {
    const auto& r = b["rect"];
    EXPECT_GE(r[0].get<double>(), 0) << b;
    EXPECT_GE(r[1].get<double>(), 0) << b;
    // A rect is x, y, width, height in fractions of the screen: x 0.75 with width 0.25 ends
    // exactly at 1, and the margin absorbs rounding.
    EXPECT_LE(r[0].get<double>() + r[2].get<double>(), 1 + 1e-6) << b;
    EXPECT_LE(r[1].get<double>() + r[3].get<double>(), 1 + 1e-6) << b;
  }
  EXPECT_EQ(Run("--size 960 --script " + Script("frames 1\n")), 2);
}

}  // namespace
}  // namespace sl::app
