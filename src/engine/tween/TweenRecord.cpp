/*
 * Holds the working part of a tween: Start captures the start and end values from the target,
 * Apply writes the state at a given progress, and ApplyEdge writes an exact end of a loop. `shape`
 * chooses how values are interpolated, while `property` chooses what is read and written through
 * the ReadVec, WriteVec, ReadQuat and WriteQuat helpers. Start must run before the other two,
 * which rely on the values it captures.
 */
#include "engine/tween/TweenRecord.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/util/Random.h"

namespace sl {
namespace {

float& Axis(Vec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

bool IsRotation(TweenRecord::Property p) {
  return p == TweenRecord::Property::Rotation || p == TweenRecord::Property::LocalRotation ||
         p == TweenRecord::Property::BodyRotation;
}

// A punch makes max(1, vibrato) swings: a half sine each, the first towards the punch, every other
// one backwards scaled by the elasticity, the amplitude falling linearly from swing to swing. Every
// swing starts and ends at the start value, so the punch ends there.
Vec3 PunchOffset(Vec3 punch, int vibrato, float elasticity, float progress) {
  const int swings = std::max(1, vibrato);
  const float x = progress * static_cast<float>(swings);
  // At progress 1, x equals the number of swings; the clamp keeps the last swing, whose sine is
  // back at about 0. With vibrato 4 and progress 0.375, x is 1.5, so k is 1, the amplitude 0.75
  // and the sine 1: the peak of the first backward swing.
  const int k = std::min(static_cast<int>(x), swings - 1);
  const float within = x - static_cast<float>(k);
  const float amplitude = static_cast<float>(swings - k) / static_cast<float>(swings);
  const float side = (k % 2 == 0) ? 1.0f : -Mathf::Clamp01(elasticity);
  return punch * (amplitude * side * std::sin(within * Mathf::kPi));
}

Vec3 RandomDirection(Random& random) {
  Vec3 d = random.InsideUnitSphere();
  // A point too near the centre has no usable direction, so up stands in for it.
  return d.SqrLength() > 1e-8f ? d.Normalized() : Vec3::Up();
}

}  // namespace

Vec3 TweenRecord::ReadWorldPosition() const {
  // `property` alone decides which type the target is cast to, with no check at run time, so the
  // two must be set to match.
  if (property == Property::BodyPosition || property == Property::BodyRotation)
    return static_cast<const PhysicsBody*>(target)->position();
  return static_cast<const Transform*>(target)->position();
}

Vec3 TweenRecord::ReadVec() const {
  switch (property) {
    case Property::Position:
      return static_cast<const Transform*>(target)->position();
    case Property::LocalPosition:
      return static_cast<const Transform*>(target)->localPosition();
    case Property::LocalScale:
      return static_cast<const Transform*>(target)->localScale();
    case Property::BodyPosition:
      return static_cast<const PhysicsBody*>(target)->position();
    case Property::FieldOfView:
      // A single number travels in x; WriteVec reads it back from there.
      return {static_cast<const Camera*>(target)->fieldOfView, 0, 0};
    case Property::Rotation:
    case Property::LocalRotation:
    case Property::BodyRotation:
      return ReadQuat().EulerAngles();
  }
  return {};
}

void TweenRecord::WriteVec(Vec3 v) const {
  // Bit i of the mask selects axis i, so 1 is x, 2 is y and 4 is z. The other axes are read afresh
  // on every write, so whatever else moves them meanwhile is not overwritten with old values.
  if (axes != kAllAxes) {
    Vec3 merged = ReadVec();
    for (int i = 0; i < 3; ++i)
      if (axes & (1 << i)) Axis(merged, i) = Axis(v, i);
    v = merged;
  }
  switch (property) {
    case Property::Position:
      static_cast<Transform*>(target)->SetPosition(v);
      return;
    case Property::LocalPosition:
      static_cast<Transform*>(target)->SetLocalPosition(v);
      return;
    case Property::LocalScale:
      static_cast<Transform*>(target)->SetLocalScale(v);
      return;
    case Property::BodyPosition:
      static_cast<PhysicsBody*>(target)->MovePosition(v);
      return;
    case Property::FieldOfView:
      static_cast<Camera*>(target)->fieldOfView = v.x;
      return;
    case Property::Rotation:
    case Property::LocalRotation:
    case Property::BodyRotation:
      WriteQuat(Quat::Euler(v));
      return;
  }
}

Quat TweenRecord::ReadQuat() const {
  switch (property) {
    case Property::Rotation:
      return static_cast<const Transform*>(target)->rotation();
    case Property::LocalRotation:
      return static_cast<const Transform*>(target)->localRotation();
    case Property::BodyRotation:
      return static_cast<const PhysicsBody*>(target)->rotation();
    default:
      return Quat::Identity();
  }
}

void TweenRecord::WriteQuat(Quat q) const {
  switch (property) {
    case Property::Rotation:
      static_cast<Transform*>(target)->SetRotation(q);
      return;
    case Property::LocalRotation:
      static_cast<Transform*>(target)->SetLocalRotation(q);
      return;
    case Property::BodyRotation:
      static_cast<PhysicsBody*>(target)->MoveRotation(q);
      return;
    default:
      return;
  }
}

// May run more than once on a record. The end value is rebuilt from the untouched `goal` each
// time, so a relative offset is not added twice, and resetting shakeSegment makes a shake draw a
// new path.
void TweenRecord::Start() {
  started = true;
  shakeSegment = -1;
  to = goal;
  // Read before the switch because the Euler, Slerp and LookAt cases all build on it.
  if (IsRotation(property)) qFrom = ReadQuat();
  switch (shape) {
    case Shape::Lerp:
      from = ReadVec();
      if (relative) to = from + goal;
      break;
    case Shape::Euler:
      // Interpolating angles instead of orientations keeps full turns: 0 to 1080 degrees passes
      // through 540 halfway.
      from = qFrom.EulerAngles();
      if (relative) to = from + goal;
      break;
    case Shape::Slerp:
      // The offset is added to the angles before the conversion, and a quaternion keeps no full
      // turns: a goal of 370 degrees on one axis ends like 10.
      qTo = Quat::Euler(relative ? qFrom.EulerAngles() + goal : goal);
      break;
    case Shape::LookAt: {
      Vec3 dir = goal - ReadWorldPosition();
      // With the goal within about 1e-6 units of the target's position there is no direction to
      // look in, so the rotation stays as it is. The direction is worked out only here, not on
      // each Apply.
      qTo = dir.SqrLength() > 1e-12f ? Quat::LookRotation(dir, Vec3::Up()) : qFrom;
      break;
    }
    // For these shapes `to` holds the strength from `goal`, not an end value, and `relative` has
    // no effect.
    case Shape::Punch:
    case Shape::Shake:
      from = ReadVec();
      break;
  }
}

void TweenRecord::Apply(float progress, Random& random) {
  // The eased value also drives punches and shakes, so the curve sets how fast they run through
  // their path.
  const float e = Evaluate(ease, progress);
  switch (shape) {
    case Shape::Lerp:
      WriteVec(Vec3::Lerp(from, to, e));
      return;
    case Shape::Euler:
      WriteQuat(Quat::Euler(Vec3::Lerp(from, to, e)));
      return;
    case Shape::Slerp:
    case Shape::LookAt:
      WriteQuat(Quat::Slerp(qFrom, qTo, e));
      return;
    case Shape::Punch:
      WriteVec(from + PunchOffset(to, vibrato, elasticity, e));
      return;
    case Shape::Shake:
      WriteVec(from + ShakeOffset(e, random));
      return;
  }
}

// Writes the captured values directly, free of easing and rounding. A rotation by angles starts
// from the stored quaternion, which avoids a round trip through Euler angles; punches and shakes
// rest at the start value at both ends.
void TweenRecord::ApplyEdge(bool atStart) {
  switch (shape) {
    case Shape::Lerp:
      WriteVec(atStart ? from : to);
      return;
    case Shape::Euler:
      WriteQuat(atStart ? qFrom : Quat::Euler(to));
      return;
    case Shape::Slerp:
    case Shape::LookAt:
      WriteQuat(atStart ? qFrom : qTo);
      return;
    case Shape::Punch:
    case Shape::Shake:
      WriteVec(from);
      return;
  }
}

// A shake visits max(1, vibrato) random offsets and then returns to the start, in straight lines.
// The first direction is random; each next one turns the reverse of the last by a random angle of
// at most `randomness` degrees, so the shake goes back and forth. Offsets are the direction scaled
// by the strength per axis, falling linearly towards the end when fading out. The path is drawn
// from the scene's generator one offset at a time, so a seeded run repeats it.
Vec3 TweenRecord::ShakeOffset(float progress, Random& random) {
  const int offsets = std::max(1, vibrato);
  // The extra segment is the way home. With vibrato 4 there are 5 segments of 0.2 each, so
  // progress 0.5 gives x = 2.5: halfway along segment 2.
  const int segments = offsets + 1;
  const float x = progress * static_cast<float>(segments);
  const int segment = std::min(static_cast<int>(x), segments - 1);
  // Steps through each segment that a long frame skipped, because every offset depends on the
  // direction before it and on the draws made in order.
  while (shakeSegment < segment) {
    ++shakeSegment;
    shakeFrom = shakeTo;
    // On a new path shakeTo may still hold an offset from the previous one, so the first segment
    // is made to begin at zero.
    if (shakeSegment == 0) shakeFrom = Vec3::Zero();
    if (shakeSegment >= offsets) {
      shakeTo = Vec3::Zero();
      continue;
    }
    if (shakeSegment == 0) {
      shakeDir = RandomDirection(random);
    } else {
      Vec3 back = -shakeDir;
      // The cross product gives an axis at right angles to `back`, so the turn tilts it by the
      // full angle. It vanishes if the two are parallel; then the x axis is tried, and up serves
      // when `back` lies along x itself.
      Vec3 axis = Vec3::Cross(back, RandomDirection(random));
      if (axis.SqrLength() < 1e-8f) axis = Vec3::Cross(back, Vec3::Right());
      if (axis.SqrLength() < 1e-8f) axis = Vec3::Up();
      shakeDir = (Quat::AngleAxis(random.Range(-randomness, randomness), axis) * back).Normalized();
    }
    // With 4 offsets and fading on, the amplitudes are 1, 0.75, 0.5 and 0.25.
    const float amplitude =
        fadeOut ? static_cast<float>(offsets - shakeSegment) / static_cast<float>(offsets) : 1.0f;
    shakeTo = Vec3::Scale(shakeDir, to) * amplitude;
  }
  return Vec3::Lerp(shakeFrom, shakeTo, x - static_cast<float>(segment));
}

}  // namespace sl
