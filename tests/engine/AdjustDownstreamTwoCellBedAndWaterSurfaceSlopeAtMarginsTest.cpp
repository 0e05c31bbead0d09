/*
 * Checks a modifier that limits the bed slope and then the water-surface slope between a margin
 * cell and the reach cell beside it. Slopes count positive when they fall downstream, and only the
 * margin cell is moved: the bed step changes its elevation, the water-surface step its depth. The
 * tests set values on a small network, call adjustSlopes or one of the three modification hooks,
 * and read the cells back. Others cover the request for a further pass, which depends on a
 * remembered time, and the copy and the stored record.
 */
#include "engine/AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "support/NetworkFixtures.h"

namespace Kavrino
{
namespace
{

using Modifier = AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins;
using GeneralFlow = CombinerVariables::TypesOfGeneralFlowMethods;

// Comparisons with NaN are false, so a NaN bound cannot trigger a correction and a NaN slope
// cannot violate a bound.
const double nan = std::numeric_limits<double>::quiet_NaN();

// Chain 1 -> 2 -> 3, every cell 100 m long: real cells 0 (upstream margin) .. 4 (downstream margin).
class MarginSlopeTest : public ::testing::Test
{
protected:
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();

    RegularRiverReachProperties& values(int realCellID) { return fixture.cell(realCellID).regularRiverReachProperties; }
    RiverReachProperties& upstreamMargin() { return fixture.cell(0); }
    RiverReachProperties& downstreamMargin() { return fixture.cell(4); }

    void setCell(int realCellID, double elevation, double waterdepth)
    {
        values(realCellID).elevation = elevation;
        values(realCellID).maximumWaterdepth = waterdepth;
    }
};

// Bed slopes are checked with water-surface bounds that never bind, and the other way round.
const double wide = 1e6;

// One row holds one margin and its neighbour. With 100 m between the cells, the slope is (margin -
// neighbour) / 100 upstream and (neighbour - margin) / 100 downstream.
struct BedSlopeCase
{
    const char* name;
    bool upstreamSide;
    double marginElevation;
    double neighbourElevation;
    double minimumBedSlope;
    double maximumBedSlope;
    double expectedMarginElevation;
};

// In the first row the slope is (100.5 - 100) / 100 = 0.005, below 0.01, so the margin rises to
// 100 + 0.01 * 100 = 101. Downstream the sign turns: 99.9 gives 0.001, and the minimum 0.01 lowers
// the margin to 99.
TEST_F(MarginSlopeTest, BedSlopeIsClippedOnBothSides)
{
    // When the minimum exceeds the maximum, the maximum is ignored: slope 0.005 with bounds 0.02
    // and 0.01 ends at 102, and slope 0.05 stays at 105 although it exceeds both. A NaN minimum
    // still lets the maximum 0.001 pull 100.5 down to 100.1.
    const BedSlopeCase cases[] = {
        {"upstream below minimum", true, 100.5, 100.0, 0.01, 0.1, 101.0},
        {"upstream above maximum", true, 130.0, 100.0, 0.01, 0.1, 110.0},
        {"upstream within bounds", true, 100.5, 100.0, 0.001, 0.1, 100.5},
        {"downstream above maximum", false, 99.0, 100.0, 0.0, 0.005, 99.5},
        {"downstream below minimum", false, 99.9, 100.0, 0.01, 0.1, 99.0},
        {"downstream within bounds", false, 99.5, 100.0, 0.001, 0.1, 99.5},
        {"minimum above maximum enforces the minimum only", true, 100.5, 100.0, 0.02, 0.01, 102.0},
        {"minimum above maximum leaves a steeper slope", true, 105.0, 100.0, 0.02, 0.01, 105.0},
        {"minimum above maximum downstream", false, 95.0, 100.0, 0.02, 0.01, 95.0},
        {"NaN minimum leaves only the maximum in force", true, 100.5, 100.0, nan, 0.001, 100.1},
        {"NaN bounds change nothing", true, 100.5, 100.0, nan, nan, 100.5},
        {"NaN maximum changes nothing", false, 90.0, 100.0, 0.0, nan, 90.0},
    };
    for (const BedSlopeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A network per row keeps the values written for one row out of the next.
        NetworkFixtures::NetworkFixture local = NetworkFixtures::buildChainOfThreeReaches();
        const int margin = c.upstreamSide ? 0 : 4;
        const int neighbour = c.upstreamSide ? 1 : 3;
        local.cell(margin).regularRiverReachProperties.elevation = c.marginElevation;
        local.cell(margin).regularRiverReachProperties.maximumWaterdepth = 0.5;
        local.cell(neighbour).regularRiverReachProperties.elevation = c.neighbourElevation;
        Modifier modifier(c.minimumBedSlope, c.maximumBedSlope, -wide, wide, false, GeneralFlow::WaterFlowMethodsInGeneral);
        modifier.adjustSlopes(local.cell(margin));
        EXPECT_NEAR(c.expectedMarginElevation, local.cell(margin).regularRiverReachProperties.elevation, 1e-9);
        // A bed step moves the water surface with the bed.
        EXPECT_DOUBLE_EQ(0.5, local.cell(margin).regularRiverReachProperties.maximumWaterdepth);
        EXPECT_DOUBLE_EQ(c.neighbourElevation, local.cell(neighbour).regularRiverReachProperties.elevation);
    }
}

// The expected result is a depth, since this step leaves the bed alone and reaches the required
// surface through the water depth only.
struct WaterSurfaceCase
{
    const char* name;
    bool upstreamSide;
    double marginElevation;
    double marginDepth;
    double minimumWaterSurfaceSlope;
    double maximumWaterSurfaceSlope;
    double expectedMarginDepth;
};

// A correction that would need a negative depth is cut off at 0: with the bed at 101 and a maximum
// of 0.001, the surface would have to be at 100.6, which is 0.4 m under the bed. The slope then
// stays outside its bounds.
TEST_F(MarginSlopeTest, WaterSurfaceSlopeIsClippedOnBothSidesWithoutNegativeDepth)
{
    // The neighbour lies at 100 m with 0.5 m of water: its water surface is at 100.5 m.
    const WaterSurfaceCase cases[] = {
        {"upstream above maximum", true, 100.5, 1.0, 0.0, 0.003, 0.3},
        {"upstream below minimum", true, 100.5, 0.1, 0.002, 0.1, 0.2},
        {"downstream above maximum", false, 99.5, 0.2, 0.0, 0.004, 0.6},
        {"downstream below minimum", false, 99.5, 0.9, 0.002, 0.1, 0.8},
        {"within bounds", true, 100.5, 0.5, 0.0, 0.1, 0.5},
        {"NaN bound changes nothing", false, 99.5, 0.2, nan, nan, 0.2},
        // The water surface demanded lies below the bed: the depth stops at 0.
        {"upstream surface below the bed", true, 101.0, 1.0, -1.0, 0.001, 0.0},
        {"downstream surface below the bed", false, 99.0, 0.5, 0.02, 0.1, 0.0},
    };
    // Upstream above maximum: the surface 101.5 has slope 0.01, the limit 0.003 allows 100.8, and
    // over a bed at 100.5 that leaves 0.3 m. Downstream above maximum: the surface 99.7 has slope
    // 0.008, the limit 0.004 requires 100.1, so the depth grows from 0.2 to 0.6.
    for (const WaterSurfaceCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        NetworkFixtures::NetworkFixture local = NetworkFixtures::buildChainOfThreeReaches();
        const int margin = c.upstreamSide ? 0 : 4;
        const int neighbour = c.upstreamSide ? 1 : 3;
        RegularRiverReachProperties& marginValues = local.cell(margin).regularRiverReachProperties;
        marginValues.elevation = c.marginElevation;
        marginValues.maximumWaterdepth = c.marginDepth;
        local.cell(neighbour).regularRiverReachProperties.elevation = 100.0;
        local.cell(neighbour).regularRiverReachProperties.maximumWaterdepth = 0.5;
        Modifier modifier(-wide, wide, c.minimumWaterSurfaceSlope, c.maximumWaterSurfaceSlope, false,
                          GeneralFlow::WaterFlowMethodsInGeneral);
        modifier.adjustSlopes(local.cell(margin));
        EXPECT_NEAR(c.expectedMarginDepth, marginValues.maximumWaterdepth, 1e-9);
        EXPECT_GE(marginValues.maximumWaterdepth, 0.0);
        EXPECT_DOUBLE_EQ(c.marginElevation, marginValues.elevation);
    }
}

TEST_F(MarginSlopeTest, WaterSurfaceAboveMaximumEndsExactlyAtTheMaximum)
{
    setCell(1, 100.0, 0.5);
    setCell(3, 100.0, 0.5);
    setCell(0, 100.4, 1.3);
    setCell(4, 99.8, 0.1);
    Modifier modifier(-wide, wide, -wide, 0.0037, false, GeneralFlow::WaterFlowMethodsInGeneral);
    modifier.adjustSlopes(upstreamMargin());
    modifier.adjustSlopes(downstreamMargin());
    EXPECT_NEAR(0.0037, (values(0).elevation + values(0).maximumWaterdepth - 100.5) / 100.0, 1e-12);
    EXPECT_NEAR(0.0037, (100.5 - (values(4).elevation + values(4).maximumWaterdepth)) / 100.0, 1e-12);
}

// The order of the two steps matters. Upstream the lifted bed puts the surface at 101.5, a slope
// of 0.01, so it is cut to 101.3 and the depth to 0.3. Measured with the old bed, the surface
// would be at 101.0 with slope 0.005 and the depth would stay 0.5.
TEST_F(MarginSlopeTest, WaterSurfaceStepUsesTheElevationLeftByTheBedStep)
{
    // The bed step lifts the margin from 100.5 to 101; only with the lifted bed is the surface too steep.
    setCell(1, 100.0, 0.5);
    setCell(0, 100.5, 0.5);
    Modifier modifier(0.01, 0.1, -wide, 0.008, false, GeneralFlow::WaterFlowMethodsInGeneral);
    modifier.adjustSlopes(upstreamMargin());
    EXPECT_NEAR(101.0, values(0).elevation, 1e-9);
    EXPECT_NEAR(0.3, values(0).maximumWaterdepth, 1e-9);

    // Downstream: the bed step lowers the margin from 99.9 to 99.0, after which the surface is too steep.
    setCell(3, 100.0, 0.5);
    setCell(4, 99.9, 0.5);
    Modifier downstream(0.01, 0.1, -wide, 0.008, false, GeneralFlow::WaterFlowMethodsInGeneral);
    downstream.adjustSlopes(downstreamMargin());
    EXPECT_NEAR(99.0, values(4).elevation, 1e-9);
    EXPECT_NEAR(0.7, values(4).maximumWaterdepth, 1e-9);
}

TEST_F(MarginSlopeTest, NaNSlopeOfTheCellsChangesNothing)
{
    setCell(1, nan, 0.5);
    setCell(0, 100.0, 0.5);
    // A NaN depth spoils only the water-surface slope, so the bed step still works with valid
    // numbers here.
    setCell(3, 100.0, nan);
    setCell(4, 99.0, 0.5);
    Modifier modifier(0.01, 0.02, 0.01, 0.02, false, GeneralFlow::WaterFlowMethodsInGeneral);
    modifier.adjustSlopes(upstreamMargin());
    modifier.adjustSlopes(downstreamMargin());
    EXPECT_DOUBLE_EQ(100.0, values(0).elevation);
    EXPECT_DOUBLE_EQ(0.5, values(0).maximumWaterdepth);
    // The downstream bed slope is 0.01 and within bounds; its water-surface slope is NaN.
    EXPECT_DOUBLE_EQ(99.0, values(4).elevation);
    EXPECT_DOUBLE_EQ(0.5, values(4).maximumWaterdepth);
}

TEST_F(MarginSlopeTest, ReachCellsAreNeverChanged)
{
    // The switch is on, so that all three hooks are active and the unchanged cells are not merely
    // the result of a disabled hook.
    Modifier modifier(0.5, 0.6, 0.5, 0.6, true, GeneralFlow::WaterFlowMethodsInGeneral);
    for (int realCellID = 1; realCellID <= 3; ++realCellID)
    {
        const double elevation = values(realCellID).elevation;
        const double depth = values(realCellID).maximumWaterdepth;
        modifier.inputModification(fixture.cell(realCellID));
        modifier.modificationBeforeUpdates(fixture.cell(realCellID));
        modifier.finalModification(fixture.cell(realCellID));
        EXPECT_DOUBLE_EQ(elevation, values(realCellID).elevation);
        EXPECT_DOUBLE_EQ(depth, values(realCellID).maximumWaterdepth);
    }
}

// modificationBeforeUpdates adjusts whatever the switch says; the input and final hooks do so only
// when it is on.
TEST_F(MarginSlopeTest, SwitchDecidesWhetherInputAndFinalModificationAdjust)
{
    setCell(1, 100.0, 0.5);
    setCell(0, 100.5, 0.5);
    Modifier withoutSwitch(0.01, 0.1, -wide, wide, false, GeneralFlow::SedimentFlowMethodsInGeneral);
    withoutSwitch.inputModification(upstreamMargin());
    withoutSwitch.finalModification(upstreamMargin());
    EXPECT_DOUBLE_EQ(100.5, values(0).elevation);
    withoutSwitch.modificationBeforeUpdates(upstreamMargin());
    EXPECT_NEAR(101.0, values(0).elevation, 1e-9);

    // Each modifier demands a steeper minimum than the one before, since the margin already sits
    // at the previous minimum and an equal bound would change nothing: 0.02 gives 102, then 0.03
    // gives 103.
    Modifier withSwitch(0.02, 0.1, -wide, wide, true, GeneralFlow::SedimentFlowMethodsInGeneral);
    withSwitch.inputModification(upstreamMargin());
    EXPECT_NEAR(102.0, values(0).elevation, 1e-9);
    Modifier withSwitchFinal(0.03, 0.1, -wide, wide, true, GeneralFlow::SedimentFlowMethodsInGeneral);
    withSwitchFinal.finalModification(upstreamMargin());
    EXPECT_NEAR(103.0, values(0).elevation, 1e-9);
}

// modificationBeforeUpdates compares the current time with the remembered one and sets the flag
// that furtherModificationIterationNecessary returns: true for a new time, false for a repeated
// one. The answer belongs to the modifier, not to the cell passed in.
TEST_F(MarginSlopeTest, OnlyTheFirstCallAtANewTimeAsksForAFurtherPass)
{
    Modifier modifier(-wide, wide, -wide, wide, false, GeneralFlow::WaterFlowMethodsInGeneral);
    EXPECT_TRUE(modifier.furtherModificationIterationNecessary(fixture.cell(2)));
    fixture.overallParameters->elapsedSeconds = 0.0;
    modifier.modificationBeforeUpdates(fixture.cell(0));
    EXPECT_TRUE(modifier.furtherModificationIterationNecessary(fixture.cell(4)));

    // A copy between two calls of one step carries the remembered time and the flag.
    std::unique_ptr<ChangeRateModifiersType> copy(modifier.createChangeRateModifiersTypePointerCopy());
    EXPECT_TRUE(copy->furtherModificationIterationNecessary(fixture.cell(0)));
    for (int realCellID = 1; realCellID <= 4; ++realCellID)
    {
        modifier.modificationBeforeUpdates(fixture.cell(realCellID));
        EXPECT_FALSE(modifier.furtherModificationIterationNecessary(fixture.cell(realCellID)));
    }
    copy->modificationBeforeUpdates(fixture.cell(1));
    // The copy answers false after its first own call because time 0 was copied as already seen.
    EXPECT_FALSE(copy->furtherModificationIterationNecessary(fixture.cell(1)));

    // A changed time starts the sequence again: true after one call, false after the second.
    fixture.overallParameters->elapsedSeconds = 10.0;
    modifier.modificationBeforeUpdates(fixture.cell(0));
    EXPECT_TRUE(modifier.furtherModificationIterationNecessary(fixture.cell(0)));
    modifier.modificationBeforeUpdates(fixture.cell(1));
    EXPECT_FALSE(modifier.furtherModificationIterationNecessary(fixture.cell(1)));

    // A NaN time never equals the remembered one.
    fixture.overallParameters->elapsedSeconds = nan;
    modifier.modificationBeforeUpdates(fixture.cell(0));
    modifier.modificationBeforeUpdates(fixture.cell(1));
    // Even the second call counts as the first at a new time, so the answer stays true for as long
    // as the time is NaN.
    EXPECT_TRUE(modifier.furtherModificationIterationNecessary(fixture.cell(1)));
}

TEST_F(MarginSlopeTest, CopyKeepsTheBounds)
{
    setCell(1, 100.0, 0.5);
    setCell(0, 100.5, 0.5);
    const Modifier modifier(0.01, 0.1, -wide, wide, false, GeneralFlow::WaterFlowMethodsInGeneral);
    std::unique_ptr<ChangeRateModifiersType> copy(modifier.createChangeRateModifiersTypePointerCopy());
    EXPECT_EQ(CombinerVariables::TypesOfChangeRateModifiers::AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins,
              copy->typeOfChangeRateModifiers);
    EXPECT_EQ(GeneralFlow::WaterFlowMethodsInGeneral, copy->correspondingGeneralFlowMethod);
    // Calling through the base class shows that the copy is still the full derived modifier with
    // its minimum of 0.01.
    copy->modificationBeforeUpdates(upstreamMargin());
    EXPECT_NEAR(101.0, values(0).elevation, 1e-9);
}

TEST(MarginSlopeRecordTest, RecordHoldsTheBoundsTheSwitchAndTheFlowKind)
{
    // All four bounds differ, so a value stored under the wrong label would be noticed.
    const Modifier modifier(0.001, 0.2, 0.002, 0.3, true, GeneralFlow::SedimentFlowMethodsInGeneral);
    const ConstructionVariables record = modifier.createConstructionVariables();
    EXPECT_EQ(CombinerVariables::TypesOfCombinersAndInterfaces::ChangeRateModifiersType, record.interfaceOrCombinerType);
    EXPECT_EQ("AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins", record.realisationType);
    EXPECT_EQ(std::vector<double>{0.001}, record.labelledDoubles.at("minimumBedSlope"));
    EXPECT_EQ(std::vector<double>{0.2}, record.labelledDoubles.at("maximumBedSlope"));
    EXPECT_EQ(std::vector<double>{0.002}, record.labelledDoubles.at("minimumWaterSurfaceSlope"));
    EXPECT_EQ(std::vector<double>{0.3}, record.labelledDoubles.at("maximumWaterSurfaceSlope"));
    EXPECT_EQ(4u, record.labelledDoubles.size());
    EXPECT_EQ(std::vector<bool>{true}, record.labelledBools.at("ensureModificationAgainstOtherChangeRateModifiers"));
    EXPECT_EQ(std::vector<std::string>{"SedimentFlowMethodsInGeneral"},
              record.labelledStrings.at("correspondingGeneralFlowMethod"));
    EXPECT_TRUE(record.labelledInts.empty());
    EXPECT_TRUE(record.labelledObjects.empty());
}

} // namespace
} // namespace Kavrino
