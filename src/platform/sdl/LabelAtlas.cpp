#include "platform/sdl/LabelAtlas.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

namespace sl::sdl {

namespace {
int RoundUp(int v, int step) { return (v + step - 1) / step * step; }
// A label higher than this is drawn glyph by glyph: a few would fill the atlas.
constexpr int kMaxLabelHeight = LabelAtlas::kHeight / 8;
// Beyond this many rooms in a frame one upload of their rows is cheaper than one each.
constexpr size_t kMaxSeparateUploads = 24;
}  // namespace

LabelAtlas::LabelAtlas() : pixels_(static_cast<size_t>(kWidth) * kHeight, 0) {
  shelves_.reserve(64);
  dirty_.reserve(256);
}

LabelAtlas::~LabelAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

void LabelAtlas::CreateTexture() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // No texels yet: only rooms handed out are sampled, and each is uploaded whole when filled.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kWidth, kHeight, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  // Sampled as the glyph atlas is, so a label looks as its glyphs drawn one by one would.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void LabelAtlas::BeginFrame() {
  if (!full_) return;
  // Rooms are cleared as they are handed out again, so the texels can stay.
  full_ = false;
  shelves_.clear();
  bottom_ = 0;
  ++generation_;
  ++resets_;
}

bool LabelAtlas::Allocate(int w, int h, Slot& slot) {
  // A shelf of about the label's height with room left on it, else a new shelf below the last.
  for (Shelf& s : shelves_) {
    if (s.height < h || s.height > h + h / 4 + 4 || s.nextX + w > kWidth) continue;
    slot = Slot{s.nextX, s.y, w, s.height, generation_};
    s.nextX += w;
    return true;
  }
  if (bottom_ + h > kHeight) return false;
  shelves_.push_back(Shelf{bottom_, h, w});
  slot = Slot{0, bottom_, w, h, generation_};
  bottom_ += h;
  return true;
}

bool LabelAtlas::Place(const std::vector<PlacedGlyph>& glyphs, const GlyphAtlas& glyphAtlas, Slot& slot,
                       Image& out) {
  if (glyphs.empty() || full_) return false;
  float minX = glyphs[0].x0, maxX = glyphs[0].x1, minY = glyphs[0].y0, maxY = glyphs[0].y1;
  for (const PlacedGlyph& g : glyphs) {
    minX = std::min(minX, g.x0);
    maxX = std::max(maxX, g.x1);
    minY = std::min(minY, g.y0);
    maxY = std::max(maxY, g.y1);
  }
  // The image with a clear texel on every side, so that filtering at its edges meets nothing.
  const int w = static_cast<int>(std::lround(maxX - minX)) + 2;
  const int h = static_cast<int>(std::lround(maxY - minY)) + 2;
  if (w > kWidth || h > kMaxLabelHeight) return false;
  if (!Holds(slot) || w > slot.w || h > slot.h) {
    if (!Allocate(RoundUp(w, 8), RoundUp(h, 4), slot)) {
      full_ = true;  // emptied at the next frame; until then labels draw glyph by glyph
      return false;
    }
  }
  for (int y = 0; y < slot.h; ++y)
    std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>((slot.y + y) * kWidth + slot.x), slot.w, 0);
  const uint8_t* src = glyphAtlas.pixels();
  for (const PlacedGlyph& g : glyphs) {
    const int sx = static_cast<int>(std::lround(g.u0 * GlyphAtlas::kSize));
    const int sy = static_cast<int>(std::lround(g.v0 * GlyphAtlas::kSize));
    const int gw = static_cast<int>(std::lround(g.x1 - g.x0)),
              gh = static_cast<int>(std::lround(g.y1 - g.y0));
    // Row 0 of a glyph's bitmap is its top; the image's row 0 is the top of the line.
    const int dx = slot.x + 1 + static_cast<int>(std::lround(g.x0 - minX));
    const int dy = slot.y + 1 + static_cast<int>(std::lround(maxY - g.y1));
    for (int y = 0; y < gh; ++y) {
      const uint8_t* s = src + static_cast<size_t>(sy + y) * GlyphAtlas::kSize + sx;
      uint8_t* d = pixels_.data() + static_cast<size_t>(dy + y) * kWidth + dx;
      // Overlapping glyphs cover as two blended quads would: a + b - ab.
      for (int x = 0; x < gw; ++x) d[x] = static_cast<uint8_t>(d[x] + s[x] - (d[x] * s[x] + 127) / 255);
    }
  }
  dirty_.push_back(Rect{slot.x, slot.y, slot.w, slot.h});
  const float fw = static_cast<float>(kWidth), fh = static_cast<float>(kHeight);
  // The quad covers the glyphs' boxes only, as drawing them one by one did; the clear texels
  // round them are there for the filter alone.
  out.u0 = static_cast<float>(slot.x + 1) / fw;
  out.v0 = static_cast<float>(slot.y + 1) / fh;
  out.u1 = static_cast<float>(slot.x + w - 1) / fw;
  out.v1 = static_cast<float>(slot.y + h - 1) / fh;
  out.x0 = minX;
  out.x1 = minX + static_cast<float>(w - 2);
  out.y1 = maxY;
  out.y0 = maxY - static_cast<float>(h - 2);
  return true;
}

void LabelAtlas::Upload() {
  if (!texture_ || dirty_.empty()) return;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (dirty_.size() > kMaxSeparateUploads) {
    int top = kHeight, end = 0;
    for (const Rect& r : dirty_) {
      top = std::min(top, r.y);
      end = std::max(end, r.y + r.h);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, kWidth, end - top, GL_RED, GL_UNSIGNED_BYTE,
                    pixels_.data() + static_cast<size_t>(top) * kWidth);
  } else {
    glPixelStorei(GL_UNPACK_ROW_LENGTH, kWidth);
    for (const Rect& r : dirty_)
      glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.w, r.h, GL_RED, GL_UNSIGNED_BYTE,
                      pixels_.data() + static_cast<size_t>(r.y) * kWidth + r.x);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  }
  dirty_.clear();
}

}  // namespace sl::sdl
