#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../../fuzz/ReaderExercise.h"

namespace sl::nrbf {
namespace {

const std::filesystem::path kFuzzDir = std::filesystem::path(SIXLANES_TEST_DATA_DIR).parent_path().parent_path() / "fuzz";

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
  uint8_t mask;  // for Flip
};

// Each valid file cut at every length, and with every byte flipped by a few masks: a clean error
// or a usable graph, never a crash (run under the sanitize preset this also catches bad reads).
TEST(NrbfCorpus, TruncatedAndFlippedFilesFailCleanly) {
  const Mutation table[] = {
      {"dotnet_profile_full.dat", Mutation::Truncate, 0},  {"dotnet_stages_100.dat", Mutation::Truncate, 0},
      {"dotnet_skills_20.dat", Mutation::Truncate, 0},     {"dotnet_probe.dat", Mutation::Truncate, 0},
      {"ours_skills_sparse.dat", Mutation::Truncate, 0},   {"dotnet_profile_full.dat", Mutation::Flip, 0x01},
      {"dotnet_profile_full.dat", Mutation::Flip, 0x80},   {"dotnet_profile_full.dat", Mutation::Flip, 0xFF},
      {"dotnet_stages_100.dat", Mutation::Flip, 0x01},
      {"dotnet_skills_20.dat", Mutation::Flip, 0x01},      {"dotnet_skills_20.dat", Mutation::Flip, 0x80},
      {"dotnet_probe.dat", Mutation::Flip, 0x01},          {"dotnet_probe.dat", Mutation::Flip, 0xFF},
  };
  for (const Mutation& m : table) {
    SCOPED_TRACE(std::string(m.seed) + (m.kind == Mutation::Truncate ? " truncated" : " flipped"));
    std::vector<uint8_t> valid = Load(kFuzzDir / "seeds" / m.seed);
    ASSERT_FALSE(valid.empty());
    int failures = 0;
    for (size_t at = 0; at < valid.size(); ++at) {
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
      if (!ExerciseReader(bytes)) ++failures;
    }
    EXPECT_EQ(failures, 0);
  }
}

}  // namespace
}  // namespace sl::nrbf
