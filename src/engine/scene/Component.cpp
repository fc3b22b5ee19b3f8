/*
 * Passes a component's calls on to its object's scene, which holds the clock, input, routines and
 * timers. These calls go through object_, which starts out null and must be set before they are
 * used.
 */
#include "engine/scene/Component.h"

#include "engine/routine/Routines.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Timers.h"

namespace sl {

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }
const Time& Component::time() const { return object_->scene().time(); }
Input& Component::input() const { return object_->scene().input(); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

bool Component::destroyPending() const { return removePending_ || object_->destroyPending(); }

// Stores the flag first because Scene::Activate reads it. Disabling goes through NotifyDisable,
// not Deactivate, so the component's routines run on.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!object_->activeInHierarchy() || !awoken_) return;
  if (enabled)
    scene().Activate(*this);
  else
    scene().NotifyDisable(*this);
}

void Component::Update() { MarkEmpty(Scene::kUpdateHook); }
void Component::FixedUpdate() { MarkEmpty(Scene::kFixedHook); }
void Component::LateUpdate() { MarkEmpty(Scene::kLateHook); }

// Track recomputes the pass bits from this mask, so the hook stays skipped even after the
// component is disabled and enabled again.
void Component::MarkEmpty(uint8_t hook) {
  emptyHooks_ |= static_cast<uint8_t>(1u << hook);
  scene().Track(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return scene().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { scene().routines().Stop(handle); }

void Component::StopAllRoutines() { scene().routines().StopOwnedBy(*this); }

void Component::Invoke(float seconds, std::function<void()> fn) {
  scene().timers().Invoke(*this, seconds, std::move(fn));
}

}  // namespace sl
