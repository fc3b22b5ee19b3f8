/*
 * Estimates how a label's text breaks into lines and where the resulting block sits in its box,
 * using built-in advance widths. LayOutText calls Lay at a trial font size, shrinks that size and
 * repeats when the label sizes itself, then aligns the block. Lay first flattens the styled runs
 * into measured characters, then walks these to break lines. Font sizes are multiplied by the
 * scale before measuring, so the box and all measured lengths are in pixels.
 */
#include "engine/ui/TextBlock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/TextLabel.h"

namespace sl {
namespace text_metrics {
namespace {

// Advance widths of U+0020..U+00FF in units of 1/2048 em, regular then bold.
constexpr std::array<uint16_t, 224> kRegular = {
    651,  821,  942,  1716, 1303, 1946, 1597, 563,  799,  799,  1024, 1716, 651,  739,  651,  690,
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 690,  690,  1716, 1716, 1716, 1087,
    2048, 1401, 1405, 1430, 1577, 1294, 1178, 1587, 1540, 604,  604,  1343, 1141, 1767, 1532, 1612,
    1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403, 1251, 1403, 799,  690,  799,  1716, 1024,
    1024, 1255, 1300, 1126, 1300, 1260, 721,  1300, 1298, 569,  569,  1186, 569,  1995, 1298, 1253,
    1300, 1300, 842,  1067, 803,  1298, 1212, 1675, 1212, 1212, 1075, 1303, 690,  1303, 1716, 1229,
    1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229,
    1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229,
    651,  821,  1303, 1303, 1303, 1303, 690,  1024, 1024, 2048, 965,  1253, 1716, 739,  2048, 1024,
    1024, 1716, 821,  821,  1024, 1303, 1303, 651,  1024, 821,  965,  1253, 1985, 1985, 1985, 1087,
    1401, 1401, 1401, 1401, 1401, 1401, 1995, 1430, 1294, 1294, 1294, 1294, 604,  604,  604,  604,
    1587, 1532, 1612, 1612, 1612, 1612, 1612, 1716, 1612, 1499, 1499, 1499, 1499, 1251, 1239, 1290,
    1255, 1255, 1255, 1255, 1255, 1255, 2011, 1126, 1260, 1260, 1260, 1260, 569,  569,  569,  569,
    1253, 1298, 1253, 1253, 1253, 1253, 1253, 1716, 1253, 1298, 1298, 1298, 1298, 1212, 1300, 1212};
constexpr std::array<uint16_t, 224> kBold = {
    713,  934,  1067, 1716, 1425, 2052, 1786, 627,  936,  936,  1071, 1716, 778,  850,  778,  748,
    1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 819,  819,  1716, 1716, 1716, 1188,
    2048, 1585, 1561, 1503, 1700, 1399, 1399, 1681, 1714, 762,  762,  1587, 1305, 2038, 1714, 1741,
    1501, 1741, 1577, 1475, 1397, 1663, 1585, 2259, 1579, 1483, 1485, 936,  748,  936,  1716, 1024,
    1024, 1382, 1466, 1214, 1466, 1389, 891,  1466, 1458, 702,  702,  1362, 702,  2134, 1458, 1407,
    1466, 1466, 1010, 1219, 979,  1458, 1335, 1892, 1321, 1335, 1192, 1458, 748,  1458, 1716, 1229,
    1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229,
    1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229,
    713,  934,  1425, 1425, 1303, 1425, 748,  1024, 1024, 2048, 1155, 1323, 1716, 850,  2048, 1024,
    1024, 1716, 897,  897,  1024, 1507, 1303, 778,  1024, 897,  1155, 1323, 2120, 2120, 2120, 1188,
    1585, 1585, 1585, 1585, 1585, 1585, 2222, 1503, 1399, 1399, 1399, 1399, 762,  762,  762,  762,
    1716, 1714, 1741, 1741, 1741, 1741, 1741, 1716, 1741, 1663, 1663, 1663, 1663, 1483, 1511, 1473,
    1382, 1382, 1382, 1382, 1382, 1382, 2146, 1214, 1389, 1389, 1389, 1389, 702,  702,  702,  702,
    1407, 1458, 1407, 1407, 1407, 1407, 1407, 1716, 1407, 1458, 1458, 1458, 1458, 1335, 1466, 1335};

constexpr float kUnitsPerEm = 2048;

}  // namespace

// Characters outside the table and the few cases below get one fixed width per weight, so every
// code point can be measured.
float AdvanceEm(char32_t c, bool bold) {
  if (c >= 0x20 && c <= 0xff) return static_cast<float>((bold ? kBold : kRegular)[c - 0x20]) / kUnitsPerEm;
  switch (c) {
    case 0x2014:  // em dash
    case 0x2026:  // ellipsis
      return 1.0f;
    case 0x2212:  // minus
    case 0x2713:  // check mark
      return 1716 / kUnitsPerEm;
    default:
      return (bold ? 1400 : 1300) / kUnitsPerEm;
  }
}

// Rounds to whole pixels, so 20 at scale 0.96 gives 19, and never goes below 1.
int PixelSize(float fontSize, float scale) {
  return std::max(1, static_cast<int>(std::lround(fontSize * scale)));
}

}  // namespace text_metrics

namespace {

using namespace text_metrics;

/// The next code point of UTF-8 text at `i` (a broken byte reads as itself).
char32_t NextCodePoint(std::string_view s, size_t& i) {
  // The caller must make sure that i is inside the text; at least one byte is consumed, so loops
  // over the text end.
  const auto b = static_cast<unsigned char>(s[i++]);
  int extra = b >= 0xf0 ? 3 : b >= 0xe0 ? 2 : b >= 0xc0 ? 1 : 0;
  char32_t c = extra == 3 ? b & 0x07u : extra == 2 ? b & 0x0fu : extra == 1 ? b & 0x1fu : b;
  // Stops early at the end of the text or at a byte that is not a continuation, which is left for
  // the next call. The bytes C3 A9 give (3 << 6) | 0x29 = 0xE9.
  for (; extra > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xc0) == 0x80; --extra)
    c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3fu);
  return c;
}

// One code point with its font size and its advance, both in pixels.
struct Char {
  char32_t c;
  int px;
  float advance;
};

struct Line {
  float width = 0, height = 0;
};

float LineHeightPx(int px) { return std::round(kLineHeightEm * static_cast<float>(px)); }

// The result of one trial layout. The breaks are indices of code points, not bytes, and name only
// the spaces where a line wrapped; explicit newlines are not listed.
struct Laid {
  std::vector<Line> lines;
  std::vector<uint32_t> breaks;
  int minPx = 0;
  float widest = 0, total = 0;
};

/// Lines at `fontSize`, as the front end breaks them.
Laid Lay(const TextLabel& label, float fontSize, float width, float scale) {
  std::vector<Char> chars;
  const std::string& plain = label.plainText();
  Laid out;
  out.minPx = PixelSize(fontSize, scale);
  for (const TextRun& run : label.runs()) {
    const bool bold = run.bold || label.bold;
    // A run with its own size keeps it while auto-sizing shrinks the rest of the text.
    const float size = run.size > 0 ? std::round(run.size) : fontSize;
    const int px = PixelSize(size, scale);
    const std::string_view text = std::string_view(plain).substr(run.begin, run.length);
    for (size_t i = 0; i < text.size();) {
      const char32_t c = NextCodePoint(text, i);
      const float em = c == U'\n' ? 0 : AdvanceEm(c, bold);
      // Each advance is rounded to a whole pixel before summing, so line widths are sums of whole
      // pixels. The clamp affects widths only; line heights use px as it is.
      chars.push_back({c, px, std::round(em * static_cast<float>(std::clamp(px, 4, 256)))});
      // Newlines and spaces show no glyph, so they do not lower the smallest size reported.
      if (c != U'\n' && c != U' ') out.minPx = std::min(out.minPx, px);
    }
  }
  // SIZE_MAX means that the current line has no space to break at yet.
  size_t lineStart = 0, lastSpace = SIZE_MAX;
  float w = 0, widthAtSpace = 0;
  // Closes the line holding the characters from lineStart up to, but not including, end, and
  // starts the next one at next. The tallest character sets the height; a line without characters
  // takes the height of the base font size.
  auto endLine = [&](size_t end, float lineWidth, size_t next) {
    float height = 0;
    for (size_t i = lineStart; i < end; ++i) height = std::max(height, LineHeightPx(chars[i].px));
    if (height == 0) height = LineHeightPx(PixelSize(fontSize, scale));
    out.lines.push_back({lineWidth, height});
    lineStart = next;
    lastSpace = SIZE_MAX;
    w = 0;
  };
  for (size_t i = 0; i < chars.size(); ++i) {
    const Char& ch = chars[i];
    if (ch.c == U'\n') {
      endLine(i, w, i + 1);
      continue;
    }
    if (ch.c == U' ') {
      lastSpace = i;
      // Taken before the space's own advance is added, so a line wrapped here does not count its
      // trailing space.
      widthAtSpace = w;
    }
    w += ch.advance;
    // A word with no space before it on its line overflows instead of being split, and a space
    // that opens the line is no break point, which avoids an empty line.
    if (label.wordWrap && w > width && lastSpace != SIZE_MAX && lastSpace > lineStart) {
      const size_t next = lastSpace + 1;
      out.breaks.push_back(static_cast<uint32_t>(lastSpace));
      endLine(lastSpace, widthAtSpace, next);
      // The characters after the space were already measured, so their widths move to the new
      // line. With width 100, letters of 20 and a space of 10, "aaa bbb" breaks at the second b:
      // the first line is 60 wide and the new one starts at 40.
      for (size_t k = next; k <= i; ++k) w += chars[k].advance;
    }
  }
  // The last line is closed even when it is empty, so an empty label still has one line and a
  // height.
  endLine(chars.size(), w, chars.size());
  for (const Line& l : out.lines) {
    out.total += l.height;
    out.widest = std::max(out.widest, l.width);
  }
  return out;
}

}  // namespace

// Auto-sized labels start from their largest size and only shrink; others are laid out once at
// their fixed size.
TextBlock LayOutText(const TextLabel& label, const Rect& box, float scale) {
  float size = label.autoSize ? label.maxFontSize : label.fontSize;
  Laid laid;
  // The front end's fit: shrink towards the minimum in a few steps until the text fits.
  for (int attempt = 0; attempt < 8; ++attempt) {
    laid = Lay(label, size, box.width, scale);
    if (!label.autoSize) break;
    // The tighter of the width and height ratios; 1 means that both fit.
    const float fit = std::min(laid.widest > box.width ? box.width / laid.widest : 1.0f,
                               laid.total > box.height ? box.height / laid.total : 1.0f);
    if (fit >= 0.999f || size <= label.minFontSize) break;
    // One step at most halves the size before the extra 3% cut, because wrapping changes with the
    // size and the ratio is only an estimate. At size 40, text 250 wide in a box of 200 gives 40 *
    // 0.8 * 0.97 = 31.04.
    size = std::max(label.minFontSize, size * std::max(fit, 0.5f) * 0.97f);
  }
  TextBlock b;
  b.fontSize = size;
  b.minPixels = static_cast<float>(laid.minPx);
  b.lines = static_cast<int>(laid.lines.size());
  b.breaks = std::move(laid.breaks);
  // Relies on the order of TextAlignment, three columns to a row: LowerCenter is 7, so row 2 and
  // column 1.
  const int row = static_cast<int>(label.alignment) / 3, column = static_cast<int>(label.alignment) % 3;
  // Here y points up, so top is the block's upper edge and the rectangle starts laid.total below
  // it. Middle alignment spreads any overflow evenly above and below the box.
  const float top = row == 0   ? box.y + box.height
                    : row == 2 ? box.y + laid.total
                               : box.y + box.height * 0.5f + laid.total * 0.5f;
  const float left = column == 0   ? box.x
                     : column == 2 ? box.x + box.width - laid.widest
                                   : box.x + (box.width - laid.widest) * 0.5f;
  b.rect = {left, top - laid.total, laid.widest, laid.total};
  // Half a pixel of tolerance on each side, so fractional box edges do not make text count as
  // overflowing.
  constexpr float kSlack = 0.5f;
  b.fits = b.rect.x >= box.x - kSlack && b.rect.y >= box.y - kSlack &&
           b.rect.x + b.rect.width <= box.x + box.width + kSlack &&
           b.rect.y + b.rect.height <= box.y + box.height + kSlack;
  return b;
}

}  // namespace sl
