#pragma once
// Rich-text markup of labels: <b>...</b>, <color=#RRGGBB[AA]> or <color=name>...</color> and
// <size=N>...</size>. Unknown or broken tags are shown as plain text, as a label would.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace sl::sdl {

struct StyledRun {
  std::u32string text;
  bool bold = false;
  std::optional<Color> color;  // none: the label's colour
  int size = 0;                // 0: the label's font size
};

/// Splits UTF-8 `text` into runs of one style. With `rich` false the markup is kept as text.
void ParseRichText(std::string_view text, bool rich, std::vector<StyledRun>& out);
/// Decodes UTF-8; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace sl::sdl
