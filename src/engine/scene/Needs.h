#pragma once
// Where a component needs something the scene builder provides (a manager, a field) and it is
// missing, say so instead of skipping the call in silence: one error "<who> needs <what>" per pair
// for the life of the program, so a frame loop does not flood the log. Wiring.h checks the same
// things up front, over a whole built scene.
#include <string_view>

namespace sl {

/// True when `ref` is there; otherwise logs the error once and returns false.
bool Needed(const void* ref, std::string_view who, std::string_view what);

/// Forgets which pairs were logged, so a test sees its own first error.
void ForgetLoggedNeeds();

/// `ref`, or null after the logged-once error.
template <class T>
T* Need(T* ref, std::string_view who, std::string_view what) {
  return Needed(ref, who, what) ? ref : nullptr;
}

}  // namespace sl
