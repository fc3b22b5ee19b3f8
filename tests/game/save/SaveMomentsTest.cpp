// When the game writes its save files, and what damaged content or an unreadable file may not cost
// the player. Each scene here runs the whole game on a data folder of its own.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "engine/ui/TextLabel.h"
#include "engine/util/Log.h"
#include "game/core/GameManager.h"
#include "game/core/ProfileCodec.h"
#include "game/progression/Item.h"
#include "game/progression/PlayerSkills.h"
#include "game/progression/SkillTreeManager.h"
#include "game/scene/GameScene.h"
#include "game/stages/StageProgressCodec.h"
#include "game/stages/StageSelectManager.h"
#include "testkit/SceneHarness.h"
#include "testkit/TempDir.h"

namespace sl::testkit {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

std::string ReadRaw(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

PlayerSaveData ProfileOn(const fs::path& dir) {
  std::string error;
  auto p = ProfileCodec::Decode(ReadRaw(dir / GameManager::kProfileFileName), error);
  EXPECT_TRUE(p) << error;
  return p.value_or(PlayerSaveData{});
}

std::vector<StageData> StagesOn(const fs::path& dir) {
  std::string error;
  auto s = StageProgressCodec::Decode(ReadRaw(dir / StageSelectManager::kFileName), error);
  EXPECT_TRUE(s) << error;
  return s.value_or(std::vector<StageData>{});
}

// A content folder like the shipped one, with `change` applied to the JSON of one file.
struct Content {
  TempDir dir;
  Content(const std::string& file, const std::function<void(json&)>& change) {
    fs::copy(SIXLANES_CONTENT_DIR, dir.path(), fs::copy_options::recursive);
    json j = json::parse(ReadRaw(dir.path() / file));
    change(j);
    std::ofstream(dir.path() / file) << j.dump(1);
  }
};

// The whole game, started (the stage list is built once the language tables are in).
struct Game {
  explicit Game(fs::path content = {}) : h(HarnessOptions{.build = BuildGameScene, .contentDir = content}) {
    h.Seconds(1);
  }
  GameManager& gm() { return *GameManager::instance; }
  SceneHarness h;
};

TEST(SaveMoments, LeavingTheScreenWritesWhatAQuitWouldWithoutQuitting) {
  Game g;
  const fs::path dir = g.h.dataDir();
  g.gm().UpdateXP(100);  // experience of a stage in play: only the quit, or leaving, saves it
  EXPECT_FALSE(fs::exists(dir / GameManager::kProfileFileName));
  g.h.scene().EnterBackground();
  EXPECT_EQ(ProfileOn(dir).p_totalXP, 100);
  EXPECT_EQ(StagesOn(dir).size(), 100u);
  EXPECT_TRUE(fs::exists(dir / SkillTreeManager::kSkillsFileName));
  EXPECT_FALSE(g.h.scene().prefs().dirty()) << "the preferences are flushed too";
  // A second background event while away writes nothing more; back on screen, play goes on.
  g.gm().UpdateXP(1);
  g.h.scene().EnterBackground();
  EXPECT_EQ(ProfileOn(dir).p_totalXP, 100);
  g.h.scene().EnterForeground();
  g.h.scene().EnterBackground();
  EXPECT_EQ(ProfileOn(dir).p_totalXP, 101);
}

// One start of the game on a given data folder and content folder.
struct Start {
  Start(const fs::path& data, const fs::path& content = SIXLANES_CONTENT_DIR)
      : scene(SceneOptions{.dataDir = data, .contentDir = content}) {
    scene.BeginLoad();
    BuildGameScene(scene);
    scene.EndLoad();
    for (int i = 0; i < 60; ++i) scene.Step(1.0f / 60.0f);
  }
  void Quit() { scene.ApplicationQuit(); }
  void Step() { scene.Step(1.0f / 60.0f); }
  StageSelectManager& stages() { return *GameManager::instance->stageSelectManager; }
  LogCapture log;
  Scene scene;
};

TEST(SaveMoments, AShorterCatalogueKeepsTheRecordsItDoesNotShow) {
  TempDir data;
  std::vector<StageData> twenty(100);
  for (int i = 0; i < 100; ++i) {
    twenty[i].id = i;
    twenty[i].status = i < 20    ? StageStatus::COMPLETE
                       : i == 20 ? StageStatus::AVAILABLE
                                 : StageStatus::LOCKED;
    twenty[i].complete = i < 20;
    twenty[i].noDamage = i % 2 == 0;
  }
  std::ofstream(data.path() / StageSelectManager::kFileName, std::ios::binary)
      << StageProgressCodec::Encode(twenty);
  {
    Content three("stages.json",
                  [](json& j) { j["stages"].erase(j["stages"].begin() + 3, j["stages"].end()); });
    Start s(data.path(), three.dir.path());
    EXPECT_EQ(s.stages().recordCount(), 3);
    EXPECT_TRUE(s.log.ContainsFragment("records 3 to 99 are kept as they are"));
    s.Quit();
  }
  const std::vector<StageData> saved = StagesOn(data.path());
  ASSERT_EQ(saved.size(), 100u);
  for (int i = 3; i < 100; ++i) EXPECT_EQ(saved[i], twenty[i]) << i;
  Start s(data.path());
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(s.stages().GetStageButtonData(i)->status, StageStatus::COMPLETE) << i;
  EXPECT_EQ(s.stages().GetStageButtonData(20)->status, StageStatus::AVAILABLE);
}

TEST(SaveMoments, AnItemTheCatalogueLosesKeepsItsQuantity) {
  TempDir data;
  {
    Start s(data.path());
    for (Item* item : GameManager::instance->items)
      if (item->effect == ItemEffect::CONTINUE) item->itemQty = 5;
    s.Quit();
  }
  {
    // A bad entry: the continue item's effect is misspelt, so the catalogue goes without it.
    Content bad("items.json", [](json& j) { j["items"][0]["effect"] = "CONTINU"; });
    Start s(data.path(), bad.dir.path());
    EXPECT_TRUE(s.log.ContainsFragment("are kept as they are: id (quantity) 0 (5)"));
    s.Quit();
  }
  Start s(data.path());
  int found = 0;
  for (Item* item : GameManager::instance->items)
    if (item->effect == ItemEffect::CONTINUE) {
      EXPECT_EQ(item->itemQty, 5);
      ++found;
    }
  EXPECT_EQ(found, 1);
}

// The disk fills up (a file size limit stands in for it) during the save of leaving the screen:
// every old file stands whole, and the player is told why.
TEST(SaveMoments, AFullDiskKeepsTheOldFilesAndTellsThePlayer) {
  TempDir data;
  { Start(data.path()).Quit(); }
  const std::string profile = ReadRaw(data.path() / GameManager::kProfileFileName);
  const std::string stages = ReadRaw(data.path() / StageSelectManager::kFileName);
  Start s(data.path());
  GameManager::instance->UpdateXP(50);
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 2048;  // the profile fits, the stage progress does not
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  s.scene.EnterBackground();
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(ReadRaw(data.path() / GameManager::kProfileFileName), profile) << "not the profile alone";
  EXPECT_EQ(ReadRaw(data.path() / StageSelectManager::kFileName), stages);
  EXPECT_TRUE(s.log.ContainsFragment("player_stages_save.dat (write: File too large)"));
  s.Step();
  SceneObject* text = s.scene.FindByName("saveNotice_text");
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->activeInHierarchy());
  EXPECT_EQ(text->GetComponent<TextLabel>()->text, "Progress can't be saved: File too large");
}

// Counts a file may carry at the type's limit: sums stop there instead of wrapping to negative.
TEST(SaveMoments, CountsAtTheirLimitStayThere) {
  TempDir data;
  PlayerSaveData profile;
  profile.p_totalXP = INT32_MAX;
  profile.p_currentXP = INT32_MAX - 1;
  std::ofstream(data.path() / GameManager::kProfileFileName, std::ios::binary)
      << ProfileCodec::Encode(profile);
  PlayerSkills skills;
  skills.ownedSkills = {{100, INT32_MAX}, {106, INT32_MAX}};  // two attack skills
  std::ofstream(data.path() / SkillTreeManager::kSkillsFileName, std::ios::binary)
      << EncodeSkillsFile(skills);
  Start s(data.path());
  GameManager& gm = *GameManager::instance;
  gm.UpdateXP(5);
  EXPECT_EQ(gm.playerData.p_totalXP, INT32_MAX);
  EXPECT_GE(gm.playerData.p_currentXP, 0);
  EXPECT_EQ(SkillTreeManager::instance->GetTotalPlayerAttackSkills(), INT32_MAX);
}

// A file the system refuses to read (here a link that points at itself, which even root cannot
// open) is not damaged: it is neither moved aside nor written over, and the player is told.
TEST(SaveMoments, AFileThatCannotBeReadIsKeptAndNotSaved) {
  for (const char* name :
       {GameManager::kProfileFileName, StageSelectManager::kFileName, SkillTreeManager::kSkillsFileName}) {
    SCOPED_TRACE(name);
    TempDir data;
    fs::create_symlink(name, data.path() / name);
    {
      Start s(data.path());
      EXPECT_EQ(s.log.Count(LogLevel::Error), 1);
      EXPECT_TRUE(
          s.log.ContainsFragment(std::string(name) + " cannot be read (Too many levels of symbolic links)"));
      ASSERT_TRUE(s.scene.storage().saveProblem());
      EXPECT_EQ(*s.scene.storage().saveProblem(),
                std::string(name) + " cannot be read (Too many levels of symbolic links)");
      // The player is told once, on top of every screen, and the notice goes after a while.
      SceneObject* notice = s.scene.FindByName("saveNotice");
      ASSERT_NE(notice, nullptr);
      EXPECT_TRUE(notice->activeInHierarchy());
      EXPECT_EQ(s.scene.FindByName("saveNotice_text")->GetComponent<TextLabel>()->text,
                "Progress can't be saved: " + *s.scene.storage().saveProblem());
      for (int i = 0; i < 7 * 60; ++i) s.scene.Step(1.0f / 60.0f);
      EXPECT_FALSE(notice->activeInHierarchy());
      GameManager::instance->UpdateXP(10);
      s.scene.EnterBackground();
      s.Step();
      EXPECT_FALSE(notice->activeInHierarchy()) << "once per run";
      s.Quit();
    }
    EXPECT_TRUE(fs::is_symlink(data.path() / name)) << "left as it was";
    for (const auto& e : fs::directory_iterator(data.path()))
      EXPECT_EQ(e.path().filename().string().find(".corrupt"), std::string::npos) << e.path();
  }
}

}  // namespace
}  // namespace sl::testkit
