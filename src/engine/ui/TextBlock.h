#pragma once
// Where a label's text lands inside its rectangle, worked out without a font: the interface's face
// (DejaVu Sans, regular and bold) by its advance widths, broken into lines as the front end breaks
// them (at '\n', and at spaces when wrapping), the size fitted as an auto-sized label fits, placed
// by the label's alignment. The front end draws a label at the size fitted here and breaks its
// lines where they break here, so the headless game and the window agree on every size and every
// line; glyph edges differ by the font's hinting, a pixel or two along a line.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Rect.h"

namespace sl {

class TextLabel;

struct TextBlock {
  /// The label's font size after fitting, in canvas units (the label's own unless auto-sized).
  float fontSize = 0;
  /// The pixel size of the smallest glyphs drawn (a <size> run may be smaller than the label).
  float minPixels = 0;
  int lines = 0;
  /// Screen pixels, origin bottom-left: the laid-out lines, widest line by their total height.
  /// It may reach out of the label's rectangle when the text does not fit.
  Rect rect;
  /// The text lies within the label's rectangle (to half a pixel).
  bool fits = true;
  /// Where wrapping broke the lines: indices, in code points of the plain text, of the spaces that
  /// end a line. The front end breaks there too, so both see the same lines.
  std::vector<uint32_t> breaks;
};

/// Lays `label` out in `box` (screen pixels) at `scale` pixels per canvas unit.
TextBlock LayOutText(const TextLabel& label, const Rect& box, float scale);

namespace text_metrics {
/// The advance of one character in ems of the face (unknown characters: an average letter).
float AdvanceEm(char32_t c, bool bold);
/// A line's height and the ascender above its baseline, in ems.
inline constexpr float kLineHeightEm = 2384.0f / 2048.0f;
inline constexpr float kAscenderEm = 1901.0f / 2048.0f;
/// The whole pixel size a font size draws at.
int PixelSize(float fontSize, float scale);
}  // namespace text_metrics

}  // namespace sl
