/*
 * Runs listeners in order while letting them change the list. Removal only marks an entry, and
 * additions made during a run wait in a second list. Compact applies both once the outermost
 * Invoke is done, so no entry moves while its function runs.
 */
#include "engine/ui/UiEvent.h"

#include <algorithm>

namespace sl {

ListenerId UiEvent::AddListener(std::function<void()> fn) {
  ListenerId id = nextId_++;
  if (!fn) return id;  // an empty listener would only crash later; the id is simply never called
  (depth_ > 0 ? pending_ : listeners_).push_back(Listener{id, std::move(fn)});
  return id;
}

bool UiEvent::RemoveListener(ListenerId id) {
  for (auto* list : {&listeners_, &pending_})
    for (auto& l : *list)
      if (l.id == id && !l.removed) {
        l.removed = true;
        dirty_ = true;
        if (depth_ == 0) Compact();
        return true;
      }
  return false;
}

void UiEvent::RemoveAllListeners() {
  for (auto& l : listeners_) l.removed = true;
  pending_.clear();
  dirty_ = true;
  if (depth_ == 0) Compact();
}

void UiEvent::Invoke() {
  ++depth_;
  const size_t n = listeners_.size();
  for (size_t i = 0; i < n; ++i)
    if (!listeners_[i].removed) listeners_[i].fn();
  // With a nested call the depth goes 1, 2, 1, 0; compacting at 1 would shift entries under the
  // outer loop.
  if (--depth_ == 0) Compact();
}

int UiEvent::listenerCount() const {
  int n = 0;
  for (const auto* list : {&listeners_, &pending_})
    for (const auto& l : *list) n += l.removed ? 0 : 1;
  return n;
}

void UiEvent::Compact() {
  if (dirty_) std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
  dirty_ = false;
  // A listener added and removed within the same run is dropped here without ever being called.
  for (auto& l : pending_)
    if (!l.removed) listeners_.push_back(std::move(l));
  pending_.clear();
}

}  // namespace sl
