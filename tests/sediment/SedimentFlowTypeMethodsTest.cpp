#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/OverallMethods.h"
#include "foundation/Grains.h"
#include "sediment/SedimentFlowTypeMethods.h"
#include "state/GeometricalChannelBehaviour.h"
#include "state/RiverReachProperties.h"
#include "support/EngineDoubles.h"
#include "support/FlowDoubles.h"
#include "support/GrainMixtures.h"
#include "support/NetworkFixtures.h"
#include "support/RiverSystemDoubles.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

// A kind with nothing of its own but the abstract operations, so the common code is what runs.
class PlainKind : public SedimentFlowTypeMethods
{
public:
    explicit PlainKind(const OverallMethods& overallMethods) : SedimentFlowTypeMethods(0.5, false, 0.1, overallMethods)
    {
        typeOfSedimentFlowMethods = CombinerVariables::TypesOfSedimentFlowMethods::BedloadFlowMethods;
    }

    SedimentFlowTypeMethods* createSedimentFlowTypeMethodsPointerCopy() const override { return new PlainKind(*this); }
    ConstructionVariables createConstructionVariables() const override { return ConstructionVariables(); }
    void calculateChangeRate(RiverReachProperties&) const override {}
    double calculateTimeStep(const RiverSystemProperties&) const override { return 1.0; }

private:
    PlainKind(const PlainKind&) = default;
};

struct Setting
{
    explicit Setting(bool waterUsesBedslope = false, bool sedimentUsesBedslope = false, bool sedimentUsesWaterEnergyslope = false)
        : log(std::make_shared<CallLog>()),
          bed("Bed", log, 0.01),
          water("Water", log, 0.02, waterUsesBedslope),
          sediment("Sediment", log, 0.03, sedimentUsesBedslope, sedimentUsesWaterEnergyslope),
          flowResistance(0.1),
          velocity(0.5),
          overallMethods(&bed, &water, &sediment, &flowResistance, &velocity),
          kind(overallMethods)
    {
    }

    std::shared_ptr<CallLog> log;
    LoggingCalcGradient bed;
    LoggingCalcGradient water;
    LoggingCalcGradient sediment;
    FixedValueFlowResistance flowResistance;
    FixedValueCalcBedloadVelocity velocity;
    OverallMethods overallMethods;
    PlainKind kind;
};

TEST(SedimentFlowTypeMethodsTest, DepositionRateIsTheSumOfTheUpstreamErosionRates)
{
    Setting setting;
    NetworkFixtures::NetworkFixture network = NetworkFixtures::buildConfluenceNetwork();
    network.cell(1).regularRiverReachProperties.erosionRate = NetworkFixtures::createNormalMixture(1.0);
    network.cell(3).regularRiverReachProperties.erosionRate = NetworkFixtures::createNormalMixture(2.0);
    network.cell(4).regularRiverReachProperties.depositionRate = NetworkFixtures::createNormalMixture(50.0);
    network.cell(0).regularRiverReachProperties.depositionRate = NetworkFixtures::createNormalMixture(50.0);

    setting.kind.handDownChangeRate(network.cell(4));
    setting.kind.handDownChangeRate(network.cell(0));
    expectSameOverallFractions(NetworkFixtures::createNormalMixture(3.0),
                               network.cell(4).regularRiverReachProperties.depositionRate, "confluence");
    EXPECT_TRUE(network.cell(0).regularRiverReachProperties.depositionRate.areFractionsZero());
}

TEST(SedimentFlowTypeMethodsTest, ChangesAreRatesTimesTheStepAndANegativeStepIsRefused)
{
    Setting setting;
    NetworkFixtures::NetworkFixture network = NetworkFixtures::buildChainOfThreeReaches();
    RegularRiverReachProperties& values = network.cell(2).regularRiverReachProperties;
    values.depositionRate = NetworkFixtures::createNormalMixture(1.0);
    values.erosionRate = NetworkFixtures::createNormalMixture(2.0);
    setting.kind.calculateChange(network.cell(2), 10.0);
    expectSameOverallFractions(NetworkFixtures::createNormalMixture(10.0), values.deposition, "deposition");
    expectSameOverallFractions(NetworkFixtures::createNormalMixture(20.0), values.erosion, "erosion");

    setting.kind.calculateChange(network.cell(2), 0.0);
    EXPECT_TRUE(values.deposition.areFractionsZero());
    EXPECT_EQ(thrownText([&] { setting.kind.calculateChange(network.cell(2), -1.0); }),
              "Creating negative fractional abundances");
}

TEST(SedimentFlowTypeMethodsTest, ErosionIsLimitedToTheActiveLayerAndTheShortfallLeavesTheDownstreamDeposition)
{
    Setting setting;
    NetworkFixtures::NetworkFixture network = NetworkFixtures::buildChainOfThreeReaches();
    RiverReachProperties& cell = network.cell(2);
    RegularRiverReachProperties& values = cell.regularRiverReachProperties;
    values.deposition = NetworkFixtures::createZeroMixture();
    const Grains requested = NetworkFixtures::createNormalMixture(1000.0);
    values.erosion = requested;
    Grains& downstreamDeposition = network.cell(3).regularRiverReachProperties.deposition;
    downstreamDeposition = NetworkFixtures::createNormalMixture(5000.0);
    const Grains downstreamBefore = downstreamDeposition;

    setting.kind.handDownChange(cell);

    // Everything the active layer holds is eroded, nothing more.
    expectSameOverallFractions(values.strataPerUnitBedSurface.at(0), values.erosionPerUnitBedSurface,
                               "erosion per unit bed surface");
    const Grains available =
        cell.geometricalChannelBehaviour->convertActiveWidthAndSedimentVolumePerUnitBedSurfaceIntoOverallActiveSedimentVolume(
            values.activeWidth, values.strataPerUnitBedSurface.at(0)) *
        values.length;
    expectSameOverallFractions(available, values.erosion, "limited erosion");

    Grains expectedDownstream = downstreamBefore;
    Grains shortfall = requested;
    shortfall.subtract(available);
    expectedDownstream.subtract(shortfall);
    expectSameOverallFractions(expectedDownstream, downstreamDeposition, "downstream deposition");

    // A downstream deposition smaller than the shortfall is emptied, never negative.
    downstreamDeposition = NetworkFixtures::createNormalMixture(1.0);
    values.erosion = requested;
    setting.kind.handDownChange(cell);
    EXPECT_TRUE(downstreamDeposition.areFractionsZero());
}

TEST(SedimentFlowTypeMethodsTest, ThisStepsDepositionIsAvailableToItsErosionWithoutTouchingTheStrata)
{
    Setting setting;
    NetworkFixtures::NetworkFixture network = NetworkFixtures::buildChainOfThreeReaches();
    RiverReachProperties& cell = network.cell(2);
    RegularRiverReachProperties& values = cell.regularRiverReachProperties;
    const std::vector<Grains> strataBefore = values.strataPerUnitBedSurface;
    // A deposit as large as the active layer, so that the layer and the deposit together hold twice the layer.
    const Grains activeLayerOverall =
        cell.geometricalChannelBehaviour->convertActiveWidthAndSedimentVolumePerUnitBedSurfaceIntoOverallActiveSedimentVolume(
            values.activeWidth, strataBefore.at(0)) *
        values.length;
    values.deposition = activeLayerOverall;
    const Grains requested = activeLayerOverall * 2.0;
    values.erosion = requested;
    Grains& downstreamDeposition = network.cell(3).regularRiverReachProperties.deposition;
    downstreamDeposition = NetworkFixtures::createNormalMixture(5000.0);

    setting.kind.handDownChange(cell);

    expectSameOverallFractions(requested, values.erosion, "erosion from layer and deposit");
    expectSameOverallFractions(NetworkFixtures::createNormalMixture(5000.0), downstreamDeposition,
                               "downstream deposition");
    ASSERT_EQ(strataBefore.size(), values.strataPerUnitBedSurface.size());
    for (std::size_t layer = 0; layer < strataBefore.size(); ++layer)
        expectSameOverallFractions(strataBefore[layer], values.strataPerUnitBedSurface[layer],
                                   "layer " + std::to_string(layer));
}

TEST(SedimentFlowTypeMethodsTest, MarginCellsAreNotLimitedAndTheOutletMarginPassesNothingOn)
{
    Setting setting;
    NetworkFixtures::NetworkFixture network = NetworkFixtures::buildChainOfThreeReaches();
    for (int margin : {0, 4})
    {
        RegularRiverReachProperties& values = network.cell(margin).regularRiverReachProperties;
        values.deposition = NetworkFixtures::createZeroMixture();
        values.erosion = NetworkFixtures::createNormalMixture(1000.0);
        network.cell(1).regularRiverReachProperties.deposition = NetworkFixtures::createNormalMixture(1.0);
        setting.kind.handDownChange(network.cell(margin));
        expectSameOverallFractions(NetworkFixtures::createNormalMixture(1000.0), values.erosion, "margin erosion");
        expectSameOverallFractions(NetworkFixtures::createNormalMixture(1.0), network.cell(1).regularRiverReachProperties.deposition,
                                   "below margin");
    }
}

TEST(SedimentFlowTypeMethodsTest, ApplyingChangesMovesStrataAndBed)
{
    Setting setting;
    NetworkFixtures::NetworkFixture network = NetworkFixtures::buildChainOfThreeReaches();
    RiverReachProperties& cell = network.cell(2);
    RegularRiverReachProperties& values = cell.regularRiverReachProperties;
    values.deposition = NetworkFixtures::createNormalMixture(0.3);
    values.erosion = NetworkFixtures::createNormalMixture(0.1);
    values.depositionPerUnitBedSurface = NetworkFixtures::createNormalMixture(0.003);
    values.erosionPerUnitBedSurface = NetworkFixtures::createNormalMixture(0.001);
    const double elevationBefore = values.elevation;
    const std::unique_ptr<GeometricalChannelBehaviour> geometry(cell.geometricalChannelBehaviour->createGeometricalChannelBehaviourPointerCopy());
    // Both mixtures hold 6.5 times their scale in all.
    const double bulkIncrement = (0.3 * 6.5 - 0.1 * 6.5) / (1.0 - cell.overallParameters->poreVolumeFraction);
    const double expectedIncrement =
        geometry->convertActiveWidthAndOverallSedimentVolumeIncrementIntoElevationIncrementIncludingAlluviumChannelUpdate(
            values.activeWidth, values.length, bulkIncrement);

    setting.kind.applyChange(cell);
    EXPECT_GT(expectedIncrement, 0.0);
    EXPECT_NEAR(elevationBefore + expectedIncrement, values.elevation, 1e-12);
    expectSameOverallFractions(NetworkFixtures::createNormalMixture(0.012), values.strataPerUnitBedSurface.at(0),
                               "active layer");
}

TEST(SedimentFlowTypeMethodsTest, ARefusedTimeStepLeavesTheChangesAsTheyWere)
{
    Setting setting;
    NetworkFixtures::NetworkFixture network = NetworkFixtures::buildChainOfThreeReaches();
    RegularRiverReachProperties& values = network.cell(2).regularRiverReachProperties;
    values.depositionRate = NetworkFixtures::createNormalMixture(1.0);
    values.erosionRate = NetworkFixtures::createNormalMixture(2.0);
    setting.kind.calculateChange(network.cell(2), 10.0);
    EXPECT_EQ("Creating negative fractional abundances", thrownText([&] { setting.kind.calculateChange(network.cell(2), -1.0); }));
    expectSameOverallFractions(NetworkFixtures::createNormalMixture(10.0), values.deposition, "deposition");
    expectSameOverallFractions(NetworkFixtures::createNormalMixture(20.0), values.erosion, "erosion");
}

TEST(SedimentFlowTypeMethodsTest, LimitingChecksEveryLayerAndChangesNoStrata)
{
    Setting setting;
    NetworkFixtures::NetworkFixture network = NetworkFixtures::buildChainOfThreeReaches();
    RiverReachProperties& cell = network.cell(2);
    RegularRiverReachProperties& values = cell.regularRiverReachProperties;
    values.deposition = NetworkFixtures::createNormalMixture(1.0);
    values.erosion = NetworkFixtures::createNormalMixture(1.0);

    // Limiting reads the active layer only, yet a lower layer of other grain types is refused.
    values.strataPerUnitBedSurface.push_back(normalAndTracer({1.0, 1.0, 1.0}, {1.0, 1.0, 1.0}));
    EXPECT_EQ("Action on not matching types of grains", thrownText([&] { setting.kind.handDownChange(cell); }));
    ASSERT_EQ(3u, values.strataPerUnitBedSurface.size());
    expectSameOverallFractions(NetworkFixtures::createNormalMixture(0.01), values.strataPerUnitBedSurface[0], "active layer");

    values.strataPerUnitBedSurface.clear();
    EXPECT_THROW(setting.kind.handDownChange(cell), std::out_of_range);
}

struct CascadeCase
{
    const char* name;
    bool waterUsesBedslope;
    bool sedimentUsesBedslope;
    bool sedimentUsesWaterEnergyslope;
    std::vector<std::string> expected;
};

class SedimentSlopeCascade : public ::testing::TestWithParam<CascadeCase>
{
};

TEST_P(SedimentSlopeCascade, HandDownOfOtherParametersRefreshesTheSlopes)
{
    const CascadeCase& c = GetParam();
    Setting setting(c.waterUsesBedslope, c.sedimentUsesBedslope, c.sedimentUsesWaterEnergyslope);
    NetworkFixtures::NetworkFixture network = NetworkFixtures::buildChainOfThreeReaches();
    setting.kind.handDownOtherParameters(network.cell(2));
    EXPECT_EQ(c.expected, setting.log->entries);
    EXPECT_EQ(0.01, network.cell(2).regularRiverReachProperties.bedslope);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, SedimentSlopeCascade,
    ::testing::Values(CascadeCase{"SedimentReadsWaterslope", false, false, true, {"Bed calculate 2"}},
                      CascadeCase{"WaterReadsBedslope", true, false, false, {"Bed calculate 2", "Water calculate 2"}},
                      CascadeCase{"WaterReadsBedslopeSedimentReadsWaterslope", true, false, true,
                                  {"Bed calculate 2", "Water calculate 2", "Sediment reducedAndUnreduced 2"}},
                      CascadeCase{"SedimentReadsBedslope", false, true, false, {"Bed calculate 2", "Sediment reducedAndUnreduced 2"}},
                      CascadeCase{"WaterReadsBedslopeSedimentReadsBoth", true, true, true,
                                  {"Bed calculate 2", "Water calculate 2", "Sediment reducedAndUnreduced 2", "Sediment reducedAndUnreduced 2"}}),
    [](const ::testing::TestParamInfo<CascadeCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Kavrino
