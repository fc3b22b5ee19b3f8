#include "app/bot/BotField.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "game/progression/PowerUpKinds.h"

namespace sl::app::bot {
namespace {

using json = nlohmann::json;
using M = FieldMeasures;

float Num(const json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

bool Flag(const json& j, std::string_view key) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() && it->get<bool>();
}

/// Whether the tank reports the flag of `type` set.
bool Power(const json& tank, PowerUpType type) { return Flag(tank, PowerUpKindOf(type).flagName); }

/// A power that does not help the bot: it takes the keys away (teleport), wants a button (jump) or
/// slows the fire (explosive).
bool Harmful(PowerUpType type) {
  return type == PowerUpType::TELEPORT || type == PowerUpType::JUMP || type == PowerUpType::EXPLOSIVE;
}

/// The stretches of [t0, t1] in which a moving block lies within `reach` of x = `laneX`, sampled
/// frame by frame, for each direction it may be going.
void MoverOverlaps(const SeenBlock& b, float laneX, float reach, float t0, float t1, bool shot,
                   std::vector<Threat>& out) {
  const float home = M::LaneX(b.column);
  for (int dir : {-1, 1}) {
    if (b.direction != 0 && dir != b.direction) continue;
    bool in = false;
    float start = t0;
    for (float t = t0; t <= t1; t += M::kFrameSeconds) {
      const bool over = std::abs(MoverX(b.x, home, dir, t) - laneX) < reach;
      if (over && !in) start = t;
      if (!over && in) out.push_back({start, t, shot});
      in = over;
    }
    if (in) out.push_back({start, t1, shot});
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

FieldView FieldView::Read(const json& state, const FieldView* previous, float elapsed, float packSpeed) {
  FieldView v;
  const json& game = state.contains("game") ? state["game"] : json::object();
  v.inPlay = game.value("currentState", std::string()) == "INGAME";
  const int stage = game.value("selectedStageID", 0);
  v.packSpeed = packSpeed > 0
                    ? packSpeed
                    : 10 + static_cast<float>(std::max(stage, 0) / 10);  // a tenth faster every ten stages

  if (auto t = state.find("tank"); t != state.end() && t->is_object()) {
    v.tankX = Num(*t, "x", 1);
    v.tankZ = Num(*t, "z", -30);
    v.lane = t->value("lane", 3);
    v.rolling = Flag(*t, "rolling");
    v.teleport = Power(*t, PowerUpType::TELEPORT);
    v.rollReady = Flag(*t, "rollReady") && !v.teleport;
    v.flicking = Flag(*t, "flicking");
    v.died = Flag(*t, "died");
    v.moving = !v.rolling && std::abs(v.tankX - M::LaneX(v.lane)) > 0.02f;
    v.damagePerHit = Num(*t, "damagePerHit", 1);
    // A roll lasts rollSpeed frames of game time, run in slow motion.
    v.rollSeconds = Num(*t, "rollSpeed", 36) * M::kFrameSeconds / M::kRollSlowMotion;
    const float pace = Power(*t, PowerUpType::FAST) ? 7.0f : Power(*t, PowerUpType::EXPLOSIVE) ? 0.8f : 1.9f;
    // At most one shot a frame; the flame and the beam burn every frame they touch.
    v.shotInterval = std::max(Num(*t, "delayBetweenShots", 1) / pace, 1.0f / 60);
    if (Power(*t, PowerUpType::FLAMETHROWER) || Power(*t, PowerUpType::LASER)) v.shotInterval = 1.0f / 30;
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
      const float home = M::LaneX(s.column);
      if (s.moving && std::abs(s.x - home) < 1e-3f) s.direction = home > 0 ? -1 : 1;  // leaving its cell
      if ((s.moving || s.shooter) && previous) {
        // The same block a moment ago: same cell, nearer by the pack's travel.
        for (const SeenBlock& p : previous->blocks)
          if (p.moving == s.moving && p.shooter == s.shooter && p.row == s.row && p.column == s.column &&
              std::abs(p.z - v.packSpeed * elapsed - s.z) < 1.0f) {
            if (s.moving) s.direction = std::abs(s.x - p.x) > 1e-3f ? (s.x > p.x ? 1 : -1) : p.direction;
            if (p.sinceShot >= 0) s.sinceShot = p.sinceShot + elapsed;
            break;
          }
      }
      v.blocks.push_back(s);
    }
  }
  for (const json& s : field.value("shots", json::array()))
    v.shots.push_back({Num(s, "x", 0), Num(s, "z", 0)});
  if (previous) {
    // A shot that was not there a moment ago has just left a shooter's muzzle: from then on that
    // shooter's rhythm is known.
    for (const SeenShot& shot : v.shots) {
      bool old = false;
      for (const SeenShot& p : previous->shots)
        old = old ||
              (std::abs(p.x - shot.x) < 0.05f && std::abs(p.z - M::kShotSpeed * elapsed - shot.z) < 1.5f);
      if (old) continue;
      for (SeenBlock& b : v.blocks) {
        const float back = b.z - M::kShotMuzzleBack - shot.z;  // how far the shot has flown
        if (b.shooter && std::abs(b.x - shot.x) < 0.6f && back > -1.0f &&
            back < M::kShotSpeed * elapsed + 1.5f)
          b.sinceShot = std::max(back, 0.0f) / M::kShotSpeed;
      }
    }
  }

  if (auto pu = state.find("powerUps"); pu != state.end() && pu->is_object()) {
    auto power = pu->find("power");
    const PowerUpKind* inForce =
        power != pu->end() && power->is_string() ? FindPowerUpKind(power->get<std::string>()) : nullptr;
    const bool swallowed =
        inForce && (inForce->type == PowerUpType::TRIPLE || inForce->type == PowerUpType::FOLLOW);
    for (const json& p : pu->value("pickups", json::array())) {
      const PowerUpKind* kind = FindPowerUpKind(p.value("type", std::string()));
      SeenPickup s{Num(p, "x", 0), Num(p, "z", 0)};
      s.harmful = kind && Harmful(kind->type);
      s.wanted = !swallowed && !s.harmful;
      v.pickups.push_back(s);
    }
  }
  return v;
}

void ShotEvents(const FieldView& view, float horizon, const float* killedAt, std::vector<ShotEvent>& out) {
  const float v = std::max(view.packSpeed, 0.1f);
  const float tankZ = view.tankZ;
  // A shooter may fire at any moment; far-off ones too. Near, a shot it fires lands before the
  // tank could step aside: where it is, is as good as hit while it is that near.
  for (size_t i = 0; i < view.blocks.size(); ++i) {
    const SeenBlock& b = view.blocks[i];
    if (!b.shooter || b.z <= tankZ) continue;
    const float muzzle = b.z - M::kShotMuzzleBack - tankZ;
    const float dead = killedAt ? killedAt[i] : M::kNever;
    const float home = M::LaneX(b.column);
    if (b.sinceShot >= 0) {
      // Its rhythm is known: each shot to come, from where the shooter will be when it fires.
      for (float t = std::max(M::kShotDelay - b.sinceShot, 0.0f); t < horizon && t < dead;
           t += M::kShotDelay) {
        const float from = b.z - v * t - M::kShotMuzzleBack - tankZ;  // the shot's distance to go
        if (from <= 0) break;
        const float in = std::max(t + (from - M::kShotReachZ) / M::kShotSpeed, 0.0f);
        const float outAt = t + (from + M::kShotReachZ) / M::kShotSpeed;
        for (int dir : {-1, 1}) {
          if (b.moving ? (b.direction != 0 && dir != b.direction) : dir > 0) continue;
          const float x = b.moving ? MoverX(b.x, home, dir, t) : b.x;
          out.push_back({in, outAt, x, x});
        }
      }
      continue;
    }
    const float from = std::max((muzzle - M::kShotDanger) / v, 0.0f), to = std::max(muzzle / v, 0.0f);
    if (to <= from || from > horizon || dead < from) continue;
    if (!b.moving) {
      out.push_back({from, to, b.x, b.x});
      continue;
    }
    // A moving one sweeps sideways meanwhile: a tenth of a second at a time, the span it covers.
    constexpr float kPiece = 0.1f;
    for (float t = from; t < to; t += kPiece) {
      const float end = std::min(t + kPiece, to);
      float lo = M::kNever, hi = -M::kNever;
      for (int dir : {-1, 1}) {
        if (b.direction != 0 && dir != b.direction) continue;
        for (float u : {t, (t + end) / 2, end}) {
          const float x = MoverX(b.x, home, dir, u);
          lo = std::min(lo, x), hi = std::max(hi, x);
        }
      }
      out.push_back({t, end, lo, hi});
    }
  }
  for (const SeenShot& s : view.shots) {
    const float tOut = (s.z - tankZ + M::kShotReachZ) / M::kShotSpeed;
    if (tOut <= 0) continue;
    out.push_back({std::max((s.z - tankZ - M::kShotReachZ) / M::kShotSpeed, 0.0f), tOut, s.x, s.x});
  }
}

LaneOutlook JudgeLane(const FieldView& view, int lane, float arrive, float horizon) {
  LaneOutlook out;
  JudgeLane(view, lane, arrive, horizon, out);
  return out;
}

void JudgeLane(const FieldView& view, int lane, float arrive, float horizon, LaneOutlook& out) {
  out.threats.clear();
  out.shots.clear();
  out.kills = out.pickups = 0;
  out.nextShot = M::kNever;
  const float laneX = M::LaneX(lane);
  const float v = std::max(view.packSpeed, 0.1f);
  const float tankZ = view.tankZ;
  auto zAt = [v](const SeenBlock& b, float t) { return b.z - v * t; };

  // The tank's fire, shot by shot, into the nearest standing block in front of it: a block of the
  // lane, or a moving one (of known way) that is in the bullet's path when the bullet gets there.
  struct Target {
    size_t block;
    int hitsLeft;
    float killedAt = M::kNever;
  };
  static thread_local std::vector<Target> targets;  // kept between calls: no allocation per decision
  targets.clear();
  const float dmg = std::max(view.damagePerHit, 1e-3f);
  for (size_t i = 0; i < view.blocks.size(); ++i) {
    const SeenBlock& b = view.blocks[i];
    if (b.z < tankZ - M::kBlockReachZ) continue;
    if (b.moving ? (b.direction == 0 || std::abs(laneX) >= std::abs(M::LaneX(b.column)) + M::kBulletReachX)
                 : std::abs(b.x - laneX) >= M::kBulletReachX)
      continue;
    targets.push_back({i, std::max(1, static_cast<int>(std::ceil(b.life / dmg - 1e-3f)))});
  }
  const float muzzle = tankZ + M::kMuzzleAhead;
  size_t standing = targets.size();
  for (float t = arrive + view.shotInterval; t < horizon && standing > 0; t += view.shotInterval) {
    Target* first = nullptr;
    float firstHit = M::kNever;
    for (Target& target : targets) {
      if (target.hitsLeft == 0) continue;
      const SeenBlock& b = view.blocks[target.block];
      // Blocks that have already reached the tank take no more shots here.
      if (zAt(b, t) < tankZ - M::kBlockReachZ) continue;
      const float hit = t + std::max(zAt(b, t) - muzzle, 0.0f) / (M::kBulletSpeed + v);
      if (b.moving && std::abs(MoverX(b.x, M::LaneX(b.column), b.direction, hit) - laneX) >= M::kBulletReachX)
        continue;
      if (hit < firstHit) firstHit = hit, first = &target;
    }
    if (!first) continue;
    const SeenBlock& b = view.blocks[first->block];
    if (zAt(b, firstHit) > M::kBulletEnd) continue;  // out of the bullets' reach yet
    if (!(b.vulnerable || zAt(b, firstHit) <= M::kZoneFront))
      continue;  // used up on a block not yet hurtable
    if (--first->hitsLeft == 0) {
      first->killedAt = firstHit;
      if (firstHit <= horizon) ++out.kills;
      --standing;
    }
  }
  auto killTime = [&](size_t i) {
    for (const Target& t : targets)
      if (t.block == i) return t.killedAt;
    return M::kNever;
  };

  for (size_t i = 0; i < view.blocks.size(); ++i) {
    const SeenBlock& b = view.blocks[i];
    const float tIn = (b.z - tankZ - M::kBlockReachZ) / v;
    const float tOut = (b.z - tankZ + M::kBlockReachZ) / v;
    if (tOut <= 0 || tIn > horizon) continue;
    const float dead = killTime(i);
    if (dead < tIn - 0.05f) continue;  // cleared in time
    if (b.moving) {
      MoverOverlaps(b, laneX, M::kBlockReachX, std::max(tIn, 0.0f), std::min(tOut, dead), false, out.threats);
      continue;
    }
    if (std::abs(b.x - laneX) >= M::kBlockReachX) continue;
    out.threats.push_back({std::max(tIn, 0.0f), tOut});
  }
  static thread_local std::vector<float> killedAt;
  killedAt.assign(view.blocks.size(), M::kNever);
  for (const Target& t : targets) killedAt[t.block] = t.killedAt;
  for (size_t i = 0; i < view.blocks.size(); ++i) {
    const SeenBlock& b = view.blocks[i];
    if (b.shooter && b.z > tankZ && std::abs(b.x - laneX) < M::kShotReachX)
      out.nextShot =
          std::min(out.nextShot, (b.z - M::kShotMuzzleBack - tankZ - M::kShotReachZ) / M::kShotSpeed);
  }
  ShotEvents(view, horizon, killedAt.data(), out.shots);
  for (const ShotEvent& e : out.shots)
    if (e.Near(laneX, M::kShotReachX)) out.threats.push_back({e.from, e.to, true});
  for (const SeenPickup& p : view.pickups) {
    if (std::abs(p.x - laneX) >= M::kPickupReachX || p.z < tankZ) continue;
    const float t = (p.z - tankZ) / M::kPickupSpeed;
    if (t >= arrive - 0.1f && t <= horizon) out.pickups += p.wanted ? 1 : p.harmful ? -1 : 0;
  }
}

float FirstOverlap(const LaneOutlook& o, float from, float to) {
  float first = M::kNever;
  for (const Threat& t : o.threats)
    if (t.to > from && t.from < to) first = std::min(first, std::max(t.from, from));
  return first;
}

}  // namespace sl::app::bot
