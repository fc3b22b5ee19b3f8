/*
 * Scrolls one offset shared by all three axes, which differ only in the second noise coordinate.
 */
#include "game/presentation/PerlinNoiseScroller.h"

#include "engine/util/Noise.h"

namespace sl {

void PerlinNoiseScroller::Update(float dt) {
  offset_ += dt * data_->frequency;
  const float a = data_->amplitude;
  // Subtracting 0.5 centres the noise on zero: a sample of 0.75 with amplitude 2 gives 0.5.
  noise_ = {(Noise::Perlin(offset_, 0) - 0.5f) * a, (Noise::Perlin(offset_, 1) - 0.5f) * a,
            (Noise::Perlin(offset_, 2) - 0.5f) * a};
}

}  // namespace sl
