#pragma once
// The screens' part of the automation state: "panels", panel name -> shown.
#include <nlohmann/json.hpp>

namespace sl {

class Scene;

/// "panels": every panel of the screen manager (and the tutorial overlay) by name -> shown.
void ReportPanels(Scene& scene, nlohmann::json& out);

}  // namespace sl
