/*
 * Checks that the active width equals the flow width of the reach's cross-section, first for the
 * fixture's rectangular channel and then for a V-shaped one put into the same reach. A helper
 * writes a water depth into reach 1 and asks a newly built method for the width. The second test
 * compares the construction records of a method and its copy, then asks the copy for a width.
 */
#include "sediment/SetActiveWidthEqualFlowWidth.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/OverallMethods.h"
#include "sediment/SedimentFlowMethods.h"
#include "state/InfinitelyDeepVShapedChannel.h"
#include "state/ParallelShiftOfBasicGeometry.h"
#include "support/NetworkFixtures.h"

namespace Kavrino
{
namespace
{

class SetActiveWidthEqualFlowWidthTest : public ::testing::Test
{
protected:
    SetActiveWidthEqualFlowWidthTest() : fixture(NetworkFixtures::buildChainOfThreeReaches()) {}

    double activeWidthAtDepth(double depth)
    {
        // The width call takes no depth argument, so the depth must be stored in the reach first.
        RiverReachProperties& cell = fixture.reach(1);
        cell.regularRiverReachProperties.maximumWaterdepth = depth;
        return SetActiveWidthEqualFlowWidth().calculateActiveWidth(cell, sedimentFlowMethods, overallMethods);
    }

    NetworkFixtures::NetworkFixture fixture;
    SedimentFlowMethods sedimentFlowMethods;
    OverallMethods overallMethods;
};

TEST_F(SetActiveWidthEqualFlowWidthTest, WidthAtTheWaterSurface)
{
    // The fixture's rectangular channel is 4 m wide at every depth.
    for (double depth : {0.0, 0.5, 3.0})
    {
        EXPECT_EQ(activeWidthAtDepth(depth), 4.0) << "rectangular, depth " << depth;
    }
    // A V-shaped channel of bank slope 0.5 is 2 * depth / 0.5 wide.
    const InfinitelyDeepVShapedChannel vShaped(0.5);
    // This assignment drops the rectangular geometry, so the checks for 4 m have to come before
    // it.
    fixture.reach(1).geometricalChannelBehaviour = std::make_unique<ParallelShiftOfBasicGeometry>(&vShaped, false);
    const struct
    {
        double depth;
        double width;
    } cases[] = {{0.0, 0.0}, {0.5, 2.0}, {1.5, 6.0}};
    for (const auto& c : cases)
    {
        EXPECT_DOUBLE_EQ(activeWidthAtDepth(c.depth), c.width) << "V-shaped, depth " << c.depth;
    }
}

TEST_F(SetActiveWidthEqualFlowWidthTest, RecordWithoutLabelsAlsoFromACopy)
{
    const SetActiveWidthEqualFlowWidth method;
    const std::unique_ptr<const CalcActiveWidth> copy(method.createCalcActiveWidthPointerCopy());
    // The cast gives both list entries the same pointer type, without which the element type could
    // not be deduced.
    for (const CalcActiveWidth* writer : {static_cast<const CalcActiveWidth*>(&method), copy.get()})
    {
        const ConstructionVariables record = writer->createConstructionVariables();
        EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::CalcActiveWidth);
        EXPECT_EQ(record.realisationType, "SetActiveWidthEqualFlowWidth");
        EXPECT_TRUE(record.labelledDoubles.empty() && record.labelledInts.empty() && record.labelledBools.empty() &&
                    record.labelledObjects.empty() && record.labelledStrings.empty());
    }
    // No depth is set here because the rectangle is 4 m wide at whatever depth the fixture has.
    EXPECT_EQ(copy->calculateActiveWidth(fixture.reach(1), sedimentFlowMethods, overallMethods), 4.0);
}

} // namespace
} // namespace Kavrino
