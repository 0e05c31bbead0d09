#include "state/InputKeyedMemo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

using namespace Kavrino;
using Memo = InputKeyedMemo<3, double, 2>;

// Both look-ups, the list and the values one by one, give the same answer.
const double* findBoth(const Memo& memo, double a, double b, double c)
{
    const double* byList = memo.find(Memo::Inputs{a, b, c});
    EXPECT_EQ(byList, memo.find(a, b, c));
    return byList;
}

TEST(InputKeyedMemo, AnswersOnlyBitwiseTheSameInputs)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Memo memo;
    EXPECT_EQ(findBoth(memo, 0.0, 0.0, 0.0), nullptr); // an empty entry answers nothing, not even zeros
    memo.store({1.0, 0.0, nan}, 7.0);
    ASSERT_NE(findBoth(memo, 1.0, 0.0, nan), nullptr);
    EXPECT_EQ(*findBoth(memo, 1.0, 0.0, nan), 7.0);
    EXPECT_EQ(findBoth(memo, 1.0, -0.0, nan), nullptr);
    EXPECT_EQ(findBoth(memo, std::nextafter(1.0, 2.0), 0.0, nan), nullptr);
    EXPECT_EQ(findBoth(memo, 1.0, 0.0, 0.0), nullptr);
}

TEST(InputKeyedMemo, AFullMemoReplacesItsOldestEntry)
{
    Memo memo;
    memo.store({1.0, 1.0, 1.0}, 1.0);
    memo.store({2.0, 2.0, 2.0}, 2.0);
    memo.store({3.0, 3.0, 3.0}, 3.0);
    EXPECT_EQ(findBoth(memo, 1.0, 1.0, 1.0), nullptr);
    ASSERT_NE(findBoth(memo, 2.0, 2.0, 2.0), nullptr);
    EXPECT_EQ(*findBoth(memo, 3.0, 3.0, 3.0), 3.0);
}

} // namespace
