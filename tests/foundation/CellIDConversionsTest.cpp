/*
 * Checks the lookups between real cell IDs, the keys of the map, and user cell IDs, its values.
 * The two directions fail differently: searching for an unknown user cell ID throws, while reading
 * a real cell ID without an entry gives INT_MIN. The maps are small literals, so the expected
 * numbers can be read off them.
 */
#include "foundation/CellIDConversions.h"
#include "support/ThrownText.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

using Kavrino::CellIDConversions;
using Kavrino::nothingThrown;
using Kavrino::thrownText;

namespace
{

// Runs the lookup for its exception alone and hands back the message as a plain string.
std::string realCellIDFailure(int userCellID, const std::map<int, int>& cellIDMap)
{
    return thrownText(
        [&] { CellIDConversions::getRealCellIDcorrespondingToUserCellID(userCellID, cellIDMap); });
}

}

TEST(CellIDConversions, UserToRealFindsTheKeyHoldingTheUserCellID)
{
    const std::map<int, int> cellIDMap{{0, 7}, {1, 3}, {2, 9}};
    struct Case { int userCellID; int expectedRealCellID; };
    for (const Case& c : {Case{7, 0}, Case{3, 1}, Case{9, 2}})
    {
        EXPECT_EQ(CellIDConversions::getRealCellIDcorrespondingToUserCellID(c.userCellID, cellIDMap), c.expectedRealCellID)
            << "user cell ID " << c.userCellID;
    }
}

TEST(CellIDConversions, UserToRealGivesTheSmallestKeyWhenAUserCellIDStandsTwice)
{
    // std::map orders by key whatever the order written here, so iteration meets key 1 before key
    // 4.
    const std::map<int, int> cellIDMap{{4, 7}, {1, 7}};
    EXPECT_EQ(CellIDConversions::getRealCellIDcorrespondingToUserCellID(7, cellIDMap), 1);
}

TEST(CellIDConversions, UserToRealWithUnknownUserCellIDThrows)
{
    const std::map<int, int> empty;
    const std::map<int, int> cellIDMap{{0, 7}, {1, 3}, {2, 9}};
    const std::string expected = "User cell ID not mapped to real cell ID.";
    EXPECT_EQ(realCellIDFailure(0, empty), expected);
    EXPECT_EQ(realCellIDFailure(1001, empty), expected);
    // A real cell ID is not a user cell ID: key 1 holds 3, nothing holds 1.
    EXPECT_EQ(realCellIDFailure(1, cellIDMap), expected);
    // INT_MIN is what the opposite lookup gives for a missing entry; passing that on must throw
    // and not find a cell.
    EXPECT_EQ(realCellIDFailure(INT_MIN, cellIDMap), expected);
}

TEST(CellIDConversions, RealToUserReadsTheEntryOrGivesSmallestInt)
{
    const std::map<int, int> empty;
    const std::map<int, int> cellIDMap{{0, 7}, {1, 3}, {2, 9}};
    // The map is held by pointer so that a row can choose between the filled and the empty one.
    struct Case { int realCellID; const std::map<int, int>* cellIDMap; int expectedUserCellID; };
    const Case cases[] = {
        {2, &cellIDMap, 9},
        {0, &cellIDMap, 7},
        {5, &cellIDMap, INT_MIN},   // outside the network
        {-1, &cellIDMap, INT_MIN},
        {0, &empty, INT_MIN},
        {INT_MAX, &empty, INT_MIN},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CellIDConversions::getUserCellIDcorrespondingToRealCellID(c.realCellID, *c.cellIDMap), c.expectedUserCellID)
            << "real cell ID " << c.realCellID;
    }
}

TEST(CellIDConversions, MarginCellsWithoutEntryGiveSmallestIntAndRoundTripHoldsForTheOthers)
{
    // Cells 0 and 4 are margin cells and have no entry.
    const std::map<int, int> cellIDMap{{1, 5}, {2, 6}, {3, 8}};
    EXPECT_EQ(CellIDConversions::getUserCellIDcorrespondingToRealCellID(0, cellIDMap), INT_MIN);
    EXPECT_EQ(CellIDConversions::getUserCellIDcorrespondingToRealCellID(4, cellIDMap), INT_MIN);
    // The round trip needs distinct user cell IDs: 2 gives 6 and 6 gives 2, but a repeated 6 would
    // lead back to the smallest key.
    for (const auto& entry : cellIDMap)
    {
        const int userCellID = CellIDConversions::getUserCellIDcorrespondingToRealCellID(entry.first, cellIDMap);
        EXPECT_EQ(CellIDConversions::getRealCellIDcorrespondingToUserCellID(userCellID, cellIDMap), entry.first);
    }
}
