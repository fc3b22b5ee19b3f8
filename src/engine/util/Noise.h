#pragma once
// Smooth 2D gradient (Perlin) noise for slow organic motion such as the camera's breathing.

namespace sl::Noise {

/// Gradient noise at (x, y) in [0, 1]: 0.5 at every integer lattice point, continuous with a
/// continuous slope, the same for the same input on every run, and repeating every 256 units on
/// both axes.
float Perlin(float x, float y);

}  // namespace sl::Noise
