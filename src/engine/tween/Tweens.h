#pragma once
namespace sl {
class Scene;
class SceneObject;
class Time;
class Tweens {
 public:
  explicit Tweens(Scene& scene) : scene_(scene) {}
  void Tick(const Time&) {}
  void KillTargetsOf(SceneObject&) {}
 private:
  Scene& scene_;
};
}  // namespace sl
