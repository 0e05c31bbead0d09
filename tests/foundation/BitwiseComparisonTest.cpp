/*
 * Checks two ways of comparing lists of doubles by bit pattern, sameBits and sameBitsInline, and
 * expects the same verdict from both. One suite runs over list lengths and changes a single
 * position at a time; a separate test covers zeros of either sign and NaN.
 */
#include "foundation/BitwiseComparison.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace Kavrino
{
namespace
{

// Lists of every length the comparison without a call writes out, and lengths around them that it
// compares value by value.
class BitwiseComparisonOfLists : public ::testing::TestWithParam<std::size_t>
{
protected:
    static std::vector<double> listOf(std::size_t count)
    {
        std::vector<double> values;
        for (std::size_t i = 0; i < count; ++i)
        {
            values.push_back(0.001 * static_cast<double>(i + 1));
        }
        return values;
    }
};

TEST_P(BitwiseComparisonOfLists, BothFormsTellEveryValueThatDiffers)
{
    const std::size_t count = GetParam();
    const std::vector<double> list = listOf(count);
    EXPECT_TRUE(BitwiseComparison::sameBits(list, listOf(count)));
    EXPECT_TRUE(BitwiseComparison::sameBitsInline(list, listOf(count)));
    for (std::size_t position = 0; position < count; ++position)
    {
        std::vector<double> other = list;
        // The step to the neighbouring double is the smallest change possible, so a comparison
        // with a tolerance would miss it.
        other[position] = std::nextafter(other[position], 1.0);
        EXPECT_FALSE(BitwiseComparison::sameBits(list, other)) << position;
        EXPECT_FALSE(BitwiseComparison::sameBitsInline(list, other)) << position;
    }
    std::vector<double> longer = list;
    // The longer list agrees in its first count values, so only the length tells them apart; with
    // count 0 an empty list meets {0.0}.
    longer.push_back(0.0);
    EXPECT_FALSE(BitwiseComparison::sameBits(list, longer));
    EXPECT_FALSE(BitwiseComparison::sameBitsInline(list, longer));
    EXPECT_FALSE(BitwiseComparison::sameBitsInline(longer, list));
}

INSTANTIATE_TEST_SUITE_P(Lengths, BitwiseComparisonOfLists, ::testing::Values(0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 9u),
                         [](const ::testing::TestParamInfo<std::size_t>& info) { return "Length" + std::to_string(info.param); });

TEST(BitwiseComparison, KeepsZeroAndNegativeZeroApartAndFindsANaNByItsBits)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (std::size_t count : {2u, 5u, 8u})
    {
        std::vector<double> zeros(count, 0.0);
        std::vector<double> negativeZeros(count, 0.0);
        // 0.0 == -0.0 holds for doubles, so a comparison by value would call these lists equal.
        negativeZeros.back() = -0.0;
        EXPECT_FALSE(BitwiseComparison::sameBitsInline(zeros, negativeZeros)) << count;
        EXPECT_FALSE(BitwiseComparison::sameBits(zeros, negativeZeros)) << count;
        std::vector<double> withNaN(count, nan);
        // A NaN is unequal to itself under ==, yet both lists hold copies of one bit pattern.
        EXPECT_TRUE(BitwiseComparison::sameBitsInline(withNaN, std::vector<double>(count, nan))) << count;
        EXPECT_TRUE(BitwiseComparison::sameBits(withNaN, std::vector<double>(count, nan))) << count;
    }
}

} // namespace
} // namespace Kavrino
