#pragma once
#include <cstdint>

namespace sl {

/// Where a stage stands for the player; a 32-bit enumeration in the stage progress file.
enum class StageStatus : int32_t { LOCKED = 0, AVAILABLE = 1, COMPLETE = 2 };

/// The class name the stage progress file gives the enumeration.
inline constexpr const char* kStageStatusClass = "StageStatus";

}  // namespace sl
