#pragma once
// The player's fixed choice of the 3D scene's resolution, kept in the preferences: the key holds
// "auto" or a number from 0.5 to 1 (as a number or as text). The command line's --scene-scale
// comes first; scripted runs keep their full resolution.
#include <string_view>

namespace sl {
class Prefs;
}

namespace sl::app {

inline constexpr std::string_view kSceneScaleKey = "Scene_Scale";

/// The stored choice as --scene-scale gives it: 0 for "auto", 0.5 to 1 fixed, -1 when the key is
/// absent. A value that is neither is logged once as a warning and reads as "auto".
float ReadSceneScalePref(const Prefs& prefs);

}  // namespace sl::app
