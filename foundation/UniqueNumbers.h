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
        // Only uniqueness matters, hence no ordering with other memory.
        static std::atomic<std::uint64_t> lastNumber{0};
        return lastNumber.fetch_add(1, std::memory_order_relaxed) + 1;
    }
};

} // namespace Kavrino
