#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <thread>

#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "engine/util/Log.h"
#include "testkit/TempDir.h"

namespace sl {
namespace {

namespace fs = std::filesystem;

void WriteRaw(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
std::string ReadRaw(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// A data folder and its storage; `Reopen()` reads the folder the way the next run would.
class PrefsTest : public ::testing::Test {
 protected:
  testkit::TempDir tmp;
  Storage storage{tmp.path(), tmp.path()};
  fs::path file() const { return storage.DataPath(Prefs::kFileName); }
};

TEST_F(PrefsTest, ValuesOfEveryTypeSurviveTheFile) {
  const float floats[] = {0.1f,
                          1.0f / 3.0f,
                          -0.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          16777217.0f,
                          9.5367431640625e-07f};
  {
    Prefs p(storage);
    p.SetInt("combo", 42);
    p.SetInt("min", std::numeric_limits<int>::min());
    p.SetInt("max", std::numeric_limits<int>::max());
    p.SetString("language", "pt-bt_localization.json");
    p.SetString("odd", "quote \" back\\slash \n newline \xc3\xa9");
    for (size_t i = 0; i < std::size(floats); ++i) p.SetFloat("f" + std::to_string(i), floats[i]);
    p.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  }
  Prefs q(storage);
  EXPECT_EQ(q.GetInt("combo"), 42);
  EXPECT_EQ(q.GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(q.GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(q.GetString("language"), "pt-bt_localization.json");
  EXPECT_EQ(q.GetString("odd"), "quote \" back\\slash \n newline \xc3\xa9");
  for (size_t i = 0; i < std::size(floats); ++i)
    EXPECT_EQ(Bits(q.GetFloat("f" + std::to_string(i))), Bits(floats[i])) << "float " << floats[i];
  EXPECT_TRUE(std::isnan(q.GetFloat("nan")));
  EXPECT_FALSE(q.HasKey("never set"));
}

// Each key keeps its type: another type's getter gives its default.
TEST_F(PrefsTest, GettersOfAnotherTypeGiveTheirDefault) {
  Prefs p(storage);
  p.SetInt("SFX_Volume", 7);
  p.SetFloat("Timer_DropUp", 2.5f);
  p.SetString("language", "eng_localization.json");
  EXPECT_EQ(p.GetFloat("SFX_Volume", -1), -1);
  EXPECT_EQ(p.GetString("SFX_Volume", "none"), "none");
  EXPECT_EQ(p.GetInt("Timer_DropUp", -1), -1);
  EXPECT_EQ(p.GetInt("language", -1), -1);
  EXPECT_EQ(p.FindString("SFX_Volume"), nullptr);
  ASSERT_NE(p.FindString("language"), nullptr);
  EXPECT_EQ(*p.FindString("language"), "eng_localization.json");
  EXPECT_TRUE(p.HasKey("SFX_Volume"));
  EXPECT_EQ(p.GetInt("absent", 5), 5);

  p.SetFloat("SFX_Volume", 0.5f);  // a setter of another type replaces the value and its type
  EXPECT_EQ(p.GetInt("SFX_Volume", -1), -1);
  p.Flush();
  EXPECT_EQ(Prefs(storage).GetFloat("SFX_Volume"), 0.5f);
}

// The file is only written when a value really changes; a marker put into the file shows whether
// it was replaced at the next flush.
TEST_F(PrefsTest, OnlyChangesWriteTheFile) {
  Prefs p(storage, std::chrono::hours(1));
  EXPECT_FALSE(storage.Exists(file())) << "loading an empty store writes nothing";
  p.SetInt("combo", 3);
  p.SetFloat("Timer_DoubleExp", 0.0f);
  p.SetString("language", "eng_localization.json");
  p.Flush();
  WriteRaw(file(), "marker");

  p.SetInt("combo", 3);
  p.SetFloat("Timer_DoubleExp", 0.0f);
  p.SetString("language", "eng_localization.json");
  p.DeleteKey("absent");
  EXPECT_FALSE(p.dirty());
  p.Flush();
  EXPECT_EQ(ReadRaw(file()), "marker") << "same values: no write";

  struct Change {
    const char* what;
    void (*apply)(Prefs&);
  };
  const Change changes[] = {
      {"new int", [](Prefs& q) { q.SetInt("combo", 4); }},
      {"float sign of zero", [](Prefs& q) { q.SetFloat("Timer_DoubleExp", -0.0f); }},
      {"new string", [](Prefs& q) { q.SetString("language", "span_localization.json"); }},
      {"delete key", [](Prefs& q) { q.DeleteKey("combo"); }},
      {"delete all", [](Prefs& q) { q.DeleteAll(); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    WriteRaw(file(), "marker");
    c.apply(p);
    EXPECT_TRUE(p.dirty());
    p.Flush();
    EXPECT_NE(ReadRaw(file()), "marker");
  }
  WriteRaw(file(), "marker");
  p.DeleteAll();
  p.Flush();
  EXPECT_EQ(ReadRaw(file()), "marker") << "clearing an empty store writes nothing";
}

TEST_F(PrefsTest, DeletedKeysStayDeleted) {
  {
    Prefs p(storage);
    p.SetInt("a", 1);
    p.SetInt("b", 2);
    p.DeleteKey("a");
  }
  {
    Prefs p(storage);
    EXPECT_FALSE(p.HasKey("a"));
    EXPECT_EQ(p.GetInt("b"), 2);
    p.DeleteAll();
  }
  EXPECT_FALSE(Prefs(storage).HasKey("b"));
}

// Every kind of bad file is kept aside byte for byte, reported once, and replaced by defaults.
TEST_F(PrefsTest, BadFileIsMovedAsideAndDefaultsAreUsed) {
  const std::string cases[] = {
      "",                                              // empty (a crash of an older, non-atomic writer)
      "{\"int\": {\"combo\": 3}",                      // cut short
      "not json at all \xff",                          // garbage
      "[1, 2, 3]",                                     // not an object
      "{\"int\": [1]}",                                // table of the wrong shape
      "{\"int\": {\"combo\": \"3\"}}",                 // value of the wrong type
      "{\"int\": {\"combo\": 1.5}}",                   // a float in the integer table
      "{\"int\": {\"combo\": 3000000000}}",            // out of the 32-bit range
      "{\"float\": {\"t\": 1e300}}",                   // out of the float range
      "{\"float\": {\"t\": \"many\"}}",                // a string that is no float
      "{\"string\": {\"language\": null}}",            // null where a string belongs
      "{\"int\": {\"k\": 1}, \"float\": {\"k\": 2}}",  // one key with two types
      "{\"version\": \"one\"}",                        // version of the wrong type
      std::string(Storage::kSaveFileLimit + 1, ' '),   // above the size limit
  };
  for (const std::string& bad : cases) {
    SCOPED_TRACE(bad.substr(0, 60));
    testkit::TempDir dir;
    Storage s(dir.path(), dir.path());
    const fs::path path = s.DataPath(Prefs::kFileName);
    WriteRaw(path, bad);
    LogCapture log;
    Prefs p(s);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.ContainsFragment(path.string())) << "the warning names the file";
    EXPECT_FALSE(p.HasKey("combo"));
    EXPECT_EQ(p.GetInt("combo", 9), 9);
    EXPECT_EQ(ReadRaw(path.string() + ".corrupt"), bad);
    EXPECT_FALSE(s.Exists(path));
    p.SetInt("combo", 1);  // saving goes on with a fresh file
    p.Flush();
    EXPECT_EQ(Prefs(s).GetInt("combo"), 1);
  }
}

TEST_F(PrefsTest, GoodFileLoadsWithoutWarnings) {
  WriteRaw(file(), R"({"version": 1, "int": {"SFX_Volume": 10}, "float": {"Timer_DropUp": 12},
                      "string": {"language": "span_localization.json"}, "future": [1]})");
  LogCapture log;
  Prefs p(storage);
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(p.GetInt("SFX_Volume"), 10);
  EXPECT_EQ(p.GetFloat("Timer_DropUp"), 12.0f) << "a whole number is a fine float";
  EXPECT_EQ(p.GetString("language"), "span_localization.json");
  EXPECT_FALSE(storage.Exists(storage.DataPath("prefs.json.corrupt")));
}

// A change costs no file write on the frame thread: it waits for the writer (here an hour away)
// or a flush, and the flush writes every pending change at once.
TEST_F(PrefsTest, ChangesReachTheFileAtTheFlushInOneWrite) {
  Prefs p(storage, std::chrono::hours(1));
  p.SetFloat("Timer_DoubleExp", 12.5f);
  p.SetFloat("Timer_DropUp", 3.0f);
  p.SetInt("combo", 9);
  EXPECT_FALSE(storage.Exists(file())) << "no write during the change";
  EXPECT_TRUE(p.dirty());
  EXPECT_EQ(p.GetFloat("Timer_DoubleExp"), 12.5f) << "memory changes at once";
  EXPECT_TRUE(p.Flush());
  EXPECT_EQ(p.writeCount(), 1);
  EXPECT_FALSE(p.dirty());
  EXPECT_TRUE(p.Flush()) << "nothing pending";
  EXPECT_EQ(p.writeCount(), 1);
  Prefs q(storage);
  EXPECT_EQ(q.GetFloat("Timer_DoubleExp"), 12.5f);
  EXPECT_EQ(q.GetFloat("Timer_DropUp"), 3.0f);
  EXPECT_EQ(q.GetInt("combo"), 9);
}

// The writer thread stores changes by itself, coalesced: a burst of changes (a combo setting its
// best on every hit) costs at most one write per interval, and the last value wins.
TEST_F(PrefsTest, TheWriterStoresBurstsOfChangesCoalesced) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kInterval = std::chrono::milliseconds(20);
  Prefs p(storage, kInterval);
  const auto start = Clock::now();
  for (int i = 1; i <= 2000; ++i) p.SetInt("combo", i);
  const auto burst = Clock::now() - start;
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (p.dirty() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_FALSE(p.dirty()) << "the writer stored the burst without a flush";
  EXPECT_EQ(Prefs(storage).GetInt("combo"), 2000);
  EXPECT_GE(p.writeCount(), 1);
  EXPECT_LE(p.writeCount(), burst / kInterval + 2) << "one write per interval at most";
}

// A failed write keeps the change pending, reports the error once on the frame thread, and a
// later flush stores it.
TEST_F(PrefsTest, AFailedWriteStaysPendingAndIsRetried) {
  Prefs p(storage, std::chrono::hours(1));
  p.SetInt("combo", 5);
  fs::create_directory(Storage::TempPathFor(file()));  // the temporary file cannot be created
  LogCapture log;
  EXPECT_FALSE(p.Flush());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.ContainsFragment(file().string()));
  EXPECT_TRUE(p.dirty());
  fs::remove(Storage::TempPathFor(file()));
  EXPECT_TRUE(p.Flush());
  EXPECT_EQ(Prefs(storage).GetInt("combo"), 5);
}

// The scene writes pending changes at once when the application pauses (it may be killed there
// without a quit), at the quit, and when it ends.
TEST(Prefs, TheSceneFlushesAtPauseQuitAndEnd) {
  testkit::TempDir tmp;
  auto stored = [&](const char* key) {
    Storage s(tmp.path(), tmp.path());
    return Prefs(s).GetInt(key, -1);
  };
  {
    Scene scene(SceneOptions{.dataDir = tmp.path(), .contentDir = tmp.path()});
    scene.prefs().SetInt("paused", 1);
    scene.ApplicationPause(true);
    EXPECT_FALSE(scene.prefs().dirty());
    EXPECT_EQ(stored("paused"), 1);
    scene.prefs().SetInt("quit", 2);
    scene.ApplicationQuit();
    EXPECT_EQ(stored("quit"), 2);
    scene.prefs().SetInt("end", 3);
  }
  EXPECT_EQ(stored("end"), 3);
}

// With no usable data folder the store still works for the run, and stays quiet about it.
TEST(Prefs, UnwritableFolderKeepsValuesInMemory) {
  testkit::TempDir tmp;
  WriteRaw(tmp.path() / "file", "x");
  LogCapture log;
  Storage s(tmp.path() / "file" / "data", tmp.path());
  Prefs p(s);
  p.SetInt("SFX_Volume", 8);
  p.SetFloat("Timer_DropUp", 3.5f);
  p.SetString("language", "eng_localization.json");
  p.DeleteKey("SFX_Volume");
  EXPECT_EQ(p.GetFloat("Timer_DropUp"), 3.5f);
  EXPECT_EQ(p.GetString("language"), "eng_localization.json");
  EXPECT_FALSE(p.HasKey("SFX_Volume"));
  EXPECT_FALSE(p.Save());
  EXPECT_EQ(log.Entries().size(), 1u) << "only the one error of the storage";
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace sl
