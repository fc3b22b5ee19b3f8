#pragma once
// The scheduler of timed routines. Owned by the scene; components reach it through StartRoutine.
#include <vector>

#include "engine/routine/Routine.h"

namespace sl {

class Time;

class Routines {
 public:
  explicit Routines(const Time& time) : time_(time) {}
  ~Routines();
  Routines(const Routines&) = delete;
  Routines& operator=(const Routines&) = delete;

  /// Starts a routine owned by `owner` and runs its first step now. Refused (empty handle) when the
  /// owner is being destroyed, and with an error naming the object when it is inactive.
  RoutineHandle Start(Component& owner, Routine routine);
  /// Stops a routine; safe on an ended routine, an empty handle, or the routine that is running.
  void Stop(RoutineHandle handle);
  void StopOwnedBy(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;
  /// Resumes every routine whose wait is over. Step 4 of the frame.
  void Tick(const Time& time);
  /// Destroys every routine (scene teardown).
  void Clear();
  size_t Count() const;

 private:
  struct Entry {
    uint64_t id;
    const Component* owner;
    Routine::Handle handle;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
  };
  Entry* Find(uint64_t id);
  const Entry* Find(uint64_t id) const;
  /// Resumes entry `index`; cleans it up if it ended or was stopped while running.
  void Resume(size_t index);
  /// Resumes the routines waiting on routine `id`, which has just ended.
  void WakeWaitersOf(uint64_t id);
  void Arm(WaitState& wait) const;
  bool Ready(const WaitState& wait, const Time& time) const;
  void Finish(Entry& e);

  const Time& time_;
  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  int tickDepth_ = 0;
};

}  // namespace sl
