#pragma once
// Places the glyphs of styled runs in a box: line breaks at '\n' and, when wrapping, at spaces;
// horizontal and vertical alignment. Coordinates are pixels with y up.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "platform/sdl/GlyphAtlas.h"
#include "platform/sdl/RichText.h"

namespace sl::sdl {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  float fontSize = 32;  // in layout units
  bool bold = false;
  Color color;
  HAlign h = HAlign::Center;
  VAlign v = VAlign::Middle;
  bool wrap = true;
};

struct PlacedGlyph {
  float x0, y0, x1, y1;  // pixels, y up
  float u0, v0, u1, v1;  // atlas, v0 at the top edge
  Color color;
};

class TextLayout {
 public:
  explicit TextLayout(GlyphAtlas& atlas) : atlas_(atlas) {}
  /// Lays `runs` out in the box (x, y) .. (x + w, y + h) with `scale` pixels per layout unit;
  /// glyphs are rasterised at their final pixel size so text stays crisp. Appends to `out`.
  /// Returns the size of the laid-out text block (widest line, sum of line heights) in pixels.
  Vec2 Layout(const std::vector<StyledRun>& runs, const TextStyle& style, float x, float y, float w, float h,
              float scale, std::vector<PlacedGlyph>& out);

 private:
  struct Char {
    char32_t c;
    FontStyle font;
    int px;
    Color color;
    float advance;
  };
  struct Line {
    size_t begin, end;
    float width, height, ascent;
  };
  GlyphAtlas& atlas_;
  std::vector<Char> chars_;
  std::vector<Line> lines_;
};

}  // namespace sl::sdl
