#include "game/localisation/LocalizationManager.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"
#include "engine/scene/Singleton.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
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
  if (language.empty()) language = kEnglish;
  SetLanguage(language);
}

void LocalizationManager::SetLanguage(const std::string& fileName) {
  currentLanguage = fileName;
  // Packaged files are read through the storage on every platform, so the load ends at once and
  // the table is full before the ready flag rises.
  if (!LoadLocalizedText(fileName) && fileName != kEnglish) {
    Log::Error("Falling back to " + std::string(kEnglish));
    LoadLocalizedText(kEnglish);
  }
  ++loadGeneration_;
  isReady_ = true;
}

bool LocalizationManager::LoadLocalizedText(const std::string& fileName) {
  localizedText_.clear();
  Storage& storage = scene().storage();
  const std::optional<std::string> text =
      Storage::ReadFile(storage.ContentPath(fileName), Storage::kContentFileLimit);
  if (!text) {
    Log::Error("Language file not found: " + fileName);
    return false;
  }

  nlohmann::json root = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object() || !root.contains("items") || !root["items"].is_array()) {
    Log::Error("Language file cannot be read: " + fileName + " (expected an object with an \"items\" array)");
    return false;
  }

  std::unordered_map<std::string, std::string> table;
  const nlohmann::json& items = root["items"];
  for (size_t i = 0; i < items.size(); ++i) {
    const nlohmann::json& item = items[i];
    const auto key = item.is_object() ? item.find("key") : item.end();
    const auto value = item.is_object() ? item.find("value") : item.end();
    if (!item.is_object() || key == item.end() || value == item.end() || !key->is_string() ||
        !value->is_string()) {
      Log::Error("Language file cannot be read: " + fileName + " (item " + std::to_string(i) +
                 " needs a string \"key\" and a string \"value\")");
      return false;
    }
    if (!table.emplace(key->get<std::string>(), value->get<std::string>()).second) {
      Log::Error("Language file has a duplicate key: " + fileName + " (\"" + key->get<std::string>() + "\")");
      return false;
    }
  }

  localizedText_ = std::move(table);
  scene().prefs().SetString(kLanguagePref, fileName);
  return true;
}

std::optional<std::string> LocalizationManager::GetLocalizedValue(const std::string& key) const {
  if (localizedText_.empty() || key.empty()) return std::nullopt;
  const auto it = localizedText_.find(key);
  if (it == localizedText_.end()) return missingTextString;
  return it->second;
}

}  // namespace sl
