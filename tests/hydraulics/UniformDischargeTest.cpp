#include <gtest/gtest.h>

#include <cmath>
#include <map>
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
#include "hydraulics/UniformDischarge.h"
#include "sediment/SedimentFlowMethods.h"
#include "support/EngineDoubles.h"
#include "support/NetworkFixtures.h"
#include "support/RiverSystemDoubles.h"
#include "support/ThrownText.h"
#include "support/TimeLoopSteps.h"

namespace Kavrino
{
namespace
{

constexpr double gravity = 9.81;
constexpr double channelWidth = 4.0;
constexpr double frictionFactor = 0.1;
constexpr double energySlope = 0.02;

// The confluence network (cells 0 margin of reach 1, 1 reach 1, 2 margin of reach 2, 3 reach 2, 4 the
// junction reach 3, 5 the outlet reach 4, 6 the downstream margin) driven by the river-system methods in
// the order of the time loop: uniform discharge as water flow, a sediment flow that moves nothing, a
// fixed-friction Darcy-Weisbach law and the same slope 0.02 everywhere.
struct UniformlyRoutedNetwork
{
    UniformlyRoutedNetwork() : network(NetworkFixtures::buildConfluenceNetwork())
    {
        const FixedValueCalcGradient slope(energySlope);
        const FixedValueFlowResistance flowResistance(frictionFactor);
        const FixedValueCalcBedloadVelocity bedloadVelocity(0.5);
        overallMethods = std::make_unique<OverallMethods>(&slope, &slope, &slope, &flowResistance, &bedloadVelocity);

        std::vector<RiverReachMethods> reachMethods;
        const FixedValueCalcTau tau(10.0);
        const FixedValueCalcActiveWidth width(3.0);
        for (int realCellID : {1, 3, 4, 5})
            reachMethods.emplace_back(overallMethods.get(), RegularRiverReachMethods(&tau, &width),
                                      AdditionalRiverReachMethods(std::vector<AdditionalRiverReachMethodType*>()), &network.cell(realCellID));

        UniformDischarge water(60.0, *overallMethods);
        LoggingSedimentFlowKind bedload(CombinerVariables::TypesOfSedimentFlowMethods::BedloadFlowMethods, "Bedload",
                                        std::make_shared<CallLog>(), *overallMethods, 1.0e9);
        SedimentFlowMethods sediment({&bedload}, false);
        const RegularRiverSystemMethods regular(reachMethods, FlowMethods({&water, &sediment}),
                                                ChangeRateModifiers(std::vector<ChangeRateModifiersForSingleFlowMethod>()));
        methods = std::make_unique<RiverSystemMethods>(regular, AdditionalRiverSystemMethods(std::vector<AdditionalRiverSystemMethodType*>()),
                                                       *network.riverSystem, *overallMethods);
    }

    // One step as the time loop makes it (time-step factor 1), the clock kept.
    void step() { stepAsTheTimeLoopWithoutTheClock(*methods, *network.overallParameters); }

    RegularRiverReachProperties& regular(int realCellID) { return network.cell(realCellID).regularRiverReachProperties; }

    NetworkFixtures::NetworkFixture network;
    std::unique_ptr<OverallMethods> overallMethods;
    std::unique_ptr<RiverSystemMethods> methods;
};

// Depth and velocity of the cell agree with its discharge by continuity and by Darcy-Weisbach in the
// rectangular channel: v = sqrt(8 g R S / f), R = w h / (w + 2 h).
void expectFlowOfDischarge(const RegularRiverReachProperties& cell, int realCellID)
{
    const double depth = cell.maximumWaterdepth;
    const double hydraulicRadius = channelWidth * depth / (channelWidth + 2.0 * depth);
    EXPECT_NEAR(cell.discharge, cell.flowVelocity * channelWidth * depth, 1e-9) << "cell " << realCellID;
    EXPECT_NEAR(std::sqrt(8.0 * gravity * hydraulicRadius * energySlope / frictionFactor), cell.flowVelocity, 1e-6) << "cell " << realCellID;
}

TEST(UniformDischargeTest, DischargesPassThroughTheNetworkWithinEachStep)
{
    UniformlyRoutedNetwork routed;
    routed.regular(0).discharge = 1.5;
    routed.regular(2).discharge = 0.5;

    struct Step
    {
        double inflowOfReach1;
        std::vector<double> discharges;          // cells 0 to 6
        std::map<int, double> waterVolumeChanges; // the regular cells
    };
    const std::vector<Step> steps{
        // The junction sums its two upstream cells; the downstream margin keeps its discharge of 2.
        {1.5, {1.5, 1.5, 0.5, 0.5, 2.0, 2.0, 2.0}, {{1, -0.5}, {3, -1.5}, {4, 0.0}, {5, 0.0}}},
        // A rise of 1 m^3/s at the margin of reach 1 shows in every cell below it in the same step.
        {2.5, {2.5, 2.5, 0.5, 0.5, 3.0, 3.0, 2.0}, {{1, 1.0}, {3, 0.0}, {4, 1.0}, {5, 1.0}}},
        {2.5, {2.5, 2.5, 0.5, 0.5, 3.0, 3.0, 2.0}, {{1, 0.0}, {3, 0.0}, {4, 0.0}, {5, 0.0}}},
    };
    for (std::size_t s = 0; s < steps.size(); ++s)
    {
        SCOPED_TRACE("step " + std::to_string(s + 1));
        routed.regular(0).discharge = steps[s].inflowOfReach1;
        for (int cell = 0; cell < 7; ++cell)
        {
            routed.regular(cell).waterVolumeChange = 7.0;
            routed.regular(cell).waterVolumeChangeRate = 7.0;
        }

        routed.methods->calculateAndModifyChangeRates();
        for (int cell = 0; cell < 7; ++cell)
        {
            EXPECT_EQ(0.0, routed.regular(cell).waterVolumeChange) << "cell " << cell;
            EXPECT_EQ(0.0, routed.regular(cell).waterVolumeChangeRate) << "cell " << cell;
        }
        EXPECT_EQ(60.0, routed.methods->calculateTimeStep());

        routed.step();
        for (int cell = 0; cell < 7; ++cell)
        {
            EXPECT_EQ(steps[s].discharges[static_cast<std::size_t>(cell)], routed.regular(cell).discharge) << "cell " << cell;
            // Depth and velocity are renewed in every cell, margins included.
            expectFlowOfDischarge(routed.regular(cell), cell);
            EXPECT_EQ(0.0, routed.regular(cell).waterVolumeChangeRate) << "cell " << cell;
        }
        for (const auto& change : steps[s].waterVolumeChanges)
            EXPECT_EQ(change.second, routed.regular(change.first).waterVolumeChange) << "cell " << change.first;
        EXPECT_EQ(60.0, routed.network.overallParameters->currentTimeStepLengthInSeconds);
    }
}

TEST(UniformDischargeTest, UpstreamMarginKeepsItsDischarge)
{
    UniformlyRoutedNetwork routed;
    const UniformDischarge water(60.0, *routed.overallMethods);
    routed.regular(0).discharge = 4.0;
    routed.regular(0).waterVolumeChange = 0.0;
    water.applyChange(routed.network.cell(0));
    EXPECT_EQ(4.0, routed.regular(0).discharge);
    EXPECT_EQ(0.0, routed.regular(0).waterVolumeChange);
}

TEST(UniformDischargeTest, TimeStepIsTheMaximumWhateverTheFlow)
{
    UniformlyRoutedNetwork routed;
    routed.regular(4).flowVelocity = 1.0e6;
    EXPECT_EQ(60.0, UniformDischarge(60.0, *routed.overallMethods).calculateTimeStep(*routed.network.riverSystem));
}

// A step of 0 or less would stop the elapsed time.
TEST(UniformDischargeTest, RefusesAMaximumTimeStepThatIsNotPositive)
{
    UniformlyRoutedNetwork routed;
    for (double maximumTimeStep : {0.0, -5.0, std::nan("")})
        EXPECT_EQ("maximumTimeStep needs to be positive. (UniformDischarge)",
                  thrownText([&] { UniformDischarge(maximumTimeStep, *routed.overallMethods); }))
            << maximumTimeStep;
}

TEST(UniformDischargeTest, RecordAndCopy)
{
    UniformlyRoutedNetwork routed;
    const UniformDischarge water(45.0, *routed.overallMethods);
    const std::unique_ptr<FlowTypeMethods> copy(water.createFlowTypeMethodsPointerCopy());
    for (const FlowTypeMethods* flowType : std::vector<const FlowTypeMethods*>{&water, copy.get()})
    {
        EXPECT_EQ(CombinerVariables::TypesOfFlowMethods::UniformDischarge, flowType->typeOfFlowMethods);
        EXPECT_EQ(CombinerVariables::TypesOfGeneralFlowMethods::WaterFlowMethodsInGeneral, flowType->typeOfGeneralFlowMethods);
        const ConstructionVariables record = flowType->createConstructionVariables();
        EXPECT_EQ(CombinerVariables::TypesOfCombinersAndInterfaces::FlowTypeMethods, record.interfaceOrCombinerType);
        EXPECT_EQ("UniformDischarge", record.realisationType);
        EXPECT_EQ((std::map<std::string, std::vector<double>>{{"maximumTimeStep", {45.0}}}), record.labelledDoubles);
        EXPECT_TRUE(record.labelledInts.empty() && record.labelledBools.empty() && record.labelledStrings.empty() && record.labelledObjects.empty());
    }
    // The copy works with the same law.
    routed.regular(4).discharge = 6.0;
    copy->updateOtherParameters(routed.network.cell(4));
    expectFlowOfDischarge(routed.regular(4), 4);
}

} // namespace
} // namespace Kavrino
