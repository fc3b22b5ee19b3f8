#pragma once
// Localisation's part of the automation state: "language" and "languageRequested".
#include <nlohmann/json.hpp>

namespace sl {

class Scene;

/// "language": the language file whose texts are shown (empty when none loaded);
/// "languageRequested": the file last asked for (they differ after a fallback to English).
void ReportLanguage(Scene& scene, nlohmann::json& out);

}  // namespace sl
