#pragma once
// What the content fuzzer does with one input, shared with the test that replays its regressions:
// read it as a content file, walk every value with every typed read (as a loader that expects the
// wrong thing everywhere would), and hand it to every loader of kContentLoaders. Returns false when
// an invariant breaks (the caller aborts or fails): an error that does not name the file, more
// errors kept than the limit, or a loader that kept an entry it should have refused. An exception
// escaping is a failure too (the fuzzer reports it).
//
// A new content file's loader is one line of kContentLoaders (and its file under content/ becomes a
// seed by itself).
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/ContentReader.h"
#include "engine/storage/Storage.h"
#include "engine/ui/AnimatorClips.h"
#include "game/core/LevelUPTracker.h"
#include "game/enemies/PackLayout.h"
#include "game/presentation/PaintCatalogue.h"
#include "game/progression/ItemCatalogue.h"
#include "game/progression/SkillCatalogue.h"
#include "game/stages/StageObject.h"

namespace sl::fuzz {

enum class Pick { A, B };
inline constexpr EnumName<Pick> kPickNames[] = {{"A", Pick::A}, {"B", Pick::B}};

inline void Walk(const ContentValue& v, int depth) {
  std::string s;
  bool b = false;
  int32_t i = 0;
  float f = 0;
  Pick p = Pick::A;
  v.Read(s);
  v.Read(b);
  v.Read(i);
  v.ReadOptional(f);
  v.ReadOptionalEnum(p, kPickNames);
  (void)v.size();
  (void)v["items"].present();
  (void)v[size_t{1}].present();
  if (depth >= 48) return;  // deep enough to reach every kind of value, short of a stack's worth
  if (v.IsArray())
    for (const ContentValue& e : v.Elements()) Walk(e, depth + 1);
  if (v.IsObject())
    for (const std::string& name : v.MemberNames()) Walk(v[name], depth + 1);
}

inline bool ErrorsAreSound(const ContentReader& file) {
  if (file.errors().size() > ContentReader::kMaxErrors || file.errors().size() > file.errorCount())
    return false;
  for (const std::string& e : file.errors())
    if (e.rfind(file.name() + ": ", 0) != 0) return false;
  return true;
}

// Each loader reads the text as its file and checks what it kept.
inline bool LoadItems(const Storage& storage, std::string_view text) {
  for (const auto& item : ItemCatalogue::Parse(storage, text))
    if (!item || item->itemQty < 0 || item->itemQtyOnBuy < 1) return false;
  return true;
}

inline bool LoadAnimations(const Storage&, std::string_view text) {
  const AnimatorClips clips = AnimatorClips::Parse(text, "animations.json");
  for (const AnimationClip& clip : clips.clips()) {
    if (clip.name.empty() || clip.parameter.empty() || !(clip.duration > 0)) return false;
    if (clips.Find(clip.name) != &clip) return false;  // names are unique: the first is kept
    for (const AnimationTrack& track : clip.tracks) {
      if (track.keys.empty() || track.keys.front().time < 0) return false;
      for (size_t k = 1; k < track.keys.size(); ++k)
        if (track.keys[k].time < track.keys[k - 1].time) return false;
      (void)track.Sample(clip.duration * 0.5f);
    }
  }
  return true;
}

// A layout kept whole: a known tier, a unique name, and cells that are either empty (all zero) or
// a block with a life of 0 or more.
inline bool LayoutsAreSound(std::vector<PackLayout>& layouts) {
  std::set<std::string> names;
  for (PackLayout& layout : layouts) {
    if (layout.name.empty() || !names.insert(layout.name).second) return false;
    if (layout.tier != "easy" && layout.tier != "medium" && layout.tier != "hard") return false;
    int active = 0;
    const PackLayout::Grid grid = layout.GetLayout();
    for (const auto& row : grid)
      for (const Obstacle* cell : row) {
        if (cell->active) {
          ++active;
          if (cell->life < 0) return false;
        } else if (cell->life != 0 || cell->move || cell->shot) {
          return false;
        }
      }
    if (active != layout.ActiveCount()) return false;
  }
  return true;
}

inline bool LoadLayouts(const Storage&, std::string_view text) {
  std::vector<PackLayout> layouts = ParsePackLayouts(text);
  return LayoutsAreSound(layouts);
}

// Stages are read against the layouts they name: the repository's own, read once (so that inputs
// grown from stages.json resolve their names), and the text's own when it has a layout list too.
inline bool StagesAreSound(const std::vector<StageObject>& stages, const std::vector<PackLayout>& layouts) {
  for (const StageObject& stage : stages) {
    if (stage.durationInSeconds < 1 || stage.enemiesMilestone < 0) return false;
    for (const PackLayout* layout : stage.layouts)
      if (layouts.empty() || layout < layouts.data() || layout >= layouts.data() + layouts.size())
        return false;
  }
  return true;
}

inline bool LoadStages(const Storage& storage, std::string_view text) {
  static std::vector<PackLayout> packaged = LoadPackLayouts(storage);
  if (!StagesAreSound(ParseStageObjects(text, packaged), packaged)) return false;
  std::vector<PackLayout> own = ParsePackLayouts(text);
  return StagesAreSound(ParseStageObjects(text, own), own);
}

// Skills kept: unique ids, at least one level, no empty text, each effect's levels within what the
// tank's stats allow, and links only to other skills of the same tree that were kept.
inline bool LoadSkills(const Storage&, std::string_view text) {
  const std::vector<SkillEntry> skills = SkillCatalogue::Parse(text, SkillCatalogue::kFileName);
  std::map<int32_t, const SkillEntry*> byId;
  std::map<SkillEffects, int32_t> levels;
  for (const SkillEntry& e : skills) {
    const Skill& s = e.skill;
    if (!byId.emplace(s.skillID, &e).second || s.qty < 1) return false;
    if (e.tree != SkillType::ATTACK && e.tree != SkillType::DEFENSE) return false;
    for (const std::string* t : {&s.skillName, &s.skillDescription, &s.skillNamePT_BR,
                                 &s.skillDescriptionPT_BR, &s.skillNameESP, &s.skillDescriptionESP})
      if (t->empty()) return false;
    if ((levels[s.effect] += s.qty) > SkillEffectMaxLevels(s.effect)) return false;
  }
  for (const SkillEntry& e : skills)
    for (int32_t id : e.to) {
      auto target = byId.find(id);
      if (target == byId.end() || target->second == &e || target->second->tree != e.tree) return false;
    }
  return true;
}

// Paints kept: known schemes in strictly rising order, and a pattern the renderer knows (or none).
inline bool LoadPaints(const Storage&, std::string_view text) {
  const PaintCatalogue paints = PaintCatalogue::FromText(PaintCatalogue::kFileName, text);
  if (paints.errors().size() > ContentReader::kMaxErrors) return false;
  for (const std::string& e : paints.errors())
    if (e.rfind(std::string(PaintCatalogue::kFileName) + ": ", 0) != 0) return false;
  const std::vector<PaintScheme>& schemes = paints.schemes();
  for (size_t k = 0; k < schemes.size(); ++k) {
    const auto value = static_cast<int32_t>(schemes[k].scheme);
    if (value < 0 || value >= kCOLORTANKCount) return false;
    if (k > 0 && schemes[k].scheme <= schemes[k - 1].scheme) return false;
    const std::string& texture = schemes[k].texture;
    if (!texture.empty() &&
        std::find(std::begin(PaintCatalogue::kTextures), std::end(PaintCatalogue::kTextures), texture) ==
            std::end(PaintCatalogue::kTextures))
      return false;
  }
  return true;
}

// The level table: refused whole (the default kept), or every level needs experience and three times
// each entry is still a 32-bit number.
inline bool LoadLevels(const Storage&, std::string_view text) {
  LevelUPTracker t;
  if (!t.Parse(text)) return t.XPRequired == LevelUPTracker::DefaultTable();
  if (t.XPRequired.size() < 2 || t.XPRequired[0] < 0) return false;
  for (size_t i = 1; i < t.XPRequired.size(); ++i)
    if (t.XPRequired[i] < 1 || t.XPRequired[i] > INT32_MAX / 3) return false;
  return true;
}

struct ContentLoader {
  const char* file;
  bool (*load)(const Storage& storage, std::string_view text);
};
inline constexpr ContentLoader kContentLoaders[] = {
    {"items.json", LoadItems},   {"animations.json", LoadAnimations}, {"layouts.json", LoadLayouts},
    {"stages.json", LoadStages}, {"skills.json", LoadSkills},         {"paints.json", LoadPaints},
    {"levels.json", LoadLevels},
};

/// `storage` supplies the content folder the catalogue checks its icons against.
inline bool ExerciseContent(const Storage& storage, std::string_view text) {
  ContentReader file = ContentReader::FromText("fuzz.json", text);
  Walk(file.root(), 0);
  if (!ErrorsAreSound(file)) return false;
  for (const ContentLoader& loader : kContentLoaders)
    if (!loader.load(storage, text)) return false;
  return true;
}

}  // namespace sl::fuzz
