#include "engine/util/Random.h"

namespace sl {

void Random::Seed(uint32_t seed) {
  // splitmix64 spreads small seeds over the whole state.
  uint64_t z = seed + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  state_ = z ^ (z >> 31);
}

uint32_t Random::Next() {
  // PCG-XSH-RR: small, fast, and good enough for gameplay.
  uint64_t old = state_;
  state_ = old * 6364136223846793005ull + 1442695040888963407ull;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::Range(float min, float max) {
  // 24 bits over [0, 2^24] inclusive, so both ends can come out.
  uint32_t r = Next() % ((1u << 24) + 1);
  float t = static_cast<float>(r) / static_cast<float>(1u << 24);
  return min + (max - min) * t;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps the draw unbiased for spans that do not divide 2^32.
  uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t r;
  do r = Next();
  while (r >= limit);
  return static_cast<int>(min + static_cast<int64_t>(r % span));
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrLength() <= 1.0f) return p;
  }
}

}  // namespace sl
