#pragma once

#include <cstddef>

// The benchmark programs replace the global operator new with one that counts every allocation of the
// program (benchmarks/CountingAllocator.cpp, linked into each of them): only the difference of the count
// across what is measured means anything.
namespace CountingAllocator
{

std::size_t allocations();

} // namespace CountingAllocator
