// The program as a player starts it: a windowed run that writes a screenshot, and a clear
// message with a non-zero exit when there is no screen to open.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/PngImage.h"

namespace {

std::string RunCommand(const std::string& command, int& exitCode) {
  std::string out;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return out;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) out += buf;
  int status = pclose(p);
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

TEST(ProgramScreen, ScreenshotAfterFramesShowsTheSet) {
  auto file = std::filesystem::temp_directory_path() / "sixlanes_program_shot.png";
  auto data = std::filesystem::temp_directory_path() / "sixlanes_program_data";
  std::filesystem::remove(file);
  int code = -1;
  std::string out = RunCommand(std::string(SIXLANES_BINARY) + " --screenshot " + file.string() +
                                   " --frames 30 --data-dir " + data.string(),
                               code);
  ASSERT_EQ(code, 0) << out;
  auto img = sl::test::PngImage::Load(file.string());
  ASSERT_FALSE(img.empty()) << out;
  EXPECT_EQ(img.width * 16, img.height * 9);  // portrait 9:16
  EXPECT_GT(img.DistinctColours(), 40);
  if (!std::getenv("SIXLANES_KEEP_SCREENSHOTS")) std::filesystem::remove(file);
}

TEST(ProgramScreen, AScriptInAWindowShowsItsFramesAndTakesScreenshots) {
  // A folder of this process's own: several checkouts may run this test at once.
  auto dir = std::filesystem::temp_directory_path() / ("sixlanes_window_script_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  auto shot = dir / "stage_select.png";
  {
    std::ofstream script(dir / "script.txt");
    script << "wait 1\npress buttonPlay\nwait 1\nexpect panels.StageSelect == true\nscreenshot "
           << shot.string() << "\n";
  }
  int code = -1;
  std::string out = RunCommand(std::string(SIXLANES_BINARY) + " --window --script " +
                                   (dir / "script.txt").string() + " --data-dir " + (dir / "data").string(),
                               code);
  ASSERT_EQ(code, 0) << out;
  auto img = sl::test::PngImage::Load(shot.string());
  ASSERT_FALSE(img.empty()) << out;
  EXPECT_GT(img.DistinctColours(), 40) << "a drawn frame, not a blank one";
  if (!std::getenv("SIXLANES_KEEP_SCREENSHOTS")) std::filesystem::remove_all(dir);
}

// The start-up figures: a first start builds and keeps its shaders and icons, the second takes
// them all from the data folder.
TEST(ProgramScreen, BenchStartupPrintsThePhasesAndASecondStartUsesTheCaches) {
  auto dir = std::filesystem::temp_directory_path() / ("sixlanes_bench_startup_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  const std::string command = std::string(SIXLANES_BINARY) + " --bench-startup --data-dir " + dir.string();
  int code = -1;
  std::string first = RunCommand(command, code);
  ASSERT_EQ(code, 0) << first;
  for (const char* line : {"  shaders ", "  icons ", "  first frame ", "start-up to first frame shown: "})
    EXPECT_NE(first.find(line), std::string::npos) << line << "\n" << first;
  EXPECT_NE(first.find("shaders 0 from the cache"), std::string::npos) << first;
  EXPECT_NE(first.find("icons 0 from the cache"), std::string::npos) << first;
  std::string second = RunCommand(command, code);
  ASSERT_EQ(code, 0) << second;
  // Without program binaries on offer the shaders say "not cached"; the icons are cached anyway.
  EXPECT_TRUE(second.find(", 0 built;") != std::string::npos ||
              second.find("shaders not cached") != std::string::npos)
      << second;
  EXPECT_NE(second.find(", 0 rasterised"), std::string::npos) << second;
  std::filesystem::remove_all(dir);
}

TEST(ProgramScreen, NoDisplayIsOneClearMessageAndAFailure) {
  int code = 0;
  std::string out = RunCommand(
      "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 " + std::string(SIXLANES_BINARY) + " --frames 1",
      code);
  EXPECT_NE(code, 0);
  EXPECT_NE(out.find("sixlanes: "), std::string::npos) << out;
}

}  // namespace

namespace {

// A run in a window (its front end, its countdown videos, its sound device) replays headless to
// the same state, and the window's own input during a replay's playback changes nothing.
TEST(ProgramScreen, AWindowRunIsRecordedAndReplaysHeadless) {
  auto dir = std::filesystem::temp_directory_path() / ("sixlanes_window_replay_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    std::ofstream script(dir / "script.txt");
    script << "wait 1\npress buttonPlay\nwait 0.5\npress ss_buttonPlay\nwait 0.5\ntap 0.5 0.5\nwait 0.6\n"
              "press tutorial_buttonOk\nkey left\nwait 1\nswipe right\n";
  }
  const std::string replay = (dir / "window.replay").string();
  int code = -1;
  std::string out =
      RunCommand(std::string(SIXLANES_BINARY) + " --window --script " + (dir / "script.txt").string() +
                     " --data-dir " + (dir / "data").string() + " --record " + replay,
                 code);
  ASSERT_EQ(code, 0) << out;
  out = RunCommand(std::string(SIXLANES_BINARY) + " replay --verify " + replay, code);
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("verified"), std::string::npos) << out;
  out = RunCommand(std::string(SIXLANES_BINARY) + " replay --window " + replay, code);
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("checks held"), std::string::npos) << out;
  std::filesystem::remove_all(dir);
}

}  // namespace
