#include "foundation/PortableRandomNumberGenerator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Kavrino
{
namespace
{

std::vector<int> drawsAfterSeeding(std::uint32_t seed, int count)
{
    PortableRandomNumberGenerator::seed(seed);
    std::vector<int> draws;
    for (int i = 0; i < count; ++i)
    {
        draws.push_back(PortableRandomNumberGenerator::draw());
    }
    return draws;
}

TEST(PortableRandomNumberGeneratorTest, SequencesOfTheStandardExampleGenerator)
{
    // Seed 1 is the well-known start of the C standard's example; the others were worked out by hand
    // from next = next * 1103515245 + 12345 (mod 2^32), draw = (next / 65536) % 32768.
    EXPECT_EQ(drawsAfterSeeding(1u, 5), (std::vector<int>{16838, 5758, 10113, 17515, 31051}));
    EXPECT_EQ(drawsAfterSeeding(7u, 3), (std::vector<int>{19564, 9806, 10868}));
    // The largest absolute value of an int seed: the bit above the draw's bits never reaches them.
    EXPECT_EQ(drawsAfterSeeding(2147483648u, 3), (std::vector<int>{0, 21468, 9988}));
    // Seeding again restarts the sequence.
    EXPECT_EQ(drawsAfterSeeding(1u, 2), (std::vector<int>{16838, 5758}));
}

TEST(PortableRandomNumberGeneratorTest, DrawsStayWithinTheirRange)
{
    PortableRandomNumberGenerator::seed(12345u);
    int smallest = PortableRandomNumberGenerator::maximumValue;
    int largest = 0;
    for (int i = 0; i < 200000; ++i)
    {
        const int draw = PortableRandomNumberGenerator::draw();
        smallest = (draw < smallest) ? draw : smallest;
        largest = (draw > largest) ? draw : largest;
    }
    EXPECT_EQ(smallest, 0);
    EXPECT_EQ(largest, 32767);
}

} // namespace
} // namespace Kavrino
