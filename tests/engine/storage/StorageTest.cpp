/*
 * Checks on real files in temporary folders how Storage chooses its folders, replaces single files
 * and groups, limits reads, and recovers when it is constructed. Tests plant files with raw
 * streams or file-system calls, run Storage, then compare the bytes on disk and the captured log.
 * The constructor probes the folder and finishes or discards an interrupted group, so whatever it
 * should meet has to be planted before it runs, and a LogCapture has to exist by then to see its
 * messages. Some tests change process-wide state (environment, current folder, file size limit,
 * signal handler), which later tests share.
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

// Goes around Storage, so a planted file does not depend on the code under test. The temporary
// stream closes at the end of the statement, so the bytes are in the file on return; a failed open
// goes unreported.
void WriteRaw(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
// A missing file reads as an empty string, so comparing with non-empty text also proves that the
// file exists.
std::string ReadRaw(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Storage, DataFolderComesFromArgumentThenEnvironmentThenHome) {
  struct Case {
    const char* what;
    const char* given;
    // std::nullopt stands for a variable that is not set, "" for one that is set but empty; both
    // must fall through to the next source.
    std::optional<std::string> sixlanes, xdg, home;
    fs::path expected;
  };
  // SIXLANES_DATA_DIR is used as it stands, while the other two get a subfolder: "/env" stays
  // "/env", but "/xdg" becomes "/xdg/sixlanes" and "/home/u" becomes
  // "/home/u/.local/share/sixlanes".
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
    // All three variables are given for each row, so neither the machine's environment nor the row
    // before can decide the result.
    ScopedEnv env;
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
  Storage s(tmp.path() / "a" / "b", tmp.path() / "content");
  EXPECT_TRUE(s.writable());
  EXPECT_TRUE(fs::is_directory(tmp.path() / "a" / "b"));
  EXPECT_EQ(s.DataPath("prefs.json"), tmp.path() / "a" / "b" / "prefs.json");
  // The content folder was not created here, yet its path is built and no complaint is logged:
  // only the data folder has to be usable.
  EXPECT_EQ(s.ContentPath("eng_localization.json"), tmp.path() / "content" / "eng_localization.json");
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_FALSE(s.Exists(tmp.path() / "a" / "b" / ".write-test")) << "the probe file is cleaned up";
}

// A folder that cannot be made (its parent is a regular file) stops saving, even for root.
TEST(Storage, UnusableDataFolderLogsOneErrorThenWritesFailQuietly) {
  TempDir tmp;
  WriteRaw(tmp.path() / "file", "x");
  const fs::path dir = tmp.path() / "file" / "data";
  // Has to exist before the Storage, because the constructor is what reports the unusable folder.
  LogCapture log;
  Storage s(dir, tmp.path());
  EXPECT_FALSE(s.writable());
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.ContainsFragment(dir.string())) << "the error names the folder";
  EXPECT_TRUE(log.ContainsFragment("Not a directory")) << "and the reason";

  // Drops the constructor's error, so the empty log at the end proves that the four failing calls
  // added nothing.
  log.Clear();
  EXPECT_FALSE(s.WriteFileAtomic(s.DataPath("a.dat"), "bytes"));
  EXPECT_FALSE(s.WriteFileAtomic(s.DataPath("a.dat"), "bytes"));
  EXPECT_FALSE(s.Delete(s.DataPath("a.dat")));
  EXPECT_FALSE(s.MoveAside(s.DataPath("a.dat")));
  EXPECT_TRUE(log.Entries().empty()) << "no repeated errors";
}

TEST(Storage, NoDataFolderAtAllIsReportedOnce) {
  ScopedEnv env;
  // The test program's own set-up may have pointed SIXLANES_DATA_DIR at a temporary folder, so it
  // must be cleared as well before the lookup can come up empty.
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
  // The length is passed because the first byte is zero: without it the string would end there and
  // be empty. The 10 bytes are five before the second zero, that zero, and "tail".
  const std::string bytes("\x00\x01\xff\r\n\x00tail", 10);
  ASSERT_TRUE(s.WriteFileAtomic(p, "old content that is longer than the new"));
  ASSERT_TRUE(s.WriteFileAtomic(p, bytes));
  EXPECT_EQ(s.ReadFile(p, Storage::kSaveFileLimit), bytes) << "replaced whole, no old tail";
  EXPECT_FALSE(s.Exists(Storage::TempPathFor(p)));
  ASSERT_TRUE(s.WriteFileAtomic(p, ""));
  // An empty file is a successful read: the optional holds "", which differs from the nullopt of a
  // failure.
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
  // Exists is true for folders too, so it does not promise that ReadFile will succeed on the path.
  EXPECT_TRUE(s.Exists(tmp.path() / "folder"));
  EXPECT_FALSE(s.Exists(tmp.path() / "missing"));
}

// A sparse file far larger than memory is refused from its size, without reading it; the limit
// itself is still accepted.
TEST(Storage, ReadFileRefusesFilesAboveTheLimitWithTheirSize) {
  TempDir tmp;
  const fs::path huge = tmp.path() / "huge";
  { std::ofstream(huge) << "x"; }
  // The cast comes before the shift because 100 << 30 does not fit a 32-bit int. The result, 100 *
  // 1073741824 = 107374182400, is the size quoted in the error below.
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
  // The limit is inclusive: 1048576 bytes were just accepted, and one byte more is refused.
  fs::resize_file(edge, Storage::kSaveFileLimit + 1);
  EXPECT_FALSE(Storage::ReadFile(edge, Storage::kSaveFileLimit, &error));
  EXPECT_EQ(error, "is 1048577 bytes, above the limit of 1048576 bytes");
}

TEST(Storage, TakenTemporaryPathKeepsTheOldFile) {
  TempDir tmp;
  Storage s(tmp.path(), tmp.path());
  const fs::path p = s.DataPath("save.dat");
  ASSERT_TRUE(s.WriteFileAtomic(p, "old save"));
  fs::create_directory(Storage::TempPathFor(p));  // the temporary file cannot be created
  LogCapture log;
  // New bytes go to the temporary path first and replace the save only when complete, so a failure
  // at that path leaves the old save untouched.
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
  // The inner folder is also a witness: if the failed save had cleared its target, the check on it
  // below would fail.
  fs::create_directories(p / "inside");
  LogCapture log;
  EXPECT_FALSE(s.WriteFileAtomic(p, "new save"));
  EXPECT_TRUE(fs::is_directory(p / "inside"));
  // Here the temporary file was made by the write itself, so it must go; in the test above the
  // path was taken by something else, which must stay.
  EXPECT_FALSE(s.Exists(Storage::TempPathFor(p)));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// A disk that fills up during the write, simulated with a file size limit.
TEST(Storage, WriteThatFailsHalfwayKeepsTheOldFile) {
  TempDir tmp;
  Storage s(tmp.path(), tmp.path());
  const fs::path p = s.DataPath("save.dat");
  ASSERT_TRUE(s.WriteFileAtomic(p, "old save"));
  const std::string big(size_t{64} * 1024, 'n');

  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default SIGXFSZ ends the process when a write passes the limit. With the signal ignored,
  // the write returns an error that Storage can handle.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered. The hard limit stays, so an unprivileged process can raise the
  // soft one again afterwards. The 65536 bytes of `big` exceed 4096, so the write starts and then
  // fails.
  small.rlim_cur = 4096;
  bool ok = true;
  {
    LogCapture log;  // nothing may print while the limit holds
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked after the limit is lifted, since a failed expectation prints,
    // and output sent to a file would fall under the same limit.
    ok = s.WriteFileAtomic(p, big);
    ::setrlimit(RLIMIT_FSIZE, &old);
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
    // Each round needs a new file at `p`, because the move takes the last one away. The contents
    // are numbered so that each copy can be told apart.
    WriteRaw(p, "bad " + std::to_string(i));
    auto aside = s.MoveAside(p);
    ASSERT_TRUE(aside);
    EXPECT_EQ(*aside, expected[i]);
    EXPECT_FALSE(s.Exists(p));
  }
  // Read only after all three moves, so a later move that overwrote an earlier copy would show up
  // here.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadRaw(expected[i]), "bad " + std::to_string(i));

  LogCapture log;
  // Moving a missing file is an error and is logged, unlike Delete, which accepts one.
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
  // True means that the file is gone, not that this call removed it.
  EXPECT_TRUE(s.Delete(p));
}

// Save groups: every file lands, or none does, and nothing of the write is left behind.
std::vector<std::string> Leftovers(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string n = e.path().filename().string();
    // Catches a group's ".new" files, the temporary files and the commit record; the record's own
    // temporary file falls under ".tmp". Folder order is not fixed, so callers compare the result
    // only with an empty list.
    if (n.ends_with(".new") || n.ends_with(".tmp") || n == Storage::kCommitFileName) out.push_back(n);
  }
  return out;
}

TEST(StorageGroup, WritesEveryFileAndLeavesNothingBehind) {
  TempDir tmp;
  Storage s(tmp.path(), tmp.path());
  int commits = 0;
  s.SetAfterCommit([&] { ++commits; });
  std::string error;
  const SaveFile two[] = {{"a.dat", "new a"}, {"b.dat", "new b"}};
  ASSERT_TRUE(s.WriteGroup(two, error)) << error;
  EXPECT_EQ(ReadRaw(s.DataPath("a.dat")), "new a");
  EXPECT_EQ(ReadRaw(s.DataPath("b.dat")), "new b");
  const SaveFile one[] = {{"a.dat", "newer a"}};
  ASSERT_TRUE(s.WriteGroup(one, error)) << error;
  EXPECT_EQ(ReadRaw(s.DataPath("a.dat")), "newer a");
  EXPECT_EQ(commits, 2) << "the hook runs once per completed group";
  EXPECT_EQ(Leftovers(tmp.path()), std::vector<std::string>{});
  // Names are taken relative to the data folder, so this one would land beside it, in the parent.
  // A name that leads out must make the group fail.
  const SaveFile outside[] = {{"../escape.dat", "x"}};
  EXPECT_FALSE(s.WriteGroup(outside, error));
  EXPECT_FALSE(fs::exists(tmp.path().parent_path() / "escape.dat"));
}

// What a kill leaves at each side of the commit point, and what the next start makes of it.
TEST(StorageGroup, NextStartCompletesACommittedGroupAndIgnoresAnUncommittedOne) {
  struct Case {
    const char* what;
    bool record;        // the commit record was renamed into place
    bool firstRenamed;  // a.dat.new had already replaced a.dat
    std::string a, b;   // what the next start must read
  };
  // The commit record alone decides. Without it, complete ".new" files are ignored and the old
  // saves stand; with it, the remaining renames are carried out.
  const Case cases[] = {
      {"killed before the commit point", false, false, "old a", "old b"},
      {"killed right after the commit point", true, false, "new a", "new b"},
      {"killed between the renames", true, true, "new a", "new b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir tmp;
    WriteRaw(tmp.path() / "a.dat", c.firstRenamed ? "new a" : "old a");
    WriteRaw(tmp.path() / "b.dat", "old b");
    // In the third case a.dat.new is already gone while the record still lists a.dat. Recovery has
    // to accept that as done, go on to b.dat, and log no error.
    if (!c.firstRenamed) WriteRaw(tmp.path() / "a.dat.new", "new a");
    WriteRaw(tmp.path() / "b.dat.new", "new b");
    if (c.record)
      WriteRaw(tmp.path() / "save-commit", "a.dat\nb.dat\nend\n");
    else
      WriteRaw(tmp.path() / "save-commit.tmp", "a.dat\nb.da");  // the record itself was being written
    LogCapture log;
    // Constructing the Storage is the "next start": recovery has finished by the time the
    // constructor returns.
    Storage s(tmp.path(), tmp.path());
    EXPECT_EQ(ReadRaw(tmp.path() / "a.dat"), c.a);
    EXPECT_EQ(ReadRaw(tmp.path() / "b.dat"), c.b);
    EXPECT_FALSE(fs::exists(tmp.path() / "save-commit"));
    EXPECT_FALSE(fs::exists(tmp.path() / "save-commit.tmp"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The next group of the same names starts from fresh ".new" files, whatever a kill left.
    std::string error;
    const SaveFile group[] = {{"a.dat", "next a"}, {"b.dat", "next b"}};
    ASSERT_TRUE(s.WriteGroup(group, error)) << error;
    EXPECT_EQ(ReadRaw(tmp.path() / "b.dat"), "next b");
    EXPECT_EQ(Leftovers(tmp.path()), std::vector<std::string>{});
  }
}

TEST(StorageGroup, ACommitRecordThisGameDidNotWriteIsNotActedOn) {
  // A valid record lists one name per line and closes with "end" as its last line. These lack the
  // "end", name a path outside the folder, and carry text after the "end".
  const char* records[] = {"a.dat\n", "../../etc/passwd\nend\n", "a.dat\nend\nmore\n"};
  for (const char* record : records) {
    SCOPED_TRACE(record);
    TempDir tmp;
    WriteRaw(tmp.path() / "a.dat", "old a");
    // Makes a wrongly accepted record visible: completing it would turn a.dat into "planted".
    WriteRaw(tmp.path() / "a.dat.new", "planted");
    WriteRaw(tmp.path() / "save-commit", record);
    LogCapture log;
    Storage s(tmp.path(), tmp.path());
    EXPECT_EQ(ReadRaw(tmp.path() / "a.dat"), "old a");
    // The refused record is removed as well, so the next start does not meet it again.
    EXPECT_FALSE(fs::exists(tmp.path() / "save-commit"));
    EXPECT_TRUE(log.ContainsFragment("is not one this game wrote"));
  }
}

// Groups handed to the writer land in order, before any group written at once after them; what
// they log reaches the log on the frame thread.
TEST(StorageGroup, GroupsWrittenBehindLandInOrderAndLogOnTheFrameThread) {
  TempDir tmp;
  Storage s(tmp.path(), tmp.path());
  LogCapture log;
  for (int i = 0; i < 20; ++i)
    s.WriteGroupBehind({{"a.dat", "a" + std::to_string(i)}, {"b.dat", "b" + std::to_string(i)}},
                       {"saved " + std::to_string(i)});
  std::string error;
  const SaveFile last[] = {{"b.dat", "b at once"}};
  // No wait comes before this call, so WriteGroup itself must let the 20 queued groups finish.
  // Otherwise a.dat might not be "a19" yet, or a late group could put "b19" over "b at once".
  ASSERT_TRUE(s.WriteGroup(last, error)) << error;
  EXPECT_EQ(ReadRaw(tmp.path() / "a.dat"), "a19");
  EXPECT_EQ(ReadRaw(tmp.path() / "b.dat"), "b at once") << "not overtaken by a group given before it";
  EXPECT_TRUE(log.Contains(LogLevel::Info, "saved 19"));
  EXPECT_EQ(Leftovers(tmp.path()), std::vector<std::string>{});

  // A group that cannot be written: its error is logged by the wait, and the problem is kept.
  fs::create_directories(tmp.path() / "c.dat" / "inside");
  s.WriteGroupBehind({{"c.dat", "c"}, {"a.dat", "never"}}, {"saved c"});
  // The writer works on another thread, so the log and saveProblem can be checked reliably only
  // after this wait.
  s.WaitForSaves();
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  // The messages handed over with a group report success, so they are dropped when its write
  // fails.
  EXPECT_FALSE(log.Contains(LogLevel::Info, "saved c"));
  EXPECT_TRUE(s.saveProblem());
}

// The disk fills while the second file of the group is written: both old files stand.
TEST(StorageGroup, AGroupThatFailsHalfwayKeepsEveryOldFileAndSaysWhy) {
  TempDir tmp;
  Storage s(tmp.path(), tmp.path());
  WriteRaw(tmp.path() / "a.dat", "old a");
  WriteRaw(tmp.path() / "b.dat", "old b");
  const std::string big(size_t{64} * 1024, 'n');
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 4096;
  std::string error;
  const SaveFile group[] = {{"a.dat", "new a"}, {"b.dat", big}};
  // The 5 bytes of "new a" fit under 4096 and the 65536 bytes for b.dat do not, so the failure
  // comes when the first new file is already complete. It must be discarded too.
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool ok = s.WriteGroup(group, error);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(error.find("b.dat (write: ") != std::string::npos) << error;
  EXPECT_EQ(ReadRaw(tmp.path() / "a.dat"), "old a");
  EXPECT_EQ(ReadRaw(tmp.path() / "b.dat"), "old b");
  EXPECT_EQ(Leftovers(tmp.path()), std::vector<std::string>{});
  ASSERT_TRUE(s.saveProblem());
  // saveProblem holds just the system's reason, while `error` also names the file and the step
  // that failed.
  EXPECT_EQ(*s.saveProblem(), "File too large");
}

// Links planted where the game makes its temporary, probe and save files: never followed.
TEST(Storage, PlantedLinksAreReplacedAndTheirTargetsLeftAlone) {
  TempDir tmp;
  const fs::path data = tmp.path() / "data";
  fs::create_directories(data);
  const fs::path target = tmp.path() / "precious";
  WriteRaw(target, "precious bytes");
  // The links have to be in place before the Storage is made, because its constructor already
  // writes the probe file. Writing through any of them would change "precious".
  for (const char* name : {".write-test", "a.dat.tmp", "b.dat.new", "c.dat.new", "save-commit.tmp", "c.dat"})
    fs::create_symlink(target, data / name);
  Storage s(data, tmp.path());
  ASSERT_TRUE(s.writable());
  std::string error;
  const SaveFile one[] = {{"a.dat", "a"}};
  const SaveFile two[] = {{"b.dat", "b"}, {"c.dat", "c"}};
  ASSERT_TRUE(s.WriteGroup(one, error)) << error;
  ASSERT_TRUE(s.WriteGroup(two, error)) << error;
  EXPECT_EQ(ReadRaw(target), "precious bytes");
  // symlink_status looks at the entry itself. A plain is_regular_file would follow a surviving
  // link to "precious" and pass wrongly.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / "c.dat"))) << "the link is replaced by the save";
  EXPECT_EQ(ReadRaw(data / "c.dat"), "c");
}

TEST(Storage, WithoutADataFolderNothingIsReadFromOrWrittenToTheCurrentFolder) {
  ScopedEnv env;
  env.Set("SIXLANES_DATA_DIR", std::nullopt);
  env.Set("XDG_DATA_HOME", std::nullopt);
  env.Set("HOME", std::nullopt);
  TempDir tmp;
  const fs::path cwd = fs::current_path();
  // From inside the temporary folder, a relative path used by mistake would find the planted
  // prefs.json or leave an a.dat behind, and the checks below would notice.
  fs::current_path(tmp.path());
  WriteRaw(tmp.path() / "prefs.json", "{}");
  {
    LogCapture log;
    Storage s("", "");
    // The path must be empty and not a bare "prefs.json", which would name the planted file in the
    // current folder.
    EXPECT_EQ(s.DataPath("prefs.json"), fs::path());
    EXPECT_FALSE(s.Exists(s.DataPath("prefs.json")));
    std::string error;
    const SaveFile one[] = {{"a.dat", "a"}};
    EXPECT_FALSE(s.WriteGroup(one, error));
    ASSERT_TRUE(s.saveProblem());
  }
  // The old current folder comes back before `tmp` is destroyed, so the process is not left in a
  // removed folder.
  fs::current_path(cwd);
  EXPECT_FALSE(fs::exists(tmp.path() / "a.dat"));
}

TEST(Storage, OneGameAtATimeHoldsTheDataFolder) {
  TempDir tmp;
  std::string error;
  std::optional<DataDirLock> first = DataDirLock::Acquire(tmp.path() / "data", error);
  ASSERT_TRUE(first && first->held()) << error;
  // The second attempt comes from the same process, so the lock must also conflict between two
  // holders in one process; POSIX fcntl record locks alone would not.
  EXPECT_FALSE(DataDirLock::Acquire(tmp.path() / "data", error));
  EXPECT_TRUE(error.find("Another Six Lanes is running on the data folder") != std::string::npos) << error;
  first.reset();
  EXPECT_TRUE(DataDirLock::Acquire(tmp.path() / "data", error)) << "released with its holder";
}

}  // namespace
}  // namespace sl
