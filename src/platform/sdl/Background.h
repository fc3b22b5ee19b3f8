#pragma once
// How start-up work is handed off: to a worker thread where the build has threads, otherwise
// deferred to the moment its result is first asked for (the same work, on the caller's thread).
#include <future>

#include "engine/util/Compat.h"

namespace sl::sdl {

inline constexpr std::launch kBackground = compat::kHasThreads ? std::launch::async : std::launch::deferred;

}  // namespace sl::sdl
