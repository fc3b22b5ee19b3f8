#pragma once
// Turns window events into the engine's input. Fingers become touches with phases and the first
// finger also drives the primary pointer; the mouse is the primary pointer and, while its left
// button is held, a single touch (so a drag is a swipe); the right button is the secondary
// pointer. Keys only go into the engine's key state: what they do is the game's key mapping
// (game/presentation/KeyControls), which scripts reach too. F11, the window's own key, is
// reported back for the front end. Window coordinates have y down; the engine's pixels have y up.
#include <cstdint>
#include <vector>

#include "engine/input/Input.h"

namespace sl::sdl {

enum class KeyAction { None, ToggleFullscreen };

class InputTranslator {
 public:
  static constexpr int kMouseFinger = 1000;

  explicit InputTranslator(Input& input) : input_(input) {}

  /// Framebuffer pixels and window units (they differ on high-DPI screens).
  void SetScreen(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight);

  void MouseMove(float wx, float wy);
  /// Wheel notches as the window reports them; `flipped` when the system reverses the direction
  /// ("natural" scrolling), so the engine always gets y > 0 for scrolling up.
  void MouseWheel(float x, float y, bool flipped);
  /// `button`: 1 left, 2 middle, 3 right (as SDL numbers them).
  void MouseButton(int button, bool down, float wx, float wy);
  /// Finger positions are normalised to 0..1 over the window, from the top-left.
  void FingerDown(int64_t finger, float nx, float ny);
  void FingerMove(int64_t finger, float nx, float ny);
  void FingerUp(int64_t finger, float nx, float ny);
  /// A key went down or up (repeats are dropped); returns what the front end should do about it.
  KeyAction KeyEvent(Key key, bool down, bool shift, bool repeat);
  /// Focus lost or minimised: lift everything.
  void ReleaseAll();

 private:
  Vec2 FromWindow(float wx, float wy) const;
  Vec2 FromNormalised(float nx, float ny) const;
  int FingerId(int64_t finger, bool create);

  Input& input_;
  int pw_ = 540, ph_ = 960, ww_ = 540, wh_ = 960;
  std::vector<int64_t> fingers_;  // index = finger id given to the engine; -1 = free
  int primaryFinger_ = -1;
  bool mouseTouch_ = false;
};

}  // namespace sl::sdl
