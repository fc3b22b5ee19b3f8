#pragma once
// What the game contributes to the automation `state` object: the table of sections, each written
// by a report beside its subsystem. Members keep the names they have in the code, so a script says
// `expect profile.p_level >= 2` or `expect panels.MainMenu == true`.
#include <nlohmann/json.hpp>
#include <span>

namespace sl {

class Scene;

/// One section of the state: adds its member(s) to `out`; an absent subsystem adds nothing. The
/// same scene state always gives the same JSON (no addresses, no clocks).
struct StateSection {
  const char* name;
  void (*write)(Scene& scene, nlohmann::json& out);
};

/// Every section, in report order.
std::span<const StateSection> GameStateSections();

/// Adds every section's members to `out`.
void WriteGameState(Scene& scene, nlohmann::json& out);

}  // namespace sl
