#pragma once
#include <vector>
namespace sl {
class Scene;
class PhysicsBody;
class Physics {
 public:
  explicit Physics(Scene& scene) : scene_(scene) {}
  void AddBody(PhysicsBody& body) { bodies_.push_back(&body); }
  void RemoveBody(PhysicsBody& body) { std::erase(bodies_, &body); }
  void FixedStep(float) {}
  void DeliverParticleCollisions() {}
 private:
  Scene& scene_;
  std::vector<PhysicsBody*> bodies_;
};
}  // namespace sl
