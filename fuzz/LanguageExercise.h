#pragma once
// What the language-file fuzzer does with one input, shared with the test that replays its corpus:
// the input becomes a language file in a content folder of its own, and the game's localisation
// manager switches to it. The manager must either take the whole file, holding exactly its entries,
// or refuse it and fall back (English is absent from that folder, so the table ends empty); a file
// of the documented shape ({"items": [{"key": text, "value": text}, ...]}, keys unique) must be
// taken. Either way the ready flag is up. Returns false when an invariant breaks.
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Scene.h"
#include "game/localisation/LocalizationManager.h"

namespace sl::fuzz {

class LanguageRig {
 public:
  static constexpr const char* kFile = "fuzz_localization.json";

  /// `folder` is emptied and holds the rig's data and content folders.
  explicit LanguageRig(const std::filesystem::path& folder) : content_(folder / "content") {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(content_, ec);
    SceneOptions options;
    options.dataDir = folder / "data";
    options.contentDir = content_;
    scene_ = std::make_unique<Scene>(options);
    manager_ = &scene_->CreateObject("LocalizationManager").AddComponent<LocalizationManager>();
  }

  bool Exercise(std::string_view text) {
    {
      std::ofstream out(content_ / kFile, std::ios::binary | std::ios::trunc);
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
      if (!out) return true;  // the machine's problem, not the loader's
    }
    manager_->SetIsReady(false);
    manager_->SetLanguage(kFile);
    if (!manager_->GetIsReady() || manager_->currentLanguage != kFile) return false;
    const std::optional<std::map<std::string, std::string>> expected = Table(text);
    if (manager_->loadedLanguage().empty()) {
      // Refused: nothing shown, and only a file off the documented shape may be refused.
      return !expected && manager_->entryCount() == 0 && !manager_->GetLocalizedValue("PLAY");
    }
    if (manager_->loadedLanguage() != kFile || !expected || manager_->entryCount() != expected->size())
      return false;
    for (const auto& [key, value] : *expected)
      if (manager_->GetLocalizedValue(key) != (key.empty() ? std::nullopt : std::optional(value)))
        return false;
    return true;
  }

 private:
  // The documented shape, read directly: the entries, or nothing when the file is off it.
  static std::optional<std::map<std::string, std::string>> Table(std::string_view text) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("items") || !root["items"].is_array())
      return std::nullopt;
    std::map<std::string, std::string> table;
    for (const nlohmann::json& item : root["items"]) {
      if (!item.is_object() || !item.contains("key") || !item["key"].is_string() || !item.contains("value") ||
          !item["value"].is_string())
        return std::nullopt;
      if (!table.emplace(item["key"].get<std::string>(), item["value"].get<std::string>()).second)
        return std::nullopt;
    }
    return table;
  }

  std::filesystem::path content_;
  std::unique_ptr<Scene> scene_;
  LocalizationManager* manager_ = nullptr;
};

}  // namespace sl::fuzz
