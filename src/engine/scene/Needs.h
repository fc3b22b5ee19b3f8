#pragma once
// Where a component needs something the scene builder provides (a manager, a field) and it is
// missing, say so instead of skipping the call in silence: one error "<who> needs <what>" per pair
// for the life of the program, so a frame loop does not flood the log. Wiring.h checks the same
// things up front, over a whole built scene.
#include <functional>
#include <string>
#include <string_view>
#include <tuple>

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

namespace needs_detail {
template <class>
struct MemberOf;
template <class T, class R, class... A>
struct MemberOf<R (T::*)(A...)> {
  using type = T;
};
template <class T, class R, class... A>
struct MemberOf<R (T::*)(A...) const> {
  using type = T;
};

/// "FlowManager" for sl::FlowManager, from the compiler's own spelling of this function's name.
template <class T>
constexpr std::string_view TypeName() {
  std::string_view f = __PRETTY_FUNCTION__;
  f.remove_prefix(f.find("T = ") + 4);
  f = f.substr(0, f.find_first_of(";]"));
  if (const size_t colons = f.rfind("::"); colons != std::string_view::npos) f.remove_prefix(colons + 2);
  return f;
}

/// "a FlowManager": how the error line names what was missing.
template <class T>
const std::string& Article() {
  static const std::string what = "a " + std::string(TypeName<T>());
  return what;
}
}  // namespace needs_detail

/// A callback, a button's click mostly, that runs `Op` on its class's one `instance` when it is
/// called, with `args` as given now. A missing instance is logged once ("A click needs a
/// FlowManager") rather than the click being dropped in silence.
template <auto Op, class... Args>
std::function<void()> Call(Args... args) {
  using T = typename needs_detail::MemberOf<decltype(Op)>::type;
  return [=] {
    if (T* target = Need(T::instance, "A click", needs_detail::Article<T>())) (target->*Op)(args...);
  };
}

}  // namespace sl
