#pragma once
// The `skills` section of the automation state: the ownership record, the tree totals, the
// unspent points and every skill button of both trees.
#include <nlohmann/json.hpp>

namespace sl {

class Scene;

void ReportSkills(Scene& scene, nlohmann::json& out);

}  // namespace sl
