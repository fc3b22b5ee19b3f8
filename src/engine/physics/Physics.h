#pragma once
namespace sl {
class Scene;
class Physics {
 public:
  explicit Physics(Scene& scene) : scene_(scene) {}
  void FixedStep(float) {}
  void DeliverParticleCollisions() {}
 private:
  Scene& scene_;
};
}  // namespace sl
