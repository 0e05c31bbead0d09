/*
 * Checks that a TimeSeries sorts its entries by time and ties itself to one cell of a river
 * network, given a user cell ID and a flag that asks for the margin next to that cell. The tests
 * build a small network, construct a series on it and look at the real cell ID it found. Further
 * tests go the opposite way with setCellID, and turn entries and series into ConstructionVariables
 * records from which an equal series can be built. The network has to exist first, because the
 * constructor resolves the cell at once.
 */
#include "foundation/TimeSeries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "state/RegularRiverSystemProperties.h"
#include "support/NetworkFixtures.h"
#include "support/ThrownText.h"

namespace
{

using namespace Kavrino;
using namespace Kavrino::NetworkFixtures;
using Kind = CombinerVariables::TypesOfRegularRiverReachProperties;

// Expected if the user cell ID is known but no margin adjoins that cell.
const std::string noMargin = "No margin could be found for given time series.";
// Expected for an unknown user cell ID, with or without the margin flag, so this error takes
// precedence over the one above.
const std::string notMapped = "User cell ID not mapped to real cell ID.";


// Each value is twice its time, so a test can tell whether a value moved together with its time
// during sorting.
std::vector<TimeSeriesEntry> entriesAt(const std::vector<double>& times)
{
    std::vector<TimeSeriesEntry> entries;
    for (double time : times)
    {
        entries.emplace_back(time, time * 2.0);
    }
    return entries;
}

TEST(TimeSeriesTest, EntriesAreOrderedByTime)
{
    NetworkFixture fixture = buildConfluenceNetwork();
    // The times are given out of order; the value 200 must arrive with time 100 in the last place.
    const TimeSeries series(1, false, Kind::discharge, entriesAt({100.0, 0.0, 50.0}), fixture.network());
    ASSERT_EQ(series.timeSeries.size(), 3u);
    EXPECT_DOUBLE_EQ(series.timeSeries[0].elapsedSeconds, 0.0);
    EXPECT_DOUBLE_EQ(series.timeSeries[1].elapsedSeconds, 50.0);
    EXPECT_DOUBLE_EQ(series.timeSeries[2].elapsedSeconds, 100.0);
    EXPECT_DOUBLE_EQ(series.timeSeries[2].doubleValue, 200.0);
    // The constructor without the two flags sets both to false.
    EXPECT_FALSE(series.surplusInsteadOfAbsoluteValues);
    EXPECT_FALSE(series.finalInsteadOfInitialAdding);
}

// A step in a series is two entries at one time: their given order is the step's direction.
TEST(TimeSeriesTest, EntriesAtTheSameTimeKeepTheirGivenOrder)
{
    NetworkFixture fixture = buildConfluenceNetwork();
    std::vector<TimeSeriesEntry> entries;
    // Large enough that a sort which is not stable is likely to show itself; with only a few
    // entries it could keep the order by chance.
    const int count = 200;
    for (int i = 0; i < count; ++i)
    {
        // Times descend in blocks, so the sort has to move everything; values count up within a time.
        entries.emplace_back(static_cast<double>((count - i) % 7), static_cast<double>(i));
    }
    const TimeSeries series(2, false, Kind::discharge, entries, fixture.network());
    // Starts at 1 because each entry is compared with the one before it.
    for (std::size_t k = 1; k < series.timeSeries.size(); ++k)
    {
        const TimeSeriesEntry& before = series.timeSeries[k - 1];
        const TimeSeriesEntry& after = series.timeSeries[k];
        ASSERT_LE(before.elapsedSeconds, after.elapsedSeconds);
        // Values were handed out in rising order, so at equal times a smaller value must still
        // come first. Time 0, for example, is given with the values 4, 11, 18 and so on.
        if (before.elapsedSeconds == after.elapsedSeconds)
        {
            ASSERT_LT(before.doubleValue, after.doubleValue) << "at " << after.elapsedSeconds;
        }
    }
}

TEST(TimeSeriesTest, CellResolution)
{
    // Cells: margin(0), 1(1), margin(2), 2(3), 3(4), 4(5), downstream margin(6).
    NetworkFixture fixture = buildConfluenceNetwork();
    // For the cases that fail, realCellID is only a filler and is not compared.
    struct Case
    {
        int userCellID;
        bool margin;
        int realCellID;
        std::string message;
    };
    // Cell 4 has its margin downstream, at 6, while 1 and 2 have theirs directly before them, at 0
    // and 2. Cell 3 lies between other reaches and has no margin, so only the request for its
    // margin fails.
    const std::vector<Case> cases{{3, false, 4, nothingThrown}, {4, false, 5, nothingThrown},
                                  {1, true, 0, nothingThrown},  {2, true, 2, nothingThrown},
                                  {4, true, 6, nothingThrown},  {3, true, 0, noMargin},
                                  {9, false, 0, notMapped},  {9, true, 0, notMapped}};
    for (const Case& c : cases)
    {
        // If the constructor throws, the assignment in the lambda is not reached and -1 remains.
        int realCellID = -1;
        const std::string message = thrownText([&] {
            realCellID = TimeSeries(c.userCellID, c.margin, Kind::discharge, entriesAt({0.0}), fixture.network())
                             .realCellID;
        });
        EXPECT_EQ(message, c.message) << c.userCellID << " margin " << c.margin;
        if (c.message == nothingThrown)
        {
            EXPECT_EQ(realCellID, c.realCellID) << c.userCellID << " margin " << c.margin;
        }
    }
}

TEST(TimeSeriesTest, SingleReachMarginIsTheUpstreamOne)
{
    // A lone reach is both the start and the outlet of its network, so a margin could be meant at
    // either end. The reach is cell 1, and the request must give 0, the margin before it.
    NetworkFixture fixture = buildNetwork({{5, outletDownstreamUserCellID, 3.0, 20.0}});
    EXPECT_EQ(TimeSeries(5, true, Kind::discharge, entriesAt({0.0}), fixture.network()).realCellID, 0);
    EXPECT_EQ(TimeSeries(5, false, Kind::discharge, entriesAt({0.0}), fixture.network()).realCellID, 1);
}

TEST(TimeSeriesTest, SetCellIDDerivesUserCellIDAndMargin)
{
    NetworkFixture fixture = buildConfluenceNetwork();
    // One series is used for all cases, so each call must replace the cell, the user cell ID and
    // the margin flag left by the call before.
    TimeSeries series(3, false, Kind::discharge, entriesAt({0.0}), fixture.network());
    struct Case
    {
        int realCellID;
        int userCellID;
        bool margin;
    };
    // This reverses the lookup of the constructor: a margin takes the user cell ID of the reach it
    // adjoins, so 6 gives user cell 4 with the flag set and 5 gives user cell 4 without it.
    const std::vector<Case> cases{{2, 2, true}, {0, 1, true}, {6, 4, true}, {5, 4, false}, {3, 2, false}};
    for (const Case& c : cases)
    {
        series.setCellID(c.realCellID, fixture.network());
        EXPECT_EQ(series.realCellID, c.realCellID);
        EXPECT_EQ(series.userCellID, c.userCellID) << c.realCellID;
        EXPECT_EQ(series.margin, c.margin) << c.realCellID;
    }
    // The cells run from 0 to 6, so 7 is the first invalid one. The series must keep the state of
    // the last case, cell 3 with user cell 2, which means the check has to come before any change.
    EXPECT_THROW(series.setCellID(7, fixture.network()), std::out_of_range);
    EXPECT_EQ(series.realCellID, 3);
    EXPECT_EQ(series.userCellID, 2);
}

TEST(TimeSeriesTest, EntryRecords)
{
    // An entry with a plain number still records a grainsValue object, but one without grain
    // types.
    const ConstructionVariables number = TimeSeriesEntry(30.0, 1.5).createConstructionVariables();
    EXPECT_EQ(number.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::TimeSeriesEntry);
    EXPECT_EQ(number.realisationType, "");
    EXPECT_EQ(number.labelledDoubles.at("elapsedSeconds"), std::vector<double>{30.0});
    EXPECT_EQ(number.labelledDoubles.at("doubleValue"), std::vector<double>{1.5});
    ASSERT_EQ(number.labelledObjects.at("grainsValue").size(), 1u);
    EXPECT_TRUE(number.labelledObjects.at("grainsValue").front().labelledObjects.at("constitutingGrainTypes").empty());

    const TimeSeriesEntry mixtureEntry(40.0, createNormalMixture(1.0));
    // NaN marks an entry that carries a mixture and no number. It needs isnan, since NaN is not
    // equal even to itself.
    EXPECT_TRUE(std::isnan(mixtureEntry.doubleValue));
    const ConstructionVariables mixture = mixtureEntry.createConstructionVariables();
    // The NaN is left out of the record, so the presence of doubleValue tells the two kinds of
    // entry apart.
    EXPECT_EQ(mixture.labelledDoubles.count("doubleValue"), 0u);
    EXPECT_EQ(mixture.labelledDoubles.at("elapsedSeconds"), std::vector<double>{40.0});
    EXPECT_EQ(mixture.labelledObjects.at("grainsValue").front().labelledObjects.at("constitutingGrainTypes").size(), 1u);
}

TEST(TimeSeriesTest, SeriesRecordNamesTheCellAsUsersDo)
{
    NetworkFixture fixture = buildConfluenceNetwork();
    // The entries are given as 20 and 10, so the record also shows that it stores them in sorted
    // order.
    const TimeSeries series(4, true, Kind::discharge, entriesAt({20.0, 10.0}), true, true, fixture.network());
    ASSERT_EQ(series.realCellID, 6);
    const ConstructionVariables record = series.createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::TimeSeries);
    EXPECT_EQ(record.realisationType, "");
    // The only integer is the user cell ID. The real cell ID, 6, is not recorded and has to be
    // found again from user cell 4 and the margin flag.
    ASSERT_EQ(record.labelledInts.size(), 1u);
    EXPECT_EQ(record.labelledInts.at("userCellID"), std::vector<int>{4});
    EXPECT_EQ(record.labelledBools.at("margin"), std::vector<bool>{true});
    EXPECT_EQ(record.labelledBools.at("surplusInsteadOfAbsoluteValues"), std::vector<bool>{true});
    EXPECT_EQ(record.labelledBools.at("finalInsteadOfInitialAdding"), std::vector<bool>{true});
    // Together with the three lookups above, this proves that no further flag is recorded.
    EXPECT_EQ(record.labelledBools.size(), 3u);
    EXPECT_EQ(record.labelledStrings.at("property"), std::vector<std::string>{"discharge"});
    EXPECT_TRUE(record.labelledDoubles.empty());
    const std::vector<ConstructionVariables>& entries = record.labelledObjects.at("timeSeries");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].labelledDoubles.at("elapsedSeconds"), std::vector<double>{10.0});
    EXPECT_EQ(entries[1].labelledDoubles.at("elapsedSeconds"), std::vector<double>{20.0});

    // Rebuilt from what the record names, the series finds the same cell again.
    const TimeSeries rebuilt(record.labelledInts.at("userCellID").front(), record.labelledBools.at("margin").front(),
                             CombinerVariables::stringToTypeOfRegularRiverReachProperties(
                                 record.labelledStrings.at("property").front()),
                             series.timeSeries, fixture.network());
    // The network was the same, so user cell 4 with the margin flag leads to 6 again.
    EXPECT_EQ(rebuilt.realCellID, 6);
}

TEST(TimeSeriesTest, CopyIsDeep)
{
    NetworkFixture fixture = buildConfluenceNetwork();
    // A mixture is used because a plain number would be copied in any case; only the grains could
    // end up shared between the two series.
    std::vector<TimeSeriesEntry> entries{TimeSeriesEntry(0.0, createNormalMixture(1.0))};
    const TimeSeries source(1, false, Kind::erosionRate, entries, fixture.network());
    TimeSeries copy(source);
    copy.timeSeries[0].grainsValue.setSingleFraction(CombinerVariables::TypesOfGrains::NormalGrains, 0, 9.0);
    // If both series shared the grains, the 9 written through the copy would appear here in place
    // of 2.
    EXPECT_DOUBLE_EQ(source.timeSeries[0].grainsValue.getSingleFraction(CombinerVariables::TypesOfGrains::NormalGrains, 0), 2.0);
    EXPECT_EQ(copy.realCellID, source.realCellID);
}

} // namespace
