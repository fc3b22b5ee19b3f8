#pragma once
namespace sl {
class Input {
 public:
  Input(int screenWidth, int screenHeight) : width_(screenWidth), height_(screenHeight) {}
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  void EndFrame() {}
 private:
  int width_, height_;
};
}  // namespace sl
