/*
 * Feeds JSON text and files to ContentReader and checks the values read and the exact error
 * messages. Reads start at root(), go down by key or index, and leave their faults in one list on
 * the reader, so a caller can read everything first and look at the errors once at the end.
 * ReadLayers plays the part of a loader for the message tests. The other tests cover enums,
 * unusable files, very long error lists, good input and a replay of stored inputs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../../fuzz/ContentExercise.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/Storage.h"
#include "engine/util/Log.h"
#include "testkit/TempDir.h"

namespace sl {
namespace {

enum class Wave { Sine, Square };
constexpr EnumName<Wave> kWaveNames[] = {{"sine", Wave::Sine}, {"square", Wave::Square}};

// A small recipe-like file read the way the loaders read theirs.
struct Layer {
  // The initial values are the defaults: an optional read of an absent field leaves them as they
  // are.
  Wave wave = Wave::Sine;
  float volume = 0.5f;
  int32_t repeat = 1;
  bool loop = false;
  std::string name = "none";
  float vibrato[2] = {0, 0};
};

// Returns only the errors, as a copy that outlives the reader. The layers themselves are dropped,
// since the tests using this compare messages.
std::vector<std::string> ReadLayers(std::string_view text) {
  ContentReader file = ContentReader::FromText("sounds/hit.json", text);
  for (ContentValue entry : file.root()["layers"].Elements()) {
    // Made anew for each entry, so a field missing in one layer gets its default and not the value
    // of the layer before.
    Layer l;
    entry["wave"].ReadOptionalEnum(l.wave, kWaveNames);
    entry["volume"].ReadOptional(l.volume);
    entry["repeat"].ReadOptional(l.repeat);
    entry["loop"].ReadOptional(l.loop);
    entry["name"].ReadOptional(l.name);
    // The index wraps at the array's length, so a longer list stays in bounds: a third number
    // would overwrite slot 0. It advances for failed reads too, which keeps later elements in
    // their own slots.
    for (size_t i = 0; ContentValue v : entry["vibrato"].OptionalElements()) v.Read(l.vibrato[i++ % 2]);
  }
  return file.errors();
}

// Every fault names the file and the path of the field, and reading goes on past it.
TEST(ContentReader, ErrorsNameTheFileAndTheFieldPath) {
  struct Case {
    const char* text;
    const char* error;  // the one expected error
  } cases[] = {
      {R"({"layers": [{}, {"vibrato": [6, "x"]}]})",
       "sounds/hit.json: layers[1].vibrato[1]: expected a number, found a text"},
      {R"({"layers": [{"volume": "loud"}]})",
       "sounds/hit.json: layers[0].volume: expected a number, found a text"},
      {R"({"layers": [{"repeat": 1.5}]})",
       "sounds/hit.json: layers[0].repeat: expected a whole number, found 1.5"},
      {R"({"layers": [{"repeat": 3000000000}]})",
       "sounds/hit.json: layers[0].repeat: expected a whole number from -2147483648 to 2147483647, found "
       "3000000000"},
      {R"({"layers": [{"volume": 1e300}]})",
       "sounds/hit.json: layers[0].volume: expected a number in the float range, found 1e+300"},
      {R"({"layers": [{"loop": 1}]})",
       "sounds/hit.json: layers[0].loop: expected true or false, found a number"},
      {R"({"layers": [{"name": null}]})", "sounds/hit.json: layers[0].name: expected a text, found null"},
      {R"({"layers": {"a": 1}})", "sounds/hit.json: layers: expected a list, found an object"},
      {R"({})", "sounds/hit.json: layers: missing, expected a list"},
      {R"([1])", "sounds/hit.json: layers: missing, expected a list"},
      {R"({"layers": [3]})", ""},  // a number where an object belongs: optional fields of it are absent
      {R"({"layers": [{"vibrato": 2}]})",
       "sounds/hit.json: layers[0].vibrato: expected a list, found a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<std::string> errors = ReadLayers(c.text);
    if (*c.error == 0) {
      EXPECT_TRUE(errors.empty());
      continue;
    }
    // Exactly one error per case also shows that a bad field causes no follow-up errors. The
    // assertion stops the test before errors[0] is read from an empty list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], c.error);
  }
}

TEST(ContentReader, EnumsAreReadByNameAndTheErrorListsTheNames) {
  ContentReader file = ContentReader::FromText("a.json", R"({"w": "square", "bad": "organ", "num": 3})");
  Wave w = Wave::Sine;
  EXPECT_TRUE(file.root()["w"].ReadEnum(w, kWaveNames));
  EXPECT_EQ(w, Wave::Square);
  EXPECT_FALSE(file.root()["bad"].ReadEnum(w, kWaveNames));
  EXPECT_FALSE(file.root()["num"].ReadEnum(w, kWaveNames));
  EXPECT_FALSE(file.root()["absent"].ReadEnum(w, kWaveNames));
  // An absent field counts as success for an optional read and adds no error, so the list below
  // has three entries for five reads.
  EXPECT_TRUE(file.root()["absent"].ReadOptionalEnum(w, kWaveNames));
  EXPECT_EQ(w, Wave::Square) << "failed reads leave the value";
  EXPECT_EQ(file.errors(), (std::vector<std::string>{
                               "a.json: bad: expected one of sine, square, found \"organ\"",
                               "a.json: num: expected one of sine, square, found a number",
                               "a.json: absent: missing, expected one of sine, square",
                           }));
}

TEST(ContentReader, FilesThatCannotBeUsedGiveOneErrorAndAnAbsentRoot) {
  testkit::TempDir tmp;
  Storage storage(tmp.path(), tmp.path());
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // it is read.
  std::ofstream(tmp.path() / "torn.json") << R"({"items": [)";
  { std::ofstream(tmp.path() / "huge.json") << "["; }
  // 100 shifted left by 30 is 107374182400, the size named in the expected message. The wide type
  // matters, as the shift would overflow a 32-bit int.
  std::filesystem::resize_file(tmp.path() / "huge.json", std::uintmax_t{100} << 30);
  std::filesystem::create_directory(tmp.path() / "folder.json");
  struct Case {
    const char* name;
    const char* error;
  } cases[] = {
      {"missing.json", "missing.json: file not found"},
      {"torn.json", "torn.json: not valid JSON (parse error at line 1, column 12"},
      {"huge.json", "huge.json: is 107374182400 bytes, above the limit of 16777216 bytes"},
      {"folder.json", "folder.json: not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ContentReader file = ContentReader::FromFile(storage, c.name);
    EXPECT_FALSE(file.parsed());
    EXPECT_FALSE(file.root().present());
    ASSERT_EQ(file.errors().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The message for torn.json goes on after the column number.
    EXPECT_EQ(file.errors()[0].rfind(c.error, 0), 0u) << file.errors()[0];
  }
}

TEST(ContentReader, AHostileFileKeepsABoundedListOfErrorsAndLogsTheRest) {
  std::string text = "[";
  // Every element but the first gets a comma before it, giving a valid list of 10000 texts. Each
  // of them then fails to read as a number.
  for (int i = 0; i < 10000; ++i) text += i ? ",\"x\"" : "\"x\"";
  text += "]";
  ContentReader file = ContentReader::FromText("many.json", text);
  for (ContentValue v : file.root().Elements()) {
    float f = 0;
    v.Read(f);
  }
  // The count covers every error while the list stops at kMaxErrors. The summary's 9936 more out
  // of 10000 means that 64 are kept.
  EXPECT_EQ(file.errorCount(), 10000u);
  EXPECT_EQ(file.errors().size(), ContentReader::kMaxErrors);
  LogCapture log;
  EXPECT_FALSE(file.LogErrors());
  // One line for each kept error plus the summary line: 64 + 1 = 65.
  EXPECT_EQ(log.Count(LogLevel::Error), static_cast<int>(ContentReader::kMaxErrors) + 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "many.json: 9936 more errors"));
}

TEST(ContentReader, GoodFilesReadWithoutErrors) {
  ContentReader file = ContentReader::FromText(
      "items.json", R"({"n": -7, "f": 2, "t": "é", "b": false, "list": [1, 2, 3], "o": {"z": 1, "a": 2}})");
  int32_t n = 0;
  float f = 0;
  std::string t;
  // Starts as the opposite of the value in the file, so the check for false proves that the read
  // wrote it.
  bool b = true;
  ContentValue root = file.root();
  EXPECT_TRUE(root["n"].Read(n) && root["f"].Read(f) && root["t"].Read(t) && root["b"].Read(b));
  EXPECT_EQ(n, -7);
  EXPECT_EQ(f, 2.f);
  EXPECT_EQ(t, "é");
  EXPECT_FALSE(b);
  EXPECT_EQ(root["list"].size(), 3u);
  EXPECT_EQ(root["list"][2].path(), "list[2]");
  // An index past the end gives an absent value. Asking whether it is present records no error, as
  // file.ok() below confirms.
  EXPECT_FALSE(root["list"][3].present());
  // The names come back sorted, not in file order: the text has "z" first.
  EXPECT_EQ(root["o"].MemberNames(), (std::vector<std::string>{"a", "z"}));
  EXPECT_TRUE(file.ok());
  LogCapture log;
  EXPECT_TRUE(file.LogErrors());
  EXPECT_TRUE(log.Entries().empty());
}

// Every input the content fuzzer ever failed on, and the game's own content files, go through the
// fuzzer's exercise without breaking an invariant.
TEST(ContentReader, ReplaysTheFuzzRegressionsAndTheContentFiles) {
  const std::filesystem::path fuzzDir =
      std::filesystem::path(SIXLANES_TEST_DATA_DIR).parent_path().parent_path() / "fuzz" /
      "content-regressions";
  testkit::TempDir data;
  Storage storage(data.path(), SIXLANES_CONTENT_DIR);
  LogCapture quiet;
  std::vector<std::filesystem::path> files;
  // The iterator does not go down into subfolders, so the sounds folder is listed by itself.
  for (const auto& dir : {fuzzDir, std::filesystem::path(SIXLANES_CONTENT_DIR),
                          std::filesystem::path(SIXLANES_CONTENT_DIR) / "sounds"})
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.is_regular_file()) files.push_back(entry.path());
  // Without a minimum, empty folders would let the loop run zero times and the test pass with
  // nothing checked.
  ASSERT_GT(files.size(), 10u);
  for (const auto& path : files) {
    SCOPED_TRACE(path.string());
    auto text = Storage::ReadFile(path, Storage::kContentFileLimit);
    // A file that cannot be read, or is above the limit, ends the test here, before the text is
    // dereferenced.
    ASSERT_TRUE(text);
    EXPECT_TRUE(fuzz::ExerciseContent(storage, *text));
  }
}

}  // namespace
}  // namespace sl
