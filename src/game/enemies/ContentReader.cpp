/*
 * Reads checked values out of JSON content and reports each fault as one log line made of file,
 * entry, field and problem. Parse yields the document, Array finds a list in it, and Int and
 * String read single fields of an entry. A failed read leaves the output as it was and adds to the
 * error count, so a caller can go on and collect further faults.
 */
#include "game/enemies/ContentReader.h"

#include <limits>

#include "engine/util/Log.h"

namespace sl {

std::optional<nlohmann::json> ContentReader::Parse(std::string_view text) {
  json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    Error(file_, "json", "not valid JSON");
    return std::nullopt;
  }
  return doc;
}

const nlohmann::json* ContentReader::Array(const json& document, const char* key) {
  if (!document.is_object() || !document.contains(key) || !document[key].is_array()) {
    Error(file_, key, "missing or not a list");
    return nullptr;
  }
  // Points into `document`, so the document must outlive the use of the list.
  return &document[key];
}

void ContentReader::Error(std::string_view entry, std::string_view field, std::string_view problem) {
  ++errors_;
  std::string line = file_;
  line += ": ";
  line += entry;
  line += ": ";
  line += field;
  line += ": ";
  line += problem;
  Log::Error(line);
}

bool ContentReader::Int(const json& obj, std::string_view entry, const char* field, int32_t& out,
                        std::optional<int32_t> fallback, std::string_view shownAs) {
  const std::string_view name = shownAs.empty() ? std::string_view(field) : shownAs;
  if (!obj.contains(field)) {
    // The fallback covers only an absent field; one that is present with a wrong type or range is
    // still an error.
    if (fallback) {
      out = *fallback;
      return true;
    }
    Error(entry, name, "missing");
    return false;
  }
  const json& v = obj[field];
  if (!v.is_number_integer()) {
    Error(entry, name, "not a whole number");
    return false;
  }
  // Large unsigned values are caught before the signed conversion below, where
  // 18446744073709551615 would turn into -1 and pass the range test.
  if (v.is_number_unsigned() &&
      v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
    Error(entry, name, "out of range");
    return false;
  }
  const auto wide = v.get<int64_t>();
  if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) {
    Error(entry, name, "out of range");
    return false;
  }
  out = static_cast<int32_t>(wide);
  return true;
}

bool ContentReader::String(const json& obj, std::string_view entry, const char* field, std::string& out) {
  if (!obj.contains(field) || !obj[field].is_string()) {
    Error(entry, field, "missing or not a text");
    return false;
  }
  out = obj[field].get<std::string>();
  return true;
}

}  // namespace sl
