#pragma once
// A handle to a scene object or component that reads as empty once its object has been destroyed
// (index + generation, so a reused slot does not revive an old handle).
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
  }
  /// The target, or null once it is destroyed.
  T* get() const { return scene_ && scene_->IsAlive(id_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  Scene* scene_ = nullptr;
  ObjectId id_{};
  T* ptr_ = nullptr;
};

}  // namespace sl
