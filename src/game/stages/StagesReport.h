#pragma once
// The stage records' part of the automation state: "stages".
#include <nlohmann/json.hpp>

namespace sl {

class Scene;

/// "stages": one entry per live stage record, in stage order (status, complete, noDamage,
/// destroyMeter, selected); empty until start-up has built the stage buttons.
void ReportStages(Scene& scene, nlohmann::json& out);

}  // namespace sl
