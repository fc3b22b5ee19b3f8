#pragma once
// The experience table, on the game manager's scene object. Entry n, times 3, is the experience
// needed to rise from level n to n + 1; the highest reachable level is the table's length.
//
// The scene's table comes from content/levels.json when that file is sound:
//   {"about": "...", "XPRequired": [0, 3, 3, 3, 4, ...]}
// Entry 0 is 0 or more (never used); every other entry is 1 or more, and small enough that three
// times it is still a 32-bit number; at least one level. A fault is logged once per bad entry,
// naming the file, the entry and the field, and the whole table stays as it was: a table with a
// hole would shift every level after it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace sl {

class Storage;

class LevelUPTracker : public Component {
 public:
  static constexpr const char* kFileName = "levels.json";

  /// The default 99-entry table (index 0 is never used: levels start at 1).
  static const std::vector<int32_t>& DefaultTable();

  std::vector<int32_t> XPRequired = DefaultTable();

  /// XPRequired[level] * 3, or 0 when `level` is outside the table.
  int32_t GetXPRequired(int32_t level) const;
  /// Whether `currentXP` completes `level`; when it does, the requirement is taken off `currentXP`.
  bool CheckLevelUp(int32_t level, int32_t& currentXP) const;

  /// Replaces XPRequired with the table of content/levels.json; false (errors logged, the table
  /// unchanged) when the file is missing or holds a fault.
  bool Load(const Storage& storage);
  /// Reads `text` as the levels file; false (errors logged, the table unchanged) on a fault.
  bool Parse(std::string_view text);
};

}  // namespace sl
