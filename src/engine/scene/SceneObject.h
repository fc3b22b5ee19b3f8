#pragma once
// A node of the scene: a name, a tag, an activation flag, a transform, children and components.
// Objects are owned by the Scene; create them with Scene::CreateObject or Scene::Instantiate.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace sl {

class Scene;
struct Prefab;

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never alive
  bool operator==(const ObjectId&) const = default;
};

class SceneObject {
 public:
  SceneObject(Scene& scene, ObjectId id, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activation change: Awake (first time), OnEnable / OnDisable down the subtree; deactivation
  /// stops the routines of every component that goes inactive.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  /// Direct child by name, or null.
  SceneObject* FindChild(const std::string& name) const;
  /// The first object named `name` below this one, depth-first in child order: a child and all
  /// of its own descendants come before the child's next sibling. This object itself is not
  /// looked at; inactive objects are. Null when there is none.
  SceneObject* FindInChildren(const std::string& name) const;

  Scene& scene() const { return *scene_; }
  ObjectId id() const { return id_; }
  /// The template this object was copied from, or null.
  const Prefab* prefab() const { return prefab_; }
  /// Destroy was requested; the object is removed at the end of the frame.
  bool destroyPending() const { return destroyPending_; }

  /// Adds a component. Outside a load or instantiate, Awake and OnEnable run at once when active.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  /// This object's component, or the first one found depth-first among its children.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (SceneObject* child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (SceneObject* child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// Removes one component at the end of the frame (see Scene::Destroy(Component&)).
  void RemoveComponent(Component& component);

 private:
  friend class Scene;
  friend class Transform;
  void Attach(std::unique_ptr<Component> component);
  void SetParentObject(SceneObject* parent);
  void RefreshActiveInHierarchy(bool parentActive);

  Scene* scene_;
  ObjectId id_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  const Prefab* prefab_ = nullptr;
  Transform transform_;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

/// Activates or deactivates `object`; nothing for null (optional parts of a layout).
void SetShown(SceneObject* object, bool shown);
/// Whether `object` is there and active in the hierarchy.
bool Shown(const SceneObject* object);

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

}  // namespace sl
