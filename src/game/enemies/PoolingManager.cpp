/*
 * Builds a ring of inactive copies for each configured template and hands them out in turn.
 * UseObject looks only at the head of a ring, activates a free copy and moves the head on;
 * ReturnObject deactivates it, at once or through a routine. A use count per copy links the two,
 * so that a late return cannot hide a copy that has since been handed out again.
 */
#include "game/enemies/PoolingManager.h"

#include <exception>

#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/util/Log.h"

namespace sl {

PoolingManager* PoolingManager::instance = nullptr;

void PoolingManager::Awake() {
  ClaimInstance(instance, *this);
  SceneObject& root = scene().CreateObject("Pool Group");
  for (const PoolItem& item : poolItems) {
    if (!item.poolObject) {
      Log::Error("PoolingManager: a pool item has no template");
      continue;
    }
    const Prefab& prefab = *item.poolObject;
    SceneObject& group = scene().CreateObject(prefab.name + " Group", &root);
    // A template listed twice shares one ring: its copies add up, while the later item decides the
    // growth setting and the group used for grown copies.
    Ring& ring = poolQueue[&prefab];
    growAbleBool[&prefab] = item.growAble;
    parents[&prefab] = &group.transform();
    // A negative amount counts as 0; cast directly to size_t it would become a huge number.
    const size_t amount = item.poolAmount > 0 ? static_cast<size_t>(item.poolAmount) : 0;
    ring.copies.reserve(ring.copies.size() + amount);
    for (size_t i = 0; i < amount; ++i) ring.copies.push_back(&MakeCopy(prefab, group));
  }
}

void PoolingManager::OnDestroy() { ReleaseInstance(instance, *this); }

SceneObject& PoolingManager::MakeCopy(const Prefab& prefab, SceneObject& group) {
  // Copies start inactive: their Awake and OnEnable wait for the first time they are handed out.
  SceneObject& copy = scene().Instantiate(prefab, group.transform().position(), Quat{}, &group, false);
  uses_.emplace(&copy, 0);
  return copy;
}

void PoolingManager::NextUse(const SceneObject* object) {
  if (auto found = uses_.find(object); found != uses_.end()) ++found->second;
}

uint32_t PoolingManager::UseOf(const SceneObject* object) const {
  auto found = uses_.find(object);
  return found == uses_.end() ? 0 : found->second;
}

SceneObject* PoolingManager::UseObject(const Prefab* prefab, Vec3 position, Quat rotation) {
  auto found = prefab ? poolQueue.find(prefab) : poolQueue.end();
  if (found == poolQueue.end()) {
    // The insert succeeds only the first time, so a template without a pool is logged once however
    // often it is requested. A null template is remembered the same way.
    if (reportedMissing_.insert(prefab).second)
      Log::Error("PoolingManager: no pool for template " + (prefab ? prefab->name : std::string("(null)")));
    return nullptr;
  }
  Ring& ring = found->second;
  const bool growable = growAbleBool[prefab];
  SceneObject* copy = nullptr;
  if (ring.copies.empty()) {
    // A pool configured with no copies: a growable one makes its first, a fixed one never hands out.
    if (!growable) return nullptr;
    ring.copies.push_back(&MakeCopy(*prefab, parents[prefab]->gameObject()));
    ring.head = 0;
  }
  copy = ring.copies[ring.head];
  if (copy->activeInHierarchy()) {
    if (!growable) {
      // The busy head goes to the tail; nothing is handed out.
      ring.head = (ring.head + 1) % ring.copies.size();
      return nullptr;
    }
    // The busy head goes to the tail and the new copy right after it.
    SceneObject& grown = MakeCopy(*prefab, parents[prefab]->gameObject());
    const size_t at = ring.head + 1;
    ring.copies.insert(ring.copies.begin() + static_cast<std::ptrdiff_t>(at), &grown);
    // With copies A, B, C and a busy head B at 1, the new copy N goes in at 2, giving A, B, N, C,
    // and the head moves to C at 3. With C busy at 2, N lands at 3 and the head wraps to 0.
    ring.head = (at + 1) % ring.copies.size();
    copy = &grown;
  } else {
    ring.head = (ring.head + 1) % ring.copies.size();
  }
  // Counting the new use before activation makes delayed returns from earlier uses stale. The pose
  // is also set first, so code that runs on activation already sees the copy in its new place.
  NextUse(copy);
  copy->transform().SetPosition(position);
  copy->transform().SetRotation(rotation);
  copy->SetActive(true);
  return copy;
}

void PoolingManager::ReturnObject(SceneObject* object, float delay) {
  if (!object) return;
  if (delay == 0) {
    NextUse(object);
    object->SetActive(false);
    return;
  }
  // The routine remembers the use number of this moment. For an object the pool did not make, the
  // number is 0 now and later, so its return still goes through.
  StartRoutine(DelayedReturn(Ref<SceneObject>(object), delay, UseOf(object)));
}

Routine PoolingManager::DelayedReturn(Ref<SceneObject> object, float delay, uint32_t use) {
  // At 0.02 s per frame, a delay of 0.05 falls to 0.03, 0.01 and -0.01, so the copy is hidden
  // after three frame waits. A negative delay skips the loop.
  while (delay > 0) {
    delay -= time().deltaTime();
    co_await NextFrame();
  }
  SceneObject* target = object.get();
  // Given back or handed out again meanwhile: this return belonged to a use that is over.
  if (!target || UseOf(target) != use) co_return;
  try {
    target->SetActive(false);
  } catch (const std::exception&) {
    Log::Error("Error on return: " + target->name());
  }
}

size_t PoolingManager::CopyCount(const Prefab* prefab) const {
  auto found = poolQueue.find(prefab);
  return found == poolQueue.end() ? 0 : found->second.copies.size();
}

size_t PoolingManager::ActiveCount(const Prefab* prefab) const {
  auto found = poolQueue.find(prefab);
  if (found == poolQueue.end()) return 0;
  size_t n = 0;
  for (const SceneObject* c : found->second.copies)
    if (c->activeInHierarchy()) ++n;
  return n;
}

}  // namespace sl
