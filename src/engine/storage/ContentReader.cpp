/*
 * Parses a JSON text and gives typed, checked access to it, gathering problems as lines instead of
 * throwing them at the caller. A `ContentReader` owns the parsed document and the error list; a
 * `ContentValue` is a light view holding the reader, a node or null, and the path that led there.
 * Indexing records nothing, so lookups can be chained, and a mismatch is recorded when a value is
 * read or its kind is expected. Call `LogErrors` after the reading is done, as it reports what has
 * been gathered so far.
 */
#include "engine/storage/ContentReader.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/storage/Storage.h"
#include "engine/util/Log.h"

namespace sl {

using json = nlohmann::json;

namespace {

// These labels use the same wording that the readers pass to `Expect`, so both halves of a message
// match.
const char* KindOf(const json& j) {
  switch (j.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::object:
      return "an object";
    case json::value_t::array:
      return "a list";
    case json::value_t::string:
      return "a text";
    case json::value_t::boolean:
      return "true or false";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      return "a number";
    default:
      return "something else";
  }
}

}  // namespace

// ---- ContentReader ----

ContentReader::ContentReader(std::string name) : name_(std::move(name)) {}
ContentReader::ContentReader(ContentReader&&) noexcept = default;
ContentReader& ContentReader::operator=(ContentReader&&) noexcept = default;
ContentReader::~ContentReader() = default;

ContentReader ContentReader::FromFile(const Storage& storage, std::string_view name) {
  ContentReader reader{std::string(name)};
  std::string error;
  std::optional<std::string> text =
      Storage::ReadFile(storage.ContentPath(name), Storage::kContentFileLimit, &error);
  // The comparison relies on the exact error text from `ReadFile`. After a failure the reader is
  // still usable, with no document and one recorded error.
  if (!text) {
    reader.FileError(error == "not found" ? "file not found" : error);
    return reader;
  }
  reader.Parse(*text);
  return reader;
}

ContentReader ContentReader::FromText(std::string name, std::string_view text) {
  ContentReader reader{std::move(name)};
  reader.Parse(text);
  return reader;
}

void ContentReader::Parse(std::string_view text) {
  // The parser reports a syntax error by exception; it stops here, with the place it names.
  try {
    // A throwing parse never reaches `parsed_`. The JSON exception type derives from
    // `std::exception`, so its handler has to come first for the message to be trimmed.
    document_ = std::make_unique<json>(json::parse(text));
    parsed_ = true;
  } catch (const json::exception& e) {
    document_.reset();
    std::string what = e.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 5: ..." -> from "parse error".
    if (auto at = what.find("] "); at != std::string::npos) what.erase(0, at + 2);
    FileError("not valid JSON (" + what + ")");
  } catch (const std::exception& e) {
    document_.reset();
    FileError(std::string("cannot be read (") + e.what() + ")");
  }
}

// The value keeps a pointer to this reader, so take it once the reader is in its final place and
// keep the reader alive while values are in use. Without a document the root has a null node, and
// required reads report it as missing.
ContentValue ContentReader::root() { return ContentValue(this, document_.get(), ""); }

// Counting goes on after the list is full. If 7 errors did not fit, `LogErrors` ends with "7 more
// errors".
void ContentReader::Record(std::string line) {
  ++errorCount_;
  if (errors_.size() < kMaxErrors) errors_.push_back(std::move(line));
}

void ContentReader::FileError(std::string_view message) { Record(name_ + ": " + std::string(message)); }

bool ContentReader::LogErrors() const {
  for (const std::string& e : errors_) Log::Error(e);
  if (errorCount_ > errors_.size())
    Log::Error(name_ + ": " + std::to_string(errorCount_ - errors_.size()) + " more errors");
  return errorCount_ == 0;
}

// ---- ContentValue ----

bool ContentValue::IsObject() const { return node_ && node_->is_object(); }
bool ContentValue::IsArray() const { return node_ && node_->is_array(); }

// A missing member, or a parent that is no object, gives a null node with the full path. Reading
// `root["a"]["b"]` without an "a" therefore reports "a.b" as missing, and no step needs its own
// check.
ContentValue ContentValue::operator[](std::string_view member) const {
  std::string path = path_.empty() ? std::string(member) : path_ + "." + std::string(member);
  if (!IsObject()) return ContentValue(reader_, nullptr, std::move(path));
  auto it = node_->find(member);
  return ContentValue(reader_, it == node_->end() ? nullptr : &*it, std::move(path));
}

ContentValue ContentValue::operator[](size_t index) const {
  // The path reads like "rows[2]", and a member below it like "rows[2].id". An index past the end
  // gives a null node, as a missing member does.
  std::string path = path_ + "[" + std::to_string(index) + "]";
  if (!IsArray() || index >= node_->size()) return ContentValue(reader_, nullptr, std::move(path));
  return ContentValue(reader_, &(*node_)[index], std::move(path));
}

size_t ContentValue::size() const { return (IsArray() || IsObject()) ? node_->size() : 0; }

// An empty result can mean an empty list or a wrong kind; only the second records an error.
std::vector<ContentValue> ContentValue::Elements() const {
  std::vector<ContentValue> out;
  if (!Expect(IsArray(), "a list")) return out;
  out.reserve(node_->size());
  for (size_t i = 0; i < node_->size(); ++i) out.push_back((*this)[i]);
  return out;
}

std::vector<ContentValue> ContentValue::OptionalElements() const {
  // Absence is accepted silently here, but a value that is present and not a list is still
  // recorded by `Elements`.
  if (!present()) return {};
  return Elements();
}

std::vector<std::string> ContentValue::MemberNames() const {
  std::vector<std::string> out;
  if (!ExpectObject()) return out;
  // The JSON library's default object is a sorted map, so names come in key order and not in the
  // order of the file.
  for (const auto& item : node_->items()) out.push_back(item.key());
  return out;
}

bool ContentValue::ExpectObject() const { return Expect(IsObject(), "an object"); }

void ContentValue::Error(std::string_view message) const {
  if (!reader_) return;
  reader_->Record(reader_->name_ + ": " + (path_.empty() ? std::string() : path_ + ": ") +
                  std::string(message));
}

// Turns a failed check into one error line. A text at "speed" read as a number gives "speed:
// expected a number, found a text" after the reader's name; a null node gives "missing, expected a
// number".
bool ContentValue::Expect(bool ok, std::string_view what) const {
  if (ok) return true;
  if (!node_)
    Error("missing, expected " + std::string(what));
  else
    Error("expected " + std::string(what) + ", found " + KindOf(*node_));
  return false;
}

// Like the other overloads, this writes `out` only on success, so a default the caller put there
// survives a failed read.
bool ContentValue::Read(std::string& out) const {
  if (!Expect(node_ && node_->is_string(), "a text")) return false;
  out = node_->get_ref<const std::string&>();
  return true;
}

bool ContentValue::Read(bool& out) const {
  if (!Expect(node_ && node_->is_boolean(), "true or false")) return false;
  out = node_->get<bool>();
  return true;
}

bool ContentValue::Read(int32_t& out) const {
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
  if (!Expect(node_ && node_->is_number(), "a whole number")) return false;
  auto OutOfRange = [this] {
    Error("expected a whole number from -2147483648 to 2147483647, found " + node_->dump());
    return false;
  };
  // Unsigned has to be tested first, because `is_number_integer` is true for unsigned values too
  // and a huge one would not fit `int64_t`. 3000000000 is refused here; negative numbers such as
  // -5 take the next branch.
  if (node_->is_number_unsigned()) {
    auto u = node_->get<uint64_t>();
    if (u > static_cast<uint64_t>(kMax)) return OutOfRange();
    out = static_cast<int32_t>(u);
    return true;
  }
  if (node_->is_number_integer()) {
    auto i = node_->get<int64_t>();
    if (i < kMin || i > kMax) return OutOfRange();
    out = static_cast<int32_t>(i);
    return true;
  }
  // Numbers written with a point or exponent count if they are whole: 3.0 and 1e3 pass, 2.5 does
  // not.
  const double d = node_->get<double>();
  if (d != std::floor(d)) {
    Error("expected a whole number, found " + node_->dump());
    return false;
  }
  // The range is checked before the cast, since converting an out-of-range double to an integer is
  // undefined. A double holds both limits exactly.
  if (d < static_cast<double>(kMin) || d > static_cast<double>(kMax)) return OutOfRange();
  out = static_cast<int32_t>(d);
  return true;
}

bool ContentValue::Read(float& out) const {
  if (!Expect(node_ && node_->is_number(), "a number")) return false;
  const double d = node_->get<double>();
  // The check is made on the double, before narrowing: 1e39 is a valid double but beyond the float
  // maximum of about 3.4e38, so it is refused.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
    Error("expected a number in the float range, found " + node_->dump());
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

// Returns the position of the text in `names`, or -1 with an error recorded. With the names "red"
// and "green", the text "green" gives 1 and "Green" gives -1, as case counts. Callers must handle
// -1 before using the result as an index.
int ContentValue::ReadName(const std::vector<std::string_view>& names) const {
  std::string list;
  for (size_t i = 0; i < names.size(); ++i) list += (i ? ", " : "") + std::string(names[i]);
  if (!Expect(node_ && node_->is_string(), "one of " + list)) return -1;
  const auto& text = node_->get_ref<const std::string&>();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == text) return static_cast<int>(i);
  // The found text is quoted through the JSON writer, so control bytes cannot reach the log raw.
  Error("expected one of " + list + ", found " + node_->dump(-1, ' ', true, json::error_handler_t::replace));
  return -1;
}

}  // namespace sl
