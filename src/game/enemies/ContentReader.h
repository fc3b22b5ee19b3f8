#pragma once
// Reads designers' JSON files without throwing: every problem is logged once as
// "<file>: <entry>: <field>: <problem>", and the caller leaves the bad entry out and goes on.
// Kept beside the loaders that use it until the game has one shared content reader.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace sl {

class ContentReader {
 public:
  using json = nlohmann::json;

  explicit ContentReader(std::string fileName) : file_(std::move(fileName)) {}

  /// The parsed document, or nothing (one error: "<file>: <file>: json: not valid JSON").
  std::optional<json> Parse(std::string_view text);
  /// The array under `key` of a parsed document, or null with one error.
  const json* Array(const json& document, const char* key);

  /// Logs one problem of an entry.
  void Error(std::string_view entry, std::string_view field, std::string_view problem);

  /// Reads `obj[field]` as a 32-bit integer; a missing field gives `fallback` when one is given,
  /// else an error. Errors name the field `shownAs` when given (a path like "life.B"). False on error.
  bool Int(const json& obj, std::string_view entry, const char* field, int32_t& out,
           std::optional<int32_t> fallback = std::nullopt, std::string_view shownAs = {});
  bool String(const json& obj, std::string_view entry, const char* field, std::string& out);

  const std::string& file() const { return file_; }
  int errors() const { return errors_; }

 private:
  std::string file_;
  int errors_ = 0;
};

}  // namespace sl
