#pragma once
// enemies/PoolingManager.h: the object pool that bullets, shots, effects, holograms and packs come
// from. One per scene, built by scene/PlayerBuilder.cpp (other builders add their templates to
// `poolItems` before the load ends). Awake makes every copy; play itself creates none unless a
// pool may grow.
//
// Each pool is a ring over all copies ever made of one template: the head is the copy that has
// gone longest without being handed out. A copy is in use exactly while it is active in the scene,
// so whatever deactivates a copy frees it. A head that is still in use makes a growable pool grow
// by one and a fixed pool refuse (null). Delayed returns run on the pool, not on the caller; one
// belongs to the use of its copy it was made in, and does nothing once that copy has been given
// back at once or handed out again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace sl {

struct Prefab;
class SceneObject;
class Transform;

/// One pool's settings, filled by the scene builder.
struct PoolItem {
  /// The template copied; its identity (address) is the pool's key.
  const Prefab* poolObject = nullptr;
  /// Copies made at set-up.
  int32_t poolAmount = 0;
  /// The pool may make further copies during play.
  bool growAble = false;
};

class PoolingManager : public Component {
 public:
  /// All copies of one template, in use or not, as a ring read from `head`.
  struct Ring {
    std::vector<SceneObject*> copies;
    size_t head = 0;
  };

  /// The pool created last.
  static PoolingManager* instance;
  /// The pools to build, in order (editor).
  std::vector<PoolItem> poolItems;
  /// Every copy of each template, keyed by the template's identity.
  std::unordered_map<const Prefab*, Ring> poolQueue;
  std::unordered_map<const Prefab*, bool> growAbleBool;
  /// The group object under which each pool's copies live.
  std::unordered_map<const Prefab*, Transform*> parents;

  void Awake() override;
  void OnDestroy() override;

  /// The next free copy of `prefab`, placed at a world pose and activated; null when a fixed pool's
  /// head is still in use, or (with one error naming it) when the template has no pool.
  SceneObject* UseObject(const Prefab* prefab, Vec3 position, Quat rotation);
  /// Gives a copy back: a delay of exactly 0 hides it now, any other value after that many seconds
  /// of game time (a negative one in this frame).
  void ReturnObject(SceneObject* object, float delay);

  /// Copies made for `prefab` (0 when it has no pool) and how many of them are in use.
  size_t CopyCount(const Prefab* prefab) const;
  size_t ActiveCount(const Prefab* prefab) const;

 private:
  SceneObject& MakeCopy(const Prefab& prefab, SceneObject& group);
  Routine DelayedReturn(Ref<SceneObject> object, float delay, uint32_t use);
  /// Ends the current use of a copy, and with it the delayed returns made during it.
  void NextUse(const SceneObject* object);
  /// The count of a copy's uses (0 for an object the pool did not make).
  uint32_t UseOf(const SceneObject* object) const;

  std::unordered_set<const Prefab*> reportedMissing_;
  std::unordered_map<const SceneObject*, uint32_t> uses_;
};

}  // namespace sl
