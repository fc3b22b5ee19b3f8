#include "engine/time/Timers.h"
namespace sl {
void Timers::Invoke(Component&, float, std::function<void()>) {}
void Timers::CancelOwnedBy(const Component&) {}
void Timers::Tick(const Time&) {}
}  // namespace sl
