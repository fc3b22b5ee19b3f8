#include "game/localisation/LanguageReport.h"

#include "game/localisation/LocalizationManager.h"

namespace sl {

void ReportLanguage(Scene& /*scene*/, nlohmann::json& out) {
  if (const LocalizationManager* lm = LocalizationManager::instance) out["language"] = lm->currentLanguage;
}

}  // namespace sl
