#pragma once
// Drives a scene from outside, the way a player would: taps, swipes and keys become input events,
// time passes in fixed frames. Tests, scripts and the control channel all go through this.
// Screen points are fractions of the screen: x from the left, y from the TOP (as on a screenshot).
#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "engine/math/Vec.h"

namespace sl {

class Scene;

enum class SwipeDirection { Left, Right, Up, Down };

class SceneDriver {
 public:
  explicit SceneDriver(Scene& scene, float frameSeconds = 1.0f / 60.0f) : scene_(&scene), dt_(frameSeconds) {}

  Scene& scene() const { return *scene_; }
  void Rebind(Scene& scene) { scene_ = &scene; }
  float frameSeconds() const { return dt_; }
  void SetFrameSeconds(float dt) { dt_ = dt; }
  /// Called after every frame the driver runs (a window renders and presents it there).
  void SetFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }

  /// Runs n frames of the fixed frame time.
  void Frames(int n);
  /// Runs whole frames until at least `seconds` of frame time have passed.
  void Seconds(float seconds);
  /// How many frames Seconds(seconds) runs at the current frame time (0 for a negative time; may be
  /// huge or infinite with a tiny frame time, so callers can refuse it before it runs).
  double FramesFor(float seconds) const;
  /// Runs frames until `done` holds (checked before each frame); false if `maxSeconds` ran out.
  bool Until(const std::function<bool()>& done, float maxSeconds);

  /// The pixel position of a screen fraction (origin bottom-left, as Input reports it).
  Vec2 ToPixels(float xFraction, float yFractionFromTop) const;

  /// Pointer (and first touch) down at a point, then one frame.
  void Down(float x, float y);
  /// Pointer (and touch) moves to a point, then one frame.
  void Move(float x, float y);
  /// Pointer (and touch) up at a point, then one frame.
  void Up(float x, float y);
  /// The first touch is cancelled by the system at a point (no click, no up edge), then one frame.
  void Cancel(float x, float y);
  /// A second finger goes down / comes up at a point, then one frame. The pointer stays with the
  /// first finger while that one is down.
  void Down2(float x, float y);
  void Up2(float x, float y);
  /// Down and up at one point: two frames.
  void Tap(float x, float y);
  /// A quick drag across a fifth of the screen from its centre, over a few frames.
  void Swipe(SwipeDirection direction);
  /// The secondary (right) button pressed and released.
  void RightClick();
  /// A key pressed in one frame and released in the next; with `shift`, Shift is held meanwhile.
  void PressKey(Key key, bool shift = false);
  /// Taps the centre of the interface button on the object named `name`, as a player would (two
  /// frames). Fails, doing nothing, when there is no such button, or it is hidden, covered or not
  /// interactable; `error` says which. Also fails, after the tap, when the button's click did not
  /// run (the panel hid or something covered it between the down and the up).
  bool Press(const std::string& name, std::string& error);

 private:
  void DownAt(Vec2 pixels);
  void UpAt(Vec2 pixels);

  void Step();
  static constexpr int kSecondFinger = 1;

  Scene* scene_;
  float dt_;
  Vec2 last_;
  std::function<void()> frameHook_;
};

/// Parses "left", "right", "up", "down".
bool ParseSwipeDirection(const std::string& text, SwipeDirection& out);
/// Parses key names such as "left", "right", "space", "escape", "a", "d", "f11", "q".
bool ParseKeyName(const std::string& text, Key& out);

}  // namespace sl
