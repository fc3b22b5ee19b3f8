/*
 * Rasterises glyphs on demand into a CPU copy of the atlas and sends the changed rows to the GPU.
 * Load must come first, since it opens the faces and allocates the pixels. Get packs a new glyph
 * at the pen and widens the dirty row range; Upload sends that range and empties it, so it has to
 * run after the Get calls and before drawing with the new glyphs.
 */
#include "platform/sdl/GlyphAtlas.h"

#include <GLES3/gl3.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "engine/util/Log.h"
#include "platform/sdl/host/Host.h"

namespace sl::sdl {

GlyphAtlas::~GlyphAtlas() {
  // Faces go before the library, because FT_Done_FreeType destroys those still open and their
  // handles would then dangle.
  for (void* f : faces_)
    if (f) FT_Done_Face(static_cast<FT_Face>(f));
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
  if (texture_) glDeleteTextures(1, &texture_);
}

bool GlyphAtlas::Load(std::string& error) {
  if (!host::FindFonts(paths_[0], paths_[1], error)) return false;
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    error = "FreeType cannot start";
    return false;
  }
  library_ = lib;
  for (int i = 0; i < 2; ++i) {
    FT_Face face = nullptr;
    if (FT_New_Face(lib, paths_[i].c_str(), 0, &face) != 0) {
      error = "font file cannot be read: " + paths_[i];
      return false;
    }
    faces_[i] = face;
  }
  pixels_.assign(static_cast<size_t>(kSize * kSize), 0);
  return true;
}

// Glyphs rasterised earlier go up with this first upload. The white texel is set after it, so row
// 0 is marked dirty and reaches the GPU with the next Upload.
void GlyphAtlas::CreateTexture() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The corner texel is solid white: untextured shapes sample it.
  pixels_[0] = 255;
  dirtyMinY_ = 0;
  dirtyMaxY_ = std::max(dirtyMaxY_, 1);
}

void GlyphAtlas::SetSize(FontStyle style, int pixelSize) {
  int i = static_cast<int>(style);
  if (currentSize_[i] == pixelSize) return;
  FT_Set_Pixel_Sizes(static_cast<FT_Face>(faces_[i]), 0, static_cast<FT_UInt>(pixelSize));
  currentSize_[i] = pixelSize;
}

float GlyphAtlas::Ascender(FontStyle style, int pixelSize) {
  SetSize(style, pixelSize);
  auto face = static_cast<FT_Face>(faces_[static_cast<int>(style)]);
  // FreeType gives metrics in 1/64 pixel: 1216 becomes 19.0.
  return static_cast<float>(face->size->metrics.ascender) / 64.0f;
}

float GlyphAtlas::LineHeight(FontStyle style, int pixelSize) {
  SetSize(style, pixelSize);
  auto face = static_cast<FT_Face>(faces_[static_cast<int>(style)]);
  return static_cast<float>(face->size->metrics.height) / 64.0f;
}

// The result is cached even when loading fails, as an empty glyph with no advance, so a missing
// one is not tried again. The reference stays valid as more glyphs are added, because
// unordered_map does not move its elements.
const Glyph& GlyphAtlas::Get(FontStyle style, int pixelSize, char32_t codepoint) {
  pixelSize = std::clamp(pixelSize, 4, 256);
  uint64_t key = Key(style, pixelSize, codepoint);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  Glyph g;
  SetSize(style, pixelSize);
  auto face = static_cast<FT_Face>(faces_[static_cast<int>(style)]);
  if (FT_Load_Char(face, codepoint, FT_LOAD_RENDER) == 0) {
    FT_GlyphSlot slot = face->glyph;
    int w = static_cast<int>(slot->bitmap.width), h = static_cast<int>(slot->bitmap.rows);
    g.width = w;
    g.height = h;
    g.bearingX = slot->bitmap_left;
    g.bearingY = slot->bitmap_top;
    g.advance = static_cast<float>(slot->advance.x) / 64.0f;
    // Starts a new row when the glyph would reach the right edge: at pen 2000 a width of 50 gives
    // 2051, past 2048. The one-texel gaps keep linear filtering from mixing neighbours.
    if (penX_ + w + 1 >= kSize) {
      penX_ = 1;
      penY_ += rowHeight_ + 1;
      rowHeight_ = 0;
    }
    if (w > 0 && h > 0 && penY_ + h + 1 < kSize) {
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          pixels_[static_cast<size_t>((penY_ + y) * kSize + penX_ + x)] =
              slot->bitmap.buffer[y * slot->bitmap.pitch + x];
      g.u0 = static_cast<float>(penX_) / kSize;
      g.v0 = static_cast<float>(penY_) / kSize;
      g.u1 = static_cast<float>(penX_ + w) / kSize;
      g.v1 = static_cast<float>(penY_ + h) / kSize;
      dirtyMinY_ = std::min(dirtyMinY_, penY_);
      dirtyMaxY_ = std::max(dirtyMaxY_, penY_ + h);
      penX_ += w + 1;
      rowHeight_ = std::max(rowHeight_, h);
    } else if (w > 0 && h > 0) {
      // Only the bitmap size is zeroed; the advance stays, so the text keeps its spacing.
      Log::Warning("Glyph atlas is full");
      g.width = g.height = 0;
    }
  }
  return glyphs_.emplace(key, g).first->second;
}

// Whole rows are sent: a 20-pixel-high glyph at row 1 makes rows 1 to 20 dirty. The reset to kSize
// and 0 marks an empty range, which the first line skips.
void GlyphAtlas::Upload() {
  if (!texture_ || dirtyMaxY_ <= dirtyMinY_) return;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyMinY_, kSize, dirtyMaxY_ - dirtyMinY_, GL_RED, GL_UNSIGNED_BYTE,
                  pixels_.data() + static_cast<size_t>(dirtyMinY_) * kSize);
  dirtyMinY_ = kSize;
  dirtyMaxY_ = 0;
}

}  // namespace sl::sdl
