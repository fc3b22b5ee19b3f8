#pragma once
// Counts every call of the global operator new in the program that links this (the test and the
// benchmark programs), so they can check that steady frames do not allocate. The replacement lives
// in AllocationCounter.cpp; no other file may replace operator new.
#include <cstdint>

namespace sl {

/// Allocations made so far by the whole program.
uint64_t AllocationCount();

}  // namespace sl
