#pragma once
// The tween service: moves, turns, scales, punches and shakes transforms, moves and turns physics
// bodies, and changes a camera's field of view over a duration. Reach it through `scene.tweens()`.
//
// - Tweens advance with game time in step 4 of the frame, so they stand still (and write nothing)
//   at time scale 0. A tween does not advance in the frame it was made in. Its start values are
//   read when it is made, or when its delay ends.
// - The default ease is OutQuad. A tween that completes sets its exact end value, then calls its
//   completion once. Punches and shakes end exactly at their start value.
// - Starting a tween does not stop others on the same target; the one updated last (the newer)
//   wins where they overlap. Kill(target) stops every tween on an object; destroying the object
//   kills its tweens without completing them. Tweens keep running while their object is inactive.
// - Completions may start and kill tweens, those of the same target included.
//
// Tweens live in one vector in creation order that keeps its capacity, so steady play does not
// allocate here; a completion callback is the caller's std::function, made once when set.
#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

namespace sl {

class Camera;
class PhysicsBody;
class Scene;
class SceneObject;
class Time;
class Transform;

class Tweens {
 public:
  explicit Tweens(Scene& scene) : scene_(scene) {}
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // Transforms. Positions and rotations are world values unless the name says Local; scale is local.
  Tween Move(Transform& target, Vec3 to, float duration);
  Tween MoveX(Transform& target, float to, float duration);
  Tween MoveY(Transform& target, float to, float duration);
  Tween MoveZ(Transform& target, float to, float duration);
  Tween LocalMove(Transform& target, Vec3 to, float duration);
  Tween LocalMoveX(Transform& target, float to, float duration);
  Tween LocalMoveY(Transform& target, float to, float duration);
  Tween LocalMoveZ(Transform& target, float to, float duration);
  /// Turns to the Euler angles `to` (degrees).
  Tween Rotate(Transform& target, Vec3 to, float duration, RotateMode mode = RotateMode::Fast);
  Tween LocalRotate(Transform& target, Vec3 to, float duration, RotateMode mode = RotateMode::Fast);
  Tween Scale(Transform& target, Vec3 to, float duration);
  Tween Scale(Transform& target, float to, float duration);
  /// Turns to face the world point `point` (read when the tween starts), world up as up.
  Tween LookAt(Transform& target, Vec3 point, float duration);
  /// Swings the local position along `punch` and back: `vibrato` swings (at least one), every other
  /// one backwards scaled by `elasticity` (0 to 1), fading; ends at the start.
  Tween PunchPosition(Transform& target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
  /// The same on the local scale.
  Tween PunchScale(Transform& target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
  /// Moves the local position through `vibrato` random offsets of at most `strength` per axis, each
  /// direction turning at most `randomness` degrees away from the reverse of the last, shrinking when
  /// `fadeOut`; ends at the start. Draws from the scene's random generator.
  Tween ShakePosition(Transform& target, float duration, Vec3 strength, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
  Tween ShakePosition(Transform& target, float duration, float strength = 1, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);

  // Physics bodies, moved through MovePosition / MoveRotation.
  Tween Move(PhysicsBody& target, Vec3 to, float duration);
  Tween MoveX(PhysicsBody& target, float to, float duration);
  Tween MoveY(PhysicsBody& target, float to, float duration);
  Tween MoveZ(PhysicsBody& target, float to, float duration);
  Tween Rotate(PhysicsBody& target, Vec3 to, float duration, RotateMode mode = RotateMode::Fast);
  Tween LookAt(PhysicsBody& target, Vec3 point, float duration);

  /// The camera's vertical field of view, degrees.
  Tween FieldOfView(Camera& target, float to, float duration);
  // Every maker returns an empty handle (no tween) when the target's object is being destroyed.

  /// Ends every tween on `target`'s object (its transform, body and camera); with `complete`, each
  /// first sets its end value and calls its completion. Returns how many were active.
  int Kill(Transform& target, bool complete = false);
  int Kill(SceneObject& target, bool complete = false);
  /// Active tweens on this object.
  int CountOn(const SceneObject& object) const;
  /// Active tweens of the scene.
  int Count() const;

  /// Advances every tween by the frame's game time. Step 4 of the frame.
  void Tick(const Time& time);
  /// Kills the tweens of an object that is being destroyed, without completing them.
  void KillTargetsOf(SceneObject& object);
  /// Kills the tweens that drive this target (a body or camera being removed), without completing them.
  void KillTarget(const void* target);

 private:
  friend class Tween;
  using Property = TweenRecord::Property;
  using Shape = TweenRecord::Shape;

  Tween Create(SceneObject& object, void* target, Property property, Shape shape, Vec3 to, float duration,
               uint8_t axes = TweenRecord::kAllAxes);
  Tween CreateRotate(SceneObject& object, void* target, Property property, Vec3 to, float duration,
                     RotateMode mode);
  /// Makes a punch or shake into `handle`; returns its record to finish the setup, or null.
  TweenRecord* CreateOscillation(Transform& target, Property property, Shape shape, Vec3 amount,
                                 float duration, int vibrato, Tween& handle);
  /// The active record with this id, or null.
  TweenRecord* Find(uint64_t id);
  void KillById(uint64_t id, bool complete);
  /// Moves the record at `index` on by `seconds` of game time.
  void Advance(size_t index, double seconds);
  /// Sets the end value, marks the record dead and calls its completion.
  void Complete(size_t index);

  Scene& scene_;
  std::vector<TweenRecord> records_;  // ascending ids; dead records are erased after a Tick
  uint64_t nextId_ = 1;
  bool ticking_ = false;
};

}  // namespace sl
