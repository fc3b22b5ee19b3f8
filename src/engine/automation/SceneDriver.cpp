/*
 * Turns gestures into input events followed by fixed-length frames, so that the scene handles each
 * event in the frame run right after it. Every frame goes through Step, which also calls the frame
 * hook. The first finger's gestures leave their position in `last_`, where RightClick later
 * clicks. Press builds on the same down and up, but checks the button beforehand and listens for
 * its click. The parsers at the end turn script words into directions and keys.
 */
#include "engine/automation/SceneDriver.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRect.h"

namespace sl {

// The hook runs after the scene's step, so it sees the finished frame.
void SceneDriver::Step() {
  scene_->Step(dt_);
  if (frameHook_) frameHook_();
}

void SceneDriver::Frames(int n) {
  for (int i = 0; i < n; ++i) Step();
}

// Part frames round up: 0.51 s at 1/60 s is 30.6, so 31 frames. The max turns a negative time into
// 0.
double SceneDriver::FramesFor(float seconds) const {
  // A small tolerance so that 1 s at 1/60 s is 60 frames, not 61. Kept in double: with a tiny frame
  // time the count is far beyond any integer.
  return std::max(0.0, std::ceil(seconds / dt_ - 1e-4));
}

void SceneDriver::Seconds(float seconds) {
  const double n = FramesFor(seconds);
  constexpr int kMost = std::numeric_limits<int>::max();
  // Converting a double beyond int's range is undefined, so a huge or infinite count is capped
  // first.
  Frames(n < kMost ? static_cast<int>(n) : kMost);
}

bool SceneDriver::Until(const std::function<bool()>& done, float maxSeconds) {
  // `done` is asked before each frame and once more after the last, so a condition met by the
  // final frame still counts. With `maxSeconds` at 0 or less no frame runs and `done` is asked
  // once.
  for (float t = 0; t < maxSeconds; t += dt_) {
    if (done()) return true;
    Step();
  }
  return done();
}

// A y of 0.25 from the top of a 720 pixel screen becomes 540 from the bottom.
Vec2 SceneDriver::ToPixels(float x, float yFromTop) const {
  const Input& in = scene_->input();
  return {x * static_cast<float>(in.screenWidth()),
          (1.0f - yFromTop) * static_cast<float>(in.screenHeight())};
}

void SceneDriver::Down(float x, float y) { DownAt(ToPixels(x, y)); }

void SceneDriver::DownAt(Vec2 pixels) {
  last_ = pixels;
  // Both a pointer and a touch event are sent, so code reading either one reacts. Input ignores a
  // second press of a held button, so this is still one press.
  scene_->input().PointerDown(Input::kPrimary, last_);
  scene_->input().TouchBegin(0, last_);
  Frames(1);
}

void SceneDriver::Move(float x, float y) {
  last_ = ToPixels(x, y);
  scene_->input().PointerMove(last_);
  scene_->input().TouchMove(0, last_);
  Frames(1);
}

void SceneDriver::Up(float x, float y) { UpAt(ToPixels(x, y)); }

void SceneDriver::UpAt(Vec2 pixels) {
  last_ = pixels;
  // Input's release ignores a button that is no longer held, so the touch end adds no second up
  // edge.
  scene_->input().PointerUp(Input::kPrimary, last_);
  scene_->input().TouchEnd(0, last_);
  Frames(1);
}

void SceneDriver::Cancel(float x, float y) {
  last_ = ToPixels(x, y);
  // No PointerUp here: it would give the primary button the up edge that a cancel must not
  // produce.
  scene_->input().TouchCancel(0, last_);
  Frames(1);
}

// `last_` stays with the first finger, so a later RightClick does not jump here. With no other
// finger down, Input makes this touch the primary pointer.
void SceneDriver::Down2(float x, float y) {
  scene_->input().TouchBegin(kSecondFinger, ToPixels(x, y));
  Frames(1);
}

void SceneDriver::Up2(float x, float y) {
  scene_->input().TouchEnd(kSecondFinger, ToPixels(x, y));
  Frames(1);
}

void SceneDriver::Tap(float x, float y) {
  Down(x, y);
  Up(x, y);
}

void SceneDriver::Swipe(SwipeDirection direction) {
  float dx = 0, dy = 0;
  switch (direction) {
    case SwipeDirection::Left:
      dx = -0.2f;
      break;
    case SwipeDirection::Right:
      dx = 0.2f;
      break;
    case SwipeDirection::Up:
      dy = -0.2f;
      break;  // fractions count from the top
    case SwipeDirection::Down:
      dy = 0.2f;
      break;
  }
  constexpr int kSteps = 4;
  Down(0.5f, 0.5f);
  // The drag goes in four equal moves: to the right, x passes 0.55, 0.6, 0.65 and 0.7. With the
  // down and the up the swipe takes six frames, and the up lands where the last move ended.
  for (int i = 1; i <= kSteps; ++i) {
    float t = static_cast<float>(i) / kSteps;
    Move(0.5f + dx * t, 0.5f + dy * t);
  }
  Up(0.5f + dx, 0.5f + dy);
}

void SceneDriver::RightClick() {
  scene_->input().PointerDown(Input::kSecondary, last_);
  Frames(1);
  scene_->input().PointerUp(Input::kSecondary, last_);
  Frames(1);
}

void SceneDriver::PressKey(Key key, bool shift) {
  // Shift goes down before the key but within the same frame, so the scene sees both held
  // together; both are released before the second frame.
  if (shift) scene_->input().KeyDown(Key::LeftShift);
  scene_->input().KeyDown(key);
  Frames(1);
  scene_->input().KeyUp(key);
  if (shift) scene_->input().KeyUp(Key::LeftShift);
  Frames(1);
}

bool SceneDriver::Press(const std::string& name, std::string& error) {
  SceneObject* object = nullptr;
  bool sawHidden = false;
  // Names can repeat. The first active object with that name and a Button wins; hidden matches are
  // only remembered, for the error message.
  scene_->ForEachObject([&](SceneObject& o) {
    if (object || o.name() != name || !o.GetComponent<Button>()) return;
    if (o.activeInHierarchy())
      object = &o;
    else
      sawHidden = true;
  });
  if (!object) {
    error = sawHidden ? "button " + name + " is hidden" : "no button named " + name;
    return false;
  }
  Button* button = object->GetComponent<Button>();
  // Asked before any input is sent, so a refused press runs no frame and leaves the scene as it
  // was.
  switch (scene_->ui().WhyNotTappable(*button)) {
    case Ui::TapBlock::None:
      break;
    case Ui::TapBlock::Hidden:
      error = "button " + name + " is hidden";
      return false;
    case Ui::TapBlock::NotInteractable:
      error = "button " + name + " is not interactable";
      return false;
    case Ui::TapBlock::NoRect:
      error = "button " + name + " has no place on the screen";
      return false;
    case Ui::TapBlock::Covered:
      error = "button " + name + " is covered by another element";
      return false;
  }
  // The NoRect case has returned above, which this dereference relies on. The centre is taken
  // once, so the up lands on the same point even if the button moves during the first frame.
  Vec2 centre = scene_->ui().RectOf(*object)->screenRect().center();
  // Listen for the click itself: the tap can miss when the frame of the down hides or covers it.
  bool clicked = false;
  // The tap's frames can destroy the button; the Ref then gives null and there is no listener left
  // to remove.
  Ref<Button> alive(button);
  ListenerId listener = button->onClick.AddListener([&clicked] { clicked = true; });
  DownAt(centre);
  UpAt(centre);
  // The listener holds a reference to the local `clicked`, so it must be gone from a surviving
  // button before this function returns.
  if (Button* b = alive.get()) b->onClick.RemoveListener(listener);
  if (!clicked) {
    error = "button " + name + " did not click (it was hidden or covered during the tap)";
    return false;
  }
  return true;
}

// The match is exact, including case. `out` is left untouched when the word is unknown.
bool ParseSwipeDirection(const std::string& text, SwipeDirection& out) {
  static const std::pair<const char*, SwipeDirection> kNames[] = {{"left", SwipeDirection::Left},
                                                                  {"right", SwipeDirection::Right},
                                                                  {"up", SwipeDirection::Up},
                                                                  {"down", SwipeDirection::Down}};
  for (const auto& [name, dir] : kNames)
    if (text == name) {
      out = dir;
      return true;
    }
  return false;
}

bool ParseKeyName(const std::string& text, Key& out) {
  std::string t = text;
  // The lambda takes an unsigned char because tolower is undefined for negative values. Lowering
  // the copy lets "Esc" and "ESC" match "esc".
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
  // Some keys have two names: "esc" and "escape" are one key, and plain "shift" means the left
  // one. An unknown name leaves `out` untouched.
  static const std::pair<const char*, Key> kNames[] = {{"left", Key::Left},
                                                       {"right", Key::Right},
                                                       {"up", Key::Up},
                                                       {"down", Key::Down},
                                                       {"a", Key::A},
                                                       {"d", Key::D},
                                                       {"w", Key::W},
                                                       {"s", Key::S},
                                                       {"space", Key::Space},
                                                       {"escape", Key::Escape},
                                                       {"esc", Key::Escape},
                                                       {"enter", Key::Enter},
                                                       {"shift", Key::LeftShift},
                                                       {"leftshift", Key::LeftShift},
                                                       {"rightshift", Key::RightShift},
                                                       {"f11", Key::F11},
                                                       {"backspace", Key::Backspace},
                                                       {"q", Key::Q},
                                                       {"e", Key::E},
                                                       {"r", Key::R}};
  for (const auto& [name, key] : kNames)
    if (t == name) {
      out = key;
      return true;
    }
  return false;
}

}  // namespace sl
