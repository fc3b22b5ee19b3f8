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
#include <string>
#include <vector>

#include "CompatFixtures.h"
#include "engine/storage/nrbf/GraphJson.h"
#include "engine/storage/nrbf/List.h"
#include "engine/storage/nrbf/ObjectBuilder.h"
#include "engine/storage/nrbf/Reader.h"
#include "engine/storage/nrbf/Writer.h"
#include "game/core/SaveLibrary.h"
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

int Write(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  for (const compat::Fixture& f : compat::Fixtures()) {
    std::vector<uint8_t> bytes = Encode(f.record);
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
