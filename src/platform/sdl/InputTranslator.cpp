#include "platform/sdl/InputTranslator.h"

#include <algorithm>

namespace sl::sdl {

void InputTranslator::SetScreen(int pw, int ph, int ww, int wh) {
  pw_ = std::max(pw, 1);
  ph_ = std::max(ph, 1);
  ww_ = std::max(ww, 1);
  wh_ = std::max(wh, 1);
  input_.SetScreenSize(pw_, ph_);
}

Vec2 InputTranslator::FromWindow(float wx, float wy) const {
  float sx = static_cast<float>(pw_) / static_cast<float>(ww_);
  float sy = static_cast<float>(ph_) / static_cast<float>(wh_);
  return {wx * sx, static_cast<float>(ph_) - wy * sy};
}

Vec2 InputTranslator::FromNormalised(float nx, float ny) const {
  return {nx * static_cast<float>(pw_), (1.0f - ny) * static_cast<float>(ph_)};
}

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

void InputTranslator::BeginFrame() {
  // A key swipe spans three frames so that the game sees a touch begin, move and end.
  // The swipe starts on the exact middle column, which the tap rule treats as neither half.
  Vec2 centre{static_cast<float>(pw_ / 2), static_cast<float>(ph_) * 0.5f};
  if (swipeStep_ == 1) {
    input_.TouchMove(kKeySwipeFinger, centre + Vec2{swipeDir_ * static_cast<float>(pw_) * 0.25f, 0});
    swipeStep_ = 2;
  } else if (swipeStep_ == 2) {
    input_.TouchEnd(kKeySwipeFinger, centre + Vec2{swipeDir_ * static_cast<float>(pw_) * 0.25f, 0});
    swipeStep_ = 0;
  }
}

void InputTranslator::MouseMove(float wx, float wy) {
  Vec2 p = FromWindow(wx, wy);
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

KeyAction InputTranslator::KeyEvent(Key key, bool down, bool shift, bool repeat) {
  if (!repeat) {
    if (down)
      input_.KeyDown(key);
    else
      input_.KeyUp(key);
  }
  if (!down || repeat) return KeyAction::None;
  bool left = key == Key::Left || key == Key::A;
  bool right = key == Key::Right || key == Key::D;
  if (left || right) {
    float dir = left ? -1.0f : 1.0f;
    // The swipe starts on the exact middle column, which the tap rule treats as neither half.
    Vec2 centre{static_cast<float>(pw_ / 2), static_cast<float>(ph_) * 0.5f};
    if (shift) {
      if (swipeStep_ == 0) {
        swipeDir_ = dir;
        input_.TouchBegin(kKeySwipeFinger, centre);
        swipeStep_ = 1;
      }
    } else {
      // A tap in the middle of that half, pressed and released within the frame.
      Vec2 p{centre.x + dir * static_cast<float>(pw_) * 0.25f, centre.y};
      input_.PointerDown(Input::kPrimary, p);
      input_.PointerUp(Input::kPrimary, p);
    }
    return KeyAction::None;
  }
  if (key == Key::Space) return KeyAction::Jump;
  if (key == Key::Escape) return KeyAction::Pause;
  if (key == Key::F11) return KeyAction::ToggleFullscreen;
  return KeyAction::None;
}

void InputTranslator::ReleaseAll() {
  input_.ReleaseAll();
  fingers_.clear();
  primaryFinger_ = -1;
  mouseTouch_ = false;
  swipeStep_ = 0;
}

}  // namespace sl::sdl
