#pragma once
#include <functional>
namespace sl {
class Component;
class Time;
class Timers {
 public:
  void Invoke(Component& owner, float seconds, std::function<void()> fn);
  void CancelOwnedBy(const Component& owner);
  void Tick(const Time& time);
};
}  // namespace sl
