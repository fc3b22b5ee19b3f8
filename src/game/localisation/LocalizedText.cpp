#include "game/localisation/LocalizedText.h"

#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/TextLabel.h"
#include "game/localisation/LocalizationManager.h"

namespace sl {

void LocalizedText::Start() { Render(); }

void LocalizedText::OnEnable() {
  // A label inside a panel that was hidden catches up as soon as the panel is shown. Shown for
  // the first time, it localises at once too: waiting for its Start would draw the panel for one
  // frame with empty captions.
  if (rendered_)
    CheckForLanguageChanges();
  else
    Render();
}

void LocalizedText::Update() { CheckForLanguageChanges(); }

void LocalizedText::LocalizeText() {
  auto* label = GetComponent<TextLabel>();
  if (!label) return;
  const LocalizationManager* manager = LocalizationManager::instance;
  std::optional<std::string> value = manager ? manager->GetLocalizedValue(key) : std::nullopt;
  std::string text = value.value_or(std::string());
  if (exclamation) text += '!';
  if (question) text += '?';
  label->text = std::move(text);
}

void LocalizedText::CheckForLanguageChanges() {
  const LocalizationManager* manager = LocalizationManager::instance;
  const std::string* stored = scene().prefs().FindString(LocalizationManager::kLanguagePref);
  const bool languageChanged = stored && *stored != renderedLanguage_;
  // A load that ended re-renders too: the same language loaded again may hold other texts.
  const bool loadEnded = manager && manager->loadGeneration() != renderedGeneration_;
  if (languageChanged || loadEnded) Render();
}

void LocalizedText::Render() {
  LocalizeText();
  const std::string* stored = scene().prefs().FindString(LocalizationManager::kLanguagePref);
  renderedLanguage_ = stored ? *stored : std::string();
  const LocalizationManager* manager = LocalizationManager::instance;
  renderedGeneration_ = manager ? manager->loadGeneration() : 0;
  rendered_ = true;
}

}  // namespace sl
