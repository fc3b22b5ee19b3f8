/*
 * Drives a bullet by writing its body's velocity each physics step and gives it back once its z
 * reaches the end of the track for its owner. Player bullets with follow set also home: a target
 * is kept until it is hidden or no longer ahead, and a new pair of tweens is aimed at it each
 * step. Bullets of a triple shot go back together through their parent.
 */
#include "game/player/BallMove.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Log.h"
#include "game/enemies/PoolingManager.h"

namespace sl {

void BallMove::Awake() {
  rb = GetComponent<PhysicsBody>();
  nearby_.reserve(64);
}

void BallMove::OnEnable() {
  // A pooled copy starts its flight fresh.
  target = nullptr;
  speedBonus = 1;
  KillHoming();
}

void BallMove::OnDisable() { KillHoming(); }

void BallMove::CheckWiring(WiringProblems& problems) const {
  if (!GetComponent<PhysicsBody>()) problems.Add("needs a PhysicsBody");
}

void BallMove::KillHoming() {
  if (follow) scene().tweens().Kill(gameObject());
}

void BallMove::FixedUpdate() {
  if (!rb) return;
  const float z = transform().position().z;
  if (bulletOwner == BulletOwner::ENEMY) {
    rb->velocity = -transform().forward() * kEnemySpeed;
    if (z <= kNearEnd) ResetBulletToPool();
    return;
  }
  // The fixed step is a factor here, unlike in the enemy branch: at 0.02 s, 950 gives 19 units per
  // second, or 38 with a speedBonus of 2. Changing the physics step therefore changes the speed of
  // player bullets only.
  rb->velocity = transform().forward() * speed * speedBonus * time().fixedDeltaTime();
  if (z >= kFarEnd) {
    ResetBulletToPool();
    speedBonus = 1;
    return;
  }
  if (!follow) return;
  if (target && !TargetUsable()) target = nullptr;
  if (!target) FindTarget();
  if (!target) return;
  // One pair of homing tweens at a time: the previous step's pair goes before the new one starts.
  Tweens& tw = scene().tweens();
  tw.Kill(gameObject());
  const Vec3 aim = target->position();
  tw.LookAt(*rb, aim, 1);
  tw.Move(*rb, aim + Vec3::Up(), 5);
}

bool BallMove::TargetUsable() const {
  // Reads target unchecked, so the caller tests it for null first. A block level with the bullet
  // counts as passed.
  return target->gameObject().activeInHierarchy() && transform().position().z < target->position().z;
}

void BallMove::FindTarget() {
  nearby_.clear();
  scene().physics().OverlapSphere(transform().position(), kSeekRadius, nearby_);
  const float z = transform().position().z;
  // Takes the first match in the order of the query, which need not be the nearest block.
  for (Collider* c : nearby_) {
    SceneObject& o = c->gameObject();
    if (!o.CompareTag("block") || !o.activeInHierarchy() || o.transform().position().z <= z) continue;
    target = &o.transform();
    Log::Info("Find to seek");
    return;
  }
}

void BallMove::ResetBulletToPool() {
  PoolingManager* pool = PoolingManager::instance;
  if (!tripleShot) {
    if (pool)
      pool->ReturnObject(&gameObject(), 0);
    else
      gameObject().SetActive(false);
    return;
  }
  Log::Info("Resetting bullets to pool");
  SceneObject* holder = gameObject().parent();
  // The first bullet to get here hides the holder for all three; a sibling that follows finds it
  // inactive and stops.
  if (!holder || !holder->activeInHierarchy()) return;
  thread_local std::vector<BallMove*> children;
  children.clear();
  holder->GetComponentsInChildren<BallMove>(children, true);
  if (children.size() != 3) Log::Error("Fail to get all childson triple shot");
  for (BallMove* child : children) {
    Log::Info(gameObject().name() + " reseting");
    // The children flew off on their own bodies, and the pool places only the holder on reuse, so
    // each one must be put back at the holder's origin.
    child->transform().SetLocalPosition({});
  }
  if (pool)
    pool->ReturnObject(holder, 0);
  else
    holder->SetActive(false);
}

}  // namespace sl
