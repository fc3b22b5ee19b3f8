/*
 * Implements the object tree: name lookup, attaching components and the activation state that
 * flows from parent to child. SetActive and SetParentObject both end in RefreshActiveInHierarchy,
 * which turns a changed state into Activate or Deactivate calls on the scene, parents before
 * children.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cassert>

#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "engine/util/Log.h"

namespace sl {

SceneObject::SceneObject(Scene& scene, ObjectId id, std::string name)
    : scene_(&scene), id_(id), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::FindChild(const std::string& name) const {
  for (SceneObject* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

SceneObject* SceneObject::FindInChildren(const std::string& name) const {
  for (SceneObject* c : children_) {
    if (c->name_ == name) return c;
    if (SceneObject* found = c->FindInChildren(name)) return found;
  }
  return nullptr;
}

void SetShown(SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

bool Shown(const SceneObject* object) { return object && object->activeInHierarchy(); }

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  // Stored before registration, so a hook run by registering can already find the component on its
  // object.
  components_.push_back(std::move(component));
  scene_->RegisterComponent(c);
}

void SceneObject::RemoveComponent(Component& component) {
  if (component.object_ == this) scene_->Destroy(component);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive parent only activeSelf_ changes; the hooks wait until the parent becomes
  // active.
  RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::RefreshActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  if (now != activeInHierarchy_) {
    // Set before the hooks run, so they read the new state; children keep their old one until the
    // loop below.
    activeInHierarchy_ = now;
    // Index loops: a hook may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
      if (now)
        scene_->Activate(*components_[i]);
      else
        scene_->Deactivate(*components_[i]);
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActiveInHierarchy(activeInHierarchy_);
}

void SceneObject::SetParentObject(SceneObject* parent) {
  assert(parent != this);
  if (parent_ == parent) return;
  // Starts at `parent` itself, so self-parenting is refused even where the assert is compiled out.
  for (SceneObject* p = parent; p; p = p->parent_)
    if (p == this) {
      // A cycle would orphan both from the scene's roots and loop every walk up the hierarchy.
      Log::Error("Cannot put \"" + name_ + "\" under \"" + parent->name_ + "\": it lies below it");
      return;
    }
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // The pose goes stale before activation is refreshed, so hooks read the world pose under the new
  // parent.
  transform_.Changed();
  scene_->physics().HierarchyChanged(*this);
  // An active object moved under an inactive parent is deactivated here, with activeSelf_ still
  // true.
  RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

}  // namespace sl
