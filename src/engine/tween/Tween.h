#pragma once
// A handle to a tween made by the Tweens service: a small value, copied freely. The setters chain:
//
//   scene().tweens().MoveX(transform(), x + 2, 0.175f).SetEase(Ease::Linear).OnComplete([this] {
//     AllowMove();
//   });
//
// Once the tween has completed or been killed, every call on its handles does nothing and the
// queries read as inactive. A handle must not outlive its scene.
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace sl {

class Tweens;

class Tween {
 public:
  Tween() = default;

  /// The curve of the change; OutQuad unless set.
  Tween SetEase(Ease ease) const;
  /// Game seconds to wait before starting; the start values are read again when the delay ends.
  /// Like SetRelative, only before the tween's first frame.
  Tween SetDelay(float seconds) const;
  /// Plays `loops` times (-1: forever, 0 counts as 1); Yoyo plays every other loop backwards (a
  /// shake always restarts, with a new random path).
  Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
  /// Reads the target as an offset from the start value (moves, scales, rotations, field of view).
  Tween SetRelative(bool relative = true) const;
  /// Called once when the tween completes, after its end value is set; replaces an earlier callback.
  Tween OnComplete(std::function<void()> fn) const;

  /// Freezes the tween where it is (its elapsed time too) until Play.
  void Pause() const;
  void Play() const;
  /// Ends the tween; with `complete`, first sets its end value and calls its completion.
  void Kill(bool complete = false) const;

  /// Not yet completed nor killed.
  bool IsActive() const;
  /// Active and not paused.
  bool IsPlaying() const;
  /// Game seconds played since the start, all loops, the delay not counted; 0 once inactive.
  float Elapsed() const;
  /// Seconds of one loop; 0 once inactive.
  float Duration() const;
  uint64_t id() const { return id_; }
  bool operator==(const Tween&) const = default;

 private:
  friend class Tweens;
  Tween(Tweens* tweens, uint64_t id) : tweens_(tweens), id_(id) {}

  Tweens* tweens_ = nullptr;
  uint64_t id_ = 0;
};

}  // namespace sl
