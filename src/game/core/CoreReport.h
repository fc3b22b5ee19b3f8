#pragma once
// The game core's part of the automation state: "game", "profile" and "items".
#include <nlohmann/json.hpp>

namespace sl {

class Scene;

/// "game" (GameManager fields, the state by name), "profile" (every PlayerSaveData member) and
/// "items" (the catalogue's quantities). Nothing without a game manager.
void ReportCore(Scene& scene, nlohmann::json& out);

}  // namespace sl
