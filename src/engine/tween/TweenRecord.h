#pragma once
// The state of one tween, kept by Tweens in a vector in creation order. Internal to the tween module:
// game code holds a Tween handle instead.
//
// A record reads its start values when it is made, so tweens made together start together from
// where their target was; a delayed tween reads them again when its delay ends.
#include <cstdint>
#include <functional>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace sl {

class Random;
class SceneObject;

struct TweenRecord {
  /// What a tween writes.
  enum class Property : uint8_t {
    Position,       // Transform, world
    LocalPosition,  // Transform
    LocalScale,     // Transform
    Rotation,       // Transform, world
    LocalRotation,  // Transform
    BodyPosition,   // PhysicsBody, through MovePosition
    BodyRotation,   // PhysicsBody, through MoveRotation
    FieldOfView,    // Camera, in the x of the values
  };

  /// How the value moves from the start to the end.
  enum class Shape : uint8_t {
    Lerp,    // from -> to, on the axes in `axes`
    Euler,   // Euler angles from -> to taken literally, so turns beyond 360 degrees are kept
    Slerp,   // the shortest turn from the start rotation to Euler(to)
    LookAt,  // the shortest turn to face the world point `to` (world rotations only)
    Punch,   // swings around the start along `to`, ending at the start
    Shake,   // random offsets up to `to` around the start, ending at the start
  };

  static constexpr uint8_t kAllAxes = 7;  // bit 0 x, bit 1 y, bit 2 z

  uint64_t id = 0;
  SceneObject* object = nullptr;  // the target's object: destroying it kills the tween
  void* target = nullptr;         // Transform*, PhysicsBody* or Camera*, by `property`
  Property property = Property::Position;
  Shape shape = Shape::Lerp;
  uint8_t axes = kAllAxes;
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  int loops = 1;          // -1: forever
  bool started = false;   // the start values have been read
  bool advanced = false;  // time has been counted (delay or play): the setup is fixed
  bool paused = false;
  bool relative = false;
  bool fadeOut = true;
  bool dead = false;  // completed or killed; erased after the next Tick
  int64_t createdFrame = 0;
  float duration = 0;
  float delayLeft = 0;
  double elapsed = 0;  // seconds played since the start, all loops, the delay not counted

  Vec3 goal;      // as given: the end value, the offset (relative), the point to face, the punch
                  // or the shake strength
  Vec3 from, to;  // start and end values, read and worked out by Start
  Quat qFrom, qTo;
  int vibrato = 10;
  float elasticity = 1;
  float randomness = 90;
  int loopIndex = 0;
  // Shake: the segment being played and its two end offsets.
  int shakeSegment = -1;
  Vec3 shakeFrom, shakeTo, shakeDir;

  std::function<void()> onComplete;

  /// Reads the start values from the target and works out the end values from `goal`.
  void Start();
  /// Writes the value at `progress` (0 to 1) of one loop, before easing.
  void Apply(float progress, Random& random);
  /// Writes the exact value at the start (`atStart`) or at the end of a loop.
  void ApplyEdge(bool atStart);
  /// Forgets the shake path, so the next loop shakes anew.
  void RestartLoop() { shakeSegment = -1; }

 private:
  Vec3 ReadVec() const;
  void WriteVec(Vec3 v) const;
  Quat ReadQuat() const;
  void WriteQuat(Quat q) const;
  Vec3 ReadWorldPosition() const;
  Vec3 ShakeOffset(float progress, Random& random);
};

}  // namespace sl
