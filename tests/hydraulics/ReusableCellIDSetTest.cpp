/*
 * Checks that a set of cell IDs, negative ones included, can be emptied and filled again without
 * old members showing through.
 */
#include "hydraulics/ReusableCellIDSet.h"

#include <gtest/gtest.h>

#include <set>

namespace Kavrino
{
namespace
{

TEST(ReusableCellIDSetTest, HoldsWhatWasInsertedSinceTheLastClearing)
{
    ReusableCellIDSet cellIDs(std::set<int>{-2, 0, 3});
    EXPECT_EQ((std::set<int>{-2, 0, 3}), cellIDs.toSet());
    cellIDs.insert(7);
    cellIDs.insert(3);
    EXPECT_TRUE(cellIDs.contains(7));
    EXPECT_TRUE(cellIDs.contains(-2));
    EXPECT_FALSE(cellIDs.contains(1));
    EXPECT_FALSE(cellIDs.contains(8));
    EXPECT_FALSE(cellIDs.contains(-1));

    cellIDs.clear();
    for (int cellID : {-2, 0, 3, 7})
        EXPECT_FALSE(cellIDs.contains(cellID)) << cellID;
    EXPECT_TRUE(cellIDs.toSet().empty());

    cellIDs.insert(0);
    // Lies below -2, the lowest ID used before the clearing, so IDs outside the earlier range must
    // be accepted too.
    cellIDs.insert(-5);
    EXPECT_EQ((std::set<int>{-5, 0}), cellIDs.toSet());
    EXPECT_FALSE(cellIDs.contains(3));
}

} // namespace
} // namespace Kavrino
