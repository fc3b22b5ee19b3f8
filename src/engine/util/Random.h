#pragma once
// The game's one uniform random generator: seedable, so headless runs repeat exactly.
#include <cstdint>

#include "engine/math/Vec.h"

namespace sl {

class Random {
 public:
  explicit Random(uint32_t seed = 1) { Seed(seed); }

  void Seed(uint32_t seed);
  /// Uniform in [min, max], both ends included.
  float Range(float min, float max);
  /// Uniform in [min, max), the max excluded; returns min when max <= min.
  int Range(int min, int max);
  /// Uniform in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }
  /// A uniform point inside the sphere of radius 1.
  Vec3 InsideUnitSphere();
  /// The generator's whole state (a run's fingerprint includes it).
  uint64_t state() const { return state_; }

 private:
  uint32_t Next();
  uint64_t state_ = 0;
};

}  // namespace sl
