/*
 * Tests the code shared by the kinds of sediment transport, through a minimal subclass that
 * computes no rates itself. In a step, erosion rates become deposition rates downstream, rates
 * times the step become volumes, the volumes are limited to what the bed holds, and finally strata
 * and bed elevation move. The tests set the input of one stage by hand and check its output, so a
 * stage can be read alone. The second half covers the time-step criteria, their printed reports
 * and failures, and actions that alter the deposit between limiting and applying.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/OverallMethods.h"
#include "engine/PreventLocalGrainSizeDistributionChanges.h"
#include "engine/RegularRiverReachMethods.h"
#include "engine/SternbergAbrasionWithoutFining.h"
#include "foundation/Grains.h"
#include "hydraulics/TimeStepReport.h"
#include "sediment/SedimentFlowTypeMethods.h"
#include "state/GeometricalChannelBehaviour.h"
#include "state/InfinitelyDeepRectangularChannel.h"
#include "state/OverallParameters.h"
#include "state/ParallelShiftOfBasicGeometry.h"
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
    // The kind may erode 0.5 of the active layer per step and reduce the bed slope by 0.1 of its
    // value; the worked numbers of the time-step tests rest on these two.
    explicit PlainKind(const OverallMethods& overallMethods, bool preventZeroOrNegativeBedSlopes = false)
        : SedimentFlowTypeMethods(0.5, preventZeroOrNegativeBedSlopes, 0.1, overallMethods)
    {
        typeOfSedimentFlowMethods = CombinerVariables::TypesOfSedimentFlowMethods::BedloadFlowMethods;
    }

    // Copies go through this method because the copy constructor is private; the caller owns the
    // result.
    SedimentFlowTypeMethods* createSedimentFlowTypeMethodsPointerCopy() const override { return new PlainKind(*this); }
    ConstructionVariables createConstructionVariables() const override { return ConstructionVariables(); }
    // Does nothing, so the tests can put erosion rates into the cells without having them
    // overwritten.
    void calculateChangeRate(RiverReachProperties&) const override {}

private:
    PlainKind(const PlainKind&) = default;
};

// One kind with its surroundings for the tests outside the time-step criteria. The three gradients
// return 0.01, 0.02 and 0.03, so a slope found in a cell tells which of them wrote it.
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
    // Declared after the objects whose addresses its constructor takes and before the kind, which
    // is built from it; members are initialised in this order.
    OverallMethods overallMethods;
    PlainKind kind;
};

TEST(SedimentFlowTypeMethodsTest, DepositionRateIsTheSumOfTheUpstreamErosionRates)
{
    Setting setting;
    NetworkFixtures::NetworkFixture network = NetworkFixtures::buildConfluenceNetwork();
    network.cell(1).regularRiverReachProperties.erosionRate = NetworkFixtures::createNormalMixture(1.0);
    network.cell(3).regularRiverReachProperties.erosionRate = NetworkFixtures::createNormalMixture(2.0);
    // Old values of scale 50 in the confluence and in the upstream margin: the hand-down has to
    // replace them, not add to them.
    network.cell(4).regularRiverReachProperties.depositionRate = NetworkFixtures::createNormalMixture(50.0);
    network.cell(0).regularRiverReachProperties.depositionRate = NetworkFixtures::createNormalMixture(50.0);

    setting.kind.handDownChangeRate(network.cell(4));
    setting.kind.handDownChangeRate(network.cell(0));
    // Cells 1 and 3 deliver into cell 4, so scales 1 and 2 add up to 3.
    expectSameOverallFractions(NetworkFixtures::createNormalMixture(3.0),
                               network.cell(4).regularRiverReachProperties.depositionRate, "confluence");
    // Nothing lies upstream of the margin, and an empty sum gives zero deposition.
    EXPECT_TRUE(network.cell(0).regularRiverReachProperties.depositionRate.areFractionsZero());
}

TEST(SedimentFlowTypeMethodsTest, ChangesAreRatesTimesTheStepAndANegativeStepIsRefused)
{
    Setting setting;
    NetworkFixtures::NetworkFixture network = NetworkFixtures::buildChainOfThreeReaches();
    RegularRiverReachProperties& values = network.cell(2).regularRiverReachProperties;
    values.depositionRate = NetworkFixtures::createNormalMixture(1.0);
    values.erosionRate = NetworkFixtures::createNormalMixture(2.0);
    // Scale 1 times 10 s gives 10 for the deposition, scale 2 gives 20 for the erosion.
    setting.kind.calculateChange(network.cell(2), 10.0);
    expectSameOverallFractions(NetworkFixtures::createNormalMixture(10.0), values.deposition, "deposition");
    expectSameOverallFractions(NetworkFixtures::createNormalMixture(20.0), values.erosion, "erosion");

    // A step of zero is allowed and gives zero changes; the refusal starts below zero, where the
    // products would be negative fractions.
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
    // Far more than the active layer holds, which is a mixture of scale 0.01 per unit bed surface.
    const Grains requested = NetworkFixtures::createNormalMixture(1000.0);
    values.erosion = requested;
    Grains& downstreamDeposition = network.cell(3).regularRiverReachProperties.deposition;
    downstreamDeposition = NetworkFixtures::createNormalMixture(5000.0);
    // A real copy, since downstreamDeposition refers to the value that handDownChange is about to
    // reduce.
    const Grains downstreamBefore = downstreamDeposition;

    setting.kind.handDownChange(cell);

    // Everything the active layer holds is eroded, nothing more.
    expectSameOverallFractions(values.strataPerUnitBedSurface.at(0), values.erosionPerUnitBedSurface,
                               "erosion per unit bed surface");
    // The helper yields a volume per length of channel, hence the factor length. On 4 m times 100
    // m, scale 0.01 per unit bed surface becomes scale 4.
    const Grains available =
        cell.geometricalChannelBehaviour->convertActiveWidthAndSedimentVolumePerUnitBedSurfaceIntoOverallActiveSedimentVolume(
            values.activeWidth, values.strataPerUnitBedSurface.at(0)) *
        values.length;
    expectSameOverallFractions(available, values.erosion, "limited erosion");

    // The neighbour had already been credited with the full request. Of scale 1000 only 4 can be
    // supplied, so the shortfall of 996 is taken back from its deposition: 5000 - 996 = 4004.
    // Without this correction the chain would gain sediment that no bed has lost.
    Grains expectedDownstream = downstreamBefore;
    Grains shortfall = requested;
    shortfall.subtract(available);
    expectedDownstream.subtract(shortfall);
    expectSameOverallFractions(expectedDownstream, downstreamDeposition, "downstream deposition");

    // A downstream deposition smaller than the shortfall is emptied, never negative.
    downstreamDeposition = NetworkFixtures::createNormalMixture(1.0);
    // The first call replaced erosion by the limited amount; the request has to be set again to
    // produce another shortfall.
    values.erosion = requested;
    setting.kind.handDownChange(cell);
    // The shortfall of 996 exceeds the deposition of scale 1, so the subtraction stops at zero in
    // every fraction.
    EXPECT_TRUE(downstreamDeposition.areFractionsZero());
}

TEST(SedimentFlowTypeMethodsTest, ThisStepsDepositionIsAvailableToItsErosionWithoutTouchingTheStrata)
{
    Setting setting;
    NetworkFixtures::NetworkFixture network = NetworkFixtures::buildChainOfThreeReaches();
    RiverReachProperties& cell = network.cell(2);
    RegularRiverReachProperties& values = cell.regularRiverReachProperties;
    // Copied by value, because the strata are compared after the call.
    const std::vector<Grains> strataBefore = values.strataPerUnitBedSurface;
    // A deposit as large as the active layer, so that the layer and the deposit together hold twice the layer.
    const Grains activeLayerOverall =
        cell.geometricalChannelBehaviour->convertActiveWidthAndSedimentVolumePerUnitBedSurfaceIntoOverallActiveSedimentVolume(
            values.activeWidth, strataBefore.at(0)) *
        values.length;
    values.deposition = activeLayerOverall;
    // Twice the layer is exactly what layer and deposit hold together, the largest request that
    // can be met in full.
    const Grains requested = activeLayerOverall * 2.0;
    values.erosion = requested;
    Grains& downstreamDeposition = network.cell(3).regularRiverReachProperties.deposition;
    downstreamDeposition = NetworkFixtures::createNormalMixture(5000.0);

    setting.kind.handDownChange(cell);

    expectSameOverallFractions(requested, values.erosion, "erosion from layer and deposit");
    // No shortfall arises, so nothing is taken back from the cell below.
    expectSameOverallFractions(NetworkFixtures::createNormalMixture(5000.0), downstreamDeposition,
                               "downstream deposition");
    // Limiting only computes with layer plus deposit. The strata must still be as before, since
    // applyChange adds the deposit later and would otherwise count it twice.
    ASSERT_EQ(strataBefore.size(), values.strataPerUnitBedSurface.size());
    for (std::size_t layer = 0; layer < strataBefore.size(); ++layer)
        expectSameOverallFractions(strataBefore[layer], values.strataPerUnitBedSurface[layer],
                                   "layer " + std::to_string(layer));
}

TEST(SedimentFlowTypeMethodsTest, MarginCellsAreNotLimitedAndTheOutletMarginPassesNothingOn)
{
    Setting setting;
    NetworkFixtures::NetworkFixture network = NetworkFixtures::buildChainOfThreeReaches();
    // Scale 1000 would be cut in a reach. In the margins it stays, so there is no shortfall for
    // reach 1 below the upstream margin, and the outlet margin has no cell below it at all.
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
    // Volumes and values per unit bed surface are set independently: 0.3 over 400 m^2 would be
    // 0.00075, not 0.003. The bed elevation therefore has to follow the volumes, and the strata
    // the values per unit bed surface.
    values.deposition = NetworkFixtures::createNormalMixture(0.3);
    values.erosion = NetworkFixtures::createNormalMixture(0.1);
    values.depositionPerUnitBedSurface = NetworkFixtures::createNormalMixture(0.003);
    values.erosionPerUnitBedSurface = NetworkFixtures::createNormalMixture(0.001);
    const double elevationBefore = values.elevation;
    // The conversion below may also update the channel geometry, so the expected value is computed
    // on a copy and the geometry of the cell is left for applyChange.
    const std::unique_ptr<GeometricalChannelBehaviour> geometry(cell.geometricalChannelBehaviour->createGeometricalChannelBehaviourPointerCopy());
    // Both mixtures hold 6.5 times their scale in all.
    const double bulkIncrement = (0.3 * 6.5 - 0.1 * 6.5) / (1.0 - cell.overallParameters->poreVolumeFraction);
    const double expectedIncrement =
        geometry->convertActiveWidthAndOverallSedimentVolumeIncrementIntoElevationIncrementIncludingAlluviumChannelUpdate(
            values.activeWidth, values.length, bulkIncrement);

    // The solid net volume is 0.2 * 6.5 = 1.3 m^3. Divided by the solid share 1 - 0.35 it is 2.0
    // m^3 in the bed, pores included, and this bulk volume is what raises the elevation.
    setting.kind.applyChange(cell);
    EXPECT_GT(expectedIncrement, 0.0);
    EXPECT_NEAR(elevationBefore + expectedIncrement, values.elevation, 1e-12);
    // 0.01 + 0.003 - 0.001 = 0.012.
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
    // A successful step first, so that there are changes which the refused one could damage.
    setting.kind.calculateChange(network.cell(2), 10.0);
    EXPECT_EQ("Creating negative fractional abundances", thrownText([&] { setting.kind.calculateChange(network.cell(2), -1.0); }));
    // The exception must come before either result is written; otherwise the cell would hold a
    // mixture of two steps.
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
    // The third layer contains tracer grains while deposition and erosion are normal grains only,
    // which is enough for a refusal although that layer is never eroded here.
    EXPECT_EQ("Action on not matching types of grains", thrownText([&] { setting.kind.handDownChange(cell); }));
    // The failed call leaves the number of layers and the active layer as they were.
    ASSERT_EQ(3u, values.strataPerUnitBedSurface.size());
    expectSameOverallFractions(NetworkFixtures::createNormalMixture(0.01), values.strataPerUnitBedSurface[0], "active layer");

    // Without strata there is no active layer to limit against, which ends in std::out_of_range.
    values.strataPerUnitBedSurface.clear();
    EXPECT_THROW(setting.kind.handDownChange(cell), std::out_of_range);
}

// Which gradients depend on which slope, and the recalculations that follow from it when the bed
// has moved.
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
    // The value of the bed gradient, not the 0.02 or 0.03 of the other two.
    EXPECT_EQ(0.01, network.cell(2).regularRiverReachProperties.bedslope);
}

// The bed slope is recalculated in each case. The water slope follows if it reads the bed slope.
// The sediment slope follows once for reading the bed slope and once more for reading the water
// slope, but the latter only if the water slope was itself recalculated: the first case has the
// flag set and still stops after the bed. With all three flags the sediment entry therefore
// appears twice.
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

// Time-step criteria. The kind may erode half the active layer in a step and shrink the bed slope by a
// tenth; the Courant number is 0.5, the pore volume fraction 0.35. Cells of the fixtures are 100 m long
// with an active perimeter of 4 m, an active layer of 0.065 m and a sublayer of 0.65 m (solid).
struct TimeStepSetting
{
    // The network is taken by value and moved in, so the setting owns the cells and a test can
    // change them freely before the time step is calculated.
    TimeStepSetting(double bedloadVelocity, bool preventZeroOrNegativeBedSlopes, NetworkFixtures::NetworkFixture givenNetwork)
        : slope(0.01),
          flowResistance(0.1),
          velocity(bedloadVelocity),
          overallMethods(&slope, &slope, &slope, &flowResistance, &velocity),
          kind(overallMethods, preventZeroOrNegativeBedSlopes),
          network(std::move(givenNetwork))
    {
    }

    // The step, what was printed meanwhile, and what was thrown (or nothingThrown).
    struct Outcome
    {
        // Stays NaN when the calculation throws, so a failed run cannot be mistaken for one with a
        // result.
        double timeStep = std::numeric_limits<double>::quiet_NaN();
        std::string printed;
        std::string thrown;
    };

    Outcome calculateTimeStep()
    {
        Outcome outcome;
        testing::internal::CaptureStdout();
        // thrownText turns an exception into text, so the capture is ended on the next line in
        // either case. GoogleTest allows one capture of standard output at a time, and one left
        // open would make the next attempt fatal.
        outcome.thrown = thrownText([&] { outcome.timeStep = kind.calculateTimeStep(*network.riverSystem); });
        outcome.printed = testing::internal::GetCapturedStdout();
        return outcome;
    }

    FixedValueCalcGradient slope;
    FixedValueFlowResistance flowResistance;
    FixedValueCalcBedloadVelocity velocity;
    OverallMethods overallMethods;
    PlainKind kind;
    NetworkFixtures::NetworkFixture network;
};

// One reach (cell 1, 10 m high) between its margins; the downstream margin (cell 2) lies as high.
NetworkFixtures::NetworkFixture buildSingleReach()
{
    // The last two numbers are the bed elevation and the length in metres.
    return NetworkFixtures::buildNetwork({{1, NetworkFixtures::outletDownstreamUserCellID, 10.0, 100.0}});
}

RegularRiverReachProperties& reachOf(NetworkFixtures::NetworkFixture& network) { return network.cell(1).regularRiverReachProperties; }
// The downstream margin. Its length, elevation and rates enter the candidates of the reach,
// although no candidate is computed for the margin itself.
RegularRiverReachProperties& marginOf(NetworkFixtures::NetworkFixture& network) { return network.cell(2).regularRiverReachProperties; }

// 6.5 times the scale in all: a scale of 0.1 erodes 0.65 m^3/s, 0.001625 m/s per unit bed surface.
void erodeReach(NetworkFixtures::NetworkFixture& network, double scale) { reachOf(network).erosionRate = NetworkFixtures::createNormalMixture(scale); }
// The active-layer criterion applies when there is material below the layer. Cutting the strata to
// one layer switches it off, which leaves the slope criterion to be seen alone.
void keepOnlyTheActiveLayer(NetworkFixtures::NetworkFixture& network) { reachOf(network).strataPerUnitBedSurface.resize(1); }
// A bed falling by 2 m towards the downstream margin, S = 0.02, with nothing below the active layer.
void fallingBedEroded(NetworkFixtures::NetworkFixture& network)
{
    // With the sublayer in place the active-layer criterion would give 20 s and hide the 80 s of
    // the slope criterion.
    keepOnlyTheActiveLayer(network);
    erodeReach(network, 0.1);
    marginOf(network).elevation = 8.0;
}

// A row of the criteria table. The unnamed namespace keeps this type local to its source file, so
// another test file can use the same name for a different struct.
struct TimeStepCase
{
    const char* name;
    // In m/s. Zero or less gives no Courant candidate, so most rows use 0.0 to look at the other
    // criteria.
    double bedloadVelocity;
    bool preventZeroOrNegativeBedSlopes;
    // A plain function pointer: named helpers fit as well as lambdas, provided that the lambdas
    // capture nothing.
    void (*setUp)(NetworkFixtures::NetworkFixture&);
    double expected;
};

void PrintTo(const TimeStepCase& c, std::ostream* os)
{
    *os << c.name;
}

class SedimentTimeStepCriteria : public ::testing::TestWithParam<TimeStepCase>
{
};

// The result when no candidate is smaller, which covers infinite and NaN candidates too.
constexpr double largestFiniteDouble = std::numeric_limits<double>::max();

TEST_P(SedimentTimeStepCriteria, CandidatesOfASingleReach)
{
    const TimeStepCase& c = GetParam();
    TimeStepSetting setting(c.bedloadVelocity, c.preventZeroOrNegativeBedSlopes, buildSingleReach());
    c.setUp(setting.network);
    const TimeStepSetting::Outcome outcome = setting.calculateTimeStep();
    // Stops here on an exception, as the time step would be NaN and the comparisons below would
    // only hide the cause.
    ASSERT_EQ(nothingThrown, outcome.thrown);
    // Compared exactly, since a relative tolerance of 1e-12 would be about 1.8e296 at this size.
    if (c.expected == largestFiniteDouble)
        EXPECT_EQ(largestFiniteDouble, outcome.timeStep);
    else
        EXPECT_NEAR(c.expected, outcome.timeStep, 1e-12 * c.expected);
    // No candidate below a second: nothing is reported, infinite and undefined ones included.
    EXPECT_EQ("", outcome.printed);
    // The counter advances with the printed reports, so it has to agree with the empty output.
    EXPECT_EQ(0, setting.network.overallParameters->numberOfTimeStepOutputs);
}

// The Courant candidate uses the shorter of the two lengths: 0.5 * 40 / 10 = 2 s, while 400 m
// downstream leaves 5 s. Doubling the length of the reach spreads the same 0.65 m^3/s over 800 m^2
// and doubles 20 s to 40 s. A sublayer counts as material above 1e-7 m, so 1.1e-7 brings the 20 s
// back. The slope criterion needs a bed that falls downstream and two beds moving at different
// rates; equal rates, a flat or a rising bed give no limit.
INSTANTIATE_TEST_SUITE_P(
    Criteria, SedimentTimeStepCriteria,
    ::testing::Values(
        TimeStepCase{"NoCriterionApplies", 0.0, false, [](NetworkFixtures::NetworkFixture& n) { keepOnlyTheActiveLayer(n); erodeReach(n, 0.1); },
                     largestFiniteDouble},
        // 0.5 * 0.065 / 0: infinite, never the result.
        TimeStepCase{"CellWithoutErosionGivesAnInfiniteCandidate", 0.0, false, [](NetworkFixtures::NetworkFixture&) {}, largestFiniteDouble},
        // 0 / 0: not a number, never the result.
        TimeStepCase{"EmptyActiveLayerWithoutErosionGivesNaN", 0.0, false,
                     [](NetworkFixtures::NetworkFixture& n) { reachOf(n).strataPerUnitBedSurface.at(0).zeroFractions(); }, largestFiniteDouble},
        // 0.5 * 100 / 10.
        TimeStepCase{"CourantOnTheCellsOwnLength", 10.0, false, [](NetworkFixtures::NetworkFixture&) {}, 5.0},
        TimeStepCase{"CourantOnTheShorterDownstreamLength", 10.0, false, [](NetworkFixtures::NetworkFixture& n) { marginOf(n).length = 40.0; }, 2.0},
        TimeStepCase{"CourantIgnoresALongerDownstreamLength", 10.0, false, [](NetworkFixtures::NetworkFixture& n) { marginOf(n).length = 400.0; }, 5.0},
        TimeStepCase{"NoCourantForANegativeVelocity", -1.0, false, [](NetworkFixtures::NetworkFixture&) {}, largestFiniteDouble},
        // 0.5 * 0.065 / 0.001625.
        TimeStepCase{"ActiveLayer", 0.0, false, [](NetworkFixtures::NetworkFixture& n) { erodeReach(n, 0.1); }, 20.0},
        TimeStepCase{"ActiveLayerOfACellTwiceAsLong", 0.0, false,
                     [](NetworkFixtures::NetworkFixture& n) { erodeReach(n, 0.1); reachOf(n).length = 200.0; }, 40.0},
        TimeStepCase{"SublayerOf100NanometresIsNothingBelow", 0.0, false,
                     [](NetworkFixtures::NetworkFixture& n) { erodeReach(n, 0.1); reachOf(n).strataPerUnitBedSurface.at(1) = normalOnly({1e-7, 0.0, 0.0}); },
                     largestFiniteDouble},
        TimeStepCase{"SublayerOf110NanometresIsMaterialBelow", 0.0, false,
                     [](NetworkFixtures::NetworkFixture& n) { erodeReach(n, 0.1); reachOf(n).strataPerUnitBedSurface.at(1) = normalOnly({1.1e-7, 0.0, 0.0}); },
                     20.0},
        // 0.1 * 0.02 / (0.65 / 400 / 100 / 0.65).
        TimeStepCase{"FallingBed", 0.0, true, fallingBedEroded, 80.0},
        TimeStepCase{"FallingBedWithTheCriterionSwitchedOff", 0.0, false, fallingBedEroded, largestFiniteDouble},
        // The downstream bed rises while this one falls: twice the rate.
        TimeStepCase{"FallingBedWithDepositionDownstream", 0.0, true,
                     [](NetworkFixtures::NetworkFixture& n) { fallingBedEroded(n); marginOf(n).depositionRate = NetworkFixtures::createNormalMixture(0.1); }, 40.0},
        TimeStepCase{"BedsChangingAtTheSameRate", 0.0, true,
                     [](NetworkFixtures::NetworkFixture& n) { fallingBedEroded(n); marginOf(n).erosionRate = NetworkFixtures::createNormalMixture(0.1); },
                     largestFiniteDouble},
        TimeStepCase{"FlatBed", 0.0, true, [](NetworkFixtures::NetworkFixture& n) { fallingBedEroded(n); marginOf(n).elevation = 10.0; }, largestFiniteDouble},
        TimeStepCase{"RisingBed", 0.0, true, [](NetworkFixtures::NetworkFixture& n) { fallingBedEroded(n); marginOf(n).elevation = 12.0; }, largestFiniteDouble}),
    [](const ::testing::TestParamInfo<TimeStepCase>& info) { return std::string(info.param.name); });

// Claims a volume-to-height conversion that is not linear.
class NonLinearChannelBehaviour : public ParallelShiftOfBasicGeometry
{
public:
    using ParallelShiftOfBasicGeometry::ParallelShiftOfBasicGeometry;
    // The first member says whether the conversion is linear; with false the factor beside it has
    // no meaning and must not be used.
    std::pair<bool, double> getLinearConversionFactorFromVolumeToHeight(double, double) const override { return {false, 0.0}; }
};

struct TimeStepFailureCase
{
    const char* name;
    void (*setUp)(NetworkFixtures::NetworkFixture&);
    // The complete text of the exception as it has to reach the caller of calculateTimeStep.
    std::string expected;
};

void PrintTo(const TimeStepFailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class SedimentTimeStepFailures : public ::testing::TestWithParam<TimeStepFailureCase>
{
};

TEST_P(SedimentTimeStepFailures, AreThrownToTheEngine)
{
    // Zero velocity keeps the Courant criterion out, and the slope criterion is switched on
    // because two of the three failures arise in it.
    TimeStepSetting setting(0.0, true, buildSingleReach());
    GetParam().setUp(setting.network);
    EXPECT_EQ(GetParam().expected, setting.calculateTimeStep().thrown);
}

// A negative length makes the erosion per unit bed surface negative, which the mixture refuses.
// The other two rows use the single-layer bed, so they pass the active-layer criterion and fail in
// the slope criterion.
INSTANTIATE_TEST_SUITE_P(
    Failures, SedimentTimeStepFailures,
    ::testing::Values(
        TimeStepFailureCase{"NegativeLength",
                            [](NetworkFixtures::NetworkFixture& n) { erodeReach(n, 0.1); reachOf(n).length = -100.0; },
                            "Creating negative fractional abundances"},
        TimeStepFailureCase{"NegativeActiveWidthInTheSlopeCriterion",
                            [](NetworkFixtures::NetworkFixture& n) { fallingBedEroded(n); reachOf(n).activeWidth = -4.0; },
                            "Negative active perimeter."},
        TimeStepFailureCase{"NonLinearVolumeToHeightDownstream",
                            [](NetworkFixtures::NetworkFixture& n) {
                                fallingBedEroded(n);
                                const InfinitelyDeepRectangularChannel channel(4.0);
                                // Only the downstream cell gets the other geometry. The reach
                                // itself still converts linearly, so the message has to name the
                                // downstream margin.
                                n.cell(2).geometricalChannelBehaviour = std::make_unique<NonLinearChannelBehaviour>(&channel, false);
                            },
                            "The check for not creating negative slopes needs a linear conversion from sediment volume to bed height at downstream margin."}),
    [](const ::testing::TestParamInfo<TimeStepFailureCase>& info) { return std::string(info.param.name); });

TEST(SedimentFlowTypeMethodsTest, TimeStepWithEmptyStrataIsARangeError)
{
    TimeStepSetting setting(0.0, false, buildSingleReach());
    // The slope criterion is off and the velocity is zero, so what fails here is the access to the
    // missing active layer.
    reachOf(setting.network).strataPerUnitBedSurface.clear();
    EXPECT_THROW(setting.kind.calculateTimeStep(*setting.network.riverSystem), std::out_of_range);
}

// Builds the expected report character by character: an empty line, 63 equals signs, then the
// sentence with the ending of the criterion. The candidate is passed as text, since it is printed
// with the six significant digits of a stream.
std::string reportOf(const std::string& candidate, int reach, const char* ending)
{
    return "\n" + std::string(63, '=') + "\nTime step of " + candidate + " seconds at reach " + std::to_string(reach) + ending + "\n";
}

// The chain of three reaches (10, 8, 6 m; the margins 12 and 4 m) with erosion rates of 65, 195 and
// 260 m^3/s and a bedload velocity of 100 m/s: every criterion of every reach gives a candidate below a
// second. Courant 0.5 * 100 / 100; active layer 2 / scale; slope 8 / |scale - scale downstream|.
struct ReportingChain : TimeStepSetting
{
    // The base constructor switches the slope criterion on; the body then only sets erosion rates,
    // leaving deposition rates and margins as the network builds them.
    ReportingChain() : TimeStepSetting(100.0, true, NetworkFixtures::buildChainOfThreeReaches())
    {
        // For reach 2: active layer 2 / 30 = 0.0667 s and slope 8 / |30 - 40| = 0.8 s. Reach 3
        // lies above a margin without erosion, so its slope candidate is 8 / 40 = 0.2 s.
        const double scales[] = {10.0, 30.0, 40.0};
        for (int reach = 1; reach <= 3; ++reach)
            network.cell(reach).regularRiverReachProperties.erosionRate = NetworkFixtures::createNormalMixture(scales[reach - 1]);
    }
};

TEST(SedimentFlowTypeMethodsTest, CriteriaRunInOrderPerRegularCellAndReportBeforeTheMinimum)
{
    ReportingChain setting;
    const TimeStepSetting::Outcome outcome = setting.calculateTimeStep();
    ASSERT_EQ(nothingThrown, outcome.thrown);
    // The active-layer candidate of reach 3, 2 / 40, is the smallest of all nine.
    EXPECT_NEAR(0.05, outcome.timeStep, 1e-15);
    const char* courant = TimeStepReport::sedimentCourantFriedrichsLewy;
    const char* activeLayer = TimeStepReport::sedimentNotErodingMoreThanActiveLayer;
    const char* slope = TimeStepReport::sedimentNotCreatingNegativeSlopes;
    // The margins, which would give Courant candidates of 0.5 s as well, are not visited.
    EXPECT_EQ(reportOf("0.5", 1, courant) + reportOf("0.2", 1, activeLayer) + reportOf("0.4", 1, slope) +
                  reportOf("0.5", 2, courant) + reportOf("0.0666667", 2, activeLayer) + reportOf("0.8", 2, slope) +
                  reportOf("0.5", 3, courant) + reportOf("0.05", 3, activeLayer) + reportOf("0.2", 3, slope),
              outcome.printed);
    // Three reaches with three reports each.
    EXPECT_EQ(9, setting.network.overallParameters->numberOfTimeStepOutputs);
}

// Active widths of 2, 4 and 8 m: every cell converts volume into height differently from its
// neighbours, and each slope candidate takes the conversions of its own cell and of its downstream one.
TEST(SedimentFlowTypeMethodsTest, SlopeCandidatesTakeTheHeightPerVolumeOfTheirOwnCells)
{
    ReportingChain setting;
    const double widths[] = {2.0, 4.0, 8.0};
    for (int reach = 1; reach <= 3; ++reach)
        setting.network.cell(reach).regularRiverReachProperties.activeWidth = widths[reach - 1];
    const char* slope = TimeStepReport::sedimentNotCreatingNegativeSlopes;
    std::string expected;
    // Recomputes the slope candidate of each reach from its cell and the one below. Using the
    // factor of one cell for both would change the result as soon as the widths differ.
    for (int reach = 1; reach <= 3; ++reach)
    {
        const RiverReachProperties& cell = setting.network.cell(reach);
        const RiverReachProperties& downstream = *cell.downstreamCell;
        const RegularRiverReachProperties& values = cell.regularRiverReachProperties;
        const RegularRiverReachProperties& downstreamValues = downstream.regularRiverReachProperties;
        const double heightPerVolume =
            cell.geometricalChannelBehaviour->getLinearConversionFactorFromVolumeToHeight(values.activeWidth, values.length).second;
        const double downstreamHeightPerVolume =
            downstream.geometricalChannelBehaviour->getLinearConversionFactorFromVolumeToHeight(downstreamValues.activeWidth,
                                                                                               downstreamValues.length)
                .second;
        // Deposition minus erosion, so the value is negative for an eroding bed. The sign matters,
        // because two beds sinking together partly cancel in the difference below.
        const double netRate = values.depositionRate.getOverallVolume() - values.erosionRate.getOverallVolume();
        const double downstreamNetRate = downstreamValues.depositionRate.getOverallVolume() - downstreamValues.erosionRate.getOverallVolume();
        const double bedSlope = (values.elevation - downstreamValues.elevation) / values.length;
        // A tenth of the slope divided by the rate at which the slope changes. Each net rate is
        // turned into height with its own factor before the subtraction; dividing by the length
        // gives a slope, and dividing by the solid share adds the pores.
        const double candidate = 0.1 * bedSlope /
                                 (std::abs(netRate * heightPerVolume - downstreamNetRate * downstreamHeightPerVolume) / values.length /
                                  (1.0 - setting.network.overallParameters->poreVolumeFraction));
        // A stream with default settings rounds to the same six significant digits as the report,
        // which std::to_string with its fixed six decimals would not do.
        std::ostringstream text;
        text << candidate;
        expected += reportOf(text.str(), reach, slope);
    }
    const TimeStepSetting::Outcome outcome = setting.calculateTimeStep();
    ASSERT_EQ(nothingThrown, outcome.thrown);
    // The slope reports among all, in order.
    const std::string separator = "\n" + std::string(63, '=');
    std::string slopeReports;
    // Cuts the output at the separators and keeps the pieces that carry the slope ending. The
    // search for the next separator begins one character after the current one, so that it does
    // not find the same one again.
    for (std::size_t start = outcome.printed.find(separator); start != std::string::npos;)
    {
        const std::size_t next = outcome.printed.find(separator, start + 1);
        // After the last separator the rest of the text is taken; start then becomes npos and ends
        // the loop.
        const std::string report = outcome.printed.substr(start, next == std::string::npos ? std::string::npos : next - start);
        if (report.find(slope) != std::string::npos)
            slopeReports += report;
        start = next;
    }
    EXPECT_EQ(expected, slopeReports);
}

TEST(SedimentFlowTypeMethodsTest, TheReportThatReachesTheLimitIsPrintedAndEndsTheTimeStep)
{
    ReportingChain setting;
    // Five reports are left up to the limit of 1000: three of reach 1 and two of reach 2. The
    // fifth is still printed before the exception, so the slope report of reach 2 is the first one
    // missing.
    setting.network.overallParameters->numberOfTimeStepOutputs = 995;
    const TimeStepSetting::Outcome outcome = setting.calculateTimeStep();
    EXPECT_EQ("Number of time step length outputs reached its maximum of 1000.", outcome.thrown);
    EXPECT_EQ(reportOf("0.5", 1, TimeStepReport::sedimentCourantFriedrichsLewy) + reportOf("0.2", 1, TimeStepReport::sedimentNotErodingMoreThanActiveLayer) +
                  reportOf("0.4", 1, TimeStepReport::sedimentNotCreatingNegativeSlopes) + reportOf("0.5", 2, TimeStepReport::sedimentCourantFriedrichsLewy) +
                  reportOf("0.0666667", 2, TimeStepReport::sedimentNotErodingMoreThanActiveLayer),
              outcome.printed);
}

// Abrasion and grain-size preservation act between the hand-down and the application of the changes
// (the engine's order). Erosion was limited against the deposit as handed down, and its full amount
// went downstream; when the action shrinks or re-sorts the deposit, the strata cannot give all of it.
// Reach 2 (active layer 0.02, 0.03, 0.015 m; 400 m^2 of bed) below reach 1 (100 m long).
struct ActionBetweenHandDownAndApplyCase
{
    const char* name;
    // Creates the action on the heap and passes ownership to the caller; a function pointer keeps
    // the rows of the table copyable.
    AdditionalRiverReachMethodType* (*createAction)();
    std::vector<double> deposition;         // m^3
    std::vector<double> requestedErosion;   // m^3, all of it supplied at the hand-down
    // Expected difference between the erosion requested per unit bed surface and what layer and
    // deposit really lose, one value per fraction.
    std::vector<double> notTakenFromStrata; // m per unit bed surface
};

void PrintTo(const ActionBetweenHandDownAndApplyCase& c, std::ostream* os)
{
    *os << c.name;
}

class ActionBetweenHandDownAndApply : public ::testing::TestWithParam<ActionBetweenHandDownAndApplyCase>
{
};

TEST_P(ActionBetweenHandDownAndApply, ErosionTakesLessFromTheStrataThanWentDownstream)
{
    const ActionBetweenHandDownAndApplyCase& c = GetParam();
    Setting setting;
    NetworkFixtures::NetworkFixture network = NetworkFixtures::buildChainOfThreeReaches();
    RiverReachProperties& cell = network.cell(2);
    RegularRiverReachProperties& values = cell.regularRiverReachProperties;
    values.deposition = normalOnly(c.deposition);
    values.erosion = normalOnly(c.requestedErosion);
    Grains& downstreamDeposition = network.cell(3).regularRiverReachProperties.deposition;
    // Large enough to show a deduction, were the hand-down to find a shortfall.
    downstreamDeposition = normalOnly({100.0, 100.0, 100.0});

    // Fills the values per unit bed surface of deposition and erosion from the volumes, on which
    // both the action and applyChange work. It has to run before the action, as the limit is
    // checked against the unaltered deposit.
    setting.kind.handDownChange(cell);
    // Supplied in full: nothing is taken off downstream.
    expectFractions(values.erosion, CombinerVariables::TypesOfGrains::NormalGrains, c.requestedErosion, 1e-12);
    expectFractions(downstreamDeposition, CombinerVariables::TypesOfGrains::NormalGrains, {100.0, 100.0, 100.0}, 1e-12);

    // The fixed shear stress and width are there because the action takes a set of reach methods
    // as its argument.
    const FixedValueCalcTau tau(10.0);
    const FixedValueCalcActiveWidth width(4.0);
    const RegularRiverReachMethods reachMethods(&tau, &width);
    const std::unique_ptr<AdditionalRiverReachMethodType> action(c.createAction());
    action->typeSpecificAction(cell, reachMethods);

    // Read after the action and before applyChange, so the deposit is the altered one and the
    // balance covers the application alone.
    const std::vector<double> before = values.strataPerUnitBedSurface.at(0).getOverallFractionalAbundance();
    const std::vector<double> deposited = values.depositionPerUnitBedSurface.getOverallFractionalAbundance();
    const std::vector<double> requested = values.erosionPerUnitBedSurface.getOverallFractionalAbundance();
    setting.kind.applyChange(cell);
    const std::vector<double> after = values.strataPerUnitBedSurface.at(0).getOverallFractionalAbundance();
    for (std::size_t i = 0; i < 3; ++i)
    {
        // Mass balance of the active layer: what was there plus what was added minus what remains
        // is what erosion took.
        const double taken = before[i] + deposited[i] - after[i];
        EXPECT_NEAR(c.notTakenFromStrata[i], requested[i] - taken, 1e-15) << "fraction " << i;
    }
}

// Abrasion acts on the deposit over the 0.1 km of reach 1, which leaves e^-1 = 0.368 of it.
AdditionalRiverReachMethodType* createAbrasion() { return new SternbergAbrasionWithoutFining(10.0); }
AdditionalRiverReachMethodType* createGrainSizePreservation() { return new PreventLocalGrainSizeDistributionChanges(); }

// Abrasion by exp(-10 / km * 0.1 km) leaves (1 + e^-1) of the active layer against 1.5 of it requested.
const double abrasionShortfall = 0.5 - std::exp(-1.0);

INSTANTIATE_TEST_SUITE_P(
    Actions, ActionBetweenHandDownAndApply,
    ::testing::Values(
        ActionBetweenHandDownAndApplyCase{"Abrasion", createAbrasion, {8.0, 12.0, 6.0}, {12.0, 18.0, 9.0},
                                          {abrasionShortfall * 0.02, abrasionShortfall * 0.03, abrasionShortfall * 0.015}},
        // A coarse deposit of 0.065 m becomes (0.02, 0.03, 0.015); 0.04 m of coarse grains were requested.
        ActionBetweenHandDownAndApplyCase{"GrainSizePreservation", createGrainSizePreservation, {0.0, 0.0, 26.0}, {0.0, 0.0, 16.0}, {0.0, 0.0, 0.01}}),
    [](const ::testing::TestParamInfo<ActionBetweenHandDownAndApplyCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Kavrino
