#pragma once
// The game's managers are reachable through a static `instance`. Two kinds exist:
//  - keep-first: the first copy stays; a later copy destroys its own scene object at creation;
//  - take-last:  every new copy becomes the instance.
// Both release the instance when their component is destroyed, so a static never outlives its scene.
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace sl {

/// Keep-first: makes `self` the instance unless another one is; then destroys self's object and
/// returns false (the caller does nothing more).
template <class T>
bool ClaimFirstInstance(T*& instance, T& self) {
  if (instance && instance != &self) {
    self.scene().Destroy(self.gameObject());
    return false;
  }
  instance = &self;
  return true;
}

/// Take-last: `self` becomes the instance.
template <class T>
void ClaimInstance(T*& instance, T& self) {
  instance = &self;
}

/// Call from OnDestroy: clears the instance if it is `self`.
template <class T>
void ReleaseInstance(T*& instance, const T& self) {
  if (instance == &self) instance = nullptr;
}

}  // namespace sl
