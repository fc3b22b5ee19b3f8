#pragma once
// The object pool's part of the automation state: "pool".
#include <nlohmann/json.hpp>

namespace sl {

class Scene;

/// "pool": per template name, the copies made and how many are in use. Nothing without a pool.
void ReportPool(Scene& scene, nlohmann::json& out);

}  // namespace sl
