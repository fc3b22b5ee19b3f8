#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Scene.h"

namespace sl {

Physics::Physics(Scene& scene) : scene_(scene), particles_(scene) {}
Physics::~Physics() = default;

void Physics::AddBody(PhysicsBody& body) {
  bodies_.push_back(&body);
  attachmentDirty_ = true;
}

void Physics::RemoveBody(PhysicsBody& body) {
  std::erase(bodies_, &body);
  attachmentDirty_ = true;
}

void Physics::AddCollider(Collider& c) {
  if (c.inWorld_) return;
  if (c.id_ == 0) c.id_ = nextColliderId_++;
  ++c.epoch_;
  c.inWorld_ = true;
  c.body_ = nullptr;
  colliders_.push_back(&c);
  attachmentDirty_ = true;
}

void Physics::RemoveCollider(Collider& c) {
  if (!c.inWorld_) return;
  c.inWorld_ = false;
  c.body_ = nullptr;
  std::erase(colliders_, &c);
  std::erase_if(touching_, [&c](const Pair& p) { return p.a == &c || p.b == &c; });
  attachmentDirty_ = true;
}

void Physics::FixedStep(float dt) {
  MoveBodies(dt);
  if (attachmentDirty_) ResolveAttachedBodies();
  FindOverlaps();
  CollectEnters();
  touching_.swap(current_);
  DeliverEnters();
}

void Physics::MoveBodies(float dt) {
  for (PhysicsBody* b : bodies_)
    if (!b->isKinematic && b->velocity != Vec3::Zero()) b->MovePosition(b->position() + b->velocity * dt);
}

void Physics::ResolveAttachedBodies() {
  bodyOwners_.clear();
  for (size_t i = 0; i < bodies_.size(); ++i) bodyOwners_.push_back({&bodies_[i]->gameObject(), bodies_[i], i});
  std::sort(bodyOwners_.begin(), bodyOwners_.end());
  for (Collider* c : colliders_) {
    c->body_ = nullptr;
    for (const SceneObject* o = &c->gameObject(); o && !c->body_; o = o->parent()) {
      auto it = std::lower_bound(bodyOwners_.begin(), bodyOwners_.end(), o,
                                 [](const BodyOwner& entry, const SceneObject* key) { return entry.object < key; });
      if (it != bodyOwners_.end() && it->object == o) c->body_ = it->body;
    }
  }
  attachmentDirty_ = false;
}

void Physics::FindOverlaps() {
  const size_t n = colliders_.size();
  bounds_.resize(n);
  moving_.clear();
  for (size_t i = 0; i < n; ++i) {
    bounds_[i] = colliders_[i]->worldBounds();
    if (colliders_[i]->body_) moving_.push_back(static_cast<uint32_t>(i));
  }
  current_.clear();
  for (uint32_t i : moving_) {
    Collider* a = colliders_[i];
    const Bounds box = bounds_[i];
    for (size_t j = 0; j < n; ++j) {
      Collider* b = colliders_[j];
      // Two moving volumes meet once: from the one that comes first.
      if (j == i || (b->body_ && j < i) || b->body_ == a->body_) continue;
      if (!a->isTrigger && !b->isTrigger) continue;
      if (!box.Intersects(bounds_[j])) continue;
      if (a->id_ < b->id_) current_.push_back({a->id_, b->id_, a, b});
      else current_.push_back({b->id_, a->id_, b, a});
    }
  }
  std::sort(current_.begin(), current_.end());
}

void Physics::CollectEnters() {
  // Both lists are sorted by id pair: what is in current_ and not in touching_ has just begun.
  enters_.clear();
  auto old = touching_.begin();
  for (const Pair& p : current_) {
    while (old != touching_.end() && *old < p) ++old;
    if (old != touching_.end() && *old == p) continue;
    enters_.push_back({p.a, p.b, p.a->epoch_, p.b->epoch_});
  }
}

bool Physics::StillInWorld(const Enter& e) const {
  return e.a->inWorld_ && e.b->inWorld_ && e.a->epoch_ == e.epochA && e.b->epoch_ == e.epochB;
}

void Physics::DeliverEnters() {
  // Index loop and re-checks: handlers may switch colliders or (de)activate objects.
  for (size_t i = 0; i < enters_.size(); ++i) {
    const Enter e = enters_[i];
    if (!StillInWorld(e)) continue;
    DeliverTo(*e.a, *e.b, e);
    if (!StillInWorld(e)) continue;
    DeliverTo(*e.b, *e.a, e);
  }
  enters_.clear();
}

void Physics::DeliverTo(Collider& self, Collider& other, const Enter& e) {
  SceneObject& obj = self.gameObject();
  const auto& components = obj.components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component& c = *components[i];
    if (!c.isActiveAndEnabled()) continue;
    c.OnTriggerEnter(other);
    if (!StillInWorld(e)) return;
  }
}

void Physics::OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out) const {
  out.clear();
  for (Collider* c : colliders_)
    if (c->worldBounds().IntersectsSphere(center, radius)) out.push_back(c);
}

void Physics::DeliverParticleCollisions() { particles_.Tick(scene_.time().deltaTime(), colliders_); }

}  // namespace sl
