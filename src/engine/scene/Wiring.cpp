/*
 * Walks the live objects and has each component report its problems through `Require` and `Add`,
 * which prefix the name of the object being visited.
 */
#include "engine/scene/Wiring.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace sl {

void WiringProblems::Require(const void* ref, const char* field) {
  if (!ref) Add(std::string("missing ") + field);
}

void WiringProblems::Add(std::string problem) {
  // "?" is used when `Add` is called outside such a walk.
  lines_.push_back((current_ ? current_->name() : std::string("?")) + ": " + std::move(problem));
}

std::vector<std::string> CheckWiring(const Scene& scene) {
  WiringProblems problems;
  scene.ForEachObject([&problems](const SceneObject& object) {
    problems.current_ = &object;
    for (const auto& c : object.components()) c->CheckWiring(problems);
  });
  return problems.lines_;
}

}  // namespace sl
