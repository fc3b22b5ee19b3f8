#include "app/bot/BotPilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace sl::app::bot {
namespace {

using M = FieldMeasures;

struct Plan {
  int lane = 0;
  bool safe = false;
  float firstHit = M::kNever;  // seconds from now when something would touch the tank on this plan
  float score = 0;
};

}  // namespace

Move Pilot::Decide(const FieldView& v, float now) {
  if (!v.inPlay || v.died || v.rolling || v.moving) return Move::Stay;
  const PilotTuning& k = tuning_;
  // After a roll the tank cannot be touched for a while, unless the finish flag is out (then its
  // volume stays on so that it can meet the flag).
  const float immune = v.flagOut ? 0 : std::max(0.0f, immuneUntil_ - now);
  const int cur = v.lane;

  std::array<LaneOutlook, M::kLanes> passing;  // each lane for a tank only driving through it
  for (int lane = 0; lane < M::kLanes; ++lane) passing[lane] = JudgeLane(v, lane, M::kNever, k.horizon);

  std::array<Plan, M::kLanes> plans;
  for (int lane = 0; lane < M::kLanes; ++lane) {
    Plan& p = plans[lane];
    p.lane = lane;
    const int steps = std::abs(lane - cur);
    const int dir = lane > cur ? 1 : -1;
    bool pathClear = true;
    for (int i = 0; i < steps; ++i) {
      // Lane i of the way (0: the one the tank leaves) is under it from the step before to
      // shortly after its own step.
      const float from = std::max(immune, static_cast<float>(std::max(i - 1, 0)) * k.stepSeconds);
      const float to = static_cast<float>(i) * k.stepSeconds + 0.12f;
      if (to <= from) continue;
      const float hit = FirstOverlap(passing[cur + dir * i], from, to);
      if (hit < M::kNever) pathClear = false;
      p.firstHit = std::min(p.firstHit, hit);
    }
    const float enter = steps == 0 ? 0 : static_cast<float>(steps - 1) * k.stepSeconds;
    const float arrive = static_cast<float>(steps) * k.stepSeconds;
    const LaneOutlook there = JudgeLane(v, lane, arrive, k.horizon);
    p.firstHit = std::min(p.firstHit, FirstOverlap(there, std::max(enter, immune), k.horizon + 1));
    const bool shotsFar = there.nextShot > k.reaction || immune > arrive + k.reaction;
    p.safe = pathClear && shotsFar && p.firstHit > arrive + k.safeAhead;
    p.score = static_cast<float>(there.kills) * 10 + static_cast<float>(there.pickups) * 12 +
              std::min(p.firstHit - arrive, k.horizon) - static_cast<float>(steps) * 0.8f +
              (steps == 0 ? 1.5f : 0) - 0.2f * std::abs(static_cast<float>(lane) - 2.5f);
  }

  const Plan* best = nullptr;
  for (const Plan& p : plans)
    if (p.safe && (!best || p.score > best->score)) best = &p;
  if (!best) {
    // Nothing is safe: roll through what comes when it is about to touch, onto the side that is
    // clearer once the roll's cover is over.
    if (v.rollReady && plans[cur].firstHit < 0.5f) {
      int side = 0;
      float clearest = -1;
      for (int d : {-1, 1}) {
        const int lane = cur + d;
        if (lane < 0 || lane >= M::kLanes) continue;
        float clear = FirstOverlap(passing[lane], k.rollImmunity, k.horizon + 1);
        if (passing[lane].nextShot < k.reaction) clear = std::min(clear, k.rollImmunity);
        if (clear > clearest) clearest = clear, side = d;
      }
      if (side != 0) {
        immuneUntil_ = now + k.rollImmunity;
        return side < 0 ? Move::RollLeft : Move::RollRight;
      }
    }
    for (const Plan& p : plans)
      if (!best || p.firstHit > best->firstHit) best = &p;
  }
  if (best->lane == cur) return Move::Stay;
  return best->lane < cur ? Move::Left : Move::Right;
}

}  // namespace sl::app::bot
