#pragma once
// A handle to a scene object or component that reads as empty once it has been destroyed: its object
// by index + generation (a reused slot does not revive an old handle), a component also by its
// serial (a component removed on its own, or a new one at the same address, reads as empty).
#include <cstdint>
#include <type_traits>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace sl {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }  // NOLINT: a handle converts from its raw target

  void Reset(T* target = nullptr) {
    ptr_ = target;
    if (!target) {
      scene_ = nullptr;
      return;
    }
    const SceneObject* obj;
    if constexpr (std::is_base_of_v<SceneObject, T>)
      obj = target;
    else
      obj = &target->gameObject();
    scene_ = &obj->scene();
    id_ = obj->id();
    if constexpr (!std::is_base_of_v<SceneObject, T>) serial_ = target->serial_;
  }
  /// The target, or null once it is destroyed.
  T* get() const {
    if (!scene_) return nullptr;
    if constexpr (std::is_base_of_v<SceneObject, T>)
      return scene_->IsAlive(id_) ? ptr_ : nullptr;
    else
      return scene_->IsAlive(id_, serial_) ? ptr_ : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  Scene* scene_ = nullptr;
  ObjectId id_{};
  uint64_t serial_ = 0;
  T* ptr_ = nullptr;
};

}  // namespace sl
