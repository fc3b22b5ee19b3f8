/*
 * Moves bodies, finds overlapping volumes by sorting their boxes along one axis, and reports pairs
 * that have just begun to touch. Each collider in the world owns a slot in proxies_, which sweep
 * keys refer to by index. Changes to bodies and colliders only queue work: attachments wait in
 * unresolved_, new slots in added_ and vacated ones in releasedSlots_ until the next step takes
 * them up. A step gathers its reports before it calls a handler, so handlers may change the world.
 */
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
  const BodyOwner owner{&body.gameObject(), &body, nextBodyOrder_++};
  // The list stays sorted by object because ResolveAttachedBodies searches it by halving.
  bodyOwners_.insert(std::upper_bound(bodyOwners_.begin(), bodyOwners_.end(), owner), owner);
  MarkSubtree(body.gameObject());  // it may be nearer to them than the body they had
}

// The colliders are only marked here; they find their next body up the hierarchy at the coming
// ResolveIfDirty, when this one is no longer listed.
void Physics::RemoveBody(PhysicsBody& body) {
  std::erase(bodies_, &body);
  std::erase_if(bodyOwners_, [&body](const BodyOwner& o) { return o.body == &body; });
  for (Collider* c : colliders_)
    if (c->body_ == &body) MarkForResolve(*c);
}

void Physics::MarkForResolve(Collider& c) {
  if (c.unresolved_) return;
  c.unresolved_ = true;
  unresolved_.push_back(&c);
}

// Goes below nested bodies too; colliders there simply resolve to their nearer body again.
void Physics::MarkSubtree(const SceneObject& object) {
  // Inactive parts included: a deactivation in progress still has colliders in the world.
  for (const auto& comp : object.components())
    if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->inWorld_) MarkForResolve(*c);
  for (const SceneObject* child : object.children()) MarkSubtree(*child);
}

void Physics::AddCollider(Collider& c) {
  if (c.inWorld_) return;
  if (c.id_ == 0) c.id_ = nextColliderId_++;
  // A new epoch stops touch table entries of an earlier registration from matching, so a
  // re-enabled collider enters afresh.
  ++c.epoch_;
  c.inWorld_ = true;
  c.body_ = nullptr;
  colliders_.push_back(&c);
  MarkForResolve(c);
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(proxies_.size());
    proxies_.emplace_back();
  }
  proxies_[slot] = {
      {}, nullptr, &c, c.isBox_ ? static_cast<const BoxTrigger*>(&c) : nullptr, &c.transform(), c.isTrigger};
  c.slot_ = slot;
  // The key's 0 is a placeholder; SortSweep fills in the real minimum before sorting.
  added_.push_back({0, slot});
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
  proxies_[c.slot_].collider = nullptr;
  // sweep_ or added_ may still hold a key for this slot. Reusing it before UpdateProxies drops
  // that key would leave two keys naming one proxy.
  releasedSlots_.push_back(c.slot_);
}

// The order matters: attachments must be settled before pairs are filtered by body, and
// CollectEnters must read the previous step's table before RememberTouching replaces it. Handlers
// run last, when the step's own lists are complete.
void Physics::FixedStep(float dt) {
  MoveBodies(dt);
  ResolveIfDirty();
  FindOverlaps();
  CollectEnters();
  RememberTouching();
  touching_.swap(current_);
  DeliverEnters();
}

void Physics::MoveBodies(float dt) {
  // A velocity of 3 over a step of 0.02 moves the body by 0.06; kinematic bodies are left where
  // game code puts them.
  for (PhysicsBody* b : bodies_)
    if (!b->isKinematic && b->velocity != Vec3::Zero()) b->MovePosition(b->position() + b->velocity * dt);
}

void Physics::ResolveAttachedBodies() {
  for (Collider* c : unresolved_) {
    c->unresolved_ = false;
    c->body_ = nullptr;
    // The walk starts at the collider's own object and stops at the first one with a body;
    // reaching the root without one leaves null, a static volume.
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

// The mask works as a remainder only because the table size is a power of two.
size_t TouchHash(uint64_t key, size_t mask) {
  return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

}  // namespace

void Physics::UpdateProxies() {
  // Keys of volumes that left go first; after that no key names their slots, which can be reused.
  auto gone = [this](const SweepKey& k) { return proxies_[k.slot].collider == nullptr; };
  std::erase_if(sweep_, gone);
  std::erase_if(added_, gone);
  freeSlots_.insert(freeSlots_.end(), releasedSlots_.begin(), releasedSlots_.end());
  releasedSlots_.clear();

  Vec3 lo{}, hi{};
  bool first = true;
  for (Proxy& p : proxies_) {
    const Collider* c = p.collider;
    if (!c) continue;
    p.box = p.asBox ? p.asBox->Box(*p.transform) : c->worldBounds();
    p.body = c->body_;
    p.trigger = c->isTrigger;
    const Vec3 m = p.box.min;  // where the boxes spread, roughly: it only steers the sweep
    if (first) lo = hi = m;
    first = false;
    lo = {std::min(lo.x, m.x), std::min(lo.y, m.y), std::min(lo.z, m.z)};
    hi = {std::max(hi.x, m.x), std::max(hi.y, m.y), std::max(hi.z, m.z)};
  }
  const Vec3 spread = hi - lo;
  // Sorting along the widest spread leaves fewest boxes sharing a stretch of the axis. A spread of
  // (4, 1, 60) picks z; ties favour z, then x.
  const int axis = spread.z >= spread.x && spread.z >= spread.y ? 2 : spread.y > spread.x ? 1 : 0;
  if (axis != sweepAxis_) {
    sweepAxis_ = axis;
    axisChanged_ = true;
  }
}

void Physics::SortSweep() {
  for (SweepKey& k : sweep_) k.min = On(proxies_[k.slot].box.min, sweepAxis_);
  for (SweepKey& k : added_) k.min = On(proxies_[k.slot].box.min, sweepAxis_);
  // Order along the old axis says nothing about the new one, so everything is sorted from scratch,
  // newcomers included.
  if (axisChanged_) {
    sweep_.insert(sweep_.end(), added_.begin(), added_.end());
    added_.clear();
    std::sort(sweep_.begin(), sweep_.end());
    axisChanged_ = false;
    return;
  }
  // Boxes move little between steps: insertion sort on last step's order is close to linear.
  const size_t n = sweep_.size();
  for (size_t i = 1; i < n; ++i) {
    const SweepKey k = sweep_[i];
    size_t j = i;
    for (; j > 0 && sweep_[j - 1].min > k.min; --j) sweep_[j] = sweep_[j - 1];
    sweep_[j] = k;
  }
  if (added_.empty()) return;
  // Newcomers start anywhere (bullets at the muzzle, far from the end of the list): merge them in.
  std::sort(added_.begin(), added_.end());
  merged_.resize(n + added_.size());
  std::merge(sweep_.begin(), sweep_.end(), added_.begin(), added_.end(), merged_.begin());
  sweep_.swap(merged_);
  added_.clear();
}

void Physics::FindOverlaps() {
  UpdateProxies();
  SortSweep();
  current_.clear();
  const size_t n = sweep_.size();
  for (size_t i = 0; i < n; ++i) {
    const Proxy& a = proxies_[sweep_[i].slot];
    const float end = On(a.box.max, sweepAxis_);
    // Keys ascend by min, so the first one past a's far side ends the search for a. If a spans 2
    // to 5, a box starting at 5 is still tested, one at 5.1 is not.
    for (size_t k = i + 1; k < n && sweep_[k].min <= end; ++k) {
      const Proxy& b = proxies_[sweep_[k].slot];
      if (a.body == b.body) continue;  // both static, or parts of one body
      if (!a.trigger && !b.trigger) continue;
      if (!a.box.Intersects(b.box)) continue;
      Collider* ca = a.collider;
      Collider* cb = b.collider;
      // The smaller id goes in the upper half, so ids 3 and 7 give the same key whichever the
      // sweep meets first, and the key matches from step to step.
      if (ca->id_ < cb->id_)
        current_.push_back({uint64_t{ca->id_} << 32 | cb->id_, ca, cb});
      else
        current_.push_back({uint64_t{cb->id_} << 32 | ca->id_, cb, ca});
    }
  }
}

void Physics::CollectEnters() {
  // What is not in last step's table (with the same registrations) has just begun.
  enters_.clear();
  // With an empty table this wraps around, but the check below keeps it from being used.
  const size_t mask = touchTable_.size() - 1;
  for (const Pair& p : current_) {
    const uint32_t ea = p.a->epoch_, eb = p.b->epoch_;
    bool seen = false;
    if (!touchTable_.empty())
      for (size_t h = TouchHash(p.key, mask);; h = (h + 1) & mask) {
        const TouchEntry& t = touchTable_[h];
        // An entry with an older stamp counts as empty and ends the probe. The table is at most
        // half full, so the loop is sure to reach one.
        if (t.stamp != touchStamp_) break;
        if (t.key == p.key && t.epochA == ea && t.epochB == eb) {
          seen = true;
          break;
        }
      }
    if (!seen) enters_.push_back({p.key, p.a, p.b, ea, eb});
  }
  // Reports go out in the order of the id pairs, whatever order the sweep found them in.
  std::sort(enters_.begin(), enters_.end(), [](const Enter& x, const Enter& y) { return x.key < y.key; });
}

// Raising the stamp empties the table without touching its entries. The size starts at 64 and
// doubles until it is at least twice the pair count: 33 pairs need 66, hence 128.
void Physics::RememberTouching() {
  size_t size = touchTable_.size();
  while (size < 2 * current_.size() || size < 64) size = size ? size * 2 : 64;
  if (size != touchTable_.size()) {
    // The old entries can go, since CollectEnters has already compared against them.
    touchTable_.assign(size, TouchEntry{});
    touchStamp_ = 0;
  }
  if (++touchStamp_ == 0) {  // wrapped: old stamps could read as this step's
    for (TouchEntry& t : touchTable_) t.stamp = 0;
    touchStamp_ = 1;
  }
  const size_t mask = size - 1;
  for (const Pair& p : current_) {
    size_t h = TouchHash(p.key, mask);
    while (touchTable_[h].stamp == touchStamp_) h = (h + 1) & mask;
    touchTable_[h] = {p.key, p.a->epoch_, p.b->epoch_, touchStamp_};
  }
}

// The epochs catch a collider switched off and on again by a handler, which inWorld_ alone would
// let through.
bool Physics::StillInWorld(const Enter& e) const {
  return e.a->inWorld_ && e.b->inWorld_ && e.a->epoch_ == e.epochA && e.b->epoch_ == e.epochB;
}

void Physics::DeliverEnters() {
  // Index loop and re-checks: handlers may switch colliders or (de)activate objects.
  for (size_t i = 0; i < enters_.size(); ++i) {
    const Enter e = enters_[i];
    if (!StillInWorld(e)) continue;
    DeliverTo(*e.a, *e.b, e);
    // The first side's handlers may have ended the pair, and then the other side hears nothing.
    if (!StillInWorld(e)) continue;
    DeliverTo(*e.b, *e.a, e);
  }
  enters_.clear();
}

void Physics::DeliverTo(Collider& self, Collider& other, const Enter& e) {
  SceneObject& obj = self.gameObject();
  const auto& components = obj.components();
  // The size is read again on each pass, so a component added by a handler is also visited.
  for (size_t i = 0; i < components.size(); ++i) {
    Component& c = *components[i];
    if (!c.isActiveAndEnabled()) continue;
    c.OnTriggerEnter(other);
    if (!StillInWorld(e)) return;
  }
}

// Boxes come from the current transforms, not from the proxies' stored ones, so objects moved or
// added since the last step are judged where they are now. Results follow registration order and
// include non-triggers.
void Physics::OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out) const {
  out.clear();
  for (Collider* c : colliders_) {
    const Proxy& p = proxies_[c->slot_];  // the box's current pose, read the way the step reads it
    const Bounds box = p.asBox ? p.asBox->Box(*p.transform) : c->worldBounds();
    if (box.IntersectsSphere(center, radius)) out.push_back(c);
  }
}

// Particles advance by the scene's delta time, apart from the dt given to FixedStep.
void Physics::DeliverParticleCollisions() { particles_.Tick(scene_.time().deltaTime(), colliders_); }

void Physics::ResolveIfDirty() {
  if (!unresolved_.empty()) ResolveAttachedBodies();
}

}  // namespace sl
