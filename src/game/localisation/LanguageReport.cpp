#include "game/localisation/LanguageReport.h"

#include "game/localisation/LocalizationManager.h"

namespace sl {

void ReportLanguage(Scene& /*scene*/, nlohmann::json& out) {
  const LocalizationManager* lm = LocalizationManager::instance;
  if (!lm) return;
  // What is shown and what was asked for differ after a fallback to English.
  out["language"] = lm->loadedLanguage();
  out["languageRequested"] = lm->currentLanguage;
}

}  // namespace sl
