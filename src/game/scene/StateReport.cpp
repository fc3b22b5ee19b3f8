/*
 * Joins the reports of the game's subsystems into one JSON object. kSections pairs a name with a
 * report function, WriteGameState runs the functions in table order on the same `out`, and
 * GameStateSections exposes that same table to callers. The stored preferences have no report of
 * their own elsewhere, so theirs is written here.
 */
#include "game/scene/StateReport.h"

#include <array>
#include <string>
#include <type_traits>

#include "engine/automation/StateJson.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "game/audio/SoundReport.h"
#include "game/core/CoreReport.h"
#include "game/endless/EndlessReport.h"
#include "game/enemies/FieldReport.h"
#include "game/enemies/PoolReport.h"
#include "game/localisation/LanguageReport.h"
#include "game/player/TankReport.h"
#include "game/presentation/FeedbackReport.h"
#include "game/presentation/KeysReport.h"
#include "game/presentation/PaintReport.h"
#include "game/presentation/PanelsReport.h"
#include "game/progression/ComboReport.h"
#include "game/progression/PowerUpReport.h"
#include "game/progression/SkillsReport.h"
#include "game/services/ServicesReport.h"
#include "game/stages/StageRunReport.h"
#include "game/stages/StagesReport.h"
#include "game/stages/WinReport.h"

namespace sl {
namespace {

using json = nlohmann::json;

// Starting from json::object() matters when nothing is stored: `prefs` then appears as an empty
// object, where a default json would give null.
void ReportPrefs(Scene& scene, json& out) {
  json p = json::object();
  scene.prefs().ForEach([&p](const std::string& key, const auto& value) {
    // `value` arrives as a const reference, so its type must be decayed before it can equal float.
    // The branch is chosen at compile time for each stored type: floats pass through StateNumber,
    // other types are assigned as they are.
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, float>)
      p[key] = StateNumber(value);
    else
      p[key] = value;
  });
  out["prefs"] = std::move(p);
}

// One section a line, so that adding a subsystem adds a line.
// clang-format off
constexpr std::array kSections{
    StateSection{"core", ReportCore},
    StateSection{"panels", ReportPanels},
    StateSection{"keys", ReportKeys},
    StateSection{"language", ReportLanguage},
    StateSection{"prefs", ReportPrefs},
    StateSection{"tank", ReportTank},
    StateSection{"feedback", ReportFeedback},
    StateSection{"pool", ReportPool},
    StateSection{"stages", ReportStages},
    StateSection{"field", ReportField},
    StateSection{"stageRun", ReportStageRun},
    StateSection{"endless", ReportEndless},
    StateSection{"win", ReportWin},
    StateSection{"combo", ReportCombo},
    StateSection{"powerUps", ReportPowerUps},
    StateSection{"paint", ReportPaint},
    StateSection{"sound", ReportSound},
    StateSection{"ads", ReportAds},
    StateSection{"analytics", ReportAnalytics},
    StateSection{"skills", ReportSkills},
};
// clang-format on

}  // namespace

// The span views a constexpr table with static storage, so it stays valid for the whole program.
std::span<const StateSection> GameStateSections() { return kSections; }

// The section's `name` is not passed on: each report picks its own keys, so renaming an entry in
// the table does not rename anything in the JSON.
void WriteGameState(Scene& scene, json& out) {
  for (const StateSection& s : kSections) s.write(scene, out);
}

}  // namespace sl
