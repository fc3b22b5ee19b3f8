#include "game/localisation/LocalizationManager.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Singleton.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/Prefs.h"
#include "engine/util/Log.h"

namespace sl {

LocalizationManager* LocalizationManager::instance = nullptr;

void LocalizationManager::Awake() {
  if (!ClaimFirstInstance(instance, *this)) return;
  LoadSetup();
}

void LocalizationManager::OnDestroy() { ReleaseInstance(instance, *this); }

void LocalizationManager::LoadSetup() {
  std::string language = scene().prefs().GetString(kLanguagePref);
  // The preference names a file to open: only the game's own three are, whatever the file holds.
  if (!language.empty() && language != kEnglish && language != kPortuguese && language != kSpanish) {
    Log::Warning("The language preference \"" + language +
                 "\" is not one of the game's languages: English is used");
    language.clear();
  }
  if (language.empty()) language = kEnglish;
  SetLanguage(language);
}

void LocalizationManager::SetLanguage(const std::string& fileName) {
  currentLanguage = fileName;
  // Packaged files are read through the storage on every platform, so the load ends at once and
  // the table is full before the ready flag rises. The fallback to English only decides what is
  // shown: the stored choice stays as it was, so a file that comes back is used at the next start.
  if (LoadLocalizedText(fileName)) {
    scene().prefs().SetString(kLanguagePref, fileName);
  } else if (fileName != kEnglish) {
    Log::Error("Falling back to " + std::string(kEnglish));
    LoadLocalizedText(kEnglish);
  }
  ++loadGeneration_;
  isReady_ = true;
}

bool LocalizationManager::LoadLocalizedText(const std::string& fileName) {
  localizedText_.clear();
  loadedLanguage_.clear();
  ContentReader file = ContentReader::FromFile(scene().storage(), fileName);
  std::unordered_map<std::string, std::string> table;
  for (ContentValue item : file.root()["items"].Elements()) {
    std::string key, value;
    if (!item.ExpectObject()) continue;
    const bool ok = item["key"].Read(key);
    if (!item["value"].Read(value) || !ok) continue;
    if (!table.emplace(key, std::move(value)).second) item["key"].Error("duplicate key \"" + key + "\"");
  }
  // A file with any fault is not used at all: half a table would show a mix of languages.
  if (!file.LogErrors()) return false;
  localizedText_ = std::move(table);
  loadedLanguage_ = fileName;
  return true;
}

std::optional<std::string> LocalizationManager::GetLocalizedValue(const std::string& key) const {
  if (localizedText_.empty() || key.empty()) return std::nullopt;
  const auto it = localizedText_.find(key);
  if (it == localizedText_.end()) return missingTextString;
  return it->second;
}

}  // namespace sl
