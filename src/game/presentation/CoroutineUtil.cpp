#include "game/presentation/CoroutineUtil.h"

#include "engine/scene/Component.h"
#include "engine/time/Time.h"

namespace sl {

namespace {
/// Hands the running routine its owner without suspending, so a free routine can read its clock.
struct OwnerOfRoutine {
  Component* owner = nullptr;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h) noexcept {
    owner = h.promise().owner;
    return false;  // resume at once
  }
  Component* await_resume() const noexcept { return owner; }
};
}  // namespace

Routine CoroutineUtil::WaitForRealSeconds(float seconds) {
  Component* owner = co_await OwnerOfRoutine{};
  if (!owner) co_return;
  const Time& time = owner->time();
  const double until = time.realtimeSinceStartup() + seconds;
  while (time.realtimeSinceStartup() < until) co_await NextFrame();
}

}  // namespace sl
