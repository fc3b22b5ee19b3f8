#pragma once
// util/Hash.h: a hash of bytes that is the same on every platform and standard library (std::hash
// is not), for seeds and fingerprints that must agree between the desktop and the browser builds.
#include <cstdint>
#include <string_view>

namespace sl {

inline constexpr uint64_t kFnvOffset = 14695981039346656037ull;

/// FNV-1a, 64 bits; `h` continues an earlier hash.
constexpr uint64_t Fnv1a64(std::string_view bytes, uint64_t h = kFnvOffset) {
  for (char ch : bytes) {
    h ^= static_cast<uint8_t>(ch);
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace sl
