/*
 * Converts the owned skills to the bytes of an nrbf object graph and back. Encoding runs ToGraph
 * and then the writer; decoding runs the reader and then FromGraph. Both directions pass each
 * record through the same Members function, so the stored names and their order cannot drift
 * apart.
 */
#include "game/progression/PlayerSkills.h"

#include "engine/storage/nrbf/List.h"
#include "engine/storage/nrbf/MemberReader.h"
#include "engine/storage/nrbf/ObjectBuilder.h"
#include "engine/storage/nrbf/Reader.h"
#include "engine/storage/nrbf/Writer.h"
#include "engine/util/Log.h"
#include "game/core/RecordMembers.h"
#include "game/core/SaveLibrary.h"

namespace sl {

nrbf::Graph ToGraph(const PlayerSkills& skills) {
  nrbf::Graph g;
  int32_t lib = g.Library(kSaveLibrary);
  auto size = static_cast<int32_t>(skills.ownedSkills.size());
  nrbf::ObjectBuilder root(g, "PlayerSkills", lib);
  root.Begin();
  nrbf::ListObjects list = nrbf::AddList(g, "OwnedSkill", lib, size, nrbf::ListShapeAfterAdds(size));
  root.Add("ownedSkills", nrbf::MemberType::SystemClass(g.ClassOf(list.list).name),
           nrbf::Value::ObjectAt(list.list));
  g.root = nrbf::Value::ObjectAt(root.End());
  nrbf::ObjectBuilder b(g, "OwnedSkill", lib);
  for (int32_t k = 0; k < size; ++k) {
    b.Begin();
    Members(RecordWriter{b}, skills.ownedSkills[k]);
    // The right side of an assignment is evaluated first, so End() has finished the record before
    // Slots() is asked for the list's storage.
    g.Slots(list.items)[k] = nrbf::Value::ObjectAt(b.End());
  }
  return g;
}

bool FromGraph(const nrbf::Graph& g, PlayerSkills& out, nrbf::Error& error) {
  nrbf::MemberReader r(g, g.root, "PlayerSkills", error);
  std::span<const nrbf::Value> items;
  bool found = false;
  if (!r.List("ownedSkills", items, found) || !r.ok()) return false;
  // A file without the list is accepted and leaves `out` as it was, which for DecodeSkillsFile
  // means no skills.
  if (!found) return true;
  // Records collect in a local list first: if the third of five fails, `out` still holds its
  // earlier skills.
  std::vector<OwnedSkill> read;
  read.reserve(items.size());
  for (const nrbf::Value& v : items) {
    OwnedSkill s;
    nrbf::MemberReader e(g, v, "OwnedSkill", error);
    Members(RecordReader{e}, s);
    if (!e.ok()) return false;
    read.push_back(s);
  }
  out.ownedSkills = std::move(read);
  return true;
}

std::string EncodeSkillsFile(const PlayerSkills& skills) {
  std::vector<uint8_t> bytes;
  nrbf::Error error;
  if (!nrbf::Writer().Write(ToGraph(skills), bytes, error)) {
    // The graph is built by our own code: failing here is a programming error.
    Log::Error("Skills could not be encoded: " + error.Message());
    // An empty string is the only sign of failure the caller gets.
    return {};
  }
  return std::string(bytes.begin(), bytes.end());
}

std::optional<PlayerSkills> DecodeSkillsFile(std::string_view bytes, std::string& error) {
  nrbf::Graph graph;
  nrbf::Error e;
  auto span = std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  PlayerSkills skills;
  // FromGraph runs only after a successful read, so `e` describes whichever step failed first.
  if (!nrbf::Read(span, graph, e) || !FromGraph(graph, skills, e)) {
    error = e.Message();
    return std::nullopt;
  }
  return skills;
}

}  // namespace sl
