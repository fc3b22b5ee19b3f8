#pragma once
// The language tables. One JSON file per language in the packaged content folder, of the form
// {"items": [{"key": "...", "value": "..."}, ...]}, read through the content reader. The chosen
// file is loaded at creation and on every language change; the "language" preference remembers
// the last requested file that loaded completely.
//
// A file that is missing, cannot be parsed, has an entry of the wrong shape or repeats a key is a
// failed load: each fault is logged with the file and the field path, English is shown instead and
// the preference keeps its old value; if English fails too the table stays empty. Either way the
// ready flag is raised, so start-up never waits for ever.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/scene/Component.h"

namespace sl {

class LocalizationManager : public Component {
 public:
  static constexpr const char* kEnglish = "eng_localization.json";
  static constexpr const char* kPortuguese = "pt-bt_localization.json";
  static constexpr const char* kSpanish = "span_localization.json";
  static constexpr const char* kLanguagePref = "language";

  /// The one localisation manager; a later copy destroys its own scene object at creation.
  static LocalizationManager* instance;

  /// Given for a key that a non-empty table lacks.
  std::string missingTextString = "Localized Text not found";
  /// The file name most recently requested through SetLanguage.
  std::string currentLanguage;

  void Awake() override;
  void OnDestroy() override;

  /// Loads the stored language, or English when none is stored.
  void LoadSetup();
  /// Loads `fileName` (falling back to English on a failed load) and raises the ready flag.
  void SetLanguage(const std::string& fileName);
  /// The text for `key`; the missing-text string when a non-empty table lacks it; nothing when
  /// the table is empty or the key is empty.
  std::optional<std::string> GetLocalizedValue(const std::string& key) const;
  bool GetIsReady() const { return isReady_; }
  void SetIsReady(bool ready) { isReady_ = ready; }

  /// Counts the loads that ended (successful or not); labels refresh when it changes, so a
  /// reload of the same language still refreshes them.
  uint64_t loadGeneration() const { return loadGeneration_; }
  size_t entryCount() const { return localizedText_.size(); }
  /// The file whose texts are shown (English after a fallback); empty when none loaded.
  const std::string& loadedLanguage() const { return loadedLanguage_; }

 private:
  /// Replaces the table with the file's entries; false (table empty, errors logged) on a failure.
  bool LoadLocalizedText(const std::string& fileName);

  std::unordered_map<std::string, std::string> localizedText_;
  std::string loadedLanguage_;
  bool isReady_ = false;
  uint64_t loadGeneration_ = 0;
};

}  // namespace sl
