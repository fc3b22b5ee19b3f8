#pragma once
// The experience table, on the game manager's scene object. Entry n, times 3, is the experience
// needed to rise from level n to n + 1; the highest reachable level is the table's length.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"

namespace sl {

class LevelUPTracker : public Component {
 public:
  /// The default 99-entry table (index 0 is never used: levels start at 1).
  static const std::vector<int32_t>& DefaultTable();

  std::vector<int32_t> XPRequired = DefaultTable();

  /// XPRequired[level] * 3, or 0 when `level` is outside the table.
  int32_t GetXPRequired(int32_t level) const;
  /// Whether `currentXP` completes `level`; when it does, the requirement is taken off `currentXP`.
  bool CheckLevelUp(int32_t level, int32_t& currentXP) const;
};

}  // namespace sl
