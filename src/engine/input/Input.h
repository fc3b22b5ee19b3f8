#pragma once
// Pointer, touch and key state for the current frame. The front end (or a test) writes events
// before the frame; the game reads them during it; per-frame flags clear at the end of the frame.
// Positions are in pixels with the origin at the bottom-left corner of the screen, y up.
#include <array>
#include <functional>
#include <vector>

#include "engine/math/Vec.h"

namespace sl {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

enum class Key {
  Left,
  Right,
  Up,
  Down,
  A,
  D,
  W,
  S,
  Space,
  Escape,
  Enter,
  LeftShift,
  RightShift,
  F11,
  Backspace,
  Q,
  E,
  R,
  Count
};

class Input {
 public:
  static constexpr int kPrimary = 0;    // left mouse button or first touch
  static constexpr int kSecondary = 1;  // right mouse button
  static constexpr int kButtons = 3;

  Input(int screenWidth, int screenHeight) : width_(screenWidth), height_(screenHeight) {}

  // --- Reading (game code) ---
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  /// The button went down in this frame.
  bool GetMouseButtonDown(int button) const { return Valid(button) && buttons_[button].down; }
  /// The button is held (including the frame it went down).
  bool GetMouseButton(int button) const { return Valid(button) && buttons_[button].held; }
  /// The button went up in this frame.
  bool GetMouseButtonUp(int button) const { return Valid(button) && buttons_[button].up; }
  Vec2 mousePosition() const { return pointer_; }
  /// Wheel turned this frame: y > 0 away from the user (scroll up), x > 0 to the right; in notches.
  Vec2 mouseScrollDelta() const { return wheel_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// The i-th current touch; touches that ended (or were cancelled) are reported for one frame with
  /// phase Ended (Canceled).
  const Touch& GetTouch(int i) const { return touches_.at(static_cast<size_t>(i)); }
  bool GetKeyDown(Key key) const { return keys_[Index(key)].down; }
  bool GetKey(Key key) const { return keys_[Index(key)].held; }
  bool GetKeyUp(Key key) const { return keys_[Index(key)].up; }

  // --- Writing (front end, tests) ---
  void SetScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  void PointerMove(Vec2 position) { pointer_ = position; }
  /// Adds wheel notches to this frame's scroll delta (several events in a frame add up).
  void MouseWheel(Vec2 notches) { wheel_ = wheel_ + notches; }
  void PointerDown(int button, Vec2 position);
  void PointerUp(int button, Vec2 position);
  void TouchBegin(int fingerId, Vec2 position);
  void TouchMove(int fingerId, Vec2 position);
  void TouchEnd(int fingerId, Vec2 position);
  /// The system took the touch away (a call, a gesture): it ends with phase Canceled, and when it
  /// was the primary pointer the primary button lets go with no up edge, so nothing clicks.
  void TouchCancel(int fingerId, Vec2 position);
  void KeyDown(Key key);
  void KeyUp(Key key);
  /// Input that game code makes up (keys standing in for touch): `event` writes to this input
  /// when the current frame's input ends, so what it writes is the next frame's input whatever
  /// the order the components update in. An event may queue another for the frame after.
  void InjectNextFrame(std::function<void(Input&)> event);
  /// Forgets everything held (focus lost, window minimised), and any injected input not yet due.
  void ReleaseAll();
  /// End of frame: down/up flags and the wheel clear, ended touches go, the others become stationary.
  void EndFrame();

 private:
  struct ButtonState {
    bool down = false, held = false, up = false;
    bool releaseNextFrame = false;  // went down and up within one frame: held until the frame ends
    bool dropNextFrame = false;     // went down and was cancelled within one frame: no up edge
  };
  static bool Valid(int button) { return button >= 0 && button < kButtons; }
  static size_t Index(Key key) { return static_cast<size_t>(key); }
  static void Press(ButtonState& s);
  static void Release(ButtonState& s);
  /// Lets go without an up edge (a cancelled touch).
  static void Drop(ButtonState& s);
  Touch* FindTouch(int fingerId);

  int width_, height_;
  Vec2 pointer_;
  Vec2 wheel_;
  std::array<ButtonState, kButtons> buttons_{};
  std::array<ButtonState, static_cast<size_t>(Key::Count)> keys_{};
  std::vector<Touch> touches_;
  std::vector<int> endNextFrame_;  // touches that began and ended within one frame
  std::vector<std::function<void(Input&)>> injected_, injecting_;
  std::vector<int> cancelNextFrame_;  // touches that began and were cancelled within one frame
};

}  // namespace sl
