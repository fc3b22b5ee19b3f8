/*
 * Reads the bound framebuffer as RGBA bytes, builds an upright, opaque copy and encodes that as
 * PNG. The GL context must be current on the calling thread, and the picture still in the
 * framebuffer. The stb_image_write bodies are compiled here, so a second source defining the same
 * macro would clash at link time.
 */
#include "platform/sdl/Screenshot.h"

#include <GLES3/gl3.h>

#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace sl::sdl {

bool WriteScreenshot(const std::string& path, int width, int height) {
  // A negative size would become a huge size_t in the casts below.
  if (width <= 0 || height <= 0) return false;
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows start at the bottom; PNG's at the top. The picture is opaque whatever alpha says.
  std::vector<unsigned char> flipped(pixels.size());
  size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    // With height 3, output row 0 comes from GL row 2.
    const unsigned char* src = pixels.data() + static_cast<size_t>(height - 1 - y) * row;
    unsigned char* dst = flipped.data() + static_cast<size_t>(y) * row;
    for (size_t i = 0; i < row; i += 4) {
      dst[i] = src[i];
      dst[i + 1] = src[i + 1];
      dst[i + 2] = src[i + 2];
      dst[i + 3] = 255;
    }
  }
  return stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(row)) != 0;
}

}  // namespace sl::sdl
