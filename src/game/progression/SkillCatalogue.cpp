/*
 * Turns the catalogue's JSON into checked skill entries; text and content file both end up in
 * ReadCatalogue. Its first pass reads an entry's fields, then checks its id and its effect's
 * running level total, and keeps or drops the entry whole. A second pass resolves links among the
 * kept entries only. Problems gather in the reader and are logged together at the end.
 */
#include "game/progression/SkillCatalogue.h"

#include <map>
#include <set>

#include "engine/storage/ContentReader.h"
#include "engine/storage/Storage.h"

namespace sl {
namespace {

std::vector<SkillEntry> ReadCatalogue(ContentReader& file) {
  std::vector<SkillEntry> out;
  std::vector<ContentValue> where;  // each kept entry's place, for the link errors
  std::vector<std::vector<int32_t>> links;
  std::set<int32_t> ids;
  std::map<SkillEffects, int32_t> levels;
  if (!file.parsed()) {
    file.LogErrors();  // the one error about the file itself
    return out;
  }
  for (ContentValue entry : file.root()["skills"].Elements()) {
    // Compared again after the last field: a higher count means something in this entry failed, so
    // one pass can report several bad fields before the entry is dropped.
    const size_t errorsBefore = file.errorCount();
    if (!entry.ExpectObject()) continue;
    SkillEntry e;
    Skill& s = e.skill;
    entry["skillID"].Read(s.skillID);
    entry["tree"].ReadEnum(e.tree, kSkillTypeNames);
    entry["treeFirst"].ReadOptional(e.treeFirst);
    entry["effect"].ReadEnum(s.effect, std::span<const EnumName<SkillEffects>>(kSkillEffectNames));
    if (ContentValue qty = entry["qty"]; qty.Read(s.qty) && s.qty < 1)
      qty.Error("a skill has at least one level");
    struct Text {
      const char* field;
      std::string Skill::*member;
    };
    for (const Text& t :
         {Text{"skillName", &Skill::skillName}, Text{"skillDescription", &Skill::skillDescription},
          Text{"skillNamePT_BR", &Skill::skillNamePT_BR},
          Text{"skillDescriptionPT_BR", &Skill::skillDescriptionPT_BR},
          Text{"skillNameESP", &Skill::skillNameESP},
          Text{"skillDescriptionESP", &Skill::skillDescriptionESP}}) {
      ContentValue v = entry[t.field];
      if (v.Read(s.*t.member) && (s.*t.member).empty()) v.Error("must not be empty");
    }
    std::vector<int32_t> to;
    for (ContentValue id : entry["to"].OptionalElements()) {
      int32_t target = 0;
      if (id.Read(target)) to.push_back(target);
    }
    if (file.errorCount() != errorsBefore) continue;  // the entry is left out, the others load
    // The id is claimed before the level check below, which therefore has to release it when it
    // refuses the entry.
    if (!ids.insert(s.skillID).second) {
      entry["skillID"].Error("the id " + std::to_string(s.skillID) + " is taken by an earlier skill");
      continue;
    }
    // Each effect's levels, summed over the catalogue, stay where the tank's formulas hold.
    const int32_t cap = SkillEffectMaxLevels(s.effect);
    int32_t& sum = levels[s.effect];
    // `sum` never passes `cap`, so the subtraction stays at zero or above, where adding a huge qty
    // to `sum` could overflow. FIRERATE allows 6: with 4 taken, a qty of 3 exceeds the 2 left and
    // is refused; `sum` stays 4, so a later entry of 2 still fits.
    if (s.qty > cap - sum) {
      ids.erase(s.skillID);
      entry["qty"].Error("more " + std::string(SkillEffectName(s.effect)) + " levels than the " +
                         std::to_string(cap) + " the tank's stats allow in all");
      continue;
    }
    sum += s.qty;
    // `s` refers into `e`, so its last use has to come before this move. The three vectors grow
    // together, which lets one index k serve all of them below.
    out.push_back(std::move(e));
    where.push_back(entry);
    links.push_back(std::move(to));
  }
  // Links are resolved once every entry is known, so a skill may lead to one written after it.
  for (size_t k = 0; k < out.size(); ++k) {
    for (size_t j = 0; j < links[k].size(); ++j) {
      const int32_t id = links[k][j];
      const SkillEntry* target = nullptr;
      for (const SkillEntry& t : out)
        if (t.skill.skillID == id) target = &t;
      // Position j matches the file's own `to` list because an entry with an unreadable id was
      // dropped whole.
      ContentValue v = where[k]["to"][j];
      if (!target)
        v.Error("no skill with id " + std::to_string(id) + "; the link is left out");
      else if (target->tree != out[k].tree)
        v.Error("skill " + std::to_string(id) + " is in the other tree; the link is left out");
      else if (target == &out[k])
        v.Error("a skill cannot lead to itself; the link is left out");
      else
        out[k].to.push_back(id);
    }
  }
  file.LogErrors();
  return out;
}

}  // namespace

std::vector<SkillEntry> SkillCatalogue::Parse(std::string_view text, const std::string& fileName) {
  ContentReader file = ContentReader::FromText(fileName, text);
  return ReadCatalogue(file);
}

std::vector<SkillEntry> SkillCatalogue::Load(const Storage& storage) {
  ContentReader file = ContentReader::FromFile(storage, kFileName);
  return ReadCatalogue(file);
}

}  // namespace sl
