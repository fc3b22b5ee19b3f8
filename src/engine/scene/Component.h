#pragma once
// Behaviour attached to a scene object. The scene calls the hooks below; see Scene.h for the order
// within a frame. Hooks are only called on components of objects that are active in the hierarchy,
// and (except Awake and the application hooks) only while the component is enabled.
#include <cstdint>
#include <functional>

#include "engine/routine/Routine.h"

namespace sl {

class Collider;
class WiringProblems;
class Scene;
class SceneObject;
class Transform;
class Time;
class Input;

template <class T>
class Ref;

class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  /// Once, when the object is first active in the hierarchy (at creation or first activation).
  virtual void Awake() {}
  /// After Awake, and whenever the component or its object becomes enabled and active again.
  virtual void OnEnable() {}
  /// Once, before the first Update of this component.
  virtual void Start() {}
  // The three frame hooks below do nothing unless overridden; the first call of an empty one takes
  // the component out of that hook's pass, so overrides must not call these base versions.
  virtual void Update();
  /// Every physics step (0.02 s of game time), before bodies move and triggers are tested.
  virtual void FixedUpdate();
  /// After routines, timers and tweens of the frame.
  virtual void LateUpdate();
  virtual void OnDisable() {}
  /// When the object is removed at the end of a frame, for components that were awoken.
  virtual void OnDestroy() {}
  /// A trigger volume of this object started to overlap `other` (or the reverse). Once per overlap.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  /// A particle of `other`'s effect touched this object, or this object's particles touched `other`.
  virtual void OnParticleCollision(SceneObject& /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  /// Names the references the scene builder must fill (see Wiring.h). Not a frame hook.
  virtual void CheckWiring(WiringProblems& /*problems*/) const {}

  SceneObject& gameObject() const { return *object_; }
  Transform& transform() const;
  Scene& scene() const;
  const Time& time() const;
  Input& input() const;

  bool enabled() const { return enabled_; }
  /// Enabling or disabling calls OnEnable/OnDisable when the object is active.
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  /// Removal was requested (of this component or of its object); it goes at the end of the frame.
  bool destroyPending() const;

  template <class T>
  T* GetComponent() const;

  /// Starts a routine owned by this component; its first step runs before this returns. Refused
  /// (empty handle) while the object is inactive, which logs an error, or being destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  /// Calls `fn` after `seconds` of game time. Any number may be pending; destroy cancels them.
  void Invoke(float seconds, std::function<void()> fn);

 private:
  friend class SceneObject;
  friend class Scene;
  template <class>
  friend class Ref;
  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  // OnEnable was delivered without its OnDisable yet: keeps the pair balanced whatever path
  // (deactivation, destroy, teardown) comes first.
  bool enableDelivered_ = false;
  bool removePending_ = false;
  uint64_t serial_ = 0;     // unique within the process, so a Ref can tell a removed component
  uint32_t index_ = 0;      // position in the scene's creation-order list (kept by the scene)
  uint8_t emptyHooks_ = 0;  // frame hooks found not overridden (Scene::kFixedHook ...)
  void MarkEmpty(uint8_t hook);
};

}  // namespace sl
