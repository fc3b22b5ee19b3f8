/*
 * Turns styled text into glyph rectangles in three passes: the runs are flattened into measured
 * characters, these are grouped into lines, and the lines are placed from the top down. The
 * character and line lists are members reused between calls, so one object can serve one call at a
 * time. The same atlas supplies the advances used for breaking and the glyphs used for placing,
 * which keeps the two in step.
 */
#include "platform/sdl/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace sl::sdl {

Vec2 TextLayout::Layout(const std::vector<StyledRun>& runs, const TextStyle& style, float x, float y, float w,
                        float h, float scale, std::vector<PlacedGlyph>& out) {
  chars_.clear();
  lines_.clear();
  for (const StyledRun& run : runs) {
    FontStyle font = (run.bold || style.bold) ? FontStyle::Bold : FontStyle::Regular;
    float size = run.size > 0 ? static_cast<float>(run.size) : style.fontSize;
    int px = std::max(1, static_cast<int>(std::lround(size * scale)));
    // A run's own colour still takes the style's alpha, so fading the style fades coloured runs
    // too.
    Color color = run.color ? Color{run.color->r, run.color->g, run.color->b, run.color->a * style.color.a}
                            : style.color;
    for (char32_t c : run.text) {
      float adv = c == U'\n' ? 0 : atlas_.Get(font, px, c).advance;
      chars_.push_back(Char{c, font, px, color, adv});
    }
  }
  // Break into lines.
  size_t lineStart = 0, lastSpace = SIZE_MAX;
  float width = 0, widthAtSpace = 0;
  // Closes the line [lineStart, end) and resumes at `next`, which leaves out the newline or space
  // that caused the break.
  auto endLine = [&](size_t end, float lineWidth, size_t next) {
    float height = 0, ascent = 0;
    for (size_t i = lineStart; i < end; ++i) {
      height = std::max(height, atlas_.LineHeight(chars_[i].font, chars_[i].px));
      ascent = std::max(ascent, atlas_.Ascender(chars_[i].font, chars_[i].px));
    }
    // A line without characters has nothing to measure, so the style's size gives it a height and
    // blank lines keep their space.
    if (height == 0) {
      int px = std::max(1, static_cast<int>(std::lround(style.fontSize * scale)));
      height = atlas_.LineHeight(FontStyle::Regular, px);
      ascent = atlas_.Ascender(FontStyle::Regular, px);
    }
    lines_.push_back(Line{lineStart, end, lineWidth, height, ascent});
    lineStart = next;
    lastSpace = SIZE_MAX;
    width = 0;
  };
  for (size_t i = 0; i < chars_.size(); ++i) {
    const Char& ch = chars_[i];
    if (ch.c == U'\n') {
      endLine(i, width, i + 1);
      continue;
    }
    if (ch.c == U' ') {
      lastSpace = i;
      widthAtSpace = width;
    }
    width += ch.advance;
    // Break at the last space. A word with no space before it on its line runs past the box
    // instead. With advances of 10 and w = 45, "ab cd" reaches 50 at 'd', so "ab" ends with width
    // 20.
    if (style.wrap && width > w && lastSpace != SIZE_MAX && lastSpace > lineStart) {
      size_t next = lastSpace + 1;
      endLine(lastSpace, widthAtSpace, next);
      // endLine reset the width, so count again the characters carried over to the new line ("cd"
      // gives 20).
      for (size_t k = next; k <= i; ++k) width += chars_[k].advance;
    }
  }
  // Closes the last line even when there is no text, so `lines_` has at least one entry.
  endLine(chars_.size(), width, chars_.size());

  float total = 0, widest = 0;
  for (const Line& l : lines_) {
    total += l.height;
    widest = std::max(widest, l.width);
  }
  float top = style.v == VAlign::Top      ? y + h
              : style.v == VAlign::Bottom ? y + total
                                          : y + h * 0.5f + total * 0.5f;
  float pen_y = top;
  for (const Line& l : lines_) {
    float baseline = pen_y - l.ascent;
    float pen_x = style.h == HAlign::Left    ? x
                  : style.h == HAlign::Right ? x + w - l.width
                                             : x + (w - l.width) * 0.5f;
    pen_x = std::round(pen_x);
    baseline = std::round(baseline);
    for (size_t i = l.begin; i < l.end; ++i) {
      const Char& ch = chars_[i];
      const Glyph& g = atlas_.Get(ch.font, ch.px, ch.c);
      if (g.width > 0 && g.height > 0) {
        // The glyph is rounded but the pen keeps its fraction, so errors don't build up: advances
        // of 7.4 put glyphs at 0, 7, 15.
        float gx = std::round(pen_x) + static_cast<float>(g.bearingX);
        float gy = baseline + static_cast<float>(g.bearingY);
        out.push_back(PlacedGlyph{gx, gy - static_cast<float>(g.height), gx + static_cast<float>(g.width), gy,
                                  g.u0, g.v0, g.u1, g.v1, ch.color});
      }
      pen_x += ch.advance;
    }
    pen_y -= l.height;
  }
  return {widest, total};
}

}  // namespace sl::sdl
