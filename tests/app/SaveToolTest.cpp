/*
 * Runs the program's save command on files made by the test and checks its exit code and printed
 * text. SaveFile turns a record into a graph, encodes it and writes it to a temporary directory;
 * RunTool then starts the program on that path and collects what it prints. Code 0 means the file
 * was read, 1 that it was refused, and 2 that the command line was wrong. The file must be
 * complete before the tool starts, so cutting or growing it comes between the two steps.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/storage/nrbf/Writer.h"
#include "game/core/PlayerSaveData.h"
#include "game/progression/PlayerSkills.h"
#include "game/stages/StageData.h"
#include "testkit/TempDir.h"

namespace sl {
namespace {

struct ToolRun {
  // The tool's exit code, or -1 when it could not be started or did not exit normally.
  int code;
  std::string out;  // stdout and stderr together
};

// Runs the real program: `sixlanes save COMMAND FILE`.
ToolRun RunTool(const std::string& command, const std::filesystem::path& file) {
  // The quotes keep a path with spaces in one piece. Joining stderr to stdout lets the tests find
  // error messages in the same text.
  std::string line =
      std::string("'") + SIXLANES_BINARY + "' save " + command + " '" + file.string() + "' 2>&1";
  FILE* pipe = popen(line.c_str(), "r");
  if (!pipe) return {-1, "popen failed"};
  std::string out;
  char buf[4096];
  // Reads to the end of the output before pclose, since a tool still writing to a closed pipe
  // would be ended by a signal. The count n is needed because the buffer has no terminating zero.
  for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Takes any record that has a ToGraph overload. A failed encoding is reported with EXPECT_TRUE
// because the ASSERT macros cannot be used in a function that returns a value.
template <class R>
std::filesystem::path SaveFile(const testkit::TempDir& dir, const char* name, const R& record) {
  std::vector<uint8_t> bytes;
  nrbf::Error e;
  EXPECT_TRUE(nrbf::Write(ToGraph(record), bytes, e));
  std::filesystem::path path = dir.path() / name;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

TEST(SaveTool, CheckAcceptsTheThreeFilesAndRefusesOthers) {
  testkit::TempDir dir;
  PlayerSaveData p;
  p.p_level = 8;
  auto profile = SaveFile(dir, "player_data_save.dat", p);
  auto stages = SaveFile(dir, "player_stages_save.dat", std::vector<StageData>(100));
  auto skills = SaveFile(dir, "player_skills_save.dat", PlayerSkills{{{1, 2}}});

  ToolRun r = RunTool("check", profile);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("profile: level 8"), std::string::npos) << r.out;
  r = RunTool("check", stages);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("stage progress: 100 stages"), std::string::npos) << r.out;
  r = RunTool("check", skills);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("skills: 1 owned skills"), std::string::npos) << r.out;

  // Cut short: the reader's error, with its offset.
  std::filesystem::resize_file(profile, 100);
  r = RunTool("check", profile);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("file ends inside"), std::string::npos) << r.out;
  size_t at = r.out.find("at byte ");
  ASSERT_NE(at, std::string::npos) << r.out;
  // Skips the 8 characters of "at byte " so that atoi starts on the digits and stops after them.
  int offset = std::atoi(r.out.c_str() + at + 8);
  EXPECT_GT(offset, 17) << "inside the records, where the value that was cut starts";
  EXPECT_LE(offset, 100);

  r = RunTool("check", dir.path() / "missing.dat");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("cannot be opened"), std::string::npos);
}

// A sparse 100 GB file is refused from its size at once; the tool never reads it into memory.
TEST(SaveTool, AFileAboveTheSizeLimitIsRefusedWithItsSize) {
  testkit::TempDir dir;
  const auto huge = dir.path() / "player_data_save.dat";
  { std::ofstream(huge) << "x"; }
  // The shift needs the 64-bit type: 100 << 30 is 107374182400, far beyond a 32-bit int. This is
  // the number the message must show.
  std::filesystem::resize_file(huge, std::uintmax_t{100} << 30);
  for (const char* command : {"check", "show"}) {
    ToolRun r = RunTool(command, huge);
    EXPECT_EQ(r.code, 1) << command;
    EXPECT_NE(r.out.find("is 107374182400 bytes, above the limit of 1048576 bytes"), std::string::npos)
        << r.out;
  }
}

TEST(SaveTool, ShowPrintsTheGraphAsJson) {
  testkit::TempDir dir;
  PlayerSaveData p;
  p.playerItems = {{3, 9}};
  ToolRun r = RunTool("show", SaveFile(dir, "p.dat", p));
  ASSERT_EQ(r.code, 0) << r.out;
  // Without exceptions, bad JSON gives a discarded value, so the next check can print the tool's
  // output instead of ending the test with a parse error.
  nlohmann::json j = nlohmann::json::parse(r.out, nullptr, /*allow_exceptions=*/false);
  ASSERT_FALSE(j.is_discarded()) << r.out;
  EXPECT_EQ(j["root"]["$class"], "PlayerSaveData");
  EXPECT_EQ(j["root"]["p_Name"], "Player");
  // The list is an object whose _items is itself an array object with the elements under items.
  // Since j is not const, a missing key gives null and fails the comparison.
  EXPECT_EQ(j["root"]["playerItems"]["_items"]["items"][0]["itemQty"], 9);
}

TEST(SaveTool, BadCommandLinesGiveUsage) {
  testkit::TempDir dir;
  // The file x is never created, but a missing file would give code 1 under check; code 2 shows
  // that the command word itself was refused.
  ToolRun r = RunTool("dump", dir.path() / "x");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.out.find("usage"), std::string::npos);
}

}  // namespace
}  // namespace sl
