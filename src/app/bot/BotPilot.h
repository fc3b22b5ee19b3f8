#pragma once
// The bot's hands in play: from what it sees of the field, one move a decision step: stay, step a
// lane left or right, or roll. It plans a few seconds ahead over the lanes, frame by frame: where
// the tank could be at each moment by waiting, stepping and (once) rolling, which of those places
// something would touch, and takes the first move of the plan that stays clear longest and ends
// in the best lane (blocks to destroy, power-ups to take).
#include "app/bot/BotField.h"

namespace sl::app::bot {

enum class Move { Stay, Left, Right, RollLeft, RollRight };

/// How the pilot weighs its choices; the defaults are what the balance report is made with.
struct PilotTuning {
  float horizon = 3.5f;     // seconds of the field it plans over
  float stepCost = 0.8f;    // a lane step, against the lane's worth
  float rollCost = 25;      // a roll is scarce (it recharges slowly): only to get out of trouble
  float rollHitCost = 40;   // a shot met while rolling does no harm but counts as a hit taken
  float killHorizon = 4;    // seconds over which a lane's blocks to destroy count
  int padFrames = 2;        // every threat is taken to begin and end this much sooner and later
  int marginFrames = 12;    // waiting this near to something coming ...
  float marginCost = 0.3f;  // ... costs this much a slot
};

class Pilot {
 public:
  explicit Pilot(PilotTuning tuning = {}) : tuning_(tuning) {}

  /// The move for this decision step. Keeps nothing from one call to the next but reused tables: the
  /// same view gives the same move.
  Move Decide(const FieldView& view);

 private:
  PilotTuning tuning_;
};

}  // namespace sl::app::bot
