#pragma once
// A list of listeners called in the order they were added. A listener may add or remove listeners
// (itself included) while the event runs: removed ones are skipped at once, added ones run from
// the next invocation on. Invoke may nest (a listener clicking another button).
#include <cstdint>
#include <functional>
#include <vector>

namespace sl {

using ListenerId = uint64_t;

class UiEvent {
 public:
  /// Adds a listener; the id removes it again.
  ListenerId AddListener(std::function<void()> fn);
  /// Removes one listener; false when the id is not (or no longer) listening.
  bool RemoveListener(ListenerId id);
  void RemoveAllListeners();
  /// Calls every listener that was present when the call began and is still present.
  void Invoke();
  /// Listeners currently added (removed ones not counted).
  int listenerCount() const;

 private:
  struct Listener {
    ListenerId id;
    std::function<void()> fn;
    bool removed = false;
  };
  void Compact();

  // Adds during a run go to `pending_`, so `listeners_` never reallocates under a running listener.
  std::vector<Listener> listeners_;
  std::vector<Listener> pending_;
  ListenerId nextId_ = 1;
  int depth_ = 0;
  bool dirty_ = false;
};

}  // namespace sl
