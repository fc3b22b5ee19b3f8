#pragma once
// The hit feedback's part of the automation state: "feedback".
#include <nlohmann/json.hpp>

namespace sl {

class Scene;

/// "feedback": {vignette, flash (alphas as drawn, 0 when hidden), hits (shown since start-up),
/// shieldCounter: {shown, text}, damageNumbers: the hits' numbers on show, each {text, alpha, age}}.
void ReportFeedback(Scene& scene, nlohmann::json& out);

}  // namespace sl
