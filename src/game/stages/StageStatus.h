#pragma once
#include <cstdint>

namespace sl {

/// Where a stage stands for the player; a 32-bit enumeration in the stage progress file.
enum class StageStatus : int32_t { LOCKED = 0, AVAILABLE = 1, COMPLETE = 2 };

/// The enumeration's name for a status ("LOCKED"), or "UNKNOWN" for a number outside it.
constexpr const char* StageStatusName(StageStatus s) {
  switch (s) {
    case StageStatus::LOCKED:
      return "LOCKED";
    case StageStatus::AVAILABLE:
      return "AVAILABLE";
    case StageStatus::COMPLETE:
      return "COMPLETE";
  }
  return "UNKNOWN";
}

/// The class name the stage progress file gives the enumeration.
inline constexpr const char* kStageStatusClass = "StageStatus";

}  // namespace sl
