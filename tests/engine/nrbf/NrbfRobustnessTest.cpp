#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../../fuzz/ReaderExercise.h"

namespace sl::nrbf {
namespace {

const std::filesystem::path kFuzzDir =
    std::filesystem::path(SIXLANES_TEST_DATA_DIR).parent_path().parent_path() / "fuzz";

std::vector<uint8_t> Load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(NrbfCorpus, ReplaysSeedsAndRegressions) {
  // Every seed is a valid file; every regression once broke the reader and must now pass.
  std::vector<std::filesystem::path> seeds = FilesIn(kFuzzDir / "seeds");
  ASSERT_GE(seeds.size(), 10u);
  for (const auto& path : seeds) {
    SCOPED_TRACE(path.filename().string());
    std::vector<uint8_t> bytes = Load(path);
    Graph g;
    Error e;
    EXPECT_TRUE(Read(bytes, g, e)) << e.Message();
    EXPECT_TRUE(ExerciseReader(bytes));
  }
  for (const auto& path : FilesIn(kFuzzDir / "regressions")) {
    SCOPED_TRACE(path.filename().string());
    EXPECT_TRUE(ExerciseReader(Load(path)));
  }
}

struct Mutation {
  const char* seed;
  enum Kind { Truncate, Flip } kind;
  uint8_t mask;      // for Flip
  size_t limit = 0;  // mutate only the first `limit` bytes (0: all)
};

// The stage list repeats one record form a hundred times: its first 1200 bytes hold the header,
// the list, the array with its null run, and the first records in both class forms and with the
// enumeration in both forms. Mutating the rest adds time, not cases.
constexpr size_t kStagesHead = 1200;

// Reads and decodes as each of the three records; false when an error names no place in the file.
bool ReadAndDecode(const std::vector<uint8_t>& bytes) {
  Graph g;
  Error e;
  if (!Read(bytes, g, e)) return !e.what.empty() && e.offset <= bytes.size();
  PlayerSaveData profile;
  std::vector<StageData> stages;
  PlayerSkills skills;
  FromGraph(g, profile, e);
  FromGraph(g, stages, e);
  FromGraph(g, skills, e);
  return true;
}

// Each valid file cut at every length, and with every byte flipped by a mask: a clean error or a
// usable graph, never a crash (run under the sanitize preset this also catches bad reads). The
// fuzzer takes such inputs further, through the JSON view and the writer.
TEST(NrbfCorpus, TruncatedAndFlippedFilesFailCleanly) {
  const Mutation table[] = {
      {"dotnet_profile_full.dat", Mutation::Truncate, 0},
      {"dotnet_stages_100.dat", Mutation::Truncate, 0, kStagesHead},
      {"dotnet_skills_20.dat", Mutation::Truncate, 0},
      {"dotnet_probe.dat", Mutation::Truncate, 0},
      {"ours_skills_sparse.dat", Mutation::Truncate, 0},
      {"dotnet_profile_full.dat", Mutation::Flip, 0x01},
      {"dotnet_profile_full.dat", Mutation::Flip, 0xFF},
      {"dotnet_stages_100.dat", Mutation::Flip, 0x01, kStagesHead},
      {"dotnet_skills_20.dat", Mutation::Flip, 0x80},
      {"dotnet_probe.dat", Mutation::Flip, 0x01},
  };
  for (const Mutation& m : table) {
    SCOPED_TRACE(std::string(m.seed) + (m.kind == Mutation::Truncate ? " truncated" : " flipped"));
    std::vector<uint8_t> valid = Load(kFuzzDir / "seeds" / m.seed);
    ASSERT_FALSE(valid.empty());
    int failures = 0;
    size_t end = m.limit ? std::min(m.limit, valid.size()) : valid.size();
    for (size_t at = 0; at < end; ++at) {
      std::vector<uint8_t> bytes = valid;
      if (m.kind == Mutation::Truncate) {
        bytes.resize(at);
        Graph g;
        Error e;
        // Cut before its end record, a file can never read as complete.
        if (Read(bytes, g, e) || e.offset > at) ++failures;
      } else {
        bytes[at] ^= m.mask;
      }
      if (!ReadAndDecode(bytes)) ++failures;
    }
    EXPECT_EQ(failures, 0);
  }
}

}  // namespace
}  // namespace sl::nrbf
