#pragma once
// Pointer, touch and key state for the current frame. The front end (or a test) writes events
// before the frame; the game reads them during it; per-frame flags clear at the end of the frame.
// Positions are in pixels with the origin at the bottom-left corner of the screen, y up.
#include <array>
#include <cstdint>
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

/// One write to the input, as a value: what a recording keeps and a replay feeds back.
enum class InputEventKind : uint8_t {
  PointerMove,  // position
  Wheel,        // position holds the notches
  PointerDown,  // id: button
  PointerUp,    // id: button
  TouchBegin,   // id: finger
  TouchMove,
  TouchEnd,
  TouchCancel,
  KeyDown,  // id: Key
  KeyUp,
  ReleaseAll,
  ScreenSize,  // position: width, height
  Count
};

struct InputEvent {
  InputEventKind kind = InputEventKind::PointerMove;
  int32_t id = 0;
  Vec2 position;

  bool operator==(const InputEvent&) const = default;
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
  // Every write below is one InputEvent through Apply, the single door a recording watches.
  void SetScreenSize(int width, int height) {
    Apply({InputEventKind::ScreenSize, 0, {static_cast<float>(width), static_cast<float>(height)}});
  }
  void PointerMove(Vec2 position) { Apply({InputEventKind::PointerMove, 0, position}); }
  /// Adds wheel notches to this frame's scroll delta (several events in a frame add up).
  void MouseWheel(Vec2 notches) { Apply({InputEventKind::Wheel, 0, notches}); }
  void PointerDown(int button, Vec2 position) { Apply({InputEventKind::PointerDown, button, position}); }
  void PointerUp(int button, Vec2 position) { Apply({InputEventKind::PointerUp, button, position}); }
  void TouchBegin(int fingerId, Vec2 position) { Apply({InputEventKind::TouchBegin, fingerId, position}); }
  void TouchMove(int fingerId, Vec2 position) { Apply({InputEventKind::TouchMove, fingerId, position}); }
  void TouchEnd(int fingerId, Vec2 position) { Apply({InputEventKind::TouchEnd, fingerId, position}); }
  /// The system took the touch away (a call, a gesture): it ends with phase Canceled, and when it
  /// was the primary pointer the primary button lets go with no up edge, so nothing clicks.
  void TouchCancel(int fingerId, Vec2 position) { Apply({InputEventKind::TouchCancel, fingerId, position}); }
  void KeyDown(Key key) { Apply({InputEventKind::KeyDown, static_cast<int32_t>(key), {}}); }
  void KeyUp(Key key) { Apply({InputEventKind::KeyUp, static_cast<int32_t>(key), {}}); }
  /// Applies one event (an event with an id out of range changes nothing). The listener hears it
  /// first, unless the game itself made it (InjectNextFrame, or a write during the frame): a
  /// replay makes that again. While playback is on, writes from outside are ignored; only
  /// ApplyRecorded and the game's own get through.
  void Apply(const InputEvent& event);
  /// The replay's own door, open while playback is on.
  void ApplyRecorded(const InputEvent& event);
  using Listener = std::function<void(const InputEvent&)>;
  void SetListener(Listener listener) { listener_ = std::move(listener); }
  void SetPlayback(bool on) { playback_ = on; }
  /// The scene marks the span of a frame: writes within it are the game's own.
  void SetInsideFrame(bool inside) { insideFrame_ = inside; }
  bool playback() const { return playback_; }
  /// Input that game code makes up (keys standing in for touch): `event` writes to this input
  /// when the current frame's input ends, so what it writes is the next frame's input whatever
  /// the order the components update in. An event may queue another for the frame after.
  void InjectNextFrame(std::function<void(Input&)> event);
  /// Forgets everything held (focus lost, window minimised), and any injected input not yet due.
  void ReleaseAll() { Apply({InputEventKind::ReleaseAll, 0, {}}); }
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
  void Perform(const InputEvent& event);
  void DoPointerDown(int button, Vec2 position);
  void DoPointerUp(int button, Vec2 position);
  void DoTouchBegin(int fingerId, Vec2 position);
  void DoTouchMove(int fingerId, Vec2 position);
  void DoTouchEnd(int fingerId, Vec2 position);
  void DoTouchCancel(int fingerId, Vec2 position);
  void DoReleaseAll();

  int width_, height_;
  Vec2 pointer_;
  Vec2 wheel_;
  std::array<ButtonState, kButtons> buttons_{};
  std::array<ButtonState, static_cast<size_t>(Key::Count)> keys_{};
  std::vector<Touch> touches_;
  std::vector<int> endNextFrame_;  // touches that began and ended within one frame
  std::vector<std::function<void(Input&)>> injected_, injecting_;
  std::vector<int> cancelNextFrame_;  // touches that began and were cancelled within one frame
  Listener listener_;
  bool injectingNow_ = false;  // EndFrame runs the game's own made-up events
  bool playback_ = false;
  bool insideFrame_ = false;
};

}  // namespace sl
