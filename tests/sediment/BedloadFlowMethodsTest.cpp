/*
 * Checks the bedload part of the sediment routing at two scales. Tests on a single cell use
 * strategies with fixed values and compare the erosion rate, the written record and the copies
 * with what the capacity method gives when called directly. Tests on a network build a confluence
 * from real strategies, advance it with the same steps as the time loop, and then compare eroded,
 * deposited and stored volumes per grain-size fraction. Both fixtures own their cells and methods,
 * and the tests change cell values in place, so each test builds its own fixture.
 */
#include "sediment/BedloadFlowMethods.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/AdditionalRiverReachMethods.h"
#include "engine/AdditionalRiverSystemMethods.h"
#include "engine/ChangeRateModifiers.h"
#include "engine/FlowMethods.h"
#include "engine/OverallMethods.h"
#include "engine/RegularRiverReachMethods.h"
#include "engine/RegularRiverSystemMethods.h"
#include "engine/RiverReachMethods.h"
#include "engine/RiverSystemMethods.h"
#include "foundation/Grains.h"
#include "hydraulics/EnergyslopeTau.h"
#include "hydraulics/ReturnBedslope.h"
#include "hydraulics/ReturnWaterEnergyslope.h"
#include "hydraulics/SimpleDownstreamTwoCellGradient.h"
#include "hydraulics/UniformDischarge.h"
#include "hydraulics/VariablePowerLawFlowResistance.h"
#include "sediment/ChengBedloadCapacity.h"
#include "sediment/ConstantThresholdForInitiationOfBedloadMotion.h"
#include "sediment/JulienBounvilayRollingParticlesVelocity.h"
#include "sediment/LambEtAlCriticalTheta.h"
#include "sediment/PowerLawHidingFunction.h"
#include "sediment/SedimentFlowMethods.h"
#include "sediment/SetActiveWidthEqualFlowWidth.h"
#include "state/GeometricalChannelBehaviour.h"
#include "state/OverallParameters.h"
#include "support/EngineDoubles.h"
#include "support/FlowResistanceFixtures.h"
#include "support/GrainMixtures.h"
#include "support/NetworkFixtures.h"
#include "support/RecordComparison.h"
#include "support/TimeLoopSteps.h"

namespace Kavrino
{
namespace
{

using ReachProperty = CombinerVariables::TypesOfRegularRiverReachProperties;
using SedimentType = CombinerVariables::TypesOfSedimentFlowMethods;

// A Cheng capacity on a constant threshold and a cell of the chain with a shear stress that moves
// the finer fractions.
struct CapacitySetting
{
    // The same slope object serves as bed slope, water energy slope and sediment energy slope,
    // because these tests need fixed values there and not three separate methods.
    CapacitySetting()
        : slope(0.02),
          flowResistance(0.1),
          velocity(0.5),
          overallMethods(&slope, &slope, &slope, &flowResistance, &velocity),
          threshold(0.05, false),
          hiding(50.0, -0.8),
          capacity(&threshold, &hiding, false),
          network(NetworkFixtures::buildChainOfThreeReaches())
    {
        // Must be set before any capacity is calculated: the tests need a capacity above zero, and
        // one of them asserts it.
        cell().regularRiverReachProperties.bedShearStress = 20.0;
    }

    // Hands out a reference into the network, so values that a test writes here are the ones
    // calculateChangeRate later reads and replaces.
    RiverReachProperties& cell() { return network.cell(2); }

    // Members are initialised in the order of declaration. The strategies must stay ahead of
    // overallMethods, and threshold and hiding ahead of capacity, since the later ones are
    // constructed from the addresses of the earlier ones.
    FixedValueCalcGradient slope;
    FixedValueFlowResistance flowResistance;
    FixedValueCalcBedloadVelocity velocity;
    OverallMethods overallMethods;
    ConstantThresholdForInitiationOfBedloadMotion threshold;
    PowerLawHidingFunction hiding;
    ChengBedloadCapacity capacity;
    NetworkFixtures::NetworkFixture network;
};

// Compares without a tolerance, which holds only where both sides come from the same calculation
// on the same cell values.
void expectSameFractions(const Grains& expected, const Grains& actual)
{
    // The fractions alone could agree while the kinds of grains differ, so the kinds are compared
    // as well.
    EXPECT_EQ(expected.getTypesOfGrains(), actual.getTypesOfGrains());
    EXPECT_EQ(expected.getOverallFractionalAbundance(), actual.getOverallFractionalAbundance());
}

TEST(BedloadFlowMethodsTest, TypeAndRecordWithTheCapacityMethodNestedOnce)
{
    CapacitySetting setting;
    // The two numbers differ (0.4 and 0.2), so that a record with the two limits swapped would not
    // match the expected one.
    const BedloadFlowMethods bedload(0.4, true, 0.2, setting.overallMethods, &setting.capacity);
    const std::unique_ptr<SedimentFlowTypeMethods> copy(bedload.createSedimentFlowTypeMethodsPointerCopy());

    ConstructionVariables expected;
    expected.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::SedimentFlowTypeMethods;
    expected.realisationType = "BedloadFlowMethods";
    expected.labelledDoubles["maximumFractionOfActiveLayerToBeEroded"] = {0.4};
    expected.labelledBools["preventZeroOrNegativeBedSlopes"] = {true};
    expected.labelledDoubles["maximumRelativeTwoCellBedSlopeChange"] = {0.2};
    expected.labelledObjects["bedLoadCapacityCalculationMethod"] = {setting.capacity.createConstructionVariables()};
    // The original and its copy go through the same checks by way of the base class, so a setting
    // lost in copying shows up as a difference in the record.
    for (const SedimentFlowTypeMethods* kind : std::vector<const SedimentFlowTypeMethods*>{&bedload, copy.get()})
    {
        EXPECT_EQ(SedimentType::BedloadFlowMethods, kind->getTypeOfSedimentFlowMethods());
        EXPECT_EQ("BedloadFlowMethods", kind->getTypeOfSedimentFlowMethodsAsString());
        EXPECT_EQ("", recordDifference(kind->createConstructionVariables(), expected));
    }
}

TEST(BedloadFlowMethodsTest, ChangeRateIsTheCapacityOfTheCellWhateverTheCellHeld)
{
    CapacitySetting setting;
    const BedloadFlowMethods bedload(0.5, false, 0.1, setting.overallMethods, &setting.capacity);
    // Calculated before the cell's erosion rate is overwritten, directly from the capacity method,
    // as the reference for the result of calculateChangeRate.
    const Grains capacity = setting.capacity.calculate(setting.cell(), setting.overallMethods);
    // With a capacity of zero, the comparison at the end could pass without any transport having
    // been calculated.
    ASSERT_GT(capacity.getOverallVolume(), 0.0);
    // Other grain types than the capacity's: the old value is replaced as a whole.
    setting.cell().regularRiverReachProperties.erosionRate = normalAndTracer({1.0, 1.0, 1.0}, {1.0, 1.0, 1.0});

    bedload.calculateChangeRate(setting.cell());
    expectSameFractions(capacity, setting.cell().regularRiverReachProperties.erosionRate);
}

TEST(BedloadFlowMethodsTest, CopiesOwnTheirCapacityMethodAndHandItOutForTheSetUpReport)
{
    CapacitySetting setting;
    auto original = std::make_unique<BedloadFlowMethods>(0.5, false, 0.1, setting.overallMethods, &setting.capacity);
    const std::unique_ptr<SedimentFlowTypeMethods> copy(original->createSedimentFlowTypeMethodsPointerCopy());
    EXPECT_NE(original->bedLoadCapacityCalculationMethod.get(), static_cast<const BedloadFlowMethods&>(*copy).bedLoadCapacityCalculationMethod.get());
    // Built while the original still exists, because the list holds a bare pointer to it. The
    // original is destroyed straight afterwards, so everything below works only if the copy and
    // the sediment methods have capacity methods of their own.
    SedimentFlowMethods sediment({original.get()}, false);
    original.reset();

    const Grains capacity = setting.capacity.calculate(setting.cell(), setting.overallMethods);
    copy->calculateChangeRate(setting.cell());
    expectSameFractions(capacity, setting.cell().regularRiverReachProperties.erosionRate);

    // The set-up report's path: a copy of the bedload kind, then a copy of its capacity method.
    const std::unique_ptr<SedimentFlowTypeMethods> kind(sediment.createPointerCopyOfSingleSedimentFlowTypeMethods(SedimentType::BedloadFlowMethods));
    const BedloadFlowMethods* bedload = dynamic_cast<const BedloadFlowMethods*>(kind.get());
    // Stops the test if the kind has another type, since the next statement dereferences the
    // pointer.
    ASSERT_NE(nullptr, bedload);
    const std::unique_ptr<CalcBedloadCapacity> capacityCopy(bedload->bedLoadCapacityCalculationMethod->createCalcBedloadCapacityMethodPointerCopy());
    EXPECT_EQ("", recordDifference(capacityCopy->createConstructionVariables(), setting.capacity.createConstructionVariables()));
}

// The confluence network (cells 0 margin of reach 1, 1 reach 1, 2 margin of reach 2, 3 reach 2,
// 4 the junction reach 3, 5 the outlet reach 4, 6 the downstream margin) with water routed uniformly
// and bedload by Cheng's formula, every strategy a real one, driven through the river-system methods
// in the order of the time loop. The margins of the headwaters feed constant supplies of sediment.
// Reach 1 is bedrock under a cover of 2 mm, so that its capacity outruns what it can supply.
struct TransportingNetwork
{
    TransportingNetwork() : network(NetworkFixtures::buildConfluenceNetwork())
    {
        // The strategies in this constructor are locals and end with it, while step() runs later.
        // What is kept in overallMethods and methods must therefore hold copies of them and not
        // their addresses.
        const SimpleDownstreamTwoCellGradient bedSlope(ReachProperty::elevation);
        const ReturnBedslope waterEnergySlope(1e-4);
        const ReturnWaterEnergyslope sedimentEnergySlope;
        const VariablePowerLawFlowResistance flowResistance(
            {0.5, 1e-10, 100, false, 100.0, -1e6, CombinerVariables::TypesOfNumericRootFinder::RiddersMethod});
        const JulienBounvilayRollingParticlesVelocity bedloadVelocity(84.0, 2.0);
        overallMethods = std::make_unique<OverallMethods>(&bedSlope, &waterEnergySlope, &sedimentEnergySlope, &flowResistance, &bedloadVelocity);

        const EnergyslopeTau tau(false);
        const SetActiveWidthEqualFlowWidth width;
        std::vector<RiverReachMethods> reachMethods;
        // Only real reaches get reach methods; the margin cells 0, 2 and 6 are left out.
        for (int realCellID : regularCells)
            reachMethods.emplace_back(overallMethods.get(), RegularRiverReachMethods(&tau, &width),
                                      AdditionalRiverReachMethods(std::vector<AdditionalRiverReachMethodType*>()), &network.cell(realCellID));

        const LambEtAlCriticalTheta threshold(0.03, false);
        const PowerLawHidingFunction hiding(50.0, -0.8);
        const ChengBedloadCapacity capacity(&threshold, &hiding, false);
        // In the order of the arguments: at most half of the active layer may be eroded, zero or
        // negative bed slopes are prevented, and the relative change of a two-cell bed slope is
        // limited to 0.1.
        BedloadFlowMethods bedload(0.5, true, 0.1, *overallMethods, &capacity);
        UniformDischarge water(60.0, *overallMethods);
        SedimentFlowMethods sediment({&bedload}, false);
        // Water is listed ahead of sediment; the check on the order of the flow methods further
        // down requires water to come first.
        const RegularRiverSystemMethods regularMethods(reachMethods, FlowMethods({&water, &sediment}),
                                                       ChangeRateModifiers(std::vector<ChangeRateModifiersForSingleFlowMethod>()));
        methods = std::make_unique<RiverSystemMethods>(regularMethods, AdditionalRiverSystemMethods(std::vector<AdditionalRiverSystemMethodType*>()),
                                                       *network.riverSystem, *overallMethods);

        // Cells 0 and 2 are the margins above reaches 1 and 2. Reach 1's branch gets three times
        // the water of the other (1.5 against 0.5), and its sediment mixture is made with four
        // times the value (0.002 against 0.0005).
        regular(0).discharge = 1.5;
        regular(2).discharge = 0.5;
        regular(0).erosionRate = NetworkFixtures::createNormalMixture(0.002);
        regular(2).erosionRate = NetworkFixtures::createNormalMixture(0.0005);
        FlowResistanceFixtures::setStrata(network.cell(1), {0.002}, 0.1);
        FlowResistanceFixtures::setBedrockDiameter(network.cell(1), 0.2);

        // As the core does before the loop when asked to update after the initialisation.
        methods->throwExceptionIfWaterFlowIsNotHighestOrderFlowMethod();
        // Has to follow the assignments above, so that the properties derived from discharge,
        // strata and bedrock are up to date when the first step begins.
        methods->updateRegularProperties();
    }

    // One step of the time loop.
    void step() { stepAsTheTimeLoop(*methods, *network.overallParameters); }

    // The index is the cell's position in the network, not the reach number: regular(3) is reach 2
    // and regular(4) is the junction, reach 3.
    RegularRiverReachProperties& regular(int realCellID) { return network.cell(realCellID).regularRiverReachProperties; }

    // Solid volume per fraction in the strata of the regular cells (m^3).
    std::vector<double> storedVolumes()
    {
        // One sum for each of the three fractions. Margins are not counted, because the balance
        // treats what passes through them as input and output.
        std::vector<double> total(3, 0.0);
        for (int realCellID : regularCells)
        {
            RiverReachProperties& cell = network.cell(realCellID);
            const RegularRiverReachProperties& values = cell.regularRiverReachProperties;
            // The strata are stored per unit of bed surface. The channel geometry turns a layer
            // into a volume per metre of channel for the active width, and the reach length makes
            // that a volume for the whole reach.
            for (const Grains& layer : values.strataPerUnitBedSurface)
                add(total, cell.geometricalChannelBehaviour->convertActiveWidthAndSedimentVolumePerUnitBedSurfaceIntoOverallActiveSedimentVolume(
                               values.activeWidth, layer) *
                               values.length);
        }
        return total;
    }

    static void add(std::vector<double>& total, const Grains& grains)
    {
        const std::vector<double> fractions = grains.getOverallFractionalAbundance();
        // at() throws if the grains have fewer fractions than the sum, instead of reading past the
        // end.
        for (std::size_t i = 0; i < total.size(); ++i)
            total[i] += fractions.at(i);
    }

    static constexpr int regularCells[] = {1, 3, 4, 5};
    // Destruction runs in reverse, so methods goes first, then overallMethods, then the network
    // whose cells and parameters they were built on. Keep this order.
    NetworkFixtures::NetworkFixture network;
    std::unique_ptr<OverallMethods> overallMethods;
    std::unique_ptr<RiverSystemMethods> methods;
};

TEST(BedloadFlowMethodsTest, SedimentBalanceOfANetworkWithAConfluenceClosesPerFraction)
{
    TransportingNetwork transporting;
    // Must be taken before the first step, as the balance compares the change in storage with the
    // volumes summed over all steps.
    const std::vector<double> storedBefore = transporting.storedVolumes();
    std::vector<double> input(3, 0.0);
    std::vector<double> output(3, 0.0);
    // 400 steps over about 4.5 hours (16200 s) make about 40 s per step, less than the 60 given to
    // the water routing.
    for (int s = 0; s < 400; ++s)
    {
        transporting.step();
        // What the margins hand to the headwaters, and what the outlet hands to the downstream margin.
        TransportingNetwork::add(input, transporting.regular(0).erosion);
        // erosion holds the volume of a single step, so it has to be added up after every step.
        TransportingNetwork::add(input, transporting.regular(2).erosion);
        TransportingNetwork::add(output, transporting.regular(5).erosion);
    }
    const std::vector<double> storedAfter = transporting.storedVolumes();

    // About 4.5 hours of simulated time, in steps set by the sediment rather than the water.
    EXPECT_GT(transporting.network.overallParameters->elapsedSeconds, 1.5e4);
    for (std::size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE("fraction " + std::to_string(i));
        // Together with the next check this rules out a balance that closes merely because nothing
        // moved: each fraction must both leave the network and build up in it by more than 1 m^3.
        EXPECT_GT(output[i], 1.0);
        EXPECT_GT(storedAfter[i] - storedBefore[i], 1.0);
        // The tolerance is relative to the input: for 10 m^3 fed in, the balance may be off by
        // 1e-11 m^3.
        EXPECT_NEAR(input[i], output[i] + (storedAfter[i] - storedBefore[i]), 1e-12 * input[i]);
    }
}

TEST(BedloadFlowMethodsTest, ASupplyLimitedReachPassesOnWhatItReceivesAndNoMore)
{
    TransportingNetwork transporting;
    for (int s = 0; s < 20; ++s)
    {
        SCOPED_TRACE("step " + std::to_string(s + 1));
        transporting.step();
        const double timeStep = transporting.network.overallParameters->currentTimeStepLengthInSeconds;
        const RegularRiverReachProperties& bedrockReach = transporting.regular(1);
        // Rate times step length is the volume that the capacity asks for: 0.001 m^3/s over 40 s
        // would be 0.04 m^3.
        const std::vector<double> requested = (bedrockReach.erosionRate * timeStep).getOverallFractionalAbundance();
        const std::vector<double> eroded = bedrockReach.erosion.getOverallFractionalAbundance();
        const std::vector<double> received = bedrockReach.deposition.getOverallFractionalAbundance();
        // The cover goes in the first step; from then on the reach erodes exactly what it receives.
        EXPECT_TRUE(bedrockReach.strataPerUnitBedSurface.at(0).getOverallVolume() < 1e-15);
        // Starts with what reach 2 erodes; the loop below adds what reach 1 really eroded, not
        // what its capacity requested.
        std::vector<double> junctionReceives = transporting.regular(3).erosion.getOverallFractionalAbundance();
        for (std::size_t i = 0; i < 3; ++i)
        {
            EXPECT_LT(eroded[i], requested[i]) << "fraction " << i;
            // The first step is left out because the reach then also erodes its own cover, so it
            // passes on more than it receives.
            if (s > 0)
            {
                EXPECT_NEAR(received[i], eroded[i], 1e-14) << "fraction " << i;
            }
            junctionReceives[i] += eroded[i];
        }
        // The shortfall never reaches the junction.
        const std::vector<double> junctionDeposition = transporting.regular(4).deposition.getOverallFractionalAbundance();
        // Had the requested volume been passed on instead of the eroded one, the junction's
        // deposition would exceed this sum.
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(junctionReceives[i], junctionDeposition[i], 1e-14) << "fraction " << i;
    }
}

} // namespace
} // namespace Kavrino
