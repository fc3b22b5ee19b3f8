/*
 * Builds stage records, moves them and a profile to and from disk through the game's own codecs,
 * and starts the game on those files. A test writes its files in the hook passed to the
 * constructor, which then waits for the stage buttons; a restart waits the same way.
 */
#include "StagesHarness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "game/core/ProfileCodec.h"
#include "game/stages/StageProgressCodec.h"

namespace sl::testkit {

std::vector<StageData> Progress(int count, int complete, bool stars) {
  std::vector<StageData> list(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    StageData& s = list[static_cast<size_t>(i)];
    s.id = i;
    // Progress(5, 2) gives COMPLETE, COMPLETE, AVAILABLE, LOCKED, LOCKED; with complete equal to
    // count, no record is AVAILABLE.
    s.status = i < complete    ? StageStatus::COMPLETE
               : i == complete ? StageStatus::AVAILABLE
                               : StageStatus::LOCKED;
    s.complete = i < complete;
    s.destroyMeter = stars && i < complete;
    s.noDamage = stars && i < complete;
  }
  return list;
}

StagesHarness::StagesHarness(std::function<void(const std::filesystem::path&)> before)
    : Game(GameOptions{.before = std::move(before)}) {
  WaitForButtons();
}

void StagesHarness::WaitForButtons() {
  // ASSERT_TRUE returns from this function only, so after a timeout the caller still runs on with
  // the failure recorded.
  ASSERT_TRUE(h().Until(
      [] {
        // Tested left to right, so neither pointer is followed while still null.
        return GameManager::instance && GameManager::instance->stageSelectManager &&
               GameManager::instance->stageSelectManager->recordsReady();
      },
      5))
      << "start-up did not build the stage buttons";
}

void StagesHarness::Restart() {
  Game::Restart();
  WaitForButtons();
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes can be read back at
  // once; earlier content is replaced.
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<StageData> ReadProgress(const std::filesystem::path& path) {
  std::string error;
  auto records = StageProgressCodec::Decode(ReadBytes(path), error);
  EXPECT_TRUE(records.has_value()) << path << ": " << error;
  // A failed decode is recorded above and yields an empty list, so check the size before indexing.
  return records.value_or(std::vector<StageData>{});
}

void WriteProgress(const std::filesystem::path& dataDir, const std::vector<StageData>& records) {
  WriteBytes(dataDir / StageSelectManager::kFileName, StageProgressCodec::Encode(records));
}

void WriteProfileSelecting(const std::filesystem::path& dataDir, int stage) {
  PlayerSaveData p;
  p.p_Name = "Player";
  p.p_level = 1;
  p.selection = stage;
  WriteBytes(dataDir / GameManager::kProfileFileName, ProfileCodec::Encode(p));
}

}  // namespace sl::testkit
