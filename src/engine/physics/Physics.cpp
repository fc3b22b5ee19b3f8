#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/BoxTrigger.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace sl {

Physics::Physics(Scene& scene) : scene_(scene), particles_(scene) {}
Physics::~Physics() = default;

void Physics::AddBody(PhysicsBody& body) {
  bodies_.push_back(&body);
  bodiesChanged_ = true;
  MarkSubtree(body.gameObject());  // it may be nearer to them than the body they had
}

void Physics::RemoveBody(PhysicsBody& body) {
  std::erase(bodies_, &body);
  bodiesChanged_ = true;
  for (Collider* c : colliders_)
    if (c->body_ == &body) MarkForResolve(*c);
}

void Physics::MarkForResolve(Collider& c) {
  if (c.unresolved_) return;
  c.unresolved_ = true;
  unresolved_.push_back(&c);
}

void Physics::MarkSubtree(const SceneObject& object) {
  // Inactive parts included: a deactivation in progress still has colliders in the world.
  for (const auto& comp : object.components())
    if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->inWorld_) MarkForResolve(*c);
  for (const SceneObject* child : object.children()) MarkSubtree(*child);
}

void Physics::AddCollider(Collider& c) {
  if (c.inWorld_) return;
  if (c.id_ == 0) c.id_ = nextColliderId_++;
  ++c.epoch_;
  c.inWorld_ = true;
  c.body_ = nullptr;
  colliders_.push_back(&c);
  MarkForResolve(c);
  sweepDirty_ = true;
}

void Physics::RemoveCollider(Collider& c) {
  if (!c.inWorld_) return;
  c.inWorld_ = false;
  c.body_ = nullptr;
  std::erase(colliders_, &c);
  std::erase_if(touching_, [&c](const Pair& p) { return p.a == &c || p.b == &c; });
  if (c.unresolved_) {
    c.unresolved_ = false;
    std::erase(unresolved_, &c);
  }
  sweepDirty_ = true;
}

void Physics::FixedStep(float dt) {
  MoveBodies(dt);
  ResolveIfDirty();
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
  if (bodiesChanged_) {
    bodyOwners_.clear();
    for (size_t i = 0; i < bodies_.size(); ++i)
      bodyOwners_.push_back({&bodies_[i]->gameObject(), bodies_[i], i});
    std::sort(bodyOwners_.begin(), bodyOwners_.end());
    bodiesChanged_ = false;
  }
  for (Collider* c : unresolved_) {
    c->unresolved_ = false;
    c->body_ = nullptr;
    for (const SceneObject* o = &c->gameObject(); o && !c->body_; o = o->parent()) {
      auto it =
          std::lower_bound(bodyOwners_.begin(), bodyOwners_.end(), o,
                           [](const BodyOwner& entry, const SceneObject* key) { return entry.object < key; });
      if (it != bodyOwners_.end() && it->object == o) c->body_ = it->body;
    }
  }
  unresolved_.clear();
}

namespace {

float On(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

}  // namespace

void Physics::UpdateProxies() {
  const size_t n = colliders_.size();
  proxies_.resize(n);
  Vec3 lo{}, hi{};
  for (size_t i = 0; i < n; ++i) {
    const Collider& c = *colliders_[i];
    Proxy& p = proxies_[i];
    p.box = c.worldBounds();
    p.body = c.body_;
    p.trigger = c.isTrigger;
    const Vec3 m = p.box.center();
    if (i == 0) lo = hi = m;
    lo = {std::min(lo.x, m.x), std::min(lo.y, m.y), std::min(lo.z, m.z)};
    hi = {std::max(hi.x, m.x), std::max(hi.y, m.y), std::max(hi.z, m.z)};
  }
  const Vec3 spread = hi - lo;
  const int axis = spread.z >= spread.x && spread.z >= spread.y ? 2 : spread.y > spread.x ? 1 : 0;
  if (axis != sweepAxis_) {
    sweepAxis_ = axis;
    sweepDirty_ = true;
  }
}

void Physics::SortSweep() {
  const size_t n = proxies_.size();
  if (sweepDirty_ || sweep_.size() != n) {
    sweep_.resize(n);
    for (size_t i = 0; i < n; ++i)
      sweep_[i] = {On(proxies_[i].box.min, sweepAxis_), static_cast<uint32_t>(i)};
    std::sort(sweep_.begin(), sweep_.end(),
              [](const SweepKey& a, const SweepKey& b) { return a.min < b.min; });
    sweepDirty_ = false;
    return;
  }
  // Boxes move little between steps: insertion sort on last step's order is close to linear.
  for (SweepKey& k : sweep_) k.min = On(proxies_[k.index].box.min, sweepAxis_);
  for (size_t i = 1; i < n; ++i) {
    const SweepKey k = sweep_[i];
    size_t j = i;
    for (; j > 0 && sweep_[j - 1].min > k.min; --j) sweep_[j] = sweep_[j - 1];
    sweep_[j] = k;
  }
}

void Physics::FindOverlaps() {
  UpdateProxies();
  SortSweep();
  current_.clear();
  const size_t n = sweep_.size();
  for (size_t i = 0; i < n; ++i) {
    const uint32_t ia = sweep_[i].index;
    const Proxy& a = proxies_[ia];
    const float end = On(a.box.max, sweepAxis_);
    for (size_t k = i + 1; k < n && sweep_[k].min <= end; ++k) {
      const uint32_t ib = sweep_[k].index;
      const Proxy& b = proxies_[ib];
      if (a.body == b.body) continue;  // both static, or parts of one body
      if (!a.trigger && !b.trigger) continue;
      if (!a.box.Intersects(b.box)) continue;
      Collider* ca = colliders_[ia];
      Collider* cb = colliders_[ib];
      if (ca->id_ < cb->id_)
        current_.push_back({uint64_t{ca->id_} << 32 | cb->id_, ca, cb});
      else
        current_.push_back({uint64_t{cb->id_} << 32 | ca->id_, cb, ca});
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

void Physics::ResolveIfDirty() {
  if (!unresolved_.empty()) ResolveAttachedBodies();
}

}  // namespace sl
