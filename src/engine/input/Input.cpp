#include "engine/input/Input.h"

#include <algorithm>

namespace sl {
namespace {

bool Live(const Touch& t) { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled; }

// The finger that stands in for the primary button: the oldest one still on the screen.
const Touch* PrimaryTouch(const std::vector<Touch>& touches) {
  for (const auto& t : touches)
    if (Live(t)) return &t;
  return nullptr;
}

}  // namespace

void Input::Press(ButtonState& s) {
  if (s.held && !s.releaseNextFrame) return;
  s.down = true;
  s.held = true;
  s.releaseNextFrame = false;
}

void Input::Release(ButtonState& s) {
  if (!s.held) return;
  // A press and release within one frame reads as down (and held) now and up in the next frame,
  // so that code looking for either edge sees it.
  if (s.down) {
    s.releaseNextFrame = true;
  } else {
    s.held = false;
    s.up = true;
  }
}

void Input::Drop(ButtonState& s) {
  // Went down this frame: the down edge stays visible until the frame ends, then it is gone.
  if (s.down) {
    s.releaseNextFrame = false;
    s.dropNextFrame = true;
    return;
  }
  s = {};
}

void Input::DoPointerDown(int button, Vec2 position) {
  pointer_ = position;
  if (Valid(button)) Press(buttons_[button]);
}

void Input::DoPointerUp(int button, Vec2 position) {
  pointer_ = position;
  if (Valid(button)) Release(buttons_[button]);
}

void Input::Apply(const InputEvent& event) {
  // What the game makes up for itself happens again in a replay: it is neither heard nor blocked.
  if (!injectingNow_ && !insideFrame_) {
    if (playback_) return;
    if (listener_) listener_(event);
  }
  Perform(event);
}

void Input::ApplyRecorded(const InputEvent& event) { Perform(event); }

void Input::Perform(const InputEvent& e) {
  const bool key = e.id >= 0 && e.id < static_cast<int32_t>(Key::Count);
  switch (e.kind) {
    case InputEventKind::PointerMove:
      pointer_ = e.position;
      break;
    case InputEventKind::Wheel:
      wheel_ = wheel_ + e.position;
      break;
    case InputEventKind::PointerDown:
      DoPointerDown(e.id, e.position);
      break;
    case InputEventKind::PointerUp:
      DoPointerUp(e.id, e.position);
      break;
    case InputEventKind::TouchBegin:
      DoTouchBegin(e.id, e.position);
      break;
    case InputEventKind::TouchMove:
      DoTouchMove(e.id, e.position);
      break;
    case InputEventKind::TouchEnd:
      DoTouchEnd(e.id, e.position);
      break;
    case InputEventKind::TouchCancel:
      DoTouchCancel(e.id, e.position);
      break;
    case InputEventKind::KeyDown:
      if (key) Press(keys_[static_cast<size_t>(e.id)]);
      break;
    case InputEventKind::KeyUp:
      if (key) Release(keys_[static_cast<size_t>(e.id)]);
      break;
    case InputEventKind::ReleaseAll:
      DoReleaseAll();
      break;
    case InputEventKind::ScreenSize:
      width_ = static_cast<int>(e.position.x);
      height_ = static_cast<int>(e.position.y);
      break;
    case InputEventKind::Count:
      break;
  }
}

Touch* Input::FindTouch(int fingerId) {
  for (auto& t : touches_)
    if (t.fingerId == fingerId && Live(t)) return &t;
  return nullptr;
}

void Input::DoTouchBegin(int fingerId, Vec2 position) {
  if (Touch* t = FindTouch(fingerId)) {
    t->position = position;
    return;
  }
  // On a touch screen the first finger is also the primary pointer, so that taps read as clicks.
  // A front end that sends pointer events for the same finger as well changes nothing: a second
  // press of a held button is ignored.
  if (!PrimaryTouch(touches_)) {
    pointer_ = position;
    Press(buttons_[kPrimary]);
  }
  touches_.push_back(Touch{fingerId, position, {}, TouchPhase::Began});
}

void Input::DoTouchMove(int fingerId, Vec2 position) {
  Touch* t = FindTouch(fingerId);
  if (!t) return;
  if (t == PrimaryTouch(touches_)) pointer_ = position;
  t->deltaPosition = t->deltaPosition + (position - t->position);
  t->position = position;
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::DoTouchEnd(int fingerId, Vec2 position) {
  Touch* t = FindTouch(fingerId);
  if (!t) return;
  if (t == PrimaryTouch(touches_)) {
    pointer_ = position;
    Release(buttons_[kPrimary]);
  }
  t->deltaPosition = t->deltaPosition + (position - t->position);
  t->position = position;
  // A touch that began this frame is reported as Began now and Ended in the next frame.
  if (t->phase == TouchPhase::Began)
    endNextFrame_.push_back(fingerId);
  else
    t->phase = TouchPhase::Ended;
}

void Input::InjectNextFrame(std::function<void(Input&)> event) { injected_.push_back(std::move(event)); }
void Input::DoTouchCancel(int fingerId, Vec2 position) {
  Touch* t = FindTouch(fingerId);
  if (!t) return;
  if (t == PrimaryTouch(touches_)) {
    pointer_ = position;
    Drop(buttons_[kPrimary]);
  }
  t->deltaPosition = t->deltaPosition + (position - t->position);
  t->position = position;
  // As with an end: a touch that began this frame is reported as Began now, Canceled in the next.
  if (t->phase == TouchPhase::Began)
    cancelNextFrame_.push_back(fingerId);
  else
    t->phase = TouchPhase::Canceled;
}

void Input::DoReleaseAll() {
  injected_.clear();
  for (auto& b : buttons_) b = {};
  for (auto& k : keys_) k = {};
  touches_.clear();
  endNextFrame_.clear();
  cancelNextFrame_.clear();
}

void Input::EndFrame() {
  auto next = [](ButtonState& s) {
    if (s.dropNextFrame) {
      s = {};
      return;
    }
    s.down = false;
    s.up = s.releaseNextFrame;
    if (s.releaseNextFrame) s.held = false;
    s.releaseNextFrame = false;
  };
  for (auto& b : buttons_) next(b);
  for (auto& k : keys_) next(k);
  wheel_ = {};
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  auto listed = [](const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  };
  for (auto& t : touches_) {
    t.deltaPosition = {};
    t.phase = listed(cancelNextFrame_, t.fingerId) ? TouchPhase::Canceled
              : listed(endNextFrame_, t.fingerId)  ? TouchPhase::Ended
                                                   : TouchPhase::Stationary;
  }
  endNextFrame_.clear();
  cancelNextFrame_.clear();
  // Injected events land after the clearing, so the next frame sees them as fresh input; those
  // they queue wait for the frame after.
  injecting_.swap(injected_);
  injectingNow_ = true;
  for (auto& event : injecting_) event(*this);
  injectingNow_ = false;
  injecting_.clear();
}

}  // namespace sl
