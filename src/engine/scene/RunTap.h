#pragma once
// What a recording of a run hears from the scene: every frame's time step, every write to the input,
// and the few other things from outside that steer a run (a pause, a new seed, a scripted video).
// Everything else a run does follows from these and the data it started from.
#include <cstdint>

#include "engine/input/Input.h"
#include "engine/platform/RewardedVideo.h"

namespace sl {

class RunTap {
 public:
  virtual ~RunTap() = default;
  /// A write to the input, before it takes effect; it belongs to the next frame.
  virtual void InputWritten(const InputEvent& event) = 0;
  /// A frame starts with this real time step (before anything of it runs).
  virtual void FrameBegins(float unscaledSeconds) = 0;
  /// The frame has run to its end.
  virtual void FrameEnded() = 0;
  virtual void Paused(bool paused) = 0;
  virtual void Reseeded(uint32_t seed) = 0;
  virtual void VideoScripted(VideoOutcome outcome) = 0;
  /// The quit hooks are about to run.
  virtual void Quitting() = 0;
};

}  // namespace sl
