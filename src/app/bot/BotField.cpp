#include "app/bot/BotField.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

namespace sl::app::bot {
namespace {

using json = nlohmann::json;
using M = FieldMeasures;

float Num(const json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

bool Flag(const json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() && it->get<bool>();
}

/// The smallest and largest x a block takes between t0 and t1 (sampled; a mover's sweep).
void SweepX(const SeenBlock& b, float t0, float t1, float& lo, float& hi) {
  lo = hi = b.x;
  if (!b.moving) return;
  const float home = M::LaneX(b.column);
  lo = M::kNever, hi = -M::kNever;
  for (int dir : {-1, 1}) {
    if (b.direction != 0 && dir != b.direction) continue;
    for (int s = 0; s <= 4; ++s) {
      float x = MoverX(b.x, home, dir, t0 + (t1 - t0) * static_cast<float>(s) / 4);
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
  }
}

}  // namespace

float MoverX(float x, float home, int direction, float t) {
  const float a = std::abs(home);
  if (a < 1e-3f || direction == 0) return x;
  // Unfold the back-and-forth run onto a loop of length 4a.
  const float loop = 4 * a;
  float u = direction > 0 ? x + a : 2 * a + (a - x);
  u = std::fmod(u + M::kMoverSpeed * t, loop);
  if (u < 0) u += loop;
  return u <= 2 * a ? u - a : a - (u - 2 * a);
}

FieldView FieldView::Read(const json& state, const FieldView* previous, float elapsed) {
  FieldView v;
  const json& game = state.contains("game") ? state["game"] : json::object();
  v.inPlay = game.value("currentState", std::string()) == "INGAME";
  const int stage = game.value("selectedStageID", 0);
  v.packSpeed = 10 + static_cast<float>(std::max(stage, 0) / 10);  // a tenth faster every ten stages

  if (auto t = state.find("tank"); t != state.end() && t->is_object()) {
    v.tankX = Num(*t, "x", 1);
    v.tankZ = Num(*t, "z", -30);
    v.lane = t->value("lane", 3);
    v.rolling = Flag(*t, "rolling");
    v.rollReady = Flag(*t, "rollReady") && !Flag(*t, "isTeleport");
    v.flicking = Flag(*t, "flicking");
    v.died = Flag(*t, "died");
    v.moving = !v.rolling && std::abs(v.tankX - M::LaneX(v.lane)) > 0.02f;
    v.damagePerHit = Num(*t, "damagePerHit", 1);
    const float pace = Flag(*t, "isFastBullet") ? 7.0f : Flag(*t, "isExplosive") ? 0.8f : 1.9f;
    // At most one shot a frame; the flame and the beam burn every frame they touch.
    v.shotInterval = std::max(Num(*t, "delayBetweenShots", 1) / pace, 1.0f / 60);
    if (Flag(*t, "isFlamethrower") || Flag(*t, "isLaser")) v.shotInterval = 1.0f / 30;
  }

  const json& field = state.contains("field") ? state["field"] : json::object();
  v.flagOut = field.contains("flagZ");
  for (const json& pack : field.value("packs", json::array())) {
    const float z = Num(pack, "z", 0);
    for (const json& b : pack.value("blocks", json::array())) {
      SeenBlock s;
      s.row = b.value("row", 0);
      s.column = b.value("column", 0);
      s.z = z + 2.5f * static_cast<float>(s.row);
      s.x = Num(b, "x", M::LaneX(s.column));
      s.life = Num(b, "life", 1);
      s.vulnerable = Flag(b, "vulnerable");
      const std::string type = b.value("type", std::string());
      s.moving = type == "MOVE" || type == "SHOT_MOVE";
      s.shooter = type == "SHOT" || type == "SHOT_MOVE";
      if (s.moving && previous) {
        // The same block a moment ago: same cell, nearer by the pack's travel.
        for (const SeenBlock& p : previous->blocks)
          if (p.moving && p.row == s.row && p.column == s.column &&
              std::abs(p.z - v.packSpeed * elapsed - s.z) < 1.0f) {
            if (std::abs(s.x - p.x) > 1e-3f)
              s.direction = s.x > p.x ? 1 : -1;
            else
              s.direction = p.direction;
            break;
          }
      }
      v.blocks.push_back(s);
    }
  }
  for (const json& s : field.value("shots", json::array()))
    v.shots.push_back({Num(s, "x", 0), Num(s, "z", 0)});
  return v;
}

LaneOutlook JudgeLane(const FieldView& view, int lane, float arrive, float horizon) {
  LaneOutlook out;
  const float laneX = M::LaneX(lane);
  const float v = std::max(view.packSpeed, 0.1f);
  const float tankZ = view.tankZ;
  auto zAt = [v](const SeenBlock& b, float t) { return b.z - v * t; };

  // The tank's fire, shot by shot, into the nearest standing block in front of it.
  struct Target {
    size_t block;
    int hitsLeft;
    float killedAt = M::kNever;
  };
  std::vector<Target> targets;
  for (size_t i = 0; i < view.blocks.size(); ++i) {
    const SeenBlock& b = view.blocks[i];
    if (b.moving || std::abs(b.x - laneX) >= M::kBulletReachX || b.z < tankZ - M::kBlockReachZ) continue;
    const float dmg = std::max(view.damagePerHit, 1e-3f);
    targets.push_back({i, std::max(1, static_cast<int>(std::ceil(b.life / dmg - 1e-3f)))});
  }
  std::sort(targets.begin(), targets.end(), [&](const Target& a, const Target& b) {
    return view.blocks[a.block].z < view.blocks[b.block].z;
  });
  const float muzzle = tankZ + M::kMuzzleAhead;
  size_t next = 0;
  for (float t = arrive + view.shotInterval; t < horizon && next < targets.size(); t += view.shotInterval) {
    // Blocks that have already reached the tank take no more shots here.
    while (next < targets.size() && zAt(view.blocks[targets[next].block], t) < tankZ - M::kBlockReachZ)
      ++next;
    if (next >= targets.size()) break;
    Target& target = targets[next];
    const SeenBlock& b = view.blocks[target.block];
    const float gap = std::max(zAt(b, t) - muzzle, 0.0f);
    const float hit = t + gap / (M::kBulletSpeed + v);
    if (zAt(b, hit) > M::kBulletEnd) continue;                      // out of the bullets' reach yet
    if (!(b.vulnerable || zAt(b, hit) <= M::kZoneFront)) continue;  // used up on a block not yet hurtable
    if (--target.hitsLeft == 0) {
      target.killedAt = hit;
      if (hit <= horizon) ++out.kills;
      ++next;
    }
  }

  for (size_t i = 0; i < view.blocks.size(); ++i) {
    const SeenBlock& b = view.blocks[i];
    const float tIn = (b.z - tankZ - M::kBlockReachZ) / v;
    const float tOut = (b.z - tankZ + M::kBlockReachZ) / v;
    if (tOut <= 0 || tIn > horizon) continue;
    float lo, hi;
    SweepX(b, std::max(tIn, 0.0f), tOut, lo, hi);
    if (laneX <= lo - M::kBlockReachX || laneX >= hi + M::kBlockReachX) continue;
    bool cleared = false;
    for (const Target& t : targets)
      if (t.block == i) cleared = t.killedAt < tIn - 0.05f;
    if (!cleared) out.threats.push_back({std::max(tIn, 0.0f), tOut});
  }
  // A shooter ahead in the lane may fire at any moment; far-off ones too.
  for (const SeenBlock& b : view.blocks)
    if (b.shooter && b.z > tankZ && std::abs(b.x - laneX) < M::kShotReachX)
      out.nextShot =
          std::min(out.nextShot, (b.z - M::kShotMuzzleBack - tankZ - M::kShotReachZ) / M::kShotSpeed);
  for (const SeenPickup& p : view.pickups) {
    if (std::abs(p.x - laneX) >= M::kPickupReachX || p.z < tankZ) continue;
    const float t = (p.z - tankZ) / M::kPickupSpeed;
    if (t >= arrive - 0.1f && t <= horizon) out.pickups += p.wanted ? 1 : -1;
  }
  for (const SeenShot& s : view.shots) {
    if (std::abs(s.x - laneX) >= M::kShotReachX) continue;
    const float tOut = (s.z - tankZ + M::kShotReachZ) / M::kShotSpeed;
    if (tOut <= 0) continue;
    out.threats.push_back({std::max((s.z - tankZ - M::kShotReachZ) / M::kShotSpeed, 0.0f), tOut});
  }
  return out;
}

float FirstOverlap(const LaneOutlook& o, float from, float to) {
  float first = M::kNever;
  for (const Threat& t : o.threats)
    if (t.to > from && t.from < to) first = std::min(first, std::max(t.from, from));
  return first;
}

}  // namespace sl::app::bot
