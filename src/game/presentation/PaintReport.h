#pragma once
// The paint schemes' part of the automation state.
#include <nlohmann/json.hpp>

namespace sl {

class Scene;

/// "paint": the profile's scheme (`current`, its name, or its number when it is out of range), the
/// material on the hull and the turret, the swatches offered and those marked.
void ReportPaint(Scene& scene, nlohmann::json& out);

}  // namespace sl
