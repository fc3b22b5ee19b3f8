#pragma once
// What the bot sees of a stage in play, read from the `state` report (sections tank, field, game),
// and its judgement of each lane: when something would hit a tank standing there, and how many
// blocks the tank's own fire would clear there. Pure functions of what was seen, so the tests can
// hand them a field.
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace sl::app::bot {

/// The field's measures, as a player learns them by watching (and as the content is built).
struct FieldMeasures {
  static constexpr int kLanes = 6;
  static constexpr float kLaneGap = 2;          // lanes at x = -5, -3, ... 5
  static constexpr float kBlockReachX = 1.75f;  // |dx| below which a block touches the tank
  static constexpr float kBlockReachZ = 2.15f;
  static constexpr float kShotReachX = 1.15f;  // an enemy shot
  static constexpr float kShotReachZ = 1.7f;
  static constexpr float kBulletReachX = 1.0f;  // a tank bullet meets a block
  static constexpr float kShotSpeed = 40;       // enemy shots, units per second
  static constexpr float kPickupSpeed = 23;     // power-ups
  static constexpr float kPickupReachX = 1.4f;
  static constexpr float kBulletSpeed = 19;  // the tank's bullets
  static constexpr float kMoverSpeed = 3;    // sideways speed of moving blocks
  static constexpr float kMuzzleAhead = 2;   // the tank's muzzle, ahead of its centre
  static constexpr float kShotMuzzleBack = 1.1f;
  static constexpr float kZoneFront = 33.85f;  // blocks nearer than this take damage
  static constexpr float kBulletEnd = 50;      // bullets vanish here
  static constexpr float kLaneStepSeconds = 0.175f;
  static constexpr float kShotDanger = 9;         // a shooter nearer than this may fire faster than a dodge
  static constexpr float kShotDelay = 1.5f;       // a shooter fires this often
  static constexpr float kRollSlowMotion = 0.8f;  // the game runs slower while the tank rolls
  static constexpr float kFrameSeconds = 1.0f / 60;
  static constexpr float kNever = std::numeric_limits<float>::infinity();
  static float LaneX(int lane) { return -5 + kLaneGap * static_cast<float>(lane); }
};

struct SeenBlock {
  float x = 0, z = 0, life = 1;
  int row = 0, column = 0;
  bool moving = false, shooter = false, vulnerable = false;
  int direction = 0;     // moving blocks: +1 / -1 when seen moving that way, 0 unknown
  float sinceShot = -1;  // shooters: seconds since it was last seen to fire, -1 not seen yet
};

struct SeenShot {
  float x = 0, z = 0;
};

/// A power-up on the track; `wanted` when its power helps the bot's fire (triple, homing, flame,
/// beam, fast shot) and no triple or homing shot is in force, which would swallow it; `harmful`
/// when it would take the keys away (teleport), want a button (jump) or slow the fire (explosive).
struct SeenPickup {
  float x = 0, z = 0;
  bool wanted = false, harmful = false;
};

struct FieldView {
  float tankX = 1, tankZ = -30;
  int lane = 3;
  bool inPlay = false, rolling = false, rollReady = false, flicking = false, died = false;
  bool moving = false;    // between two lanes
  bool teleport = false;  // the teleport power: no steps or rolls by key while it lasts
  float damagePerHit = 1;
  float shotInterval = 1 / 1.9f;  // seconds between the tank's shots
  float packSpeed = 10;           // units per second
  float rollSeconds = 0.75f;      // how long a roll lasts (nothing touches the tank meanwhile)
  bool flagOut = false;
  std::vector<SeenBlock> blocks;
  std::vector<SeenShot> shots;
  std::vector<SeenPickup> pickups;

  /// Reads the sections `game`, `tank`, `field` and `powerUps` of a state object. `previous` (may be null),
  /// seen `elapsed` seconds earlier, gives the moving blocks their direction and the shooters the
  /// moment they last fired (a shot that was not there before, at a shooter's muzzle).
  /// `packSpeed` > 0 is the packs' speed when the bot knows it another way (the endless curve);
  /// otherwise it follows from the stage.
  static FieldView Read(const nlohmann::json& state, const FieldView* previous, float elapsed,
                        float packSpeed = 0);
};

/// One threat to a lane: something overlaps the tank's place from `from` to `to` seconds from now.
struct Threat {
  float from, to;
  bool shot = false;  // an enemy shot (narrower than a block), or a shooter near enough to land one
};

/// An enemy shot at the tank's row from `from` to `to` seconds from now, somewhere between x = `xlo`
/// and `xhi` (one x, unless it is a moving shooter's possible shot).
struct ShotEvent {
  float from, to, xlo, xhi;
  bool Near(float x, float reach) const { return x > xlo - reach && x < xhi + reach; }
};

/// How a lane looks to a tank that would be in it from `arrive` seconds on, firing from then.
struct LaneOutlook {
  std::vector<Threat> threats;             // blocks its fire does not clear in time, enemy shots in flight
  int kills = 0;                           // blocks its fire destroys within the horizon
  float nextShot = FieldMeasures::kNever;  // seconds before a shooter in it could land a new shot
  int pickups = 0;               // wanted power-ups it meets within the horizon, less the unwanted ones
  std::vector<ShotEvent> shots;  // every shot to come, with this lane's fire ending shooters
};

/// Judges `lane` for a tank there from `arrive` seconds on, over `horizon` seconds.
LaneOutlook JudgeLane(const FieldView& view, int lane, float arrive, float horizon);
/// The same into `out`, which keeps its lists' storage from one call to the next.
void JudgeLane(const FieldView& view, int lane, float arrive, float horizon, LaneOutlook& out);

/// The enemy shots that would reach the tank's row within `horizon` seconds: those in flight, those
/// shooters of known rhythm will fire, and the stretches when a shooter of unknown rhythm is too
/// near to dodge. `killedAt` (may be null), per block of the view, is when the tank's fire destroys
/// it, which ends its shooting.
void ShotEvents(const FieldView& view, float horizon, const float* killedAt, std::vector<ShotEvent>& out);

/// The earliest threat of `o` that overlaps [from, to], or kNever.
float FirstOverlap(const LaneOutlook& o, float from, float to);

/// Where a moving block is after `t` seconds: it runs between -|home| and |home| (its column's x
/// and the mirrored one) at kMoverSpeed, now at x going `direction`. A block starts each life on
/// its own cell heading for the mirrored one.
float MoverX(float x, float home, int direction, float t);

}  // namespace sl::app::bot
