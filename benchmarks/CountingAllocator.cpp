/*
 * Routes the replaced global new and delete forms to malloc and free, counting requests on the
 * way. The throwing forms use countedAllocationOrThrow, which wraps countedAllocation; the nothrow
 * forms call the latter directly and may return null. Both advance one shared counter that is
 * never reset, and frees leave it unchanged.
 */
#include "benchmarks/CountingAllocator.h"

#include <cstdlib>
#include <new>

namespace
{

std::size_t allocationCount = 0;

void* countedAllocation(std::size_t size) noexcept
{
    // Counted before malloc runs, so a request that fails is included too.
    ++allocationCount;
    // malloc(0) may return null, which the throwing form would take for exhausted memory.
    return std::malloc(size == 0 ? 1 : size);
}

void* countedAllocationOrThrow(std::size_t size)
{
    if (void* memory = countedAllocation(size))
        return memory;
    throw std::bad_alloc();
}

} // namespace

std::size_t CountingAllocator::allocations() { return allocationCount; }

// Every form that pairs with the plain deletes below, so that no block crosses allocators.
void* operator new(std::size_t size) { return countedAllocationOrThrow(size); }
void* operator new[](std::size_t size) { return countedAllocationOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return countedAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return countedAllocation(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
