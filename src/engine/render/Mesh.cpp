#include "engine/render/Mesh.h"

#include <bit>
#include <cstring>

#include "engine/util/Compat.h"

namespace sl {

uint64_t Mesh::Key() const {
  // FNV-1a over the fields; equal meshes hash equal, and a clash only costs a shared batch key
  // that the front end separates by comparing the meshes themselves.
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      h ^= (v >> (i * 8)) & 0xffu;
      h *= 1099511628211ull;
    }
  };
  mix(static_cast<uint32_t>(kind));
  mix(compat::BitCast<uint32_t>(size.x));
  mix(compat::BitCast<uint32_t>(size.y));
  mix(compat::BitCast<uint32_t>(size.z));
  mix(compat::BitCast<uint32_t>(bevel));
  mix(static_cast<uint32_t>(segments));
  return h;
}

}  // namespace sl
