#pragma once
// Uploading a texture with its mipmap levels made on the CPU (see MipLevels).
#include <vector>

#include "platform/sdl/ProceduralTextures.h"

namespace sl::sdl {

enum class TextureWrap { Repeat, Clamp };
enum class MipBlend { Nearest, Linear };  // between two levels

/// Uploads `levels` (level 0 first, as MipLevels gives them) as one RGBA8 texture, filtered
/// linearly within a level; returns the GL name. Needs the GL context.
unsigned UploadTexture(const std::vector<TextureImage>& levels, TextureWrap wrap, MipBlend blend);

}  // namespace sl::sdl
