/*
 * Makes tweens, moves them on by game time and ends them. The public makers all lead to Create,
 * which appends a record, has it read its start values and returns a handle holding its id. Tick
 * passes live records to Advance, which uses up the delay, turns elapsed time into a loop and a
 * progress for the record to write, and hands finished ones to Complete. Ended records are only
 * marked dead and stay in the vector until Tick erases them, so indexes hold while callbacks run;
 * references do not, since a callback may add records.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/util/Random.h"

namespace sl {
namespace {

// Float frame times that sum to the duration complete the tween on that frame.
constexpr double kTolerance = 1e-6;
// Bits of the axes mask. A one-axis tween sets one of them, so the zeros it passes for the other
// axes are not goals.
constexpr uint8_t kX = 1, kY = 2, kZ = 4;

}  // namespace

Tween Tweens::Create(SceneObject& object, void* target, Property property, Shape shape, Vec3 to,
                     float duration, uint8_t axes) {
  // Its tweens die with the object at the end of the frame; one made now would outlive it.
  if (object.destroyPending()) return Tween();
  TweenRecord& r = records_.emplace_back();
  // Ids only grow and records are only appended, which keeps the vector sorted for the binary
  // search in Find.
  r.id = nextId_++;
  r.object = &object;
  r.target = target;
  r.property = property;
  r.shape = shape;
  r.axes = axes;
  r.goal = to;
  // NaN, infinite and negative durations become 0; with a finite loop count such a tween completes
  // on the first Advance that gets past its delay.
  r.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
  r.createdFrame = scene_.time().frameCount();
  r.Start();
  return Tween(this, r.id);
}

Tween Tweens::CreateRotate(SceneObject& object, void* target, Property property, Vec3 to, float duration,
                           RotateMode mode) {
  // From a start of 0, a goal of 720 degrees about y is two full turns as Euler; as Slerp it is
  // the same orientation as the start, so nothing turns.
  return Create(object, target, property, mode == RotateMode::Beyond360 ? Shape::Euler : Shape::Slerp, to,
                duration);
}

TweenRecord* Tweens::CreateOscillation(Transform& target, Property property, Shape shape, Vec3 amount,
                                       float duration, int vibrato, Tween& handle) {
  handle = Create(target.gameObject(), &target, property, shape, amount, duration);
  TweenRecord* r = Find(handle.id_);
  if (r) r->vibrato = vibrato;  // read while playing only, so setting it after Start is fine
  return r;
}

Tween Tweens::Move(Transform& t, Vec3 to, float d) {
  return Create(t.gameObject(), &t, Property::Position, Shape::Lerp, to, d);
}
Tween Tweens::MoveX(Transform& t, float x, float d) {
  return Create(t.gameObject(), &t, Property::Position, Shape::Lerp, {x, 0, 0}, d, kX);
}
Tween Tweens::MoveY(Transform& t, float y, float d) {
  return Create(t.gameObject(), &t, Property::Position, Shape::Lerp, {0, y, 0}, d, kY);
}
Tween Tweens::MoveZ(Transform& t, float z, float d) {
  return Create(t.gameObject(), &t, Property::Position, Shape::Lerp, {0, 0, z}, d, kZ);
}
Tween Tweens::LocalMove(Transform& t, Vec3 to, float d) {
  return Create(t.gameObject(), &t, Property::LocalPosition, Shape::Lerp, to, d);
}
Tween Tweens::LocalMoveX(Transform& t, float x, float d) {
  return Create(t.gameObject(), &t, Property::LocalPosition, Shape::Lerp, {x, 0, 0}, d, kX);
}
Tween Tweens::LocalMoveY(Transform& t, float y, float d) {
  return Create(t.gameObject(), &t, Property::LocalPosition, Shape::Lerp, {0, y, 0}, d, kY);
}
Tween Tweens::LocalMoveZ(Transform& t, float z, float d) {
  return Create(t.gameObject(), &t, Property::LocalPosition, Shape::Lerp, {0, 0, z}, d, kZ);
}
Tween Tweens::Rotate(Transform& t, Vec3 to, float d, RotateMode mode) {
  return CreateRotate(t.gameObject(), &t, Property::Rotation, to, d, mode);
}
Tween Tweens::LocalRotate(Transform& t, Vec3 to, float d, RotateMode mode) {
  return CreateRotate(t.gameObject(), &t, Property::LocalRotation, to, d, mode);
}
Tween Tweens::Scale(Transform& t, Vec3 to, float d) {
  return Create(t.gameObject(), &t, Property::LocalScale, Shape::Lerp, to, d);
}
Tween Tweens::Scale(Transform& t, float to, float d) { return Scale(t, Vec3{to, to, to}, d); }
Tween Tweens::LookAt(Transform& t, Vec3 point, float d) {
  return Create(t.gameObject(), &t, Property::Rotation, Shape::LookAt, point, d);
}

Tween Tweens::PunchPosition(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
  Tween tween;
  if (TweenRecord* r = CreateOscillation(t, Property::LocalPosition, Shape::Punch, punch, d, vibrato, tween))
    r->elasticity = elasticity;
  return tween;
}

Tween Tweens::PunchScale(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
  Tween tween;
  if (TweenRecord* r = CreateOscillation(t, Property::LocalScale, Shape::Punch, punch, d, vibrato, tween))
    r->elasticity = elasticity;
  return tween;
}

Tween Tweens::ShakePosition(Transform& t, float d, Vec3 strength, int vibrato, float randomness,
                            bool fadeOut) {
  Tween tween;
  if (TweenRecord* r =
          CreateOscillation(t, Property::LocalPosition, Shape::Shake, strength, d, vibrato, tween)) {
    r->randomness = randomness;
    r->fadeOut = fadeOut;
  }
  return tween;
}

Tween Tweens::ShakePosition(Transform& t, float d, float strength, int vibrato, float randomness,
                            bool fadeOut) {
  return ShakePosition(t, d, Vec3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

// The record is filed under the body's object, so Kill on that object's transform ends body tweens
// too.
Tween Tweens::Move(PhysicsBody& b, Vec3 to, float d) {
  return Create(b.gameObject(), &b, Property::BodyPosition, Shape::Lerp, to, d);
}
Tween Tweens::MoveX(PhysicsBody& b, float x, float d) {
  return Create(b.gameObject(), &b, Property::BodyPosition, Shape::Lerp, {x, 0, 0}, d, kX);
}
Tween Tweens::MoveY(PhysicsBody& b, float y, float d) {
  return Create(b.gameObject(), &b, Property::BodyPosition, Shape::Lerp, {0, y, 0}, d, kY);
}
Tween Tweens::MoveZ(PhysicsBody& b, float z, float d) {
  return Create(b.gameObject(), &b, Property::BodyPosition, Shape::Lerp, {0, 0, z}, d, kZ);
}
Tween Tweens::Rotate(PhysicsBody& b, Vec3 to, float d, RotateMode mode) {
  return CreateRotate(b.gameObject(), &b, Property::BodyRotation, to, d, mode);
}
Tween Tweens::LookAt(PhysicsBody& b, Vec3 point, float d) {
  return Create(b.gameObject(), &b, Property::BodyRotation, Shape::LookAt, point, d);
}

Tween Tweens::FieldOfView(Camera& c, float to, float d) {
  return Create(c.gameObject(), &c, Property::FieldOfView, Shape::Lerp, {to, 0, 0}, d, kX);
}

TweenRecord* Tweens::Find(uint64_t id) {
  // Dead records keep their place and can be found here, but are reported as null, so the id of an
  // ended tween stops working before the erase.
  auto it = std::lower_bound(records_.begin(), records_.end(), id,
                             [](const TweenRecord& r, uint64_t v) { return r.id < v; });
  return it != records_.end() && it->id == id && !it->dead ? &*it : nullptr;
}

void Tweens::KillById(uint64_t id, bool complete) {
  TweenRecord* r = Find(id);
  if (!r) return;
  if (complete) {
    Complete(static_cast<size_t>(r - records_.data()));
  } else {
    r->dead = true;
    r->onComplete = nullptr;
  }
}

int Tweens::Kill(Transform& target, bool complete) { return Kill(target.gameObject(), complete); }

int Tweens::Kill(SceneObject& target, bool complete) {
  const SceneObject* object = &target;
  int killed = 0;
  // Completions may add tweens on this object; those belong to the caller and stay.
  const size_t count = records_.size();
  // Each record is indexed afresh, since Complete may have moved the vector. A tween that a
  // callback killed before the loop reached it is not counted: with three tweens, if the first
  // one's callback kills the third, the result is 2.
  for (size_t i = 0; i < count; ++i) {
    TweenRecord& r = records_[i];
    if (r.dead || r.object != object) continue;
    ++killed;
    if (complete) {
      Complete(i);
    } else {
      r.dead = true;
      r.onComplete = nullptr;
    }
  }
  return killed;
}

void Tweens::KillTargetsOf(SceneObject& object) {
  for (TweenRecord& r : records_)
    if (r.object == &object) {
      // The record stays in the vector until the next erase, so its pointers are cleared to keep
      // it from referring to an object that is gone.
      r.dead = true;
      r.onComplete = nullptr;
      r.object = nullptr;
      r.target = nullptr;
    }
}

void Tweens::KillTarget(const void* target) {
  for (TweenRecord& r : records_)
    if (r.target == target) {
      r.dead = true;
      r.onComplete = nullptr;
      r.object = nullptr;
      r.target = nullptr;
    }
}

// Paused and delayed tweens count; dead ones awaiting erasure do not.
int Tweens::CountOn(const SceneObject& object) const {
  return static_cast<int>(std::count_if(records_.begin(), records_.end(), [&](const TweenRecord& r) {
    return !r.dead && r.object == &object;
  }));
}

int Tweens::Count() const {
  return static_cast<int>(
      std::count_if(records_.begin(), records_.end(), [](const TweenRecord& r) { return !r.dead; }));
}

void Tweens::Complete(size_t index) {
  TweenRecord& r = records_[index];
  // Start works out the end value from the goal, so a record that has not started needs it before
  // ApplyEdge can write.
  if (!r.started) r.Start();
  // A yoyo with an even number of loops ends where it began; a shake has no backwards loops.
  const bool atStart =
      r.loopType == LoopType::Yoyo && r.loops > 0 && r.loops % 2 == 0 && r.shape != Shape::Shake;
  // For a yoyo Lerp, two loops finish on the start value and three on the end value; an endless
  // one (loops -1) completed through Kill goes to the end value.
  r.ApplyEdge(atStart);
  // Marked before the callback runs, so a Kill from inside it skips this tween and cannot complete
  // it twice.
  r.dead = true;
  // The callback may add tweens, which can move the vector: keep nothing of `r` past this point.
  std::function<void()> done = std::move(r.onComplete);
  r.onComplete = nullptr;
  if (done) done();
}

void Tweens::Advance(size_t index, double seconds) {
  TweenRecord& r = records_[index];
  r.advanced = true;
  if (r.delayLeft > 0) {
    if (seconds + kTolerance < r.delayLeft) {
      r.delayLeft -= static_cast<float>(seconds);
      return;
    }
    // Time left over after the delay is played in the same frame: 0.1 s of delay and a 0.25 s
    // frame give 0.15 s of play. The clamp covers a delay that ended early through the tolerance.
    seconds = std::max(0.0, seconds - r.delayLeft);
    r.delayLeft = 0;
  }
  if (!r.started) r.Start();
  r.elapsed += seconds;
  // The elapsed time spans all loops, so 3 loops of 0.5 s complete at 1.5 s.
  if (r.loops > 0 && r.elapsed + kTolerance >= static_cast<double>(r.duration) * r.loops) {
    r.elapsed = static_cast<double>(r.duration) * r.loops;
    Complete(index);
    return;
  }
  if (r.duration <= 0) {  // endless loops of nothing: hold the end value
    r.ApplyEdge(false);
    return;
  }
  // With 0.5 s loops, 0.7 s elapsed gives loop 1 and progress 0.4, which a yoyo plays as 0.6. The
  // cap keeps the cast to int in range on endless tweens, while progress uses the uncapped count.
  const double loops = std::floor(r.elapsed / r.duration);
  const int loop = static_cast<int>(std::min(loops, 1e9));
  float progress = static_cast<float>((r.elapsed - loops * r.duration) / r.duration);
  if (loop != r.loopIndex) {
    r.loopIndex = loop;
    r.RestartLoop();
  }
  if (r.loopType == LoopType::Yoyo && loop % 2 == 1 && r.shape != Shape::Shake) progress = 1 - progress;
  r.Apply(progress, scene_.random());
}

void Tweens::Tick(const Time& time) {
  // At time scale 0 nothing moves and nothing is written, so code may place a paused target.
  const double seconds = time.deltaTime();
  // A Tick called from a completion returns without erasing, as that would shift the records the
  // outer pass is indexing. The negated test also turns away a NaN time.
  if (ticking_ || !(seconds > 0)) {
    if (!ticking_) std::erase_if(records_, [](const TweenRecord& r) { return r.dead; });
    return;
  }
  ticking_ = true;
  const int64_t frame = time.frameCount();
  // Tweens made by completions during this pass were made in this frame and wait for the next.
  const size_t count = records_.size();
  for (size_t i = 0; i < count; ++i) {
    const TweenRecord& r = records_[i];
    // Tested just before each record's turn, so a kill or pause by an earlier completion takes
    // effect within this pass.
    if (r.dead || r.paused || r.createdFrame >= frame) continue;
    Advance(i, seconds);
  }
  std::erase_if(records_, [](const TweenRecord& r) { return r.dead; });
  ticking_ = false;
}

}  // namespace sl
