#pragma once
// Timed routines as C++20 coroutines. A routine is a member function returning `Routine` that
// `co_await`s waits:
//
//   Routine Blink() {
//     for (int i = 0; i < 5; ++i) { Show(!shown); co_await Seconds(0.1f); }
//   }
//   StartRoutine(Blink());
//
// The first step runs inside StartRoutine. Every later step resumes among the timed work of a frame
// (see Scene.h), never in the frame in which a wait of time or frames began; a routine waiting on
// another one (Run, WaitFor) goes on as soon as that one ends, in the same frame. Routines belong to
// the component that started them and stop when its object is deactivated or destroyed, or by
// handle; starting one on an inactive object or on one being destroyed is refused.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/util/Compat.h"

namespace sl {

class Component;
class Routines;

/// Identifies a started routine; empty by default.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Until, Routine };

struct WaitState {
  WaitKind kind = WaitKind::None;
  float seconds = 0;
  std::function<bool()> predicate;
  RoutineHandle routine;
  // Filled by the scheduler when the wait begins.
  int64_t startFrame = 0;
  double until = 0;
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    Routines* scheduler = nullptr;
    Component* owner = nullptr;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    compat::suspend_always initial_suspend() noexcept { return {}; }
    compat::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // Routine frames come from a free list so that routines started during play do not allocate.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
  };
  using Handle = compat::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  /// Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

namespace detail {
inline WaitState MakeWait(WaitKind kind, float seconds = 0, std::function<bool()> predicate = {},
                          RoutineHandle routine = {}) {
  WaitState w;
  w.kind = kind;
  w.seconds = seconds;
  w.predicate = std::move(predicate);
  w.routine = routine;
  return w;
}
struct SimpleWait {
  WaitState state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(state); }
  void await_resume() const noexcept {}
};
struct RoutineWait {
  RoutineHandle handle;
  bool await_ready() const noexcept;
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
struct StartAndWait {
  Routine child;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes in the next frame.
inline detail::SimpleWait NextFrame() { return {detail::MakeWait(WaitKind::NextFrame)}; }
/// Resumes in the first frame in which `seconds` of game time have passed (stands still at scale 0).
inline detail::SimpleWait Seconds(float seconds) {
  return {detail::MakeWait(WaitKind::GameSeconds, seconds)};
}
/// Like Seconds, in real time: runs on while the time scale is 0.
inline detail::SimpleWait RealSeconds(float seconds) {
  return {detail::MakeWait(WaitKind::RealSeconds, seconds)};
}
/// Resumes in the first later frame in which `predicate` holds.
inline detail::SimpleWait Until(std::function<bool()> predicate) {
  return {detail::MakeWait(WaitKind::Until, 0, std::move(predicate))};
}
/// Waits for a started routine to end (or to be stopped).
inline detail::RoutineWait WaitFor(RoutineHandle handle) { return {handle}; }
/// Starts `child` under the same owner and waits for it to end.
inline detail::StartAndWait Run(Routine child) { return {std::move(child)}; }

}  // namespace sl
