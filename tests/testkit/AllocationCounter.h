#pragma once
// Counts every call of the global operator new in the test program, so tests can assert that steady
// frames do not allocate. The replacement lives in AllocationCounter.cpp; no other test file may
// replace operator new.
#include <cstdint>

namespace sl::testing {

/// Allocations made so far by the whole program.
uint64_t AllocationCount();

}  // namespace sl::testing
