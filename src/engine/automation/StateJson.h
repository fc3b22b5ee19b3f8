#pragma once
// Helpers shared by the state reports that the automation channel gathers.
#include <cmath>
#include <nlohmann/json.hpp>

namespace sl {

/// JSON has no NaN or infinities; they are written as the preference file writes them, so a
/// report never fails to print.
inline nlohmann::json StateNumber(double f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  return f;
}

}  // namespace sl
