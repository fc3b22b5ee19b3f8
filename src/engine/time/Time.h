#pragma once
// Frame time as the game reads it. Totals are kept in double so that long sessions and waits
// compared against them do not drift by a frame.
#include <cstdint>

namespace sl {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;

  /// Scaled frame time; inside a fixed step it reads the fixed step, as physics code expects.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime() : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float timeScale() const { return timeScale_; }
  /// Pausing sets 0; negative scales are refused.
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  float fixedDeltaTime() const { return kFixedDeltaTime; }
  /// Game time since start-up (sum of scaled frame times).
  double time() const { return time_; }
  /// Real time since start-up (sum of unscaled frame times), runs on at time scale 0.
  double realtimeSinceStartup() const { return realtime_; }
  /// Frames begun so far; the first frame is 1.
  int64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

  /// Starts a frame that lasted `unscaledSeconds` of real time. Called by the scene's loop only.
  void BeginFrame(float unscaledSeconds) {
    unscaledDeltaTime_ = unscaledSeconds < 0 ? 0 : unscaledSeconds;
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    realtime_ += unscaledDeltaTime_;
    ++frameCount_;
  }
  void SetInFixedStep(bool inFixed) { inFixedStep_ = inFixed; }

 private:
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float timeScale_ = 1;
  double time_ = 0;
  double realtime_ = 0;
  int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace sl
