#pragma once
// Glyphs of DejaVu Sans and DejaVu Sans Bold, rasterised by FreeType at the pixel sizes asked for
// and packed into one single-channel texture shared by interface text and world-space text.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace sl::sdl {

enum class FontStyle { Regular = 0, Bold = 1 };

struct Glyph {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas rectangle
  int width = 0, height = 0;             // bitmap size in pixels
  int bearingX = 0, bearingY = 0;        // pen to bitmap's left edge / top edge
  float advance = 0;                     // pen advance in pixels
};

class GlyphAtlas {
 public:
  static constexpr int kSize = 2048;
  GlyphAtlas() = default;
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  /// Finds both faces through fontconfig and loads them; on failure sets a one-line reason.
  bool Load(std::string& error);
  /// Creates the GPU texture (needs the GL context).
  void CreateTexture();
  /// The glyph of `codepoint` at `pixelSize`, rasterised on first use.
  const Glyph& Get(FontStyle style, int pixelSize, char32_t codepoint);
  /// Line metrics at `pixelSize`: distance from baseline to top of capitals and the line height.
  float Ascender(FontStyle style, int pixelSize);
  float LineHeight(FontStyle style, int pixelSize);
  /// Sends glyphs added since the last call to the GPU.
  void Upload();
  unsigned texture() const { return texture_; }
  /// The atlas's texels, kSize a row, row 0 at the top (what the texture holds once uploaded).
  const uint8_t* pixels() const { return pixels_.data(); }
  const std::string& fontPath(FontStyle style) const { return paths_[static_cast<int>(style)]; }

 private:
  void SetSize(FontStyle style, int pixelSize);
  static uint64_t Key(FontStyle s, int size, char32_t c) {
    return (static_cast<uint64_t>(s) << 60) | (static_cast<uint64_t>(size & 0xfff) << 32) | c;
  }

  void* library_ = nullptr;
  void* faces_[2] = {nullptr, nullptr};
  int currentSize_[2] = {0, 0};
  std::string paths_[2];
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::vector<uint8_t> pixels_;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  int dirtyMinY_ = kSize, dirtyMaxY_ = 0;
  unsigned texture_ = 0;
};

}  // namespace sl::sdl
