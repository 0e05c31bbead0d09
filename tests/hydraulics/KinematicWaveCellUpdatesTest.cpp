/*
 * Checks two updates of a single river cell that belong to kinematic wave routing, each test on a
 * freshly built chain of three reaches. The depth tests store a volume change in one cell and
 * expect the new depth there, with discharge and velocity as the fixture set them. The slope tests
 * run the same update over margin and regular cells and swap only the sediment slope method, to
 * show when the sediment slopes follow the water energy slope.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/OverallMethods.h"
#include "hydraulics/KinematicWaveCellUpdates.h"
#include "hydraulics/ReturnWaterEnergyslope.h"
#include "support/EngineDoubles.h"
#include "support/NetworkFixtures.h"
#include "support/RiverSystemDoubles.h"

namespace Kavrino
{
namespace
{

// Chain cells: 0 the margin of reach 1, 1 to 3 the reaches, 4 the downstream margin; every cell a 4 m wide
// rectangular channel 100 m long holding water 0.5 m deep, 200 m^3.
struct DepthCase
{
    std::string name;
    int cell;
    // In m³, added to the 200 m³ of the cell. The depth is the new volume over width times length:
    // (200 + 40) / (4 * 100) = 0.6 m and (200 - 100) / 400 = 0.25 m.
    double waterVolumeChange;
    double expectedDepth;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// DepthCase.
void PrintTo(const DepthCase& depthCase, std::ostream* stream)
{
    *stream << depthCase.name;
}

class DepthUpdate : public ::testing::TestWithParam<DepthCase>
{
};

TEST_P(DepthUpdate, DepthOfTheNewVolumeOverTheCellLength)
{
    NetworkFixtures::NetworkFixture network = NetworkFixtures::buildChainOfThreeReaches();
    RiverReachProperties& cell = network.cell(GetParam().cell);
    // The update reads the change from the cell, so it is stored before the call.
    cell.regularRiverReachProperties.waterVolumeChange = GetParam().waterVolumeChange;

    KinematicWaveCellUpdates::updateMaximumWaterdepthFromWaterVolumeChange(cell);

    EXPECT_NEAR(GetParam().expectedDepth, cell.regularRiverReachProperties.maximumWaterdepth, 1e-12);
    EXPECT_EQ(2.0, cell.regularRiverReachProperties.discharge);
    EXPECT_EQ(1.0, cell.regularRiverReachProperties.flowVelocity);
}

// The margins differ: the upstream one keeps its 0.5 m although 40 m³ are stored for it, the
// downstream one fills like a reach.
INSTANTIATE_TEST_SUITE_P(KinematicWaveCellUpdates, DepthUpdate,
                         ::testing::Values(DepthCase{"Filling", 2, 40.0, 0.6}, DepthCase{"Draining", 2, -100.0, 0.25},
                                           DepthCase{"NoChange", 2, 0.0, 0.5}, DepthCase{"UpstreamMarginUntouched", 0, 40.0, 0.5},
                                           DepthCase{"DownstreamMarginFilling", 4, 40.0, 0.6}),
                         [](const ::testing::TestParamInfo<DepthCase>& info) { return info.param.name; });

// Water energy slope 0.03 from the water method; the fixture stores 0.02 in every slope.
struct SlopeCase
{
    std::string name;
    // A factory instead of an object, because test parameters are copied and a unique_ptr cannot
    // be.
    std::function<std::unique_ptr<CalcGradient>()> sedimentMethod;
    double expectedSedimentEnergyslope;
    double expectedUnreducedSedimentEnergyslope;
};

void PrintTo(const SlopeCase& slopeCase, std::ostream* stream)
{
    *stream << slopeCase.name;
}

class SlopeUpdate : public ::testing::TestWithParam<SlopeCase>
{
};

TEST_P(SlopeUpdate, SedimentSlopesFollowOnlyWhereTheyReadTheWaterEnergySlope)
{
    NetworkFixtures::NetworkFixture network = NetworkFixtures::buildChainOfThreeReaches();
    // Three values tell the sources apart: 0.01 from the bed method, 0.03 from the water method,
    // 0.02 for a slope that was not written.
    const FixedValueCalcGradient bedSlope(0.01);
    const FixedValueCalcGradient waterSlope(0.03);
    const std::unique_ptr<CalcGradient> sedimentSlope = GetParam().sedimentMethod();
    const FixedValueFlowResistance flowResistance(0.1);
    const FixedValueCalcBedloadVelocity bedloadVelocity(0.5);
    const OverallMethods overallMethods(&bedSlope, &waterSlope, sedimentSlope.get(), &flowResistance, &bedloadVelocity);

    // Margin cells included.
    for (int cellIndex : {0, 2, 4})
    {
        RiverReachProperties& cell = network.cell(cellIndex);
        KinematicWaveCellUpdates::updateWaterEnergyslopeAndDependentSedimentEnergyslopes(cell, overallMethods);
        const RegularRiverReachProperties& regular = cell.regularRiverReachProperties;
        EXPECT_EQ(0.03, regular.waterEnergyslope) << "cell " << cellIndex;
        EXPECT_EQ(GetParam().expectedSedimentEnergyslope, regular.sedimentEnergyslope) << "cell " << cellIndex;
        EXPECT_EQ(GetParam().expectedUnreducedSedimentEnergyslope, regular.unreducedSedimentEnergyslope) << "cell " << cellIndex;
        // The bed method would give 0.01, so 0.02 shows that the bed slope is left alone.
        EXPECT_EQ(0.02, regular.bedslope) << "cell " << cellIndex;
    }
}

INSTANTIATE_TEST_SUITE_P(
    KinematicWaveCellUpdates, SlopeUpdate,
    ::testing::Values(SlopeCase{"ReturnedWaterEnergySlope", [] { return std::make_unique<ReturnWaterEnergyslope>(); }, 0.03, 0.03},
                      // The logging double gives the value as reduced and the value plus 1 as unreduced slope.
                      SlopeCase{"PairInItsOrder",
                                [] { return std::make_unique<LoggingCalcGradient>("Sediment", std::make_shared<CallLog>(), 0.07, false, true); },
                                0.07, 1.07},
                      SlopeCase{"IndependentMethodLeavesThemAlone", [] { return std::make_unique<FixedValueCalcGradient>(0.07); }, 0.02, 0.02}),
    [](const ::testing::TestParamInfo<SlopeCase>& info) { return info.param.name; });

} // namespace
} // namespace Kavrino
