/*
 * Checks that a branch built from two IDs starts with zero values and false flags, and that
 * sorting compares branchID alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "input/RiverBranchForStandardInput.h"

namespace Kavrino
{
namespace
{

TEST(RiverBranchForStandardInputTest, ANewBranchHoldsItsIDsAndOrdersByNumberAlone)
{
    const RiverBranchForStandardInput branch(7, 3);
    EXPECT_EQ(branch.branchID, 7);
    EXPECT_EQ(branch.downstreamBranchID, 3);
    EXPECT_EQ(branch.numberOfCells, 0);
    EXPECT_EQ(branch.firstCellID, 0);
    EXPECT_EQ(branch.upstreamKilometrage, 0.0);
    EXPECT_EQ(branch.initialDischarge, 0.0);
    EXPECT_FALSE(branch.isSourceBranch);
    EXPECT_FALSE(branch.isOutletBranch);

    // The two branches numbered 2 stand as 9, then 1. A stable sort keeps equal elements in input
    // order, so 9 staying ahead of 1 shows that downstreamBranchID takes no part in the
    // comparison.
    std::vector<RiverBranchForStandardInput> branches{{2, 9}, {-1, 0}, {2, 1}, {1, 5}};
    std::stable_sort(branches.begin(), branches.end());
    std::vector<std::pair<int, int>> ids;
    for (const RiverBranchForStandardInput& b : branches)
    {
        ids.emplace_back(b.branchID, b.downstreamBranchID);
    }
    EXPECT_EQ(ids, (std::vector<std::pair<int, int>>{{-1, 0}, {1, 5}, {2, 9}, {2, 1}}));
}

} // namespace
} // namespace Kavrino
