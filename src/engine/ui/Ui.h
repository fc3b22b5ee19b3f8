#pragma once
namespace sl {
class Scene;
class Ui {
 public:
  explicit Ui(Scene& scene) : scene_(scene) {}
 private:
  Scene& scene_;
};
}  // namespace sl
