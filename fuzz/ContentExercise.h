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
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/storage/ContentReader.h"
#include "engine/storage/Storage.h"
#include "engine/ui/AnimatorClips.h"
#include "game/progression/ItemCatalogue.h"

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

struct ContentLoader {
  const char* file;
  bool (*load)(const Storage& storage, std::string_view text);
};
inline constexpr ContentLoader kContentLoaders[] = {
    {"items.json", LoadItems},
    {"animations.json", LoadAnimations},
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
