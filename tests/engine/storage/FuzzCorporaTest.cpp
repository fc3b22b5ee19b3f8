// The corpora of the preferences and language-file fuzzers (their seeds and every input they ever
// failed on) go through the fuzzers' exercises without breaking an invariant.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "../../../fuzz/LanguageExercise.h"
#include "../../../fuzz/PrefsExercise.h"
#include "../../../fuzz/ReplayExercise.h"
#include "engine/storage/Storage.h"
#include "engine/util/Log.h"
#include "testkit/TempDir.h"

namespace sl {
namespace {

std::vector<std::filesystem::path> Corpus(const char* name) {
  // SIXLANES_TEST_DATA_DIR must lie two levels below the folder that holds "fuzz": from
  // /src/tests/data, Corpus("corpus-prefs") reads /src/fuzz/corpus-prefs.
  const auto dir = std::filesystem::path(SIXLANES_TEST_DATA_DIR).parent_path().parent_path() / "fuzz" / name;
  std::vector<std::filesystem::path> files;
  // The iterator throws when the folder is missing, which fails the calling test, and it gives
  // files in no fixed order, so each loop names its file with SCOPED_TRACE.
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.is_regular_file()) files.push_back(entry.path());
  return files;
}

TEST(FuzzCorpora, PrefsFilesAreTakenOrMovedAsideAndSurviveTheirSave) {
  testkit::TempDir folder;
  LogCapture quiet;
  const auto files = Corpus("corpus-prefs");
  // Without a minimum, an emptied corpus folder would run the loop zero times and still pass.
  ASSERT_GE(files.size(), 5u);
  for (const auto& path : files) {
    SCOPED_TRACE(path.string());
    auto text = Storage::ReadFile(path, Storage::kSaveFileLimit);
    ASSERT_TRUE(text);
    EXPECT_TRUE(fuzz::ExercisePrefs(folder.path() / "data", *text));
  }
}

TEST(FuzzCorpora, LanguageFilesAreTakenWholeOrRefused) {
  testkit::TempDir folder;
  LogCapture quiet;
  // One rig takes the files one after another, so a refused file is followed by others on the same
  // rig.
  fuzz::LanguageRig rig(folder.path() / "rig");
  const auto files = Corpus("corpus-language");
  ASSERT_GE(files.size(), 5u);
  for (const auto& path : files) {
    SCOPED_TRACE(path.string());
    auto text = Storage::ReadFile(path, Storage::kContentFileLimit);
    ASSERT_TRUE(text);
    EXPECT_TRUE(rig.Exercise(*text));
  }
}

TEST(FuzzCorpora, ReplayFilesAreRefusedWithAReasonOrWrittenBackTheSame) {
  const auto files = Corpus("corpus-replay");
  ASSERT_GE(files.size(), 4u);
  for (const auto& path : files) {
    SCOPED_TRACE(path.string());
    auto bytes = Storage::ReadFile(path, Storage::kContentFileLimit);
    ASSERT_TRUE(bytes);
    // No folder is needed here: the exercise gets just the bytes.
    EXPECT_TRUE(fuzz::ExerciseReplay(*bytes));
  }
}

}  // namespace
}  // namespace sl
