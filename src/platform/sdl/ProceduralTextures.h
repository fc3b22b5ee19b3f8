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
/// `base` and the mipmap levels below it, each half the size of the one above (at least 1 texel)
/// and each texel the mean of the 2x2 above it (a last odd row or column is left out, as GL's own
/// halving does). Made here rather than by the driver: the software renderer's mipmap generation
/// costs more than making the textures.
std::vector<TextureImage> MipLevels(TextureImage base);
/// Every texture of TextureNames, in that order, with its levels; made on several threads.
std::vector<std::vector<TextureImage>> MakeMipmappedTextures();
/// Starts MakeMipmappedTextures on worker threads; the next MakeMipmappedTextures call takes that
/// work (waiting for what is left) instead of starting again. Lets start-up make the set's textures
/// while the window opens. Frame thread only.
void StartMakingMipmappedTextures();

}  // namespace sl::sdl
