#pragma once
// The whole game scene on a temporary data folder whose files a test writes before the first start,
// with the stage records reached through the real stage select manager.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/storage/Storage.h"
#include "game/core/GameManager.h"
#include "game/stages/StageButton.h"
#include "game/stages/StageData.h"
#include "game/stages/StageSelectManager.h"
#include "testkit/Game.h"

namespace sl::testkit {

/// `count` records: the first `complete` of them complete (with the stars given), the next one
/// available, the rest locked; ids equal to positions.
std::vector<StageData> Progress(int count, int complete, bool stars = true);

class StagesHarness : public Game {
 public:
  /// `before` runs on the data folder before the first start (to write the files it starts from).
  explicit StagesHarness(std::function<void(const std::filesystem::path& dataDir)> before = {});

  StageSelectManager& stages() { return *gm().stageSelectManager; }
  StageData& record(int i) { return stages().ButtonAt(i)->data; }
  StageButton& button(int i) { return *stages().ButtonAt(i); }
  std::filesystem::path progressPath() { return h().dataDir() / StageSelectManager::kFileName; }

  /// Runs frames until start-up has built the stage buttons.
  void WaitForButtons();
  /// Quits (the quit saves run) and starts again on the same data folder, up to the stage buttons.
  void Restart();
};

/// The records of a progress file (fails the test when it cannot be read).
std::vector<StageData> ReadProgress(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
std::string ReadBytes(const std::filesystem::path& path);
void WriteProgress(const std::filesystem::path& dataDir, const std::vector<StageData>& records);
/// A profile with base values that selects `stage`.
void WriteProfileSelecting(const std::filesystem::path& dataDir, int stage);

}  // namespace sl::testkit
