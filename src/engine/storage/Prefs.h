#pragma once
// The key-value preference store: integers, floats and strings under string keys, kept in
// "prefs.json" in the data folder. The file is read once at construction and replaced atomically
// whenever a value changes; setting a value it already holds writes nothing.
//
// Each key holds one type. A getter of another type than the stored one returns its default, as
// if the key were absent (HasKey still says true); a setter of another type replaces the value.
//
// A file that cannot be read or parsed, or has the wrong shape, is moved aside as
// "prefs.json.corrupt" with a warning, and the store starts empty.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace sl {

class Storage;

class Prefs {
 public:
  static constexpr std::string_view kFileName = "prefs.json";

  /// Loads the store from the data folder of `storage`, which must outlive it.
  explicit Prefs(Storage& storage);

  bool HasKey(std::string_view key) const;
  /// Removes the key (writes only when it was there).
  void DeleteKey(std::string_view key);
  /// Removes every key (writes only when there was one).
  void DeleteAll();

  /// The stored integer, or `defaultValue` when the key is absent or holds another type.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  /// The stored float, bit for bit as it was set, or `defaultValue` (absent or another type).
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  /// The stored string, or `defaultValue` when the key is absent or holds another type.
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  /// The stored string without a copy (for per-frame checks), or null; valid until the next change.
  const std::string* FindString(std::string_view key) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  /// Writes the file now; false when it could not be written (the values stay in memory).
  bool Save();

  /// Calls f(key, value) for every key in key order; value is an int, a float or a std::string.
  template <class F>
  void ForEach(F&& f) const {
    for (const auto& [key, value] : values_) std::visit([&](const auto& v) { f(key, v); }, value);
  }

 private:
  using Value = std::variant<int, float, std::string>;

  void Load();
  /// Parses the file's text into `out`; false when it is not a preference file.
  static bool Parse(const std::string& text, std::map<std::string, Value, std::less<>>& out);
  std::string Serialize() const;
  void Set(std::string_view key, Value value);

  Storage& storage_;
  std::map<std::string, Value, std::less<>> values_;
  // A bad file that could not be moved aside must not be overwritten: it may be player data.
  bool saveBlocked_ = false;
};

}  // namespace sl
