#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/OverallMethods.h"
#include "foundation/PowerLawRelation.h"
#include "hydraulics/DarcyWeisbachFlowResistance.h"
#include "hydraulics/ImplicitKinematicWave.h"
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
// Reach 2 of the chain holds water 0.5 m deep in a 4 m wide channel 100 m long.
constexpr double startVolume = 200.0;
const std::string bar(63, '=');

// A fixed-friction Darcy-Weisbach law whose discharge is the given power law of the water volume.
class GivenPowerLawFlowResistance : public FixedValueFlowResistance
{
public:
    explicit GivenPowerLawFlowResistance(const PowerLawRelation& powerLaw) : FixedValueFlowResistance(darcyWeisbachF), powerLaw(powerLaw) {}

    FlowResistance* createFlowResistancePointerCopy() const override { return new GivenPowerLawFlowResistance(powerLaw); }
    PowerLawRelation dischargeAsPowerLawFunctionOfWaterVolumeInReach(const RiverReachProperties&) const override { return powerLaw; }

    const PowerLawRelation powerLaw;
};

// The chain (cells 0 margin of reach 1, 1 to 3 the reaches 1 to 3, 4 the downstream margin) with overall
// methods around the given law and the slope 0.02 everywhere.
struct Chain
{
    explicit Chain(const FlowResistance& flowResistance) : network(NetworkFixtures::buildChainOfThreeReaches())
    {
        const FixedValueCalcGradient slope(energySlope);
        const FixedValueCalcBedloadVelocity bedloadVelocity(0.5);
        overallMethods = std::make_unique<OverallMethods>(&slope, &slope, &slope, &flowResistance, &bedloadVelocity);
    }
    explicit Chain(const PowerLawRelation& powerLaw) : Chain(GivenPowerLawFlowResistance(powerLaw)) {}

    RiverReachProperties& cell(int realCellID) { return network.cell(realCellID); }
    RegularRiverReachProperties& regular(int realCellID) { return network.cell(realCellID).regularRiverReachProperties; }

    NetworkFixtures::NetworkFixture network;
    std::unique_ptr<OverallMethods> overallMethods;
};

// The storage equation dV/dt = inflow - addition - factor * V^exponent integrated by fourth-order
// Runge-Kutta in many small steps; a volume run dry stays dry.
double integratedVolume(double volume, double excessInflow, double factor, double exponent, double timeStep)
{
    const int steps = 20000;
    const double h = timeStep / steps;
    const auto rate = [&](double v) { return excessInflow - factor * std::pow(std::max(v, 0.0), exponent); };
    for (int i = 0; i < steps; ++i)
    {
        const double k1 = rate(volume);
        const double k2 = rate(volume + 0.5 * h * k1);
        const double k3 = rate(volume + 0.5 * h * k2);
        const double k4 = rate(volume + h * k3);
        volume = std::max(volume + h / 6.0 * (k1 + 2.0 * k2 + 2.0 * k3 + k4), 0.0);
    }
    return volume;
}

struct RoutingCase
{
    std::string name;
    double addition;
    // The factor is chosen so that the cell lets this much out at its start volume.
    double outflowAtStart;
    double exponent;
    double inflow;
    double timeStep;
    // Allowed error, as a share of the volume change: the closed form expands the outflow to second order.
    double shareOfChange;
};

void PrintTo(const RoutingCase& routingCase, std::ostream* stream)
{
    *stream << routingCase.name;
}

class ImplicitRouting : public ::testing::TestWithParam<RoutingCase>
{
};

// Reach 2 routed over one step with reach 1 discharging the inflow, against the storage equation.
TEST_P(ImplicitRouting, EndVolumeFollowsTheStorageEquation)
{
    const RoutingCase& c = GetParam();
    const double factor = (c.outflowAtStart - c.addition) / std::pow(startVolume, c.exponent);
    Chain chain(PowerLawRelation(c.addition, factor, c.exponent));
    chain.regular(1).discharge = c.inflow;
    const ImplicitKinematicWave water(600.0, false, *chain.overallMethods);

    water.calculateChange(chain.cell(2), c.timeStep);

    const RegularRiverReachProperties& routed = chain.regular(2);
    const double expectedVolume = integratedVolume(startVolume, c.inflow - c.addition, factor, c.exponent, c.timeStep);
    EXPECT_NEAR(expectedVolume, startVolume + routed.waterVolumeChange,
                c.shareOfChange * std::fabs(expectedVolume - startVolume) + 1e-9 * startVolume);
    // The discharge is the mean outflow over the step; the depth waits for applyChange.
    EXPECT_NEAR(routed.waterVolumeChange / c.timeStep, routed.waterVolumeChangeRate, 1e-12);
    EXPECT_NEAR(c.inflow - routed.waterVolumeChange / c.timeStep, routed.discharge, 1e-12);
    EXPECT_EQ(0.5, routed.maximumWaterdepth);
}

INSTANTIATE_TEST_SUITE_P(
    ImplicitKinematicWave, ImplicitRouting,
    ::testing::Values(RoutingCase{"RisingLimb", 0.0, 2.0, 1.5, 3.0, 60.0, 0.005},
                      RoutingCase{"FallingLimb", 0.0, 2.0, 1.5, 1.0, 60.0, 0.005},
                      RoutingCase{"LongStepNearlyToEquilibrium", 0.0, 2.0, 1.5, 2.5, 600.0, 0.005},
                      RoutingCase{"SteepLawRising", 0.0, 2.0, 2.5, 3.0, 60.0, 0.005},
                      RoutingCase{"SteepLawFalling", 0.0, 2.0, 2.5, 1.5, 60.0, 0.005},
                      RoutingCase{"FallingWithAddition", 0.5, 2.0, 5.0 / 3.0, 1.2, 120.0, 0.005},
                      RoutingCase{"Equilibrium", 0.5, 2.0, 5.0 / 3.0, 2.0, 600.0, 0.0},
                      // Inflow equal to the addition: the exact solution, with any exponent.
                      RoutingCase{"DrainingWithoutExcessInflow", 0.0, 2.0, 1.5, 0.0, 60.0, 1e-9},
                      RoutingCase{"DrainingWithoutExcessInflowExponentTwelve", 0.5, 2.0, 12.0, 0.5, 60.0, 1e-9},
                      RoutingCase{"DrainingWithoutExcessInflowExponentOne", 0.0, 2.0, 1.0, 0.0, 60.0, 1e-9},
                      RoutingCase{"RunningDryWithoutExcessInflowExponentHalf", 0.0, 2.0, 0.5, 0.0, 300.0, 1e-9}),
    [](const ::testing::TestParamInfo<RoutingCase>& info) { return info.param.name; });

struct BackwardEulerCase
{
    std::string name;
    double depth;
    double addition;
    double exponent;
    double inflow;
};

void PrintTo(const BackwardEulerCase& backwardEulerCase, std::ostream* stream)
{
    *stream << backwardEulerCase.name;
}

class ImplicitRoutingWithoutClosedForm : public ::testing::TestWithParam<BackwardEulerCase>
{
};

// Where the expansion gives no volume (a dry cell: no expansion about 0; a steep law with little inflow:
// no real roots) the end volume V solves V = V0 + step (inflow - addition - factor V^c), and is 0 when
// the cell cannot hold water: a number in every case, never NaN.
TEST_P(ImplicitRoutingWithoutClosedForm, EndVolumeIsTheBackwardEulerRoot)
{
    const BackwardEulerCase& c = GetParam();
    const double factor = 2.0 / std::pow(startVolume, c.exponent);
    const double timeStep = 60.0;
    Chain chain(PowerLawRelation(c.addition, factor, c.exponent));
    chain.regular(2).maximumWaterdepth = c.depth;
    chain.regular(1).discharge = c.inflow;
    const ImplicitKinematicWave water(600.0, false, *chain.overallMethods);

    water.calculateChange(chain.cell(2), timeStep);

    const double volume0 = c.depth * channelWidth * 100.0;
    const double volume = volume0 + chain.regular(2).waterVolumeChange;
    const double supply = volume0 + timeStep * (c.inflow - c.addition);
    if (supply > 0.0)
    {
        EXPECT_GT(volume, 0.0);
        EXPECT_NEAR(supply, volume + timeStep * factor * std::pow(volume, c.exponent), 1e-9 * supply);
    }
    else
    {
        EXPECT_EQ(0.0, volume);
    }
    EXPECT_NEAR(c.inflow - chain.regular(2).waterVolumeChange / timeStep, chain.regular(2).discharge, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(ImplicitKinematicWave, ImplicitRoutingWithoutClosedForm,
                         ::testing::Values(BackwardEulerCase{"DryCellFilling", 0.0, 0.0, 1.5, 1.0},
                                           BackwardEulerCase{"DryCellFillingSteepLaw", 0.0, 0.0, 2.5, 1.0},
                                           BackwardEulerCase{"DryCellWithoutInflowStaysDry", 0.0, 0.0, 1.5, 0.0},
                                           BackwardEulerCase{"DryCellShortOfTheAdditionStaysDry", 0.0, 1.0, 1.5, 0.5},
                                           BackwardEulerCase{"SteepLawWithLittleInflow", 0.5, 0.0, 3.0, 0.05}),
                         [](const ::testing::TestParamInfo<BackwardEulerCase>& info) { return info.param.name; });

struct FailureCase
{
    std::string name;
    PowerLawRelation powerLaw;
    int cell;
    double inflow;
    std::string message;
};

void PrintTo(const FailureCase& failureCase, std::ostream* stream)
{
    *stream << failureCase.name;
}

class ImplicitRoutingFailure : public ::testing::TestWithParam<FailureCase>
{
};

TEST_P(ImplicitRoutingFailure, StopsWithTheMessageAndLeavesTheCell)
{
    const FailureCase& c = GetParam();
    Chain chain(c.powerLaw);
    chain.regular(c.cell - 1).discharge = c.inflow;
    const ImplicitKinematicWave water(600.0, false, *chain.overallMethods);

    EXPECT_EQ(c.message, thrownText([&] { water.calculateChange(chain.cell(c.cell), 60.0); }));
    EXPECT_EQ(2.0, chain.regular(c.cell).discharge);
    EXPECT_EQ(0.0, chain.regular(c.cell).waterVolumeChange);
}

const char* const exponentMessage = "For ImplicitKinematicWave the exponent c has to be between 1.0 and 10.0.";
const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();

std::string factorMessage(const std::string& factor, const std::string& place)
{
    return "For ImplicitKinematicWave the factor of discharge as a power law function of water volume within the reach has to be finite and positive, but it is " +
           factor + " at " + place + ". Potentially zero or negative water energy slope.";
}

INSTANTIATE_TEST_SUITE_P(
    ImplicitKinematicWave, ImplicitRoutingFailure,
    ::testing::Values(
        FailureCase{"NoPowerLaw", PowerLawRelation(false), 2, 1.0,
                    "For ImplicitKinematicWave discharge needs to be a power law function of water volume within the reach."},
        FailureCase{"ExponentOneWithInflow", PowerLawRelation(0.0, 0.01, 1.0), 2, 1.0, exponentMessage},
        FailureCase{"ExponentTenWithInflow", PowerLawRelation(0.0, 1e-20, 10.0), 2, 1.0, exponentMessage},
        FailureCase{"ExponentNotANumber", PowerLawRelation(0.0, 1e-3, notANumber), 2, 1.0, exponentMessage},
        // A flat water energy slope gives no outflow, a counter slope none that is a number.
        FailureCase{"FactorZero", PowerLawRelation(0.0, 0.0, 1.5), 2, 1.0, factorMessage("0", "reach 2")},
        FailureCase{"FactorZeroWithoutExcessInflow", PowerLawRelation(0.0, 0.0, 1.5), 2, 0.0, factorMessage("0", "reach 2")},
        FailureCase{"FactorNegative", PowerLawRelation(0.0, -0.25, 1.5), 3, 1.0, factorMessage("-0.25", "reach 3")},
        FailureCase{"FactorNotANumber", PowerLawRelation(0.0, notANumber, 1.5), 2, 1.0, factorMessage("nan", "reach 2")},
        FailureCase{"FactorInfinite", PowerLawRelation(0.0, infinity, 1.5), 2, 1.0, factorMessage("inf", "reach 2")},
        FailureCase{"FactorZeroInDownstreamMargin", PowerLawRelation(0.0, 0.0, 1.5), 4, 1.0, factorMessage("0", "downstream margin")}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// The real Darcy-Weisbach law (hydraulic radius approximated by the depth, so discharge is a power law
// of the volume) on a flat and on a counter water energy slope; a NaN may be written with its sign.
TEST(ImplicitKinematicWaveTest, FlatOrCounterWaterSlopeStopsTheRunNamingTheReach)
{
    const DarcyWeisbachFlowResistance law(
        {0.5, 1e-10, 100, true, 100.0, -1e6, CombinerVariables::TypesOfNumericRootFinder::RiddersMethod}, 0.1, 0.1);
    for (const auto& slopeAndFactor : std::map<double, std::string>{{0.0, "0"}, {-0.01, "nan"}})
    {
        Chain chain(law);
        chain.regular(2).waterEnergyslope = slopeAndFactor.first;
        const ImplicitKinematicWave water(600.0, false, *chain.overallMethods);
        std::string thrown = thrownText([&] { water.calculateChange(chain.cell(2), 60.0); });
        const std::string::size_type sign = thrown.find("-nan");
        if (sign != std::string::npos)
            thrown.erase(sign, 1);
        EXPECT_EQ(factorMessage(slopeAndFactor.second, "reach 2"), thrown);
    }
}

TEST(ImplicitKinematicWaveTest, RefusesAMaximumTimeStepThatIsNotPositive)
{
    Chain chain(PowerLawRelation(false));
    for (double maximumTimeStep : {0.0, -5.0, notANumber})
        EXPECT_EQ("maximumTimeStep needs to be positive. (ImplicitKinematicWave)",
                  thrownText([&] { ImplicitKinematicWave(maximumTimeStep, true, *chain.overallMethods); }))
            << maximumTimeStep;
}

TEST(ImplicitKinematicWaveTest, UpstreamMarginGetsOnlyTheSlopeUpdate)
{
    Chain chain(PowerLawRelation(0.0, 2.0 / std::pow(startVolume, 1.5), 1.5));
    chain.regular(0).waterEnergyslope = 0.05;
    const ImplicitKinematicWave water(600.0, false, *chain.overallMethods);
    RiverReachProperties& margin = chain.cell(0);
    margin.regularRiverReachProperties.waterVolumeChange = 40.0;

    water.calculateChange(margin, 60.0);
    water.applyChange(margin);
    water.updateOtherParameters(margin);
    EXPECT_EQ(2.0, margin.regularRiverReachProperties.discharge);
    EXPECT_EQ(0.5, margin.regularRiverReachProperties.maximumWaterdepth);
    EXPECT_EQ(1.0, margin.regularRiverReachProperties.flowVelocity);

    water.handDownOtherParameters(margin);
    EXPECT_EQ(energySlope, margin.regularRiverReachProperties.waterEnergyslope);
}

// The depth follows the volume change; the velocity follows the depth by the law, v = sqrt(8 g R S / f)
// with R = w h / (w + 2 h); the discharge stays the routed one.
TEST(ImplicitKinematicWaveTest, DepthThenVelocityFollowTheRoutedVolume)
{
    Chain chain(PowerLawRelation(0.0, 2.0 / std::pow(startVolume, 1.5), 1.5));
    chain.regular(1).discharge = 3.0;
    const ImplicitKinematicWave water(600.0, false, *chain.overallMethods);
    RiverReachProperties& cell = chain.cell(2);

    water.calculateChange(cell, 60.0);
    const double discharge = cell.regularRiverReachProperties.discharge;
    const double depth = (startVolume + cell.regularRiverReachProperties.waterVolumeChange) / (channelWidth * 100.0);
    water.applyChange(cell);
    water.updateOtherParameters(cell);

    const double hydraulicRadius = channelWidth * depth / (channelWidth + 2.0 * depth);
    EXPECT_NEAR(depth, cell.regularRiverReachProperties.maximumWaterdepth, 1e-12);
    EXPECT_NEAR(std::sqrt(8.0 * gravity * hydraulicRadius * energySlope / darcyWeisbachF), cell.regularRiverReachProperties.flowVelocity, 1e-12);
    EXPECT_EQ(discharge, cell.regularRiverReachProperties.discharge);
}

struct TimeStepCase
{
    std::string name;
    bool checkForCourantFriedrichsLewy;
    double maximumTimeStep;
    std::function<void(Chain&)> prepare;
    double expected;
};

void PrintTo(const TimeStepCase& timeStepCase, std::ostream* stream)
{
    *stream << timeStepCase.name;
}

class ImplicitTimeStep : public ::testing::TestWithParam<TimeStepCase>
{
};

// Every cell flows at 1 m/s over 100 m, so with the Courant number 0.5 each regular cell admits 50 s.
TEST_P(ImplicitTimeStep, MaximumLimitedByTheCourantStepOfTheRegularCells)
{
    const TimeStepCase& c = GetParam();
    Chain chain(PowerLawRelation(false));
    c.prepare(chain);
    const ImplicitKinematicWave water(c.maximumTimeStep, c.checkForCourantFriedrichsLewy, *chain.overallMethods);

    testing::internal::CaptureStdout();
    const double timeStep = water.calculateTimeStep(*chain.network.riverSystem);
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_EQ(c.expected, timeStep);
    EXPECT_EQ(0, chain.network.overallParameters->numberOfTimeStepOutputs);
}

void nothing(Chain&)
{
}

INSTANTIATE_TEST_SUITE_P(
    ImplicitKinematicWave, ImplicitTimeStep,
    ::testing::Values(
        // Without the check nothing is computed or reported, however fast the flow.
        TimeStepCase{"WithoutCheckTheMaximum", false, 30.0, [](Chain& chain) { chain.regular(2).flowVelocity = 1000.0; }, 30.0},
        TimeStepCase{"MaximumBelowEveryCandidate", true, 30.0, nothing, 30.0},
        TimeStepCase{"CandidatesBelowTheMaximum", true, 60.0, nothing, 50.0},
        TimeStepCase{"FastestCellLimits", true, 60.0, [](Chain& chain) { chain.regular(2).flowVelocity = 4.0; }, 12.5},
        // Reach 2 admits 0.5 * 40 m / 1 m/s, the length of its shorter downstream cell; reach 3 itself is slow.
        TimeStepCase{"ShorterDownstreamCellLimits", true, 60.0,
                     [](Chain& chain) {
                         chain.regular(3).length = 40.0;
                         chain.regular(3).flowVelocity = 0.1;
                     },
                     20.0},
        TimeStepCase{"StillWaterGivesNoLimit", true, 60.0, [](Chain& chain) { chain.regular(2).flowVelocity = 0.0; }, 50.0},
        TimeStepCase{"StillWaterEverywhereGivesTheMaximum", true, 60.0,
                     [](Chain& chain) {
                         for (int cell : {1, 2, 3})
                             chain.regular(cell).flowVelocity = 0.0;
                     },
                     60.0},
        TimeStepCase{"MarginCellsGiveNoCandidate", true, 60.0,
                     [](Chain& chain) {
                         chain.regular(0).flowVelocity = 1.0e6;
                         chain.regular(4).flowVelocity = 1.0e6;
                     },
                     50.0}),
    [](const ::testing::TestParamInfo<TimeStepCase>& info) { return info.param.name; });

// A candidate below 1 s is printed with its reach and counted before it joins the minimum; the report
// that reaches the limit of 1000 is printed and then stops the run.
TEST(ImplicitKinematicWaveTest, ShortCourantStepIsReportedUpToTheLimit)
{
    Chain chain(PowerLawRelation(false));
    chain.regular(2).flowVelocity = 100.0;
    const ImplicitKinematicWave water(60.0, true, *chain.overallMethods);

    testing::internal::CaptureStdout();
    const double timeStep = water.calculateTimeStep(*chain.network.riverSystem);
    EXPECT_EQ("\n" + bar + "\nTime step of 0.5 seconds at reach 2 due to ImplicitKinematicWave check for Courant-Friedrichs-Lewy.\n",
              testing::internal::GetCapturedStdout());
    EXPECT_EQ(0.5, timeStep);
    EXPECT_EQ(1, chain.network.overallParameters->numberOfTimeStepOutputs);

    chain.network.overallParameters->numberOfTimeStepOutputs = 999;
    testing::internal::CaptureStdout();
    EXPECT_EQ("Number of time step length outputs reached its maximum of 1000.",
              thrownText([&] { water.calculateTimeStep(*chain.network.riverSystem); }));
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("Time step of 0.5 seconds at reach 2"));
}

TEST(ImplicitKinematicWaveTest, RecordAndCopy)
{
    Chain chain(PowerLawRelation(false));
    const ImplicitKinematicWave water(45.0, true, *chain.overallMethods);
    const std::unique_ptr<FlowTypeMethods> copy(water.createFlowTypeMethodsPointerCopy());
    chain.regular(2).flowVelocity = 2.0;
    for (const FlowTypeMethods* flowType : std::vector<const FlowTypeMethods*>{&water, copy.get()})
    {
        EXPECT_EQ(CombinerVariables::TypesOfFlowMethods::ImplicitKinematicWave, flowType->typeOfFlowMethods);
        EXPECT_EQ(CombinerVariables::TypesOfGeneralFlowMethods::WaterFlowMethodsInGeneral, flowType->typeOfGeneralFlowMethods);
        const ConstructionVariables record = flowType->createConstructionVariables();
        EXPECT_EQ(CombinerVariables::TypesOfCombinersAndInterfaces::FlowTypeMethods, record.interfaceOrCombinerType);
        EXPECT_EQ("ImplicitKinematicWave", record.realisationType);
        EXPECT_EQ((std::map<std::string, std::vector<double>>{{"maximumTimeStep", {45.0}}}), record.labelledDoubles);
        EXPECT_EQ((std::map<std::string, std::vector<bool>>{{"checkForCourantFriedrichsLewy", {true}}}), record.labelledBools);
        EXPECT_TRUE(record.labelledInts.empty() && record.labelledStrings.empty() && record.labelledObjects.empty());
        // The copy keeps the check: reach 2 admits 0.5 * 100 m / 2 m/s.
        EXPECT_EQ(25.0, flowType->calculateTimeStep(*chain.network.riverSystem));
    }
}

} // namespace
} // namespace Kavrino
