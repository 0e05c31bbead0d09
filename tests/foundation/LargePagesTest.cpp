#include "foundation/LargePages.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Kavrino
{
namespace
{

// The advice may move the block into other pages of the system; what the block holds stays, whether
// it covers large pages wholly, in part or not at all.
TEST(LargePagesTest, TheBlockKeepsWhatItHolds)
{
    std::vector<std::uint64_t> block((std::size_t{9} << 20) / sizeof(std::uint64_t));
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = i * 2654435761u;
    const std::size_t bytes = block.size() * sizeof(std::uint64_t);

    LargePages::advise(block.data(), bytes);
    LargePages::advise(block.data() + 3, bytes / 2);
    LargePages::advise(block.data(), 4096);
    LargePages::advise(block.data(), 0);
    LargePages::advise(nullptr, bytes);

    for (std::size_t i = 0; i < block.size(); ++i)
        ASSERT_EQ(block[i], i * 2654435761u) << "at " << i;
}

} // namespace
} // namespace Kavrino
