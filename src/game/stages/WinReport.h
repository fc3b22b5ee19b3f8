#pragma once
// The stage-complete screen's part of the automation state: "win".
#include <nlohmann/json.hpp>

namespace sl {

class Scene;

/// "win": the shown title, counts and bonus (null while hidden), each star's shown/earned state,
/// the stars earned, and whether the double-experience button and the bottom buttons show.
void ReportWin(Scene& scene, nlohmann::json& out);

}  // namespace sl
