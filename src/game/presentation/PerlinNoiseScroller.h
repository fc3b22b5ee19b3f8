#pragma once
// presentation/PerlinNoiseScroller.h: a scrolling sample of 2D Perlin noise, one value per axis,
// each within ±amplitude / 2. Plain object, one per breathing component.
#include "engine/math/Vec.h"
#include "game/presentation/PerlinNoiseData.h"

namespace sl {

class PerlinNoiseScroller {
 public:
  /// Keeps `data` and starts the offset at `startOffset` (the caller draws it in [0, 32]).
  PerlinNoiseScroller(const PerlinNoiseData& data, float startOffset) : data_(&data), offset_(startOffset) {}
  /// Advances the offset by dt × frequency and samples the noise at (offset, 0 | 1 | 2).
  void Update(float dt);
  Vec3 Noise() const { return noise_; }
  float offset() const { return offset_; }

 private:
  const PerlinNoiseData* data_;
  float offset_;
  Vec3 noise_;
};

}  // namespace sl
