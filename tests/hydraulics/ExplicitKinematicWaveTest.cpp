#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/OverallMethods.h"
#include "hydraulics/ExplicitKinematicWave.h"
#include "support/EngineDoubles.h"
#include "support/NetworkFixtures.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

constexpr double gravity = 9.81;
constexpr double channelWidth = 4.0;
constexpr double darcyWeisbachF = 0.1;
constexpr double energySlope = 0.02;
const std::string bar(63, '=');

// The confluence network (cells 0 margin of reach 1, 1 reach 1, 2 margin of reach 2, 3 reach 2, 4 the
// junction reach 3, 5 the outlet reach 4, 6 the downstream margin; 4 m wide rectangles holding water
// 0.5 m deep at 1 m/s) with a fixed-friction Darcy-Weisbach law and the slope 0.02 everywhere.
struct Confluence
{
    Confluence() : network(NetworkFixtures::buildConfluenceNetwork())
    {
        const FixedValueCalcGradient slope(energySlope);
        const FixedValueFlowResistance flowResistance(darcyWeisbachF);
        const FixedValueCalcBedloadVelocity bedloadVelocity(0.5);
        overallMethods = std::make_unique<OverallMethods>(&slope, &slope, &slope, &flowResistance, &bedloadVelocity);
        water = std::make_unique<ExplicitKinematicWave>(*overallMethods);
    }

    RiverReachProperties& cell(int realCellID) { return network.cell(realCellID); }
    RegularRiverReachProperties& regular(int realCellID) { return network.cell(realCellID).regularRiverReachProperties; }

    NetworkFixtures::NetworkFixture network;
    std::unique_ptr<OverallMethods> overallMethods;
    std::unique_ptr<ExplicitKinematicWave> water;
};

// Darcy-Weisbach in the 4 m wide rectangle: v = sqrt(8 g R S / f), R = w h / (w + 2 h).
double velocityOfDepth(double depth)
{
    return std::sqrt(8.0 * gravity * (channelWidth * depth / (channelWidth + 2.0 * depth)) * energySlope / darcyWeisbachF);
}

// One step: the change rate is inflow minus outflow as they stand, the volume change that rate times the
// step; then the depth of the new volume, and discharge and velocity of that depth.
TEST(ExplicitKinematicWaveTest, RegularCellsGainInflowMinusOutflowOverTheStep)
{
    Confluence routed;
    const std::vector<double> discharges{3.0, 2.0, 1.0, 1.5, 4.0, 3.0, 3.0};
    for (int cell = 0; cell < 7; ++cell)
    {
        routed.regular(cell).discharge = discharges[static_cast<std::size_t>(cell)];
        routed.regular(cell).waterVolumeChangeRate = 7.0;
    }
    for (int cell = 0; cell < 7; ++cell)
        routed.water->calculateChangeRate(routed.cell(cell));
    // Margin cells get no change rate; the junction takes both branches.
    const std::vector<double> rates{7.0, 1.0, 7.0, -0.5, -0.5, 1.0, 7.0};
    for (int cell = 0; cell < 7; ++cell)
        EXPECT_EQ(rates[static_cast<std::size_t>(cell)], routed.regular(cell).waterVolumeChangeRate) << "cell " << cell;

    for (int cell = 0; cell < 7; ++cell)
    {
        routed.water->calculateChange(routed.cell(cell), 40.0);
        EXPECT_EQ(40.0 * rates[static_cast<std::size_t>(cell)], routed.regular(cell).waterVolumeChange) << "cell " << cell;
    }

    // Reach 3: 0.5 m * 4 m * 120 m = 240 m^3 less 20 m^3.
    RiverReachProperties& junction = routed.cell(4);
    routed.water->applyChange(junction);
    routed.water->updateOtherParameters(junction);
    const double depth = 220.0 / (channelWidth * 120.0);
    EXPECT_NEAR(depth, junction.regularRiverReachProperties.maximumWaterdepth, 1e-12);
    EXPECT_NEAR(velocityOfDepth(depth), junction.regularRiverReachProperties.flowVelocity, 1e-12);
    EXPECT_NEAR(velocityOfDepth(depth) * channelWidth * depth, junction.regularRiverReachProperties.discharge, 1e-12);
}

TEST(ExplicitKinematicWaveTest, UpstreamMarginKeepsItsFlowTheDownstreamMarginFollowsItsDepth)
{
    Confluence routed;
    for (int cell : {0, 6})
        routed.regular(cell).waterVolumeChange = 40.0;
    routed.water->applyChange(routed.cell(0));
    routed.water->updateOtherParameters(routed.cell(0));
    EXPECT_EQ(2.0, routed.regular(0).discharge);
    EXPECT_EQ(0.5, routed.regular(0).maximumWaterdepth);
    EXPECT_EQ(1.0, routed.regular(0).flowVelocity);

    routed.water->updateOtherParameters(routed.cell(6));
    EXPECT_NEAR(velocityOfDepth(0.5), routed.regular(6).flowVelocity, 1e-12);
    EXPECT_NEAR(velocityOfDepth(0.5) * channelWidth * 0.5, routed.regular(6).discharge, 1e-12);
}

// A counter slope gives no discharge that is a number; it would run downstream and the run end as a success.
TEST(ExplicitKinematicWaveTest, NonFiniteDischargeStopsTheRunNamingTheReach)
{
    Confluence routed;
    routed.regular(4).waterEnergyslope = -0.01;
    EXPECT_EQ("For ExplicitKinematicWave the flow depth of 0.5 m gives no finite discharge and flow velocity at reach 3. "
              "Potentially negative water energy slope.",
              thrownText([&] { routed.water->updateOtherParameters(routed.cell(4)); }));
    EXPECT_EQ(2.0, routed.regular(4).discharge);
    EXPECT_EQ(1.0, routed.regular(4).flowVelocity);
}

struct TimeStepCase
{
    std::string name;
    std::function<void(Confluence&)> prepare;
    double expected;
    // The printed reports, each as its message line.
    std::vector<std::string> reports;
};

void PrintTo(const TimeStepCase& timeStepCase, std::ostream* stream)
{
    *stream << timeStepCase.name;
}

class ExplicitTimeStep : public ::testing::TestWithParam<TimeStepCase>
{
};

// With the Courant number 0.5 and 1 m/s reach 2 (80 m long) admits 40 s, the other reaches 50 s; the cases
// change reach 2 (cell 3) unless they say otherwise.
TEST_P(ExplicitTimeStep, SmallestCandidateOfBothCriteria)
{
    const TimeStepCase& c = GetParam();
    Confluence routed;
    for (int cell = 0; cell < 7; ++cell)
        routed.regular(cell).waterVolumeChangeRate = 0.0;
    c.prepare(routed);

    testing::internal::CaptureStdout();
    const double timeStep = routed.water->calculateTimeStep(*routed.network.riverSystem);
    const std::string captured = testing::internal::GetCapturedStdout();
    EXPECT_DOUBLE_EQ(c.expected, timeStep);
    std::string printed;
    for (const std::string& report : c.reports)
        printed += "\n" + bar + "\n" + report + "\n";
    EXPECT_EQ(printed, captured);
    EXPECT_EQ(static_cast<int>(c.reports.size()), routed.network.overallParameters->numberOfTimeStepOutputs);
}

INSTANTIATE_TEST_SUITE_P(
    ExplicitKinematicWave, ExplicitTimeStep,
    ::testing::Values(
        TimeStepCase{"BalancedCellsOnlyCourant", [](Confluence&) {}, 40.0, {}},
        // 0.25 m * 4 m * 80 m = 80 m^3, three quarters of it lost at 1 m^3/s in 60 s.
        TimeStepCase{"LosingCellNotEmptying",
                     [](Confluence& routed) {
                         for (int cell : {1, 3, 4, 5})
                             routed.regular(cell).flowVelocity = 0.1;
                         routed.regular(3).maximumWaterdepth = 0.25;
                         routed.regular(3).waterVolumeChangeRate = -1.0;
                     },
                     60.0, {}},
        TimeStepCase{"GainingCellOnlyCourant", [](Confluence& routed) { routed.regular(3).waterVolumeChangeRate = 5.0; }, 40.0, {}},
        TimeStepCase{"StillWaterGivesNoLimit", [](Confluence& routed) { routed.regular(3).flowVelocity = 0.0; }, 50.0, {}},
        TimeStepCase{"MarginCellsGiveNoCandidate",
                     [](Confluence& routed) {
                         for (int cell : {0, 2, 6})
                         {
                             routed.regular(cell).flowVelocity = 1.0e6;
                             routed.regular(cell).waterVolumeChangeRate = -1.0e6;
                         }
                     },
                     40.0, {}},
        // 0.01 m * 4 m * 80 m = 3.2 m^3 lost at 4 m^3/s: 0.6 s; the Courant step 0.5 * 80 m / 50 m/s = 0.8 s.
        TimeStepCase{"FastCellReportedByBothCriteriaInOrder",
                     [](Confluence& routed) {
                         routed.regular(3).maximumWaterdepth = 0.01;
                         routed.regular(3).waterVolumeChangeRate = -4.0;
                         routed.regular(3).flowVelocity = 50.0;
                     },
                     0.6,
                     {"Time step of 0.6 seconds at reach 2 due to ExplicitKinematicWave check for not emptying complete cell.",
                      "Time step of 0.8 seconds at reach 2 due to ExplicitKinematicWave check for Courant-Friedrichs-Lewy."}}),
    [](const ::testing::TestParamInfo<TimeStepCase>& info) { return info.param.name; });

TEST(ExplicitKinematicWaveTest, RecordAndCopy)
{
    Confluence routed;
    const std::unique_ptr<FlowTypeMethods> copy(routed.water->createFlowTypeMethodsPointerCopy());
    for (const FlowTypeMethods* flowType : std::vector<const FlowTypeMethods*>{routed.water.get(), copy.get()})
    {
        EXPECT_EQ(CombinerVariables::TypesOfFlowMethods::ExplicitKinematicWave, flowType->typeOfFlowMethods);
        EXPECT_EQ(CombinerVariables::TypesOfGeneralFlowMethods::WaterFlowMethodsInGeneral, flowType->typeOfGeneralFlowMethods);
        const ConstructionVariables record = flowType->createConstructionVariables();
        EXPECT_EQ(CombinerVariables::TypesOfCombinersAndInterfaces::FlowTypeMethods, record.interfaceOrCombinerType);
        EXPECT_EQ("ExplicitKinematicWave", record.realisationType);
        EXPECT_TRUE(record.labelledDoubles.empty() && record.labelledInts.empty() && record.labelledBools.empty() &&
                    record.labelledStrings.empty() && record.labelledObjects.empty());
    }
    // The copy works with the same law.
    copy->updateOtherParameters(routed.cell(4));
    EXPECT_NEAR(velocityOfDepth(0.5), routed.regular(4).flowVelocity, 1e-12);
}

} // namespace
} // namespace Kavrino
