#pragma once
// Wiring checks: each component names the references the scene builder must have filled, and one
// pass over a built scene lists what is missing, as "<object>: <field>" lines. The game's scene test
// runs it over the real scene; in play a missing reference is logged once instead of guarded silently.
#include <string>
#include <vector>

namespace sl {

class Scene;
class SceneObject;

class WiringProblems {
 public:
  /// Records `field` as missing on the component being checked when `ref` is null.
  void Require(const void* ref, const char* field);
  /// Records a problem that is not a null reference ("needs a Canvas above it").
  void Add(std::string problem);

  const std::vector<std::string>& lines() const { return lines_; }
  bool empty() const { return lines_.empty(); }

 private:
  friend std::vector<std::string> CheckWiring(const Scene& scene);
  const SceneObject* current_ = nullptr;
  std::vector<std::string> lines_;
};

/// Runs CheckWiring of every component of every live object (active or not), in creation order.
std::vector<std::string> CheckWiring(const Scene& scene);

}  // namespace sl
