#pragma once
// The share of the screen's resolution the 3D scene is drawn at (the interface always has all of
// it). Fixed, or chosen from the measured frame time: when frames miss the budget it steps down to
// the scale that would fit (the cost is about the pixels, so the area), when they have room to
// spare it steps back up. No GL here: the renderer asks it each frame.
#include <vector>

namespace sl::sdl {

class SceneScale {
 public:
  static constexpr float kMin = 0.5f;  // below half the resolution the scene looks soft
  /// Chosen automatically, the scene keeps at least this many pixels across the screen's shorter
  /// side: a small screen's few pixels are not made fewer until edges blur.
  static constexpr int kMinSide = 400;
  static constexpr float kStep = 0.1f;
  /// A frame at 60 frames a second.
  static constexpr double kBudgetMs = 1000.0 / 60.0;
  /// Frames measured together before a decision; the first window after a start or change is
  /// not used (shaders and caches warming, the last scale's frames in flight).
  static constexpr int kWindow = 30;

  /// Chosen from the frame time.
  SceneScale() = default;
  /// Fixed at `scale` (clamped to kMin..1).
  static SceneScale Fixed(float scale);

  bool automatic() const { return automatic_; }
  float scale() const { return scale_; }
  /// The lowest scale chosen automatically for a screen of `width` x `height`.
  static float Floor(int width, int height);
  /// The screen the frames are drawn on; a scale under its floor is raised to it.
  void SetScreen(int width, int height);
  /// One whole frame took `milliseconds`; may change scale().
  void AddFrame(double milliseconds);

 private:
  bool automatic_ = true;
  float scale_ = 1;
  float floor_ = kMin;
  bool warm_ = false;
  std::vector<double> window_;
};

}  // namespace sl::sdl
