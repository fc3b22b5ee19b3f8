#pragma once
// Counts every call of the global operator new in the benchmark program (AllocationCounter.cpp
// replaces it; no other bench file may), so benchmarks can report allocations per frame.
#include <cstdint>

namespace sl::bench {

/// Allocations made so far by the whole program.
uint64_t AllocationCount();

}  // namespace sl::bench
