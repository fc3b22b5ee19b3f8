/*
 * Checks Storage on real folders: which data and content folders it picks, how it replaces, reads,
 * deletes and sets aside files, and what it logs on failure. WriteRaw and ReadRaw go to the disk
 * directly, so a fault in Storage's own reading or writing cannot hide behind them. Tests that
 * count errors create a LogCapture before the call that may fail, since it has to be in place to
 * see the entry. Failures come from files and folders that stand in the way or from a size limit,
 * not from permissions, which root would pass.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>

#include "ScopedEnv.h"
#include "engine/storage/Storage.h"
#include "engine/util/Log.h"
#include "testkit/TempDir.h"

namespace sl {
namespace {

namespace fs = std::filesystem;
using testkit::ScopedEnv;
using testkit::TempDir;

// The stream is a temporary, so it is flushed and closed at the end of the statement, before a
// test reads the file back.
void WriteRaw(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
// A missing file reads as an empty string, just like an empty one, so the expected text should not
// be empty.
std::string ReadRaw(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Storage, DataFolderComesFromArgumentThenEnvironmentThenHome) {
  struct Case {
    const char* what;
    const char* given;
    // nullopt leaves the variable unset, while "" sets it to an empty value; the table needs both
    // to show that they resolve alike.
    std::optional<std::string> sixlanes, xdg, home;
    fs::path expected;
  };
  const Case cases[] = {
      {"the argument wins", "/given", "/env", "/xdg", "/home/u", "/given"},
      {"then SIXLANES_DATA_DIR", "", "/env", "/xdg", "/home/u", "/env"},
      {"then XDG_DATA_HOME", "", std::nullopt, "/xdg", "/home/u", "/xdg/sixlanes"},
      {"an empty variable counts as unset", "", "", "", "/home/u", "/home/u/.local/share/sixlanes"},
      {"a relative XDG_DATA_HOME is ignored", "", std::nullopt, "rel/xdg", "/home/u",
       "/home/u/.local/share/sixlanes"},
      {"nothing set: no folder", "", std::nullopt, std::nullopt, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedEnv env;
    // All three variables are set or unset for each row, so the result does not depend on the
    // environment the tests run in.
    env.Set("SIXLANES_DATA_DIR", c.sixlanes);
    env.Set("XDG_DATA_HOME", c.xdg);
    env.Set("HOME", c.home);
    EXPECT_EQ(Storage::ResolveDataDir(c.given), c.expected);
  }
}

TEST(Storage, ContentFolderComesFromArgumentThenEnvironmentThenCurrentFolder) {
  ScopedEnv env;
  env.Set("SIXLANES_CONTENT_DIR", "/packaged");
  EXPECT_EQ(Storage::ResolveContentDir("/given"), fs::path("/given"));
  EXPECT_EQ(Storage::ResolveContentDir(""), fs::path("/packaged"));
  env.Set("SIXLANES_CONTENT_DIR", std::nullopt);
  EXPECT_EQ(Storage::ResolveContentDir(""), fs::current_path() / "content");
}

TEST(Storage, CreatesMissingDataFolder) {
  TempDir tmp;
  LogCapture log;
  // Two levels are missing, so the parent has to be made as well. The content folder is not
  // created here, and the empty log below shows that its absence is not reported.
  Storage s(tmp.path() / "a" / "b", tmp.path() / "content");
  EXPECT_TRUE(s.writable());
  EXPECT_TRUE(fs::is_directory(tmp.path() / "a" / "b"));
  EXPECT_EQ(s.DataPath("prefs.json"), tmp.path() / "a" / "b" / "prefs.json");
  EXPECT_EQ(s.ContentPath("eng_localization.json"), tmp.path() / "content" / "eng_localization.json");
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_FALSE(s.Exists(tmp.path() / "a" / "b" / ".write-test")) << "the probe file is cleaned up";
}

// A folder that cannot be made (its parent is a regular file) stops saving, even for root.
TEST(Storage, UnusableDataFolderLogsOneErrorThenWritesFailQuietly) {
  TempDir tmp;
  WriteRaw(tmp.path() / "file", "x");
  const fs::path dir = tmp.path() / "file" / "data";
  LogCapture log;
  Storage s(dir, tmp.path());
  EXPECT_FALSE(s.writable());
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.ContainsFragment(dir.string())) << "the error names the folder";
  EXPECT_TRUE(log.ContainsFragment("Not a directory")) << "and the reason";

  // Drops the constructor's error, so the last check counts just what the calls below log.
  log.Clear();
  EXPECT_FALSE(s.WriteFileAtomic(s.DataPath("a.dat"), "bytes"));
  EXPECT_FALSE(s.WriteFileAtomic(s.DataPath("a.dat"), "bytes"));
  EXPECT_FALSE(s.Delete(s.DataPath("a.dat")));
  EXPECT_FALSE(s.MoveAside(s.DataPath("a.dat")));
  EXPECT_TRUE(log.Entries().empty()) << "no repeated errors";
}

TEST(Storage, NoDataFolderAtAllIsReportedOnce) {
  ScopedEnv env;
  // TestDataDirEnvironment points this variable at a temporary folder for the whole run; left set,
  // it would give the empty argument a usable folder.
  env.Set("SIXLANES_DATA_DIR", std::nullopt);
  env.Set("XDG_DATA_HOME", std::nullopt);
  env.Set("HOME", std::nullopt);
  LogCapture log;
  Storage s("", "");
  EXPECT_FALSE(s.writable());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(Storage, WriteThenReadIsByteExactAndReplacesTheOldFile) {
  TempDir tmp;
  Storage s(tmp.path(), tmp.path());
  const fs::path p = s.DataPath("blob.dat");
  // The explicit length is needed because the text starts with a zero byte, where a plain C string
  // would end: six control bytes plus "tail" make 10.
  const std::string bytes("\x00\x01\xff\r\n\x00tail", 10);
  ASSERT_TRUE(s.WriteFileAtomic(p, "old content that is longer than the new"));
  ASSERT_TRUE(s.WriteFileAtomic(p, bytes));
  EXPECT_EQ(s.ReadFile(p, Storage::kSaveFileLimit), bytes) << "replaced whole, no old tail";
  EXPECT_FALSE(s.Exists(Storage::TempPathFor(p)));
  // An empty file is a valid result: the read gives an empty string, not the missing value that an
  // absent file gives.
  ASSERT_TRUE(s.WriteFileAtomic(p, ""));
  EXPECT_EQ(s.ReadFile(p, Storage::kSaveFileLimit), std::string());
}

TEST(Storage, ReadFileGivesNothingForMissingFilesAndFolders) {
  TempDir tmp;
  Storage s(tmp.path(), tmp.path());
  std::string error;
  EXPECT_FALSE(s.ReadFile(tmp.path() / "missing", Storage::kSaveFileLimit, &error));
  EXPECT_EQ(error, "not found");
  fs::create_directory(tmp.path() / "folder");
  EXPECT_FALSE(s.ReadFile(tmp.path() / "folder", Storage::kSaveFileLimit, &error));
  EXPECT_EQ(error, "not a regular file");
  EXPECT_TRUE(s.Exists(tmp.path() / "folder"));
  EXPECT_FALSE(s.Exists(tmp.path() / "missing"));
}

// A sparse file far larger than memory is refused from its size, without reading it; the limit
// itself is still accepted.
TEST(Storage, ReadFileRefusesFilesAboveTheLimitWithTheirSize) {
  TempDir tmp;
  const fs::path huge = tmp.path() / "huge";
  { std::ofstream(huge) << "x"; }
  // The cast comes before the shift because 100 << 30 does not fit a 32-bit int. 100 x 1073741824
  // is the 107374182400 in the message below.
  fs::resize_file(huge, std::uintmax_t{100} << 30);  // 100 GiB, sparse
  std::string error;
  EXPECT_FALSE(Storage::ReadFile(huge, Storage::kContentFileLimit, &error));
  EXPECT_EQ(error, "is 107374182400 bytes, above the limit of 16777216 bytes");

  const fs::path edge = tmp.path() / "edge";
  { std::ofstream(edge) << "x"; }
  fs::resize_file(edge, Storage::kSaveFileLimit);
  auto read = Storage::ReadFile(edge, Storage::kSaveFileLimit, &error);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->size(), Storage::kSaveFileLimit);
  // One byte more turns the accepted 1048576 into a refusal, which pins the limit as inclusive.
  fs::resize_file(edge, Storage::kSaveFileLimit + 1);
  EXPECT_FALSE(Storage::ReadFile(edge, Storage::kSaveFileLimit, &error));
  EXPECT_EQ(error, "is 1048577 bytes, above the limit of 1048576 bytes");
}

TEST(Storage, TakenTemporaryPathKeepsTheOldFile) {
  TempDir tmp;
  Storage s(tmp.path(), tmp.path());
  const fs::path p = s.DataPath("save.dat");
  ASSERT_TRUE(s.WriteFileAtomic(p, "old save"));
  // This has to follow the first save, which needs the temporary path free.
  fs::create_directory(Storage::TempPathFor(p));  // the temporary file cannot be created
  LogCapture log;
  EXPECT_FALSE(s.WriteFileAtomic(p, "new save"));
  EXPECT_EQ(ReadRaw(p), "old save");
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.ContainsFragment(p.string())) << "the error names the file";
  EXPECT_TRUE(fs::is_directory(Storage::TempPathFor(p))) << "what sat at the temp path is not ours";
}

TEST(Storage, FailedRenameRemovesTheTemporaryFile) {
  TempDir tmp;
  Storage s(tmp.path(), tmp.path());
  // A non-empty folder at the target: the new file is written, but cannot replace it.
  const fs::path p = s.DataPath("save.dat");
  fs::create_directories(p / "inside");
  LogCapture log;
  EXPECT_FALSE(s.WriteFileAtomic(p, "new save"));
  EXPECT_TRUE(fs::is_directory(p / "inside"));
  // Here the temporary file was made by the failed call itself, so that call removes it; a folder
  // already at that path is left alone.
  EXPECT_FALSE(s.Exists(Storage::TempPathFor(p)));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// A disk that fills up during the write, simulated with a file size limit.
TEST(Storage, WriteThatFailsHalfwayKeepsTheOldFile) {
  TempDir tmp;
  Storage s(tmp.path(), tmp.path());
  const fs::path p = s.DataPath("save.dat");
  ASSERT_TRUE(s.WriteFileAtomic(p, "old save"));
  // Sixteen times the 4096 byte limit set below, so the write starts well and then fails.
  const std::string big(size_t{64} * 1024, 'n');

  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default SIGXFSZ ends the process. Ignored, it lets the write return an error instead, so
  // this has to come before the limit is lowered.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Lowers the soft limit alone; the hard limit stays, so the process may raise it again without
  // privileges.
  small.rlim_cur = 4096;
  // Starts as true, so the check at the end passes only if the write itself returned false.
  bool ok = true;
  {
    LogCapture log;  // nothing may print while the limit holds
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    ok = s.WriteFileAtomic(p, big);
    ::setrlimit(RLIMIT_FSIZE, &old);
    // Limit and handler are restored before the checks, because a failing check prints and that
    // output could hit the limit too.
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsFragment("(write: ")) << "it failed while writing, not before";
  }
  EXPECT_FALSE(ok);
  EXPECT_EQ(ReadRaw(p), "old save");
  EXPECT_FALSE(s.Exists(Storage::TempPathFor(p)));
}

TEST(Storage, MoveAsideNeverOverwritesAnEarlierCopy) {
  TempDir tmp;
  Storage s(tmp.path(), tmp.path());
  const fs::path p = s.DataPath("player_data_save.dat");
  const fs::path expected[] = {p.string() + ".corrupt", p.string() + ".corrupt.1", p.string() + ".corrupt.2"};
  for (int i = 0; i < 3; ++i) {
    // MoveAside takes the file away, so each round needs a new one; its number shows later which
    // copy is which.
    WriteRaw(p, "bad " + std::to_string(i));
    auto aside = s.MoveAside(p);
    ASSERT_TRUE(aside);
    EXPECT_EQ(*aside, expected[i]);
    EXPECT_FALSE(s.Exists(p));
  }
  // Read after all three moves, so a later move that overwrote an earlier copy would show.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadRaw(expected[i]), "bad " + std::to_string(i));

  LogCapture log;
  // Unlike Delete, moving a missing file is a failure and is logged.
  EXPECT_FALSE(s.MoveAside(s.DataPath("missing.dat")));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(Storage, DeleteRemovesAndToleratesMissingFiles) {
  TempDir tmp;
  Storage s(tmp.path(), tmp.path());
  const fs::path p = s.DataPath("x.dat");
  WriteRaw(p, "x");
  EXPECT_TRUE(s.Delete(p));
  EXPECT_FALSE(s.Exists(p));
  // Success means that the file is gone, not that this call removed it.
  EXPECT_TRUE(s.Delete(p));
}

}  // namespace
}  // namespace sl
