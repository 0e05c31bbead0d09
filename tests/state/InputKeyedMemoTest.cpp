#include "state/InputKeyedMemo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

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

// Three words named one by one; counts how many were handed out, so that a look-up that stops early shows.
struct ThreeWords
{
    std::uint64_t a;
    std::uint64_t b;
    std::uint64_t c;
    int* handedOut;

    template <typename Visit>
    bool operator()(Visit visit) const
    {
        ++*handedOut;
        if (!visit(a))
            return false;
        ++*handedOut;
        if (!visit(b))
            return false;
        ++*handedOut;
        return visit(c);
    }
};

TEST(WordKeyedMemo, AnswersOnlyTheSameWordsAndStopsAtTheFirstThatDiffers)
{
    using Words = WordKeyedMemo<3, double>;
    int handedOut = 0;
    Words memo;
    EXPECT_EQ(memo.find(ThreeWords{0, 0, 0, &handedOut}), nullptr); // an empty memo answers nothing, not even zeros
    memo.store(ThreeWords{1, 2, 3, &handedOut}, 7.0);
    handedOut = 0;
    ASSERT_NE(memo.find(ThreeWords{1, 2, 3, &handedOut}), nullptr);
    EXPECT_EQ(*memo.find(ThreeWords{1, 2, 3, &handedOut}), 7.0);
    EXPECT_EQ(handedOut, 6);

    handedOut = 0;
    EXPECT_EQ(memo.find(ThreeWords{1, 9, 3, &handedOut}), nullptr);
    EXPECT_EQ(handedOut, 2);
    EXPECT_EQ(memo.find(ThreeWords{9, 2, 3, &handedOut}), nullptr);
    EXPECT_EQ(memo.find(ThreeWords{1, 2, 4, &handedOut}), nullptr);

    // Storing again replaces the entry.
    memo.store(ThreeWords{1, 2, 4, &handedOut}, 8.0);
    EXPECT_EQ(memo.find(ThreeWords{1, 2, 3, &handedOut}), nullptr);
    ASSERT_NE(memo.find(ThreeWords{1, 2, 4, &handedOut}), nullptr);
    EXPECT_EQ(*memo.find(ThreeWords{1, 2, 4, &handedOut}), 8.0);
}

TEST(WordKeyedMemo, CopiesStartEmpty)
{
    using Words = WordKeyedMemo<3, double>;
    int handedOut = 0;
    Words memo;
    memo.store(ThreeWords{1, 2, 3, &handedOut}, 7.0);
    const Words copy(memo);
    EXPECT_EQ(copy.find(ThreeWords{1, 2, 3, &handedOut}), nullptr);
    Words assigned;
    assigned.store(ThreeWords{1, 2, 3, &handedOut}, 7.0);
    assigned = memo;
    EXPECT_EQ(assigned.find(ThreeWords{1, 2, 3, &handedOut}), nullptr);
    ASSERT_NE(memo.find(ThreeWords{1, 2, 3, &handedOut}), nullptr);
}

// Where every key has a word that is never 0, the empty memo holds zeros in place of a flag: keys that
// are zero elsewhere must still find nothing in it, in a copy, or after an assignment.
TEST(WordKeyedMemo, WithAWordNeverZeroInEveryKeyTheEmptyStatesAnswerNothing)
{
    using Words = WordKeyedMemo<3, double, true>;
    int handedOut = 0;
    Words memo;
    EXPECT_EQ(memo.find(ThreeWords{0, 0, 5, &handedOut}), nullptr);
    EXPECT_EQ(memo.find(ThreeWords{5, 0, 0, &handedOut}), nullptr);
    memo.store(ThreeWords{0, 0, 5, &handedOut}, 7.0);
    ASSERT_NE(memo.find(ThreeWords{0, 0, 5, &handedOut}), nullptr);
    EXPECT_EQ(*memo.find(ThreeWords{0, 0, 5, &handedOut}), 7.0);

    const Words copy(memo);
    EXPECT_EQ(copy.find(ThreeWords{0, 0, 5, &handedOut}), nullptr);
    Words assigned;
    assigned.store(ThreeWords{0, 0, 5, &handedOut}, 7.0);
    assigned = Words();
    EXPECT_EQ(assigned.find(ThreeWords{0, 0, 5, &handedOut}), nullptr);
    assigned.store(ThreeWords{0, 0, 5, &handedOut}, 7.0);
    assigned = memo;
    EXPECT_EQ(assigned.find(ThreeWords{0, 0, 5, &handedOut}), nullptr);

    // A key of more words than the memo holds is not kept, and empties it.
    using TwoWords = WordKeyedMemo<2, double, true>;
    TwoWords shorter;
    shorter.store(ThreeWords{0, 5, 1, &handedOut}, 7.0);
    EXPECT_EQ(shorter.find([](auto visit) { return visit(0) && visit(5); }), nullptr);
}

// A word and a list after it, as a memo with a list keeps them; 8 values in place.
using WordAndList = WordKeyedMemo<1, double, true, 8>;

auto wordAndList(std::uint64_t word, const std::vector<double>& list)
{
    return [word, &list](auto visit) { return visit(word) && visit(list); };
}

class WordKeyedMemoList : public ::testing::TestWithParam<std::size_t>
{
};

// Lists of every kind of length: written out (3 to 6), compared value by value in place (1 and 8) and
// beyond the place on the heap (9 and 12). A single value changed in place, a 0 turned -0, and a list
// one longer or shorter are all seen; a NaN finds itself.
TEST_P(WordKeyedMemoList, AnswersOnlyTheSameListBitForBit)
{
    const std::size_t count = GetParam();
    std::vector<double> list;
    for (std::size_t i = 0; i < count; ++i)
        list.push_back(i == 0 ? 0.0 : 0.001 * static_cast<double>(i));
    list.back() = std::numeric_limits<double>::quiet_NaN();
    WordAndList memo;
    memo.store(wordAndList(1, list), 7.0);
    ASSERT_NE(memo.find(wordAndList(1, list)), nullptr);
    EXPECT_EQ(*memo.find(wordAndList(1, list)), 7.0);
    EXPECT_EQ(memo.find(wordAndList(2, list)), nullptr);

    for (std::size_t i = 0; i < count; ++i)
    {
        std::vector<double> changed = list;
        changed[i] = i == 0 ? -0.0 : std::isnan(changed[i]) ? 0.5 : std::nextafter(changed[i], 1.0);
        EXPECT_EQ(memo.find(wordAndList(1, changed)), nullptr) << i;
    }
    std::vector<double> longer = list;
    longer.push_back(0.5);
    EXPECT_EQ(memo.find(wordAndList(1, longer)), nullptr);
    const std::vector<double> shorter(list.begin(), list.end() - 1);
    EXPECT_EQ(memo.find(wordAndList(1, shorter)), nullptr);

    // Kept again with another length, the earlier list is no longer answered.
    memo.store(wordAndList(1, longer), 8.0);
    EXPECT_EQ(memo.find(wordAndList(1, list)), nullptr);
    ASSERT_NE(memo.find(wordAndList(1, longer)), nullptr);
    EXPECT_EQ(*memo.find(wordAndList(1, longer)), 8.0);
    const WordAndList copy(memo);
    EXPECT_EQ(copy.find(wordAndList(1, longer)), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Lengths, WordKeyedMemoList, ::testing::Values(1, 3, 5, 6, 8, 9, 12),
                         [](const ::testing::TestParamInfo<std::size_t>& info) { return "Of" + std::to_string(info.param); });

} // namespace
