#pragma once
#include <cstdint>

#include "engine/math/Color.h"

namespace sl {

/// A stretch of a label's visible text in one style. `begin`/`length` index the label's plain
/// text (tags removed); `color` and `size` hold only when `hasColor` / `size > 0`.
struct TextRun {
  uint32_t begin = 0;
  uint32_t length = 0;
  bool bold = false;
  bool italic = false;
  bool hasColor = false;
  Color color;
  float size = 0;  // 0: the label's font size
  bool operator==(const TextRun&) const = default;
};

}  // namespace sl
