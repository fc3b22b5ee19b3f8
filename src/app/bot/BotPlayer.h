#pragma once
// The bot as a player: walks the menus by their buttons, spends its skill points by the plan,
// starts a stage, plays it with the pilot, continues with an item when it has one, restarts after
// a death until its attempts run out, and writes down how each stage went. It sees the game only
// through the `state` report and touches it only through the SceneDriver, as a script would.
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "app/bot/BotPilot.h"
#include "app/bot/BotPlan.h"

namespace sl {
class SceneDriver;
}

namespace sl::app::bot {

/// How one stage went, for the report.
struct StageResult {
  int stage = 0;  // 1-based, as the game shows it
  int attempts = 0;
  int wins = 0;
  int stars = 0;                   // of the winning run; 0 when not won
  double gameSeconds = 0;          // frames run in its attempts, in seconds
  int destroyed = 0;               // blocks destroyed over all attempts
  int damage = 0;                  // hits taken over all attempts
  int experience = 0;              // experience gained
  int level = 0, skillPoints = 0;  // at the end
  int continues = 0;               // continues used from the bag
  bool locked = false;             // the stage was not open to play
};

/// How one endless run went.
struct EndlessResult {
  int64_t score = 0;
  double seconds = 0;  // survived, as the run counts it
  int destroyed = 0;
  int continues = 0;
  bool ended = false;  // the run reached its end screen
};

class BotPlayer {
 public:
  /// Decide every this many frames while nothing else happens (a key press runs its own two).
  static constexpr int kDecideFrames = 3;
  /// A pack's own speed, before the stage's or the endless curve's part.
  static constexpr float kPackSpeed = 10;

  BotPlayer(SceneDriver& driver, BotPlan plan, PilotTuning tuning = {});

  /// Plays stage `index` (0-based) from the main menu until it is won or `maxAttempts` tries have
  /// ended in a death. Leaves the game at the main menu.
  StageResult PlayStage(int index, int maxAttempts);

  /// Plays one endless run from the main menu to its end screen, continuing once with an item when
  /// the bag holds one. Leaves the game at the main menu.
  EndlessResult PlayEndless();

  /// While `*stop` holds (the flag may be null) the bot plays no further: every attempt ends at once.
  void SetStop(const bool* stop) { stop_ = stop; }

  /// Seconds of game time run so far (frames × dt).
  double clock() const { return clock_; }

  /// Leaves whatever screen is up (a stage in play is given up) for the main menu.
  void ToMainMenu();
  /// On the stage select screen: scrolls the list as a player drags it until the card of stage
  /// `index` (0-based) is in view, and taps it. True when that stage is then the selected one;
  /// false when it is locked or no card shows it.
  bool SelectStage(int index);

 private:
  nlohmann::json Read(std::initializer_list<std::string_view> sections);
  void Run(int frames);
  void Wait(float seconds);
  bool Press(const std::string& name, float settle = 0.5f);
  bool Shown(const nlohmann::json& state, const char* panel) const;
  void SpendSkillPoints();
  /// Plays one attempt from the get-ready screen; true when it ended in a win.
  bool PlayAttempt(StageResult& result);
  /// What the bot last saw of the field, so the next look can tell what moved in between.
  struct Look {
    FieldView previous;
    bool seen = false;
    double seenAt = 0;
  };
  /// Passes the tutorial card or the get-ready overlay the same way in every mode; true when one
  /// was up.
  bool PassOverlay(const nlohmann::json& s, const std::string& state, bool& seen);
  /// One look at the field and the pilot's move for it; `packSpeed` as FieldView::Read takes it.
  void Steer(const nlohmann::json& s, Look& look, float packSpeed = 0);
  void Act(Move move);

  SceneDriver& driver_;
  BotPlan plan_;
  Pilot pilot_;
  double clock_ = 0;
  const bool* stop_ = nullptr;
};

}  // namespace sl::app::bot
