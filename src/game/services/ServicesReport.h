#pragma once
// The rewarded videos' and analytics' part of the automation state.
#include <nlohmann/json.hpp>

namespace sl {

class Scene;

/// "ads": test mode, each slot's state, loads, failures, rewards and unit id, events waiting, and
/// the video the game draws on screen (its slot and seconds left; null when none).
void ReportAds(Scene& scene, nlohmann::json& out);
/// "analytics": whether it is on and initialised, and the events recorded.
void ReportAnalytics(Scene& scene, nlohmann::json& out);

}  // namespace sl
