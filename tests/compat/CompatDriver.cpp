// Our side of the save file compatibility tests (see NrbfCompat.cs).
//
//   nrbf_compat write DIR   writes the fixture files into DIR with our writer
//   nrbf_compat check DIR   reads files that BinaryFormatter wrote into DIR: every member must match
//                           the fixture, and our writer must produce the very same bytes
//   nrbf_compat seeds DIR   writes the extra fuzz seeds that only our writer makes (fuzz/seeds/ours_*)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "CompatFixtures.h"
#include "engine/scene/Scene.h"
#include "engine/storage/nrbf/GraphJson.h"
#include "engine/storage/nrbf/List.h"
#include "engine/storage/nrbf/ObjectBuilder.h"
#include "engine/storage/nrbf/Reader.h"
#include "engine/storage/nrbf/Writer.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/core/SaveLibrary.h"
#include "game/presentation/UIManager.h"
#include "game/progression/Skill.h"
#include "game/progression/SkillButton.h"
#include "game/progression/SkillTreeManager.h"
#include "game/scene/GameScene.h"
#include "game/stages/StageProgressCodec.h"

namespace {

using namespace sl;

std::vector<uint8_t> Encode(const compat::Record& record) {
  // The stage progress file goes through the game's own codec, the one its save uses.
  if (const auto* stages = std::get_if<std::vector<StageData>>(&record)) {
    std::string bytes = StageProgressCodec::Encode(*stages);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
  }
  nrbf::Graph g = std::visit([](const auto& r) { return ToGraph(r); }, record);
  std::vector<uint8_t> bytes;
  nrbf::Error e;
  if (!nrbf::Write(g, bytes, e)) std::fprintf(stderr, "write failed: %s\n", e.Message().c_str());
  return bytes;
}

// Reads `bytes` into a record of the same kind as `expected`; "" when it matches in every member.
std::string Decode(const std::vector<uint8_t>& bytes, const compat::Record& expected) {
  if (const auto* want = std::get_if<std::vector<StageData>>(&expected)) {
    std::string error;
    auto got = StageProgressCodec::Decode(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
    if (!got) return "record: " + error;
    if (*got == *want) return "";
    return "members differ from the fixture:\n  read     " + nrbf::ToJson(ToGraph(*got)).dump() +
           "\n  expected " + nrbf::ToJson(ToGraph(*want)).dump();
  }
  nrbf::Graph g;
  nrbf::Error e;
  if (!nrbf::Read(bytes, g, e)) return "read: " + e.Message();
  return std::visit(
      [&](const auto& want) -> std::string {
        std::decay_t<decltype(want)> got{};
        if (!FromGraph(g, got, e)) return "record: " + e.Message();
        if (got == want) return "";
        return "members differ from the fixture:\n  read     " + nrbf::ToJson(ToGraph(got)).dump() +
               "\n  expected " + nrbf::ToJson(ToGraph(want)).dump();
      },
      expected);
}

// The skills file goes through the game itself: a headless run buys the skills with their buttons
// and quits, and the file it leaves is the fixture; a .NET file is read by a run's start-up.
constexpr const char* kGameSkillsFile = "player_skills_save.dat";

std::unique_ptr<Scene> StartGame(const std::filesystem::path& data) {
  SceneOptions so;
  so.dataDir = data;
  so.contentDir = SIXLANES_CONTENT_DIR;
  auto scene = std::make_unique<Scene>(so);
  scene->BeginLoad();
  BuildGameScene(*scene);
  scene->EndLoad();
  for (int k = 0; k < 3; ++k) scene->Step(1.0f / 60);
  return scene;
}

bool BuySkill(Scene& scene, int32_t id) {
  for (const auto* tree :
       {&SkillTreeManager::instance->attackSkills, &SkillTreeManager::instance->defenseSkills})
    for (SkillButton* b : *tree)
      if (b->skill && b->skill->skillID == id && b->button && b->button->Click()) {
        scene.Step(1.0f / 60);
        scene.Step(1.0f / 60);  // the followers open in the frames after
        return true;
      }
  std::fprintf(stderr, "%s: could not buy skill %d\n", kGameSkillsFile, id);
  return false;
}

std::vector<uint8_t> GameWrittenSkills(const std::filesystem::path& dir) {
  const std::filesystem::path data = dir / "game_run";
  std::filesystem::remove_all(data);
  {
    std::unique_ptr<Scene> scene = StartGame(data);
    GameManager::instance->playerData.p_currentSP = 5;
    UIManager::instance->ToggleSkillPanels(true);
    scene->Step(1.0f / 60);  // the buttons' first frame on a shown panel
    for (int32_t id : {100, 100, 100, 102, 200})
      if (!BuySkill(*scene, id)) return {};
    scene->ApplicationQuit();
  }
  std::ifstream in(data / kGameSkillsFile, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// "" when a game started on a data folder holding `bytes` as its skills file reads `want`.
std::string LoadedByTheGame(const std::filesystem::path& dir, const std::vector<uint8_t>& bytes,
                            const PlayerSkills& want) {
  const std::filesystem::path data = dir / "game_run";
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  std::ofstream(data / kGameSkillsFile, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  std::unique_ptr<Scene> scene = StartGame(data);
  const PlayerSkills& got = SkillTreeManager::instance->playerSkills;
  if (got == want && SkillTreeManager::instance->GetTotalPlayerAttackSkills() == 4 &&
      SkillTreeManager::instance->GetTotalPlayerDefenseSkills() == 1)
    return "";
  return "the game's start-up read " + nrbf::ToJson(ToGraph(got)).dump() + ", expected " +
         nrbf::ToJson(ToGraph(want)).dump();
}

int Write(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  for (const compat::Fixture& f : compat::Fixtures()) {
    std::vector<uint8_t> bytes = f.file == kGameSkillsFile ? GameWrittenSkills(dir) : Encode(f.record);
    if (bytes.empty()) return 1;
    std::ofstream(dir / f.file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  return 0;
}

void Save(const std::filesystem::path& path, const nrbf::Graph& g) {
  std::vector<uint8_t> bytes;
  nrbf::Error e;
  if (!nrbf::Write(g, bytes, e)) std::fprintf(stderr, "%s: %s\n", path.c_str(), e.Message().c_str());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

int Seeds(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  PlayerSaveData p;
  p.p_Name = std::string(300, 'x') + "\u00e7";  // a two-byte length prefix
  p.p_level = INT32_MIN;
  p.p_currentXP = INT32_MAX;
  p.damage = std::numeric_limits<float>::quiet_NaN();
  p.critical = std::numeric_limits<float>::infinity();
  p.dps = -std::numeric_limits<float>::infinity();
  p.firerate = -0.0f;
  p.movespeed = std::numeric_limits<float>::denorm_min();
  p.currentColor = COLORTANK::ARMY_CREAM;
  p.playerItems = {{0, 1}, {1, 2}, {2, 3}, {3, 4}};
  Save(dir / "ours_profile_extremes.dat", ToGraph(p));

  // A list with far more capacity than entries: its nulls take the long null-run record.
  nrbf::Graph sparse;
  int32_t lib = sparse.Library(kSaveLibrary);
  nrbf::ObjectBuilder root(sparse, "PlayerSkills", lib);
  root.Begin();
  nrbf::ListObjects list = nrbf::AddList(sparse, "OwnedSkill", lib, 1, nrbf::ListShape{300, 9});
  root.Add("ownedSkills", nrbf::MemberType::SystemClass(sparse.ClassOf(list.list).name),
           nrbf::Value::ObjectAt(list.list));
  sparse.root = nrbf::Value::ObjectAt(root.End());
  nrbf::ObjectBuilder skill(sparse, "OwnedSkill", lib);
  skill.Begin();
  skill.Int32("id", 7);
  skill.Int32("qty", 2);
  sparse.Slots(list.items)[0] = nrbf::Value::ObjectAt(skill.End());
  Save(dir / "ours_skills_sparse.dat", sparse);
  return 0;
}

int Check(const std::filesystem::path& dir) {
  int failures = 0;
  for (const compat::Fixture& f : compat::Fixtures()) {
    std::ifstream in(dir / f.file, std::ios::binary);
    std::vector<uint8_t> theirs((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && theirs.empty()) {
      std::fprintf(stderr, "%s: cannot read\n", f.file.c_str());
      ++failures;
      continue;
    }
    std::string problem = Decode(theirs, f.record);
    if (problem.empty() && f.file == kGameSkillsFile)
      problem = LoadedByTheGame(dir, theirs, std::get<PlayerSkills>(f.record));
    if (!problem.empty()) {
      std::fprintf(stderr, "%s: %s\n", f.file.c_str(), problem.c_str());
      ++failures;
    }
    std::vector<uint8_t> ours = Encode(f.record);
    if (ours != theirs) {
      size_t at = 0;
      while (at < ours.size() && at < theirs.size() && ours[at] == theirs[at]) ++at;
      std::fprintf(stderr, "%s: our bytes differ from BinaryFormatter's at byte %zu (sizes %zu and %zu)\n",
                   f.file.c_str(), at, ours.size(), theirs.size());
      ++failures;
    }
  }
  if (failures) return 1;
  std::printf("read all fixture files; every member matches and our writer gives the same bytes\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: nrbf_compat write|check DIR\n");
    return 2;
  }
  std::string mode = argv[1];
  if (mode == "write") return Write(argv[2]);
  if (mode == "check") return Check(argv[2]);
  if (mode == "seeds") return Seeds(argv[2]);
  std::fprintf(stderr, "usage: nrbf_compat write|check DIR\n");
  return 2;
}
