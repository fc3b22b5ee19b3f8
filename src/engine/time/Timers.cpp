#include "engine/time/Timers.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace sl {
namespace {

// Float frame times that sum to the delay fire on that frame (the routines use the same margin).
constexpr double kTolerance = 1e-6;

}  // namespace

void Timers::Invoke(Component& owner, float seconds, std::function<void()> fn) {
  // An owner whose object is being destroyed (its OnDestroy, say) would outlive no call of it.
  if (!fn || owner.destroyPending()) return;
  const Time& time = owner.time();
  Entry e;
  e.owner = &owner;
  e.due = time.time() + std::max(0.0f, seconds);
  e.frame = time.frameCount();
  e.fn = std::move(fn);
  entries_.push_back(std::move(e));
}

void Timers::CancelInvokes(const Component& owner) {
  for (Entry& e : entries_)
    if (e.live && !e.isTimer && e.owner == &owner) {
      e.live = false;
      e.fn = nullptr;  // release what the call captured now, not at the next Tick
    }
}

int Timers::PendingInvokes(const Component& owner) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.live && !e.isTimer && e.owner == &owner;
  }));
}

void Timers::AddTimer(Component& owner, float seconds, bool repeat, const Key& key, Call call) {
  RemoveTimer(owner, key);
  if (owner.destroyPending()) return;
  const Time& time = owner.time();
  Entry e;
  e.owner = &owner;
  e.interval = std::max(0.0f, seconds);
  e.due = time.time() + e.interval;
  e.frame = time.frameCount();
  e.isTimer = true;
  e.repeat = repeat;
  e.key = key;
  e.call = call;
  entries_.push_back(std::move(e));
}

void Timers::RemoveTimer(const Component& owner, const Key& key) {
  for (Entry& e : entries_)
    if (e.live && e.isTimer && e.owner == &owner && e.key == key) e.live = false;
}

const Timers::Entry* Timers::FindTimer(const Component& owner, const Key& key) const {
  for (const Entry& e : entries_)
    if (e.live && e.isTimer && e.owner == &owner && e.key == key) return &e;
  return nullptr;
}

float Timers::TimerSecondsLeft(const Component& owner, const Key& key) const {
  const Entry* e = FindTimer(owner, key);
  if (!e) return 0;
  return static_cast<float>(std::max(0.0, e->due - owner.time().time()));
}

void Timers::CancelOwnedBy(const Component& owner) {
  for (Entry& e : entries_)
    if (e.live && e.owner == &owner) {
      e.live = false;
      e.fn = nullptr;
    }
}

size_t Timers::Count() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.live; }));
}

void Timers::Tick(const Time& time) {
  if (ticking_) return;  // a callback that steps the scene must not fire entries twice
  ticking_ = true;
  const double now = time.time();
  const int64_t frame = time.frameCount();
  // Entries added by callbacks are scheduled in this frame, so they are never due in this pass;
  // index, since those additions may move the vector.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = entries_[i];
    if (!e.live || e.frame >= frame || now + kTolerance < e.due) continue;
    if (!e.isTimer) {
      e.live = false;
      std::function<void()> fn = std::move(e.fn);
      fn();
      continue;
    }
    Component& owner = *e.owner;
    const Call call = e.call;
    const MethodBytes bytes = e.key.bytes;
    if (e.repeat) {
      // At most one firing per frame; firings that a long frame skipped over are dropped.
      e.frame = frame;
      if (e.interval > 0)
        while (e.due <= now + kTolerance) e.due += e.interval;
      else
        e.due = now;
    } else {
      e.live = false;
    }
    call(owner, bytes);
  }
  std::erase_if(entries_, [](const Entry& e) { return !e.live; });
  ticking_ = false;
}

}  // namespace sl
