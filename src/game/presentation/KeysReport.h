#pragma once
// The keyboard's part of the automation state: "keys".
#include <nlohmann/json.hpp>

namespace sl {

class Scene;

/// "keys": `devKeys` (the stage developer keys count) and `lastAction` (what the last key did).
void ReportKeys(Scene& scene, nlohmann::json& out);

}  // namespace sl
