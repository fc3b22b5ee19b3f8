#pragma once
// What the game contributes to the automation `state` object. Members keep the names they have in
// the code, so a script says `expect profile.p_level >= 2` or `expect panels.MainMenu == true`.
#include <nlohmann/json.hpp>

namespace sl {

class Scene;

/// Adds the game's members to `out`: "game" (GameManager fields, the state by name), "profile"
/// (every PlayerSaveData member), "items" (the catalogue's quantities), "panels" (UIManager panel
/// -> shown), "prefs" (every preference key) and "language". Absent managers give no member.
/// The same scene state always gives the same JSON (no addresses, no clocks).
void WriteGameState(Scene& scene, nlohmann::json& out);

}  // namespace sl
