#pragma once
// The field's part of the automation state: "field", the packs on the track with their shown
// blocks, the finish flag and the bullets in flight.
#include <nlohmann/json.hpp>

namespace sl {

class Scene;

/// "field": {packs: [{z, blocks: [{row, column, life, maxLife, text, fill, band, type, vulnerable}]}],
/// flagZ (when a flag is out), playerBullets, enemyShots}.
void ReportField(Scene& scene, nlohmann::json& out);

}  // namespace sl
