/*
 * Converts pointer positions to engine pixels and passes them on as touch and pointer calls on the
 * shared Input. The mouse and finger handlers convert with the sizes from the last SetScreen, then
 * use primaryFinger_ and mouseTouch_ to decide what the event drives. FingerId turns the window
 * system's finger numbers into small reusable ids that the finger handlers share.
 */
#include "platform/sdl/InputTranslator.h"

#include <algorithm>

namespace sl::sdl {

void InputTranslator::SetScreen(int pw, int ph, int ww, int wh) {
  // At least 1 each, because FromWindow divides by the window size.
  pw_ = std::max(pw, 1);
  ph_ = std::max(ph, 1);
  ww_ = std::max(ww, 1);
  wh_ = std::max(wh, 1);
  input_.SetScreenSize(pw_, ph_);
}

Vec2 InputTranslator::FromWindow(float wx, float wy) const {
  // With 1080x1920 pixels on a 540x960 window both factors are 2, so (100, 100) becomes (200,
  // 1720).
  float sx = static_cast<float>(pw_) / static_cast<float>(ww_);
  float sy = static_cast<float>(ph_) / static_cast<float>(wh_);
  return {wx * sx, static_cast<float>(ph_) - wy * sy};
}

Vec2 InputTranslator::FromNormalised(float nx, float ny) const {
  return {nx * static_cast<float>(pw_), (1.0f - ny) * static_cast<float>(ph_)};
}

// A known finger keeps its index and a new one takes the first free slot: with slots {7, -1, 9},
// finger 5 gets id 1. Without `create` an unknown finger gives -1, and its move or up event is
// dropped.
int InputTranslator::FingerId(int64_t finger, bool create) {
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == finger) return static_cast<int>(i);
  if (!create) return -1;
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == -1) {
      fingers_[i] = finger;
      return static_cast<int>(i);
    }
  fingers_.push_back(finger);
  return static_cast<int>(fingers_.size()) - 1;
}

void InputTranslator::MouseMove(float wx, float wy) {
  Vec2 p = FromWindow(wx, wy);
  // A finger that drives the pointer keeps it; mouse motion then reaches only the mouse's own
  // touch.
  if (primaryFinger_ < 0) input_.PointerMove(p);
  if (mouseTouch_) input_.TouchMove(kMouseFinger, p);
}

void InputTranslator::MouseWheel(float x, float y, bool flipped) {
  float sign = flipped ? -1.0f : 1.0f;
  input_.MouseWheel({x * sign, y * sign});
}

void InputTranslator::MouseButton(int button, bool down, float wx, float wy) {
  Vec2 p = FromWindow(wx, wy);
  if (button == 1) {
    if (down) {
      input_.PointerDown(Input::kPrimary, p);
      if (!mouseTouch_) input_.TouchBegin(kMouseFinger, p);
      mouseTouch_ = true;
    } else {
      input_.PointerUp(Input::kPrimary, p);
      if (mouseTouch_) input_.TouchEnd(kMouseFinger, p);
      mouseTouch_ = false;
    }
  } else if (button == 3) {
    if (down)
      input_.PointerDown(Input::kSecondary, p);
    else
      input_.PointerUp(Input::kSecondary, p);
  }
}

void InputTranslator::FingerDown(int64_t finger, float nx, float ny) {
  int id = FingerId(finger, true);
  Vec2 p = FromNormalised(nx, ny);
  input_.TouchBegin(id, p);
  if (primaryFinger_ < 0) {
    primaryFinger_ = id;
    input_.PointerDown(Input::kPrimary, p);
  }
}

void InputTranslator::FingerMove(int64_t finger, float nx, float ny) {
  int id = FingerId(finger, false);
  if (id < 0) return;
  Vec2 p = FromNormalised(nx, ny);
  input_.TouchMove(id, p);
  if (id == primaryFinger_) input_.PointerMove(p);
}

void InputTranslator::FingerUp(int64_t finger, float nx, float ny) {
  int id = FingerId(finger, false);
  if (id < 0) return;
  Vec2 p = FromNormalised(nx, ny);
  input_.TouchEnd(id, p);
  if (id == primaryFinger_) {
    input_.PointerUp(Input::kPrimary, p);
    primaryFinger_ = -1;
  }
  fingers_[static_cast<size_t>(id)] = -1;
}

KeyAction InputTranslator::KeyEvent(Key key, bool down, bool /*shift*/, bool repeat) {
  if (repeat) return KeyAction::None;
  if (down)
    input_.KeyDown(key);
  else
    input_.KeyUp(key);
  return down && key == Key::F11 ? KeyAction::ToggleFullscreen : KeyAction::None;
}

void InputTranslator::ReleaseAll() {
  input_.ReleaseAll();
  // Later move or up events of the lifted fingers find no id and are ignored.
  fingers_.clear();
  primaryFinger_ = -1;
  mouseTouch_ = false;
}

}  // namespace sl::sdl
