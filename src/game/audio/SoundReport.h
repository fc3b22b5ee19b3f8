#pragma once
// The sound and settings part of the automation state.
#include <nlohmann/json.hpp>

namespace sl {

class Scene;

/// "sound": the two levels as heard (clamped) and the volumes they give, the vibration switch (the
/// stored value, the game manager's flag, the word shown), whether the music plays, and each volume
/// bar's level and lit segments.
void ReportSound(Scene& scene, nlohmann::json& out);

}  // namespace sl
