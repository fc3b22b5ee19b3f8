#pragma once
// A template that is copied into the scene at run time. Its address is its identity, so pools can
// key on it; keep prefabs alive (usually as members of the scene builder) for the scene's lifetime.
#include <functional>
#include <string>

namespace sl {

class SceneObject;

struct Prefab {
  std::string name;
  /// Adds the components and children of one copy to `root` (which is already named and placed).
  std::function<void(SceneObject& root)> build;
};

}  // namespace sl
