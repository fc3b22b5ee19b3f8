#pragma once
// The combo counter's part of the automation state: "combo".
#include <nlohmann/json.hpp>

namespace sl {

class Scene;

/// "combo": {current, best (the "combo" preference, or null), text, colorIndex, shown}.
void ReportCombo(Scene& scene, nlohmann::json& out);

}  // namespace sl
