#pragma once

#include <atomic>
#include <cstdint>

namespace Kavrino
{

// Numbers handed out once in a run, across all threads, never 0: the stamps and identities that
// results kept elsewhere are keyed on. One sequence serves every kind of stamp, which only ever meets
// stamps of its own kind.
class UniqueNumbers
{
public:
    UniqueNumbers() = delete;

    static std::uint64_t draw()
    {
        // Each thread takes a block of numbers at a time: a cell's stamps are drawn several times a
        // step, and an atomic step costs more than the rest of the look-up they serve. Only
        // uniqueness matters, hence no ordering with other memory.
        static std::atomic<std::uint64_t> lastNumber{0};
        thread_local std::uint64_t next = 0;
        thread_local std::uint64_t end = 0;
        if (next == end)
        {
            next = lastNumber.fetch_add(numbersPerBlock, std::memory_order_relaxed) + 1;
            end = next + numbersPerBlock;
        }
        return next++;
    }

private:
    static constexpr std::uint64_t numbersPerBlock = 4096;
};

} // namespace Kavrino
