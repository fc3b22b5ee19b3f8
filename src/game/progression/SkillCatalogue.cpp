#include "game/progression/SkillCatalogue.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/storage/Storage.h"
#include "engine/util/Log.h"

namespace sl {
namespace {

using json = nlohmann::json;

/// Reads one entry; the first bad field ends it with its error.
class EntryReader {
 public:
  EntryReader(const json& e, std::string where) : e_(e), where_(std::move(where)) {}

  bool Int(const char* field, int32_t& out) {
    const json* v = Find(field);
    if (!v) return false;
    if (!v->is_number_integer()) return Fail(field, "expected a whole number");
    const auto n = v->get<int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) return Fail(field, "out of range");
    out = static_cast<int32_t>(n);
    return true;
  }
  bool Text(const char* field, std::string& out) {
    const json* v = Find(field);
    if (!v) return false;
    if (!v->is_string() || v->get_ref<const std::string&>().empty()) return Fail(field, "expected a text");
    out = v->get<std::string>();
    return true;
  }
  bool Bool(const char* field, bool& out, bool fallback) {
    if (!e_.contains(field)) {
      out = fallback;
      return true;
    }
    if (!e_[field].is_boolean()) return Fail(field, "expected true or false");
    out = e_[field].get<bool>();
    return true;
  }
  const json* Find(const char* field) {
    if (!e_.contains(field)) {
      Fail(field, "missing");
      return nullptr;
    }
    return &e_[field];
  }
  bool Fail(const char* field, const std::string& why) {
    Log::Error(where_ + ", field \"" + field + "\": " + why + "; the skill is left out");
    return false;
  }

 private:
  const json& e_;
  std::string where_;
};

std::string Where(const std::string& file, size_t index, const json& e) {
  std::string s = file + ": skill " + std::to_string(index);
  if (e.is_object() && e.contains("skillID") && e["skillID"].is_number_integer())
    s += " (id " + std::to_string(e["skillID"].get<int64_t>()) + ")";
  return s;
}

bool ReadEntry(const json& e, const std::string& where, SkillEntry& out, std::vector<int64_t>& to) {
  EntryReader r(e, where);
  Skill& s = out.skill;
  std::string text;
  if (!r.Int("skillID", s.skillID)) return false;
  if (!r.Text("tree", text)) return false;
  if (auto t = SkillTypeFromName(text))
    out.tree = *t;
  else
    return r.Fail("tree", "\"" + text + "\" is not ATTACK or DEFENSE");
  if (!r.Bool("treeFirst", out.treeFirst, false)) return false;
  if (!r.Text("effect", text)) return false;
  if (auto fx = SkillEffectFromName(text))
    s.effect = *fx;
  else
    return r.Fail("effect", "\"" + text + "\" is not a skill effect");
  if (!r.Int("qty", s.qty)) return false;
  if (s.qty < 1) return r.Fail("qty", "a skill has at least one level");
  if (!r.Text("skillName", s.skillName) || !r.Text("skillDescription", s.skillDescription) ||
      !r.Text("skillNamePT_BR", s.skillNamePT_BR) || !r.Text("skillDescriptionPT_BR", s.skillDescriptionPT_BR) ||
      !r.Text("skillNameESP", s.skillNameESP) || !r.Text("skillDescriptionESP", s.skillDescriptionESP))
    return false;
  to.clear();
  if (e.contains("to")) {
    if (!e["to"].is_array()) return r.Fail("to", "expected a list of skill ids");
    for (const json& id : e["to"]) {
      if (!id.is_number_integer()) return r.Fail("to", "expected a list of skill ids");
      to.push_back(id.get<int64_t>());
    }
  }
  return true;
}

}  // namespace

std::vector<SkillEntry> SkillCatalogue::Parse(std::string_view text, const std::string& fileName) {
  std::vector<SkillEntry> out;
  const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object() || !root.contains("skills") || !root["skills"].is_array()) {
    Log::Error(fileName + ": expected an object with a \"skills\" list; no skills are loaded");
    return out;
  }
  std::vector<std::vector<int64_t>> links;
  std::set<int32_t> ids;
  std::map<SkillEffects, int32_t> levels;
  const json& list = root["skills"];
  for (size_t i = 0; i < list.size(); ++i) {
    const json& e = list[i];
    const std::string where = Where(fileName, i, e);
    if (!e.is_object()) {
      Log::Error(where + ": expected an object; the skill is left out");
      continue;
    }
    SkillEntry entry;
    std::vector<int64_t> to;
    if (!ReadEntry(e, where, entry, to)) continue;
    EntryReader r(e, where);
    if (ids.count(entry.skill.skillID)) {
      r.Fail("skillID", "used by an earlier skill");
      continue;
    }
    // Each effect's levels, summed over the catalogue, stay where the tank's formulas hold.
    const int32_t cap = kSkillEffectRows[static_cast<size_t>(entry.skill.effect)].maxLevels;
    int32_t& sum = levels[entry.skill.effect];
    if (entry.skill.qty > cap - sum) {
      r.Fail("qty", "more " + std::string(SkillEffectName(entry.skill.effect)) + " levels than the " +
                        std::to_string(cap) + " the tank's stats allow in all");
      continue;
    }
    sum += entry.skill.qty;
    ids.insert(entry.skill.skillID);
    out.push_back(std::move(entry));
    links.push_back(std::move(to));
  }
  // Links are resolved once every entry is known, so a skill may lead to one written after it.
  for (size_t k = 0; k < out.size(); ++k) {
    for (int64_t id : links[k]) {
      const SkillEntry* target = nullptr;
      for (const SkillEntry& t : out)
        if (t.skill.skillID == id) target = &t;
      const std::string where = fileName + ": skill id " + std::to_string(out[k].skill.skillID) + ", field \"to\": ";
      if (!target)
        Log::Error(where + "no skill with id " + std::to_string(id) + "; the link is left out");
      else if (target->tree != out[k].tree)
        Log::Error(where + "skill " + std::to_string(id) + " is in the other tree; the link is left out");
      else if (target == &out[k])
        Log::Error(where + "a skill cannot lead to itself; the link is left out");
      else
        out[k].to.push_back(static_cast<int32_t>(id));
    }
  }
  return out;
}

std::vector<SkillEntry> SkillCatalogue::Load(const Storage& storage) {
  const std::string name = "content/" + std::string(kFileName);
  std::optional<std::string> text = storage.ReadFile(storage.ContentPath(kFileName));
  if (!text) {
    Log::Error(name + ": cannot be read; no skills are loaded");
    return {};
  }
  return Parse(*text, name);
}

}  // namespace sl
