/*
 * Creates a 2D texture, fills one mipmap level per image and sets its filtering and wrapping; the
 * texture stays bound and the caller owns the name.
 */
#include "platform/sdl/GlTexture.h"

#include <GLES3/gl3.h>

namespace sl::sdl {

unsigned UploadTexture(const std::vector<TextureImage>& levels, TextureWrap wrap, MipBlend blend) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (size_t i = 0; i < levels.size(); ++i)
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), GL_RGBA8, levels[i].width, levels[i].height, 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, levels[i].rgba.data());
  // GL expects a full chain down to 1x1 unless told where it ends, and an incomplete texture
  // samples as black. Three levels give a last level of 2.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL,
                  levels.empty() ? 0 : static_cast<GLint>(levels.size() - 1));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  blend == MipBlend::Linear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint w = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
  return t;
}

}  // namespace sl::sdl
