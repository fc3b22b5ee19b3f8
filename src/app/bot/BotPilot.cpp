#include "app/bot/BotPilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace sl::app::bot {
namespace {

using M = FieldMeasures;

// The plan's clock: decisions come every kSlot frames, a lane step takes kStepSlots of them (its key
// and the slide), and the tank's box leaves the old lane and enters the new one part way through the
// slide (it eases out: most of the way is done early). Blocks are wider than shots.
constexpr int kSlot = 3;
constexpr int kStepSlots = 5;
constexpr int kLeaveBlock = 7, kEnterBlock = 0;  // frames into a step
// A shot is narrower than the gap between lanes: in the first frames of a step, where the tank is
// on its way matters. How far it has come by the end of each (the slide eases out); from then on it
// is as good as in the new lane.
constexpr std::array<float, 6> kStepOffsets{0.36f, 0.69f, 0.98f, 1.23f, 1.45f, 1.63f};
constexpr int kStepShotFrames = static_cast<int>(kStepOffsets.size());
// A roll is a slower slide of the same shape: by these shares of it the tank is half way to the gap,
// and half way from it to the new lane. Shots cannot hurt it then, but they count as hits taken.
constexpr float kRollGapFrom = 0.13f, kRollGapTo = 0.5f;
constexpr float kGapSlack = 0.5f;
constexpr int kRollStart = 3;
constexpr int kMaxSlots = 90;
constexpr int kMaxFrames = 340;

/// Frame by frame, whether something would touch a tank in each lane: blocks and shots apart.
struct Busy {
  std::array<std::array<bool, kMaxFrames>, M::kLanes> block{}, shot{};
  std::array<std::array<bool, kMaxFrames>, M::kLanes - 1> gap{};  // shots near the gap after lane g
  // Shots at a tank stepping from `lane` to the left (0) or right (1), frame i of the step.
  std::array<std::array<std::array<std::array<bool, kMaxFrames>, kStepShotFrames>, 2>, M::kLanes> stepping{};
  // The next frame from each one on at which a block, a shot, or either touches (kNone: none).
  static constexpr int16_t kNone = kMaxFrames;
  std::array<std::array<std::array<int16_t, kMaxFrames + 1>, M::kLanes>, 3> next{};
  std::array<std::array<int16_t, kMaxFrames + 1>, M::kLanes - 1> nextGap{};
  int frames = 0;
  bool stepsMarked = false;              // whether `stepping` holds anything
  std::array<bool, M::kLanes> marked{};  // whether a lane has anything coming at all

  /// Empties the first `n` frames, ready for a new decision (the rest is never read).
  void Reset(int n) {
    frames = n;
    const auto count = static_cast<size_t>(n);
    for (auto* rows : {&block, &shot})
      for (auto& row : *rows) std::fill_n(row.begin(), count, false);
    for (auto& row : gap) std::fill_n(row.begin(), count, false);
    if (stepsMarked)
      for (auto& lane : stepping)
        for (auto& dir : lane)
          for (auto& row : dir) std::fill_n(row.begin(), count, false);
    stepsMarked = false;
    marked.fill(false);
  }

  /// Marks a threat, widened by `pad` frames on each side: what is seen is a frame old, and the
  /// reaches are a player's estimates.
  void Mark(int lane, const Threat& t, int pad) {
    marked[static_cast<size_t>(lane)] |= Mark(t.shot ? shot[lane] : block[lane], t.from, t.to, pad);
  }
  /// Returns whether any frame was marked.
  bool Mark(std::array<bool, kMaxFrames>& row, float from, float to, int pad) {
    const int a = std::max(0, static_cast<int>(std::floor(from / M::kFrameSeconds)) - pad);
    const int b = std::min(frames, static_cast<int>(std::ceil(to / M::kFrameSeconds)) + pad);
    for (int f = a; f < b; ++f) row[f] = true;
    return a < b;
  }
  void Index() {
    for (int lane = 0; lane < M::kLanes; ++lane) {
      for (auto& n : next) n[lane][frames] = kNone;
      for (int f = frames - 1; f >= 0; --f) {
        const auto here = static_cast<int16_t>(f);
        next[0][lane][f] = block[lane][f] ? here : next[0][lane][f + 1];
        next[1][lane][f] = shot[lane][f] ? here : next[1][lane][f + 1];
        next[2][lane][f] = std::min(next[0][lane][f], next[1][lane][f]);
      }
    }
    for (size_t g = 0; g < gap.size(); ++g) {
      nextGap[g][frames] = kNone;
      for (int f = frames - 1; f >= 0; --f)
        nextGap[g][f] = gap[g][f] ? static_cast<int16_t>(f) : nextGap[g][f + 1];
    }
  }
  /// The first frame in [from, to) that a shot touches a tank in the gap after lane `g`, or -1.
  int FirstInGap(int g, int from, int to) const {
    const auto at = static_cast<size_t>(std::clamp(from, 0, frames)) % nextGap[0].size();
    const int f = nextGap[static_cast<size_t>(g) % nextGap.size()][at];
    return f < std::min(to, frames) ? f : -1;
  }
  /// The first frame in [from, to) that a tank in `lane` is touched by a block (when `blocks`) or a
  /// shot (when `shots`), or -1.
  int First(int lane, int from, int to, bool blocks, bool shots) const {
    const auto at = static_cast<size_t>(std::clamp(from, 0, frames)) % next[0][0].size();
    const int f = next[blocks && shots ? 2 : blocks ? 0 : 1][static_cast<size_t>(lane) % M::kLanes][at];
    return f < std::min(to, frames) ? f : -1;
  }
};

}  // namespace

Move Pilot::Decide(const FieldView& v) {
  if (!v.inPlay || v.died || v.rolling || v.moving) return Move::Stay;
  const PilotTuning& k = tuning_;
  const int cur = std::clamp(v.lane, 0, M::kLanes - 1);
  const int slots = std::clamp(static_cast<int>(k.horizon / (kSlot * M::kFrameSeconds) + 0.5f), 1, kMaxSlots);
  const int rollFrames = static_cast<int>(std::ceil(v.rollSeconds / M::kFrameSeconds)) + 1;

  // Big enough to be kept between decisions rather than built afresh each time.
  static thread_local Busy busy;
  busy.Reset(std::min(kMaxFrames, slots * kSlot + rollFrames + kSlot));
  std::array<float, M::kLanes> worth{};
  static thread_local std::array<LaneOutlook, M::kLanes> outlooks;  // their lists' storage is kept
  for (int lane = 0; lane < M::kLanes; ++lane) {
    // The tank fires in a lane from when it could first be there.
    const float arrive = static_cast<float>(std::abs(lane - cur) * kStepSlots * kSlot) * M::kFrameSeconds;
    LaneOutlook& o = outlooks[static_cast<size_t>(lane)];
    JudgeLane(v, lane, arrive, k.killHorizon, o);
    for (const Threat& t : o.threats) busy.Mark(lane, t, k.padFrames);
    worth[lane] = static_cast<float>(o.kills) * 10 + static_cast<float>(o.pickups) * 12 -
                  0.2f * std::abs(static_cast<float>(lane) - 2.5f);
  }

  // The shots to come, as the tank's fire from its lane leaves them, at the places a step or a roll
  // passes through.
  const std::vector<ShotEvent>& currentShots = outlooks[static_cast<size_t>(cur)].shots;
  busy.stepsMarked = !currentShots.empty();
  for (const ShotEvent& e : currentShots) {
    for (int g = 0; g + 1 < M::kLanes; ++g)
      if (e.Near(M::LaneX(g) + M::kLaneGap / 2, M::kShotReachX + kGapSlack))
        busy.Mark(busy.gap[static_cast<size_t>(g)], e.from, e.to, k.padFrames);
    for (int lane = 0; lane < M::kLanes; ++lane)
      for (int d = 0; d < 2; ++d)
        for (int i = 0; i < kStepShotFrames; ++i)
          if (e.Near(M::LaneX(lane) + (d ? 1.0f : -1.0f) * kStepOffsets[static_cast<size_t>(i)],
                     M::kShotReachX))
            busy.Mark(
                busy.stepping[static_cast<size_t>(lane)][static_cast<size_t>(d)][static_cast<size_t>(i)],
                e.from, e.to, k.padFrames);
  }

  // Where the tank is, nothing comes within the horizon and no lane is worth more: no plan beats
  // staying.
  if (!busy.marked[static_cast<size_t>(cur)] &&
      *std::max_element(worth.begin(), worth.end()) <= worth[static_cast<size_t>(cur)])
    return Move::Stay;

  // Nothing comes near any lane within the horizon: head for the lane worth most over it.
  bool quiet = true;
  for (bool m : busy.marked) quiet = quiet && !m;
  quiet = quiet && currentShots.empty();
  if (quiet) {
    int target = cur;
    float bestWorth = -1e9f;
    for (int lane = 0; lane < M::kLanes; ++lane) {
      const int steps = std::abs(lane - cur);
      const float there =
          static_cast<float>(std::max(slots - steps * kStepSlots, 0)) / static_cast<float>(slots);
      const float w = worth[lane] * (1 + there) - static_cast<float>(steps) * k.stepCost;
      if (w > bestWorth + 1e-3f) bestWorth = w, target = lane;
    }
    if (v.teleport || target == cur) return Move::Stay;
    return target < cur ? Move::Left : Move::Right;
  }

  busy.Index();

  // Backwards over the plan's slots: the best a tank in `lane` at slot s can still do, with a roll
  // in hand (1) or not (0). A plan that gets touched is worth the frame it is touched at, times a
  // weight that puts lasting longer above everything else; one that lasts the horizon adds the
  // worth of the lane it ends in, less its moves.
  constexpr double kPerFrame = 1e4;
  const double full = busy.frames * kPerFrame;
  auto hitAt = [&](int frame) { return frame * kPerFrame; };
  std::array<std::array<std::array<double, M::kLanes>, 2>, kMaxSlots + 1> value;
  for (int lane = 0; lane < M::kLanes; ++lane)
    value[slots][0][lane] = value[slots][1][lane] = full + worth[lane];
  auto later = [&](int slot, int hand, int lane) {
    return slot >= slots ? full + worth[lane] : value[static_cast<size_t>(slot)][hand][lane];
  };
  // What each move from (slot, lane) is worth; Move::Stay waits one slot.
  // Time spent in a lane earns its worth bit by bit: being there sooner is better.
  const double perSlot = 1.0 / slots;
  auto moveValue = [&](int s, int hand, int lane, Move m) -> double {
    const int f0 = s * kSlot;
    switch (m) {
      case Move::Stay: {
        const int hit = busy.First(lane, f0, f0 + kSlot, true, true);
        if (hit >= 0) return hitAt(hit);
        // Waiting where something comes soon is worth a little less: leave early, not at the last frame.
        const bool close = busy.First(lane, f0 + kSlot, f0 + kSlot + k.marginFrames, true, true) >= 0;
        return later(s + 1, hand, lane) + worth[lane] * perSlot - (close ? k.marginCost : 0);
      }
      case Move::Left:
      case Move::Right: {
        if (v.teleport) return -1;
        const int to = lane + (m == Move::Left ? -1 : 1);
        if (to < 0 || to >= M::kLanes) return -1;
        const int end = f0 + kStepSlots * kSlot;
        int hit = -1;
        const auto& path = busy.stepping[static_cast<size_t>(lane)][m == Move::Right ? 1 : 0];
        for (int i = 0; i < kStepShotFrames && hit < 0; ++i)
          if (f0 + i < busy.frames && path[static_cast<size_t>(i)][static_cast<size_t>(f0 + i)]) hit = f0 + i;
        for (int h : {busy.First(lane, f0, f0 + kLeaveBlock, true, false),
                      busy.First(to, f0 + kEnterBlock, end, true, false),
                      busy.First(to, f0 + kStepShotFrames, end, false, true)})
          if (h >= 0 && (hit < 0 || h < hit)) hit = h;
        return hit >= 0 ? hitAt(hit) : later(s + kStepSlots, hand, to) - k.stepCost;
      }
      case Move::RollLeft:
      case Move::RollRight: {
        if (!hand) return -1;
        // The key takes a frame or two to start the roll.
        const int hit = busy.First(lane, f0, f0 + kRollStart, true, true);
        if (hit >= 0) return hitAt(hit);
        // At the edge the roll stays in its lane: cover without a change of lane.
        const int to = std::clamp(lane + (m == Move::RollLeft ? -1 : 1), 0, M::kLanes - 1);
        const int endSlot = s + (rollFrames + kSlot - 1) / kSlot;
        const int gapFrom = f0 + static_cast<int>(kRollGapFrom * static_cast<float>(rollFrames));
        const int gapTo = f0 + static_cast<int>(kRollGapTo * static_cast<float>(rollFrames));
        const bool shotAt = busy.First(lane, f0, gapFrom, false, true) >= 0 ||
                            (to != lane && busy.FirstInGap(std::min(lane, to), gapFrom, gapTo) >= 0) ||
                            busy.First(to, to != lane ? gapTo : gapFrom, f0 + rollFrames, false, true) >= 0;
        // The cover ends with the roll; the plan takes up again at the next decision after it.
        const int landed = busy.First(to, f0 + rollFrames - 1, endSlot * kSlot, true, true);
        if (landed >= 0) return hitAt(landed);
        return later(endSlot, 0, to) - k.rollCost - (shotAt ? k.rollHitCost : 0);
      }
    }
    return -1;
  };
  constexpr Move kMoves[] = {Move::Stay, Move::Left, Move::Right, Move::RollLeft, Move::RollRight};
  const int hand = v.rollReady ? 1 : 0;
  for (int s = slots - 1; s >= 0; --s)
    for (int h = 0; h <= hand; ++h)
      for (int lane = 0; lane < M::kLanes; ++lane) {
        double best = -1;
        for (Move m : kMoves) best = std::max(best, moveValue(s, h, lane, m));
        value[static_cast<size_t>(s)][h][lane] = best;
      }

  Move pick = Move::Stay;
  double best = moveValue(0, hand, cur, Move::Stay);
  for (Move m : kMoves) {
    const double worthIt = moveValue(0, hand, cur, m);
    if (worthIt > best + 1e-3f) best = worthIt, pick = m;
  }
  return pick;
}

}  // namespace sl::app::bot
