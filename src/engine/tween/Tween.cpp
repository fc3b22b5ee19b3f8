/*
 * Forwards each handle call to the tween's record, looked up by id in the Tweens service every
 * time. No record pointer is kept between calls, so a handle whose record is gone, or a default
 * one without a service, falls through to a no-op or a zero result. Setters return a copy of the
 * handle for chaining.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/Tweens.h"

namespace sl {

Tween Tween::SetEase(Ease ease) const {
  if (TweenRecord* r = tweens_ ? tweens_->Find(id_) : nullptr) r->ease = ease;
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  if (TweenRecord* r = tweens_ ? tweens_->Find(id_) : nullptr; r && !r->advanced) {
    r->delayLeft = std::max(0.0f, seconds);
    if (r->delayLeft > 0) r->started = false;  // read the start values when the delay ends
  }
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
  if (TweenRecord* r = tweens_ ? tweens_->Find(id_) : nullptr) {
    // Any negative count becomes -1, so -5 also loops forever, and 0 becomes 1.
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = type;
  }
  return *this;
}

Tween Tween::SetRelative(bool relative) const {
  if (TweenRecord* r = tweens_ ? tweens_->Find(id_) : nullptr; r && !r->advanced) {
    r->relative = relative;
    // Start also reads the start values again. If a delay is pending, the stored flag is enough,
    // since Start has yet to run.
    if (r->started) r->Start();  // work the end values out again
  }
  return *this;
}

Tween Tween::OnComplete(std::function<void()> fn) const {
  if (TweenRecord* r = tweens_ ? tweens_->Find(id_) : nullptr) r->onComplete = std::move(fn);
  return *this;
}

void Tween::Pause() const {
  if (TweenRecord* r = tweens_ ? tweens_->Find(id_) : nullptr) r->paused = true;
}

void Tween::Play() const {
  if (TweenRecord* r = tweens_ ? tweens_->Find(id_) : nullptr) r->paused = false;
}

void Tween::Kill(bool complete) const {
  if (tweens_) tweens_->KillById(id_, complete);
}

bool Tween::IsActive() const { return tweens_ && tweens_->Find(id_); }

bool Tween::IsPlaying() const {
  const TweenRecord* r = tweens_ ? tweens_->Find(id_) : nullptr;
  return r && !r->paused;
}

float Tween::Elapsed() const {
  const TweenRecord* r = tweens_ ? tweens_->Find(id_) : nullptr;
  return r ? static_cast<float>(r->elapsed) : 0.0f;
}

float Tween::Duration() const {
  const TweenRecord* r = tweens_ ? tweens_->Find(id_) : nullptr;
  return r ? r->duration : 0.0f;
}

}  // namespace sl
