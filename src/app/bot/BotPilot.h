#pragma once
// The bot's hands in play: from what it sees of the field, one move a decision step: stay, step a
// lane left or right (towards a safe lane with blocks to destroy), or roll through what it cannot
// escape.
#include "app/bot/BotField.h"

namespace sl::app::bot {

enum class Move { Stay, Left, Right, RollLeft, RollRight };

/// How the pilot weighs its choices; the defaults are what the balance report is made with.
struct PilotTuning {
  float horizon = 4;       // seconds of the field it plans over
  float safeAhead = 1.3f;  // a lane must stay clear this long after the tank is in it
  float reaction = 0.45f;  // a new enemy shot must need longer than this to arrive
  float stepSeconds = FieldMeasures::kLaneStepSeconds + 0.06f;  // a lane step, with its key
  float rollImmunity = 1.3f;  // seconds after a roll starts when nothing can touch the tank
};

class Pilot {
 public:
  explicit Pilot(PilotTuning tuning = {}) : tuning_(tuning) {}

  /// The move for this decision step; `now` is the stage's clock in seconds (frames run × dt).
  Move Decide(const FieldView& view, float now);
  /// Forget the immunity of the last roll (a new attempt).
  void Reset() { immuneUntil_ = -1; }

 private:
  PilotTuning tuning_;
  float immuneUntil_ = -1;
};

}  // namespace sl::app::bot
