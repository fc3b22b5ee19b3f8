/*
 * Splits marked-up text into plain text and style runs in a single pass. Parse copies visible
 * bytes one at a time and hands whatever lies between a '<' and the next '>' to State, which holds
 * the open styles. State::Apply changes nothing when it returns false, so Parse can go on and copy
 * that '<' as ordinary text.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <cstdint>

#include "engine/util/Compat.h"

namespace sl::RichText {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// Needs '#' and six or eight hex digits, quoted or not; with six, alpha stays 255. "#FF8000" gives
// the bytes 255, 128, 0, 255.
bool ParseColor(std::string_view v, Color& out) {
  v = Unquote(v);
  if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return false;
  uint32_t bytes[4] = {0, 0, 0, 255};
  for (size_t i = 0; i + 1 < v.size(); i += 2) {
    int hi = HexDigit(v[i + 1]), lo = i + 2 < v.size() ? HexDigit(v[i + 2]) : -1;
    if (hi < 0 || lo < 0) return false;
    bytes[i / 2] = static_cast<uint32_t>(hi * 16 + lo);
  }
  out = {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
  return true;
}

// The whole value must be a number above 0, so "12px" fails. Zero is kept out because a run's size
// of 0 means that no size was set.
bool ParseSize(std::string_view v, float& out) {
  v = Unquote(v);
  const char* end = v.data() + v.size();
  auto [ptr, ec] = compat::FromChars(v.data(), end, out);
  return ec == std::errc() && ptr == end && out > 0;
}

// Bold and italic are nesting counts; colours and sizes are stacks, so an end tag brings back the
// enclosing value. The kinds are tracked apart, so tags of different kinds may close in crossed
// order.
struct State {
  int bold = 0, italic = 0;
  std::vector<Color> colors;
  std::vector<float> sizes;

  TextRun Style() const {
    TextRun r;
    r.bold = bold > 0;
    r.italic = italic > 0;
    r.hasColor = !colors.empty();
    if (r.hasColor) r.color = colors.back();
    r.size = sizes.empty() ? 0 : sizes.back();
    return r;
  }

  /// Applies one tag; false when it is not a tag this markup knows (it is then kept as text).
  bool Apply(std::string_view tag) {
    if (tag == "b") return ++bold, true;
    if (tag == "i") return ++italic, true;
    // The test before && keeps the count from going below zero and rejects an unmatched end tag.
    if (tag == "/b") return bold > 0 && (--bold, true);
    if (tag == "/i") return italic > 0 && (--italic, true);
    if (tag == "/color") return !colors.empty() && (colors.pop_back(), true);
    if (tag == "/size") return !sizes.empty() && (sizes.pop_back(), true);
    if (tag.starts_with("color=")) {
      Color c;
      if (!ParseColor(tag.substr(6), c)) return false;
      colors.push_back(c);
      return true;
    }
    if (tag.starts_with("size=")) {
      float s;
      if (!ParseSize(tag.substr(5), s)) return false;
      sizes.push_back(s);
      return true;
    }
    return false;
  }
};

bool SameStyle(const TextRun& a, const TextRun& b) {
  return a.bold == b.bold && a.italic == b.italic && a.hasColor == b.hasColor &&
         (!a.hasColor || a.color == b.color) && a.size == b.size;
}

}  // namespace

void Parse(std::string_view markup, std::string& plain, std::vector<TextRun>& runs) {
  plain.clear();
  runs.clear();
  State state;
  size_t i = 0;
  while (i < markup.size()) {
    if (markup[i] == '<') {
      size_t close = markup.find('>', i + 1);
      // On failure only the '<' is copied and scanning resumes right after it: in "<x<b>" the text
      // "x<b" is refused, yet the "<b>" inside still takes effect.
      if (close != std::string_view::npos && state.Apply(markup.substr(i + 1, close - i - 1))) {
        i = close + 1;
        continue;
      }
    }
    TextRun style = state.Style();
    // Run positions count bytes of the plain text, not characters.
    auto at = static_cast<uint32_t>(plain.size());
    if (!runs.empty() && SameStyle(runs.back(), style) && runs.back().begin + runs.back().length == at) {
      ++runs.back().length;
    } else {
      style.begin = at;
      style.length = 1;
      runs.push_back(style);
    }
    plain.push_back(markup[i]);
    ++i;
  }
}

}  // namespace sl::RichText
