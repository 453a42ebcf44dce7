#pragma once

#include <cstddef>

// Counts the heap allocations the benchmark binary makes, so a benchmark can report how many a
// frame costs. The counter replaces the global operator new; counting is off until started.
namespace allocation_counter {

void Start();
// Allocations since Start, and stops counting.
std::size_t Stop();

}  // namespace allocation_counter
