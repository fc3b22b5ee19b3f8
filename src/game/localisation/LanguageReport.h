#pragma once
// Localisation's part of the automation state: "language".
#include <nlohmann/json.hpp>

namespace sl {

class Scene;

/// "language": the language file in use.
void ReportLanguage(Scene& scene, nlohmann::json& out);

}  // namespace sl
