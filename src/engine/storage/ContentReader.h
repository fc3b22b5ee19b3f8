#pragma once
// The one reader of designers' data: every JSON file of the content folder (sound recipes, language
// files, items, and the stages, layouts, skills, paint schemes and animations to come) goes through
// it. It never throws: the file is read with the content size limit, parsed without exceptions
// escaping, and each typed read that fails records one error naming the file and the field path,
//   "sounds/hit.json: layers[1].vibrato[0]: expected a number"
// then leaves the target as it was, so a loader can read on and report every fault of a file at once.
//
//   ContentReader file = ContentReader::FromFile(storage, "items.json");
//   for (ContentValue entry : file.root()["items"].Elements()) {
//     entry["id"].Read(item.ID);                           // required
//     entry["qtyOnBuy"].ReadOptional(item.itemQtyOnBuy);   // absent: the default stays
//     entry["effect"].ReadEnum(item.effect, kEffectNames); // a name from the enum's table
//   }
//   if (!file.LogErrors()) ...  // one log line per error
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

class Storage;
class ContentReader;

/// One entry of an enumeration's name table, as content files spell it.
template <class E>
struct EnumName {
  std::string_view name;
  E value;
};

/// The name `names` gives `value`, or `otherwise` for a value it does not list.
template <class E, size_t N>
constexpr std::string_view EnumNameOf(const EnumName<E> (&names)[N], E value,
                                      std::string_view otherwise = {}) {
  for (const EnumName<E>& n : names)
    if (n.value == value) return n.name;
  return otherwise;
}

/// A place in a content file: a value, or a field that is absent. Cheap to copy; valid while its
/// reader lives.
class ContentValue {
 public:
  /// Whether the field exists (JSON null counts as present: it is a value of the wrong type).
  bool present() const { return node_ != nullptr; }
  bool IsObject() const;
  bool IsArray() const;
  /// The field path inside the file ("layers[1].vibrato[0]"; empty at the root).
  const std::string& path() const { return path_; }
  /// The reader this value belongs to (to count the errors a part of a file added).
  const ContentReader* reader() const { return reader_; }

  /// A member of an object; absent when this is no object or has no such member (no error yet:
  /// reading an absent value reports it, optional reads accept it).
  ContentValue operator[](std::string_view member) const;
  /// An element of an array; absent when out of range or this is no array.
  ContentValue operator[](size_t index) const;
  /// The number of elements of an array or members of an object; 0 otherwise.
  size_t size() const;
  /// The elements of an array; records "expected a list" (and gives none) when this is no array,
  /// also when it is absent.
  std::vector<ContentValue> Elements() const;
  /// Like Elements, but absent gives an empty list without an error.
  std::vector<ContentValue> OptionalElements() const;
  /// The member names of an object in file order; records "expected an object" when it is none.
  std::vector<std::string> MemberNames() const;
  /// Records "expected an object" unless this is one; true when it is.
  bool ExpectObject() const;

  // Required reads: true and `out` set, or false with one error and `out` unchanged.
  bool Read(std::string& out) const;
  bool Read(bool& out) const;
  /// A whole number in the 32-bit range (1.0 is accepted, 1.5 is not).
  bool Read(int32_t& out) const;
  /// A finite number in the float range.
  bool Read(float& out) const;
  /// A name of `names`; the error lists the names.
  template <class E>
  bool ReadEnum(E& out, std::span<const EnumName<E>> names) const {
    int index = ReadName(NameList(names));
    if (index < 0) return false;
    out = names[static_cast<size_t>(index)].value;
    return true;
  }
  template <class E, size_t N>
  bool ReadEnum(E& out, const EnumName<E> (&names)[N]) const {
    return ReadEnum(out, std::span<const EnumName<E>>(names));
  }

  // Optional reads: absent leaves `out` (its default) and is no error; present is read as above.
  template <class T>
  bool ReadOptional(T& out) const {
    return !present() || Read(out);
  }
  template <class E, size_t N>
  bool ReadOptionalEnum(E& out, const EnumName<E> (&names)[N]) const {
    return !present() || ReadEnum(out, names);
  }

  /// Records "<file>: <path>: <message>" (for checks of the loader's own: ranges, unknown ids).
  void Error(std::string_view message) const;

 private:
  friend class ContentReader;
  ContentValue(ContentReader* reader, const nlohmann::json* node, std::string path)
      : reader_(reader), node_(node), path_(std::move(path)) {}
  bool Expect(bool ok, std::string_view what) const;
  template <class E>
  static std::vector<std::string_view> NameList(std::span<const EnumName<E>> names) {
    std::vector<std::string_view> list;
    list.reserve(names.size());
    for (const auto& n : names) list.push_back(n.name);
    return list;
  }
  /// The index of this string in `names`, or -1 with an error.
  int ReadName(const std::vector<std::string_view>& names) const;

  ContentReader* reader_;
  const nlohmann::json* node_;  // null: absent
  std::string path_;
};

class ContentReader {
 public:
  /// At most this many errors are kept per file (a hostile file can hold millions of bad entries).
  static constexpr size_t kMaxErrors = 64;

  /// Reads `name` (a path relative to the content folder, as errors quote it) with the content
  /// size limit and parses it. A missing, oversized or malformed file records one error and gives
  /// an absent root.
  static ContentReader FromFile(const Storage& storage, std::string_view name);
  /// Parses `text` as the file `name`.
  static ContentReader FromText(std::string name, std::string_view text);

  ContentReader(ContentReader&&) noexcept;
  ContentReader& operator=(ContentReader&&) noexcept;
  ~ContentReader();

  const std::string& name() const { return name_; }
  /// The whole document (absent when the file could not be read or parsed).
  ContentValue root();
  /// Whether the file was read and parsed (its values may still hold errors).
  bool parsed() const { return parsed_; }
  /// True while no error was recorded.
  bool ok() const { return errorCount_ == 0; }
  /// The recorded errors, each a whole line naming the file; at most kMaxErrors.
  const std::vector<std::string>& errors() const { return errors_; }
  /// Every error recorded, kept or not.
  size_t errorCount() const { return errorCount_; }
  /// Writes each kept error to the log (one line each, plus a count of the dropped ones); true
  /// when there was none.
  bool LogErrors() const;
  /// Records an error about the file itself ("<file>: <message>").
  void FileError(std::string_view message);

 private:
  friend class ContentValue;
  ContentReader(std::string name);
  void Parse(std::string_view text);
  void Record(std::string line);

  std::string name_;
  std::unique_ptr<nlohmann::json> document_;
  bool parsed_ = false;
  std::vector<std::string> errors_;
  size_t errorCount_ = 0;
};

}  // namespace sl
