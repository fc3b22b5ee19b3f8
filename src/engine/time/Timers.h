#pragma once
// Delayed calls and the timer service.
//
// Both count game time, so they stand still while the time scale is 0. They fire in step 4 of a
// frame and never in the frame in which they were scheduled (a delay of 0 runs in the next frame,
// whatever the time scale). They keep running while their owner is inactive and are cancelled
// when the owner's object is destroyed.
//
// - A delayed call (Invoke) is anonymous: one owner may have any number pending, and all of them run.
// - A timer (Add) is identified by its owner and its member function: adding the same pair again
//   replaces the pending timer, so its time starts again from the new delay.
//
// Callbacks may invoke, add, replace and remove (themselves included) while Tick runs.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace sl {

class Component;
class Time;

class Timers {
 public:
  Timers() = default;
  Timers(const Timers&) = delete;
  Timers& operator=(const Timers&) = delete;

  /// Calls `fn` after `seconds` of game time (negative counts as 0). Ignored once the owner's
  /// object is marked for destruction.
  void Invoke(Component& owner, float seconds, std::function<void()> fn);
  /// Drops every pending delayed call of `owner`; its timers stay.
  void CancelInvokes(const Component& owner);
  /// Number of pending delayed calls of `owner`.
  int PendingInvokes(const Component& owner) const;

  /// Calls `(owner.*method)()` after `seconds` of game time; with `repeat`, again every `seconds`
  /// (a repeating timer of 0 seconds fires once per frame). Replaces a pending timer of the same pair.
  /// Ignored once the owner's object is marked for destruction.
  template <class T>
  void Add(std::type_identity_t<T>& owner, float seconds, void (T::*method)(), bool repeat = false) {
    static_assert(std::is_base_of_v<Component, T>, "timers belong to components");
    AddTimer(owner, seconds, repeat, KeyOf(method), &CallMethod<T>);
  }
  /// Cancels the timer of this pair; nothing happens when none is pending.
  template <class T>
  void Remove(const std::type_identity_t<T>& owner, void (T::*method)()) {
    RemoveTimer(owner, KeyOf(method));
  }
  template <class T>
  bool IsScheduled(const std::type_identity_t<T>& owner, void (T::*method)()) const {
    return FindTimer(owner, KeyOf(method)) != nullptr;
  }
  /// Game seconds until the timer of this pair fires; 0 when none is pending.
  template <class T>
  float SecondsLeft(const std::type_identity_t<T>& owner, void (T::*method)()) const {
    return TimerSecondsLeft(owner, KeyOf(method));
  }

  /// Drops the delayed calls and timers of `owner`. The scene calls this when its object is destroyed.
  void CancelOwnedBy(const Component& owner);
  /// Runs every delayed call and timer that is due. Step 4 of the frame.
  void Tick(const Time& time);
  /// Pending delayed calls and timers of every owner.
  size_t Count() const;

 private:
  // Member function pointers compare for equality but not for order and cannot be stored without
  // their type, so a timer keeps the pointer's bytes and the type it belongs to.
  using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
  using Call = void (*)(Component&, const MethodBytes&);
  struct Key {
    const std::type_info* type = nullptr;
    MethodBytes bytes{};
    bool operator==(const Key& o) const { return *type == *o.type && bytes == o.bytes; }
  };
  struct Entry {
    Component* owner = nullptr;
    double due = 0;      // game time at which it fires
    float interval = 0;  // repeating timers: seconds between firings
    int64_t frame = 0;   // the frame it was scheduled or last fired in: never due in that frame
    bool live = true;
    bool isTimer = false;
    bool repeat = false;
    Key key;
    Call call = nullptr;
    std::function<void()> fn;  // delayed calls only
  };

  template <class T>
  static Key KeyOf(void (T::*method)()) {
    static_assert(sizeof(method) <= sizeof(MethodBytes));
    Key key;
    key.type = &typeid(T);
    std::memcpy(key.bytes.data(), &method, sizeof(method));
    return key;
  }
  template <class T>
  static void CallMethod(Component& owner, const MethodBytes& bytes) {
    void (T::*method)();
    std::memcpy(&method, bytes.data(), sizeof(method));
    (static_cast<T&>(owner).*method)();
  }

  void AddTimer(Component& owner, float seconds, bool repeat, const Key& key, Call call);
  void RemoveTimer(const Component& owner, const Key& key);
  const Entry* FindTimer(const Component& owner, const Key& key) const;
  float TimerSecondsLeft(const Component& owner, const Key& key) const;

  std::vector<Entry> entries_;  // in scheduling order; dead entries are erased after a Tick
  bool ticking_ = false;
};

}  // namespace sl
