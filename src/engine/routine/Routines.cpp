#include "engine/routine/Routines.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"

namespace sl {
namespace {

// Size-class free lists for coroutine frames: 64-byte classes up to 4 KiB. Main thread only.
constexpr std::size_t kClass = 64;
constexpr std::size_t kClasses = 64;
struct FreeNode {
  FreeNode* next;
};
std::array<FreeNode*, kClasses>& FreeLists() {
  static std::array<FreeNode*, kClasses> lists{};
  return lists;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  std::size_t cls = (size + kClass - 1) / kClass;
  if (cls >= kClasses) return ::operator new(size);
  FreeNode*& head = FreeLists()[cls];
  if (head) {
    FreeNode* n = head;
    head = n->next;
    return n;
  }
  return ::operator new(cls* kClass);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) {
  std::size_t cls = (size + kClass - 1) / kClass;
  if (cls >= kClasses) {
    ::operator delete(p);
    return;
  }
  auto* n = static_cast<FreeNode*>(p);
  n->next = FreeLists()[cls];
  FreeLists()[cls] = n;
}

void Routine::promise_type::unhandled_exception() {
  // Exceptions never cross the frame loop: a routine that throws is a programming error.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine threw: ") + e.what());
  } catch (...) {
    Log::Error("Routine threw an unknown exception");
  }
  std::abort();
}

bool detail::RoutineWait::await_ready() const noexcept { return !handle; }

void detail::RoutineWait::await_suspend(Routine::Handle h) {
  h.promise().wait = MakeWait(WaitKind::Routine, 0, {}, handle);
}

bool detail::StartAndWait::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  RoutineHandle started = p.scheduler->Start(*p.owner, std::move(child));
  if (!p.scheduler->IsRunning(started)) return false;  // ended in its first step: go on at once
  p.wait = MakeWait(WaitKind::Routine, 0, {}, started);
  return true;
}

Routines::~Routines() { Clear(); }

RoutineHandle Routines::Start(Component& owner, Routine routine) {
  // Refused routines are freed with `routine`. A destroyed owner would be stopped no more, and an
  // inactive one has already had the deactivation that would stop it.
  if (owner.destroyPending()) return {};
  if (!owner.gameObject().activeInHierarchy()) {
    Log::Error("Routine not started: object \"" + owner.gameObject().name() + "\" is inactive");
    return {};
  }
  Routine::Handle h = routine.Release();
  if (!h) return {};
  h.promise().scheduler = this;
  h.promise().owner = &owner;
  uint64_t id = nextId_++;
  entries_.push_back(Entry{id, &owner, h});
  Resume(entries_.size() - 1);
  return RoutineHandle{id};
}

Routines::Entry* Routines::Find(uint64_t id) {
  for (auto& e : entries_)
    if (e.id == id && !e.finished) return &e;
  return nullptr;
}

const Routines::Entry* Routines::Find(uint64_t id) const {
  for (const auto& e : entries_)
    if (e.id == id && !e.finished) return &e;
  return nullptr;
}

bool Routines::IsRunning(RoutineHandle handle) const { return handle && Find(handle.id) != nullptr; }

size_t Routines::Count() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.finished; }));
}

void Routines::Finish(Entry& e) {
  e.finished = true;
  if (e.handle) {
    Routine::Handle h = e.handle;
    e.handle = {};
    h.destroy();  // may run destructors of the routine's locals
  }
}

void Routines::Stop(RoutineHandle handle) {
  if (!handle) return;
  Entry* e = Find(handle.id);
  if (!e) return;
  if (e->running)
    e->stopRequested = true;
  else
    Finish(*e);
}

void Routines::StopOwnedBy(const Component& owner) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.finished || e.owner != &owner) continue;
    if (e.running)
      e.stopRequested = true;
    else
      Finish(e);
  }
}

void Routines::Arm(WaitState& wait) const {
  wait.startFrame = time_.frameCount();
  if (wait.kind == WaitKind::GameSeconds) wait.until = time_.time() + wait.seconds;
  if (wait.kind == WaitKind::RealSeconds) wait.until = time_.realtimeSinceStartup() + wait.seconds;
}

bool Routines::Ready(const WaitState& wait, const Time& time) const {
  if (wait.kind == WaitKind::Routine) return !IsRunning(wait.routine);
  if (time.frameCount() <= wait.startFrame) return false;
  switch (wait.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame:
      return true;
    // A small tolerance so that float frame times summing to the wait resume on that frame.
    case WaitKind::GameSeconds:
      return time.time() + 1e-6 >= wait.until;
    case WaitKind::RealSeconds:
      return time.realtimeSinceStartup() + 1e-6 >= wait.until;
    case WaitKind::Until:
      return !wait.predicate || wait.predicate();
    case WaitKind::Routine:
      break;
  }
  return true;
}

void Routines::Resume(size_t index) {
  Routine::Handle h = entries_[index].handle;
  entries_[index].running = true;
  h.promise().wait = {};
  h.resume();
  // The vector may have grown while the routine ran (it started others): index again.
  Entry& e = entries_[index];
  e.running = false;
  if (h.done() || e.stopRequested) {
    const uint64_t id = e.id;
    Finish(e);
    WakeWaitersOf(id);
  } else {
    Arm(h.promise().wait);
  }
}

void Routines::WakeWaitersOf(uint64_t id) {
  // The outer routine goes on in the same frame as its inner one ends, wherever it is in the list.
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& w = entries_[i];
    if (w.finished || w.running || !w.handle) continue;
    const WaitState& wait = w.handle.promise().wait;
    if (wait.kind == WaitKind::Routine && wait.routine.id == id) Resume(i);
  }
}

void Routines::Tick(const Time& time) {
  ++tickDepth_;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.finished || e.running) continue;
    if (Ready(e.handle.promise().wait, time)) Resume(i);
  }
  --tickDepth_;
  if (tickDepth_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.finished; });
}

void Routines::Clear() {
  for (auto& e : entries_)
    if (!e.finished) Finish(e);
  entries_.clear();
}

}  // namespace sl
