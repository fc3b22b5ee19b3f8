#pragma once
// Localised texts for code that builds its own labels.
#include <string>

namespace sl {

class LocalizeInternalText {
 public:
  static constexpr const char* kNotFound = "Text not found";
  /// The text of `key` in the current language; "Text not found" when the table gives nothing.
  static std::string GetLocalizedText(const std::string& key);
};

}  // namespace sl
