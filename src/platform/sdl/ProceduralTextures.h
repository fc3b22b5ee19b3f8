#pragma once
// The set's textures, generated at start-up so there are no image files to license. Every
// texture tiles in both directions, because the layers and the track scroll their offsets.
#include <cstdint>
#include <string_view>
#include <vector>

namespace sl::sdl {

struct TextureImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // straight alpha, rows from the bottom (v = 0) up
};

/// The texture called `name` ("white", "nebula", "stars", "grid", "track", "rails", "dust",
/// "hexes", "panel", and the paint patterns "camouflage", "diagonalBand", "diagonalStripes"); an
/// unknown name gives "white".
TextureImage MakeTexture(std::string_view name);
/// Names MakeTexture knows, in a fixed order.
const std::vector<std::string_view>& TextureNames();

}  // namespace sl::sdl
