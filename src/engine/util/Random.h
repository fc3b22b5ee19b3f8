#pragma once
#include <cstdint>
namespace sl {
class Random {
 public:
  explicit Random(uint32_t seed) : seed_(seed) {}
 private:
  uint32_t seed_;
};
}  // namespace sl
