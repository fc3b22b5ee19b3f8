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

void Input::PointerDown(int button, Vec2 position) {
  pointer_ = position;
  if (Valid(button)) Press(buttons_[button]);
}

void Input::PointerUp(int button, Vec2 position) {
  pointer_ = position;
  if (Valid(button)) Release(buttons_[button]);
}

void Input::KeyDown(Key key) { Press(keys_[Index(key)]); }
void Input::KeyUp(Key key) { Release(keys_[Index(key)]); }

Touch* Input::FindTouch(int fingerId) {
  for (auto& t : touches_)
    if (t.fingerId == fingerId && Live(t)) return &t;
  return nullptr;
}

void Input::TouchBegin(int fingerId, Vec2 position) {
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

void Input::TouchMove(int fingerId, Vec2 position) {
  Touch* t = FindTouch(fingerId);
  if (!t) return;
  if (t == PrimaryTouch(touches_)) pointer_ = position;
  t->deltaPosition = t->deltaPosition + (position - t->position);
  t->position = position;
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::TouchEnd(int fingerId, Vec2 position) {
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
void Input::TouchCancel(int fingerId, Vec2 position) {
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

void Input::ReleaseAll() {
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
  for (auto& event : injecting_) event(*this);
  injecting_.clear();
}

}  // namespace sl
