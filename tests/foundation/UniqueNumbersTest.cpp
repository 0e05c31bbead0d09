/*
 * Draws numbers in four concurrent threads and twice more after they end, then pools them in one
 * set to show that they are distinct and not 0.
 */
#include "foundation/UniqueNumbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <thread>
#include <vector>

namespace Kavrino
{
namespace
{

// Threads draw past the end of their blocks while others draw too: no number comes twice, none is 0.
TEST(UniqueNumbersTest, ThreadsDrawingManyBlocksNeverMeetAndNeverDrawZero)
{
    constexpr int threads = 4;
    constexpr int drawsPerThread = 20000;
    std::vector<std::vector<std::uint64_t>> drawn(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
    {
        // Each thread appends to its own inner vector, so no lock is needed, but the outer vector
        // must keep its size until the threads are joined.
        workers.emplace_back([&drawn, t] {
            for (int i = 0; i < drawsPerThread; ++i)
                drawn[t].push_back(UniqueNumbers::draw());
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    drawn.push_back({UniqueNumbers::draw(), UniqueNumbers::draw()});

    std::set<std::uint64_t> all;
    for (const std::vector<std::uint64_t>& numbers : drawn)
    {
        for (std::uint64_t number : numbers)
        {
            EXPECT_NE(number, 0u);
            all.insert(number);
        }
    }
    // A set drops duplicates, so it holds 4 * 20000 + 2 = 80002 numbers just when no two draws are
    // equal.
    EXPECT_EQ(all.size(), static_cast<std::size_t>(threads * drawsPerThread + 2));
}

} // namespace
} // namespace Kavrino
