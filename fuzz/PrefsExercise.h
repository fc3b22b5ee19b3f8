#pragma once
// What the preferences fuzzer does with one input, shared with the test that replays its corpus: put
// it in a data folder as prefs.json and open the store on it. Then either the store took the file
// (it is still there, unmoved) or it moved it aside as prefs.json.corrupt and started empty; and what
// the store holds survives its own save: a second store opened on the written file holds the same
// keys, types and values (floats bit for bit). Returns false when an invariant breaks.
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"

namespace sl::fuzz {

using PrefsValue = std::variant<int, uint32_t, std::string>;  // floats by their bits

inline std::map<std::string, PrefsValue> PrefsContents(const Prefs& prefs) {
  std::map<std::string, PrefsValue> out;
  prefs.ForEach([&](const std::string& key, const auto& value) {
    using T = std::decay_t<decltype(value)>;
    if constexpr (std::is_same_v<T, float>)
      out[key] = std::bit_cast<uint32_t>(value);
    else
      out[key] = value;
  });
  return out;
}

/// `dataDir` is emptied and used for the files of this one input.
inline bool ExercisePrefs(const std::filesystem::path& dataDir, std::string_view text) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::remove_all(dataDir, ec);
  fs::create_directories(dataDir, ec);
  const fs::path file = dataDir / Prefs::kFileName, aside = dataDir / "prefs.json.corrupt";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) return true;  // the machine's problem, not the loader's
  }
  Storage storage(dataDir, dataDir);
  std::map<std::string, PrefsValue> first;
  {
    Prefs prefs(storage);
    first = PrefsContents(prefs);
    const bool movedAside = fs::exists(aside) && !fs::exists(file);
    const bool taken = fs::exists(file) && !fs::exists(aside);
    if (movedAside == taken) return false;
    if (movedAside && !first.empty()) return false;
    // The typed getters give what the walk saw.
    for (const auto& [key, value] : first) {
      if (!prefs.HasKey(key)) return false;
      if (const int* i = std::get_if<int>(&value); i && prefs.GetInt(key) != *i) return false;
      if (const auto* s = std::get_if<std::string>(&value); s && prefs.GetString(key) != *s) return false;
      if (const auto* f = std::get_if<uint32_t>(&value);
          f && std::bit_cast<uint32_t>(prefs.GetFloat(key)) != *f)
        return false;
    }
    if (!prefs.Save()) return false;
  }
  fs::remove(aside, ec);
  Prefs again(storage);
  if (fs::exists(aside)) return false;  // the store could not read its own file
  return PrefsContents(again) == first;
}

}  // namespace sl::fuzz
