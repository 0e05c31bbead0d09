#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "hydraulics/DarcyWeisbachFlowResistance.h"
#include "hydraulics/SolveForWaterEnergyslopeBasedOnHydraulicHead.h"
#include "state/RegularRiverReachProperties.h"
#include "support/NetworkFixtures.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

constexpr double gravity = 9.81;
constexpr double channelWidth = 4.0;
constexpr double darcyWeisbachF = 0.1;
constexpr double discharge = 2.0;
constexpr double sillTop = 7.0;
constexpr double turbulenceLossFactor = 0.5;
constexpr CombinerVariables::TypesOfNumericRootFinder ridders = CombinerVariables::TypesOfNumericRootFinder::RiddersMethod;
const char* const suffix = ". (SolveForWaterEnergyslopeBasedOnHydraulicHead::calculateFlowDepthAndFlowVelocityUsingDischargeAsInput)";

// The used law: Darcy-Weisbach with f = 0.1 (no bedrock is exposed) and the Froude cap 0.8.
constexpr double froudeCapOfUsedLaw = 0.8;
DarcyWeisbachFlowResistance usedLaw()
{
    return DarcyWeisbachFlowResistance({0.5, 1e-12, 100, false, froudeCapOfUsedLaw, -1.0, ridders}, darcyWeisbachF,
                                       darcyWeisbachF);
}

// Neither its own Froude cap (1) nor its minimum hydraulic slope (-1) interferes with subcritical flow.
SolveForWaterEnergyslopeBasedOnHydraulicHead createLaw(int maximumNumberOfIterations = 100)
{
    const DarcyWeisbachFlowResistance used = usedLaw();
    return SolveForWaterEnergyslopeBasedOnHydraulicHead(
        {0.5, 1e-10, maximumNumberOfIterations, false, 1.0, -1.0, ridders}, &used, turbulenceLossFactor);
}

// Cells: 0 the margin of reach 1, 1 reach 1 (bed 6.2 m), 2 reach 2 (bed 6.1 m, a sill with its top at 7 m),
// 3 reach 3 (bed 6.0 m), 4 the downstream margin; 4 m wide rectangles 100 m long carrying 2 m^3/s on the
// water energy slope 0.001, whose normal depth is 0.760 m. The variant falls by 2 m per reach.
NetworkFixtures::NetworkFixture buildChainWithSill(double drop = 0.1)
{
    NetworkFixtures::NetworkFixture network = NetworkFixtures::buildNetwork(
        {{1, 2, 6.0 + 2.0 * drop, 100.0}, {2, 3, 6.0 + drop, 100.0, channelWidth, discharge, true, sillTop}, {3, NetworkFixtures::outletDownstreamUserCellID, 6.0, 100.0}});
    for (int cell = 0; cell < 5; ++cell)
        network.cell(cell).regularRiverReachProperties.waterEnergyslope = drop / 100.0;
    network.cell(4).regularRiverReachProperties.elevation = 6.0 - drop;
    return network;
}

// Depth and velocity of the cell's discharge, stored in the cell as the water flow does.
std::pair<double, double> solve(const FlowResistance& law, RiverReachProperties& cell)
{
    RegularRiverReachProperties& regular = cell.regularRiverReachProperties;
    const std::pair<double, double> result = law.calculateFlowDepthAndFlowVelocityUsingDischargeAsInput(regular.discharge, cell);
    regular.maximumWaterdepth = result.first;
    regular.flowVelocity = result.second;
    return result;
}

// One pass of the water flow: every cell from the downstream margin up.
void solvePass(const FlowResistance& law, NetworkFixtures::NetworkFixture& network)
{
    for (int cell = 4; cell >= 0; --cell)
        solve(law, network.cell(cell));
}

// By hand in the 4 m wide rectangle: v = Q / (w h), R = w h / (w + 2 h), Sf = f v^2 / (8 g R).
double velocity(double depth)
{
    return discharge / (channelWidth * depth);
}

double kineticHead(double depth)
{
    return velocity(depth) * velocity(depth) / (2.0 * gravity);
}

double frictionSlope(double depth)
{
    const double hydraulicRadius = channelWidth * depth / (channelWidth + 2.0 * depth);
    return darcyWeisbachF * velocity(depth) * velocity(depth) / (8.0 * gravity * hydraulicRadius);
}

double head(const RegularRiverReachProperties& cell)
{
    return cell.elevation + cell.maximumWaterdepth + kineticHead(cell.maximumWaterdepth);
}

// Free overfall over the sill of the 4 m wide Poleni weir.
double sillHead()
{
    return sillTop + std::pow(1.5 * discharge / (std::sqrt(2.0 * gravity) * channelWidth * 0.5773502691896258), 2.0 / 3.0);
}

TEST(SolveForWaterEnergyslopeBasedOnHydraulicHeadTest, BackwaterProfileBehindASill)
{
    NetworkFixtures::NetworkFixture network = buildChainWithSill();
    const SolveForWaterEnergyslopeBasedOnHydraulicHead law = createLaw();
    solvePass(law, network);

    const RegularRiverReachProperties& upstreamMargin = network.cell(0).regularRiverReachProperties;
    const RegularRiverReachProperties& reach1 = network.cell(1).regularRiverReachProperties;
    const RegularRiverReachProperties& reach2 = network.cell(2).regularRiverReachProperties;
    // Behind the sill the head is the overfall head plus the loss over the cell by its own friction slope.
    EXPECT_NEAR(sillHead() + 100.0 * frictionSlope(reach1.maximumWaterdepth)
                    + turbulenceLossFactor * std::fabs(kineticHead(reach1.maximumWaterdepth) - kineticHead(reach2.maximumWaterdepth)),
                head(reach1), 1e-8);
    // Further up the mean of both friction slopes.
    EXPECT_NEAR(head(reach1) + 100.0 * 0.5 * (frictionSlope(upstreamMargin.maximumWaterdepth) + frictionSlope(reach1.maximumWaterdepth))
                    + turbulenceLossFactor * std::fabs(kineticHead(upstreamMargin.maximumWaterdepth) - kineticHead(reach1.maximumWaterdepth)),
                head(upstreamMargin), 1e-8);
    // The water backs up far above the normal depth and falls towards it upstream.
    EXPECT_GT(reach1.maximumWaterdepth, 1.2);
    EXPECT_GT(reach1.maximumWaterdepth, upstreamMargin.maximumWaterdepth);
    EXPECT_GT(upstreamMargin.maximumWaterdepth, 0.9);
    for (const RegularRiverReachProperties* cell : {&upstreamMargin, &reach1})
        EXPECT_NEAR(velocity(cell->maximumWaterdepth), cell->flowVelocity, 1e-12);
}

// On a steep margin the used law's own Froude cap binds: the depth (Q^2 / (g w^2 Fr^2))^(1/3) of Fr = 0.8.
TEST(SolveForWaterEnergyslopeBasedOnHydraulicHeadTest, DownstreamMarginIsSolvedByTheUsedLawWithItsFroudeCap)
{
    NetworkFixtures::NetworkFixture network = buildChainWithSill();
    const SolveForWaterEnergyslopeBasedOnHydraulicHead law = createLaw();
    for (double slope : {0.001, 0.05})
    {
        network.cell(4).regularRiverReachProperties.waterEnergyslope = slope;
        const std::pair<double, double> expected = usedLaw().calculateFlowDepthAndFlowVelocityUsingDischargeAsInput(discharge, network.cell(4));
        const std::pair<double, double> result = solve(law, network.cell(4));
        EXPECT_NEAR(expected.first, result.first, 1e-9) << slope;
        EXPECT_NEAR(expected.second, result.second, 1e-9) << slope;
    }
    EXPECT_NEAR(std::cbrt(discharge * discharge / (gravity * channelWidth * channelWidth * froudeCapOfUsedLaw * froudeCapOfUsedLaw)), network.cell(4).regularRiverReachProperties.maximumWaterdepth, 1e-9);
}

// Reach 1 is solved alone after the pass; with a depth of 3 m stored, keeping it is plain to see.
struct LaterCallCase
{
    std::string name;
    // Elapsed seconds added after the pass.
    double timeShift;
    // What reach 2 was given in the pass, once the cells below it were solved.
    double dischargeOfReach2;
    double waterEnergyslopeOfReach2;
    bool reach1Solved;
};

void PrintTo(const LaterCallCase& laterCallCase, std::ostream* stream)
{
    *stream << laterCallCase.name;
}

class LaterCall : public ::testing::TestWithParam<LaterCallCase>
{
};

TEST_P(LaterCall, SolvesOnlyBehindACellSolvedAtTheSameTime)
{
    const LaterCallCase& c = GetParam();
    NetworkFixtures::NetworkFixture network = buildChainWithSill();
    const SolveForWaterEnergyslopeBasedOnHydraulicHead law = createLaw();
    for (int cell = 4; cell >= 3; --cell)
        solve(law, network.cell(cell));
    RegularRiverReachProperties& reach2 = network.cell(2).regularRiverReachProperties;
    reach2.discharge = c.dischargeOfReach2;
    reach2.waterEnergyslope = c.waterEnergyslopeOfReach2;
    solve(law, network.cell(2));

    network.overallParameters->elapsedSeconds += c.timeShift;
    network.cell(1).regularRiverReachProperties.maximumWaterdepth = 3.0;
    network.cell(1).regularRiverReachProperties.flowVelocity = 0.25;
    const std::pair<double, double> result = solve(law, network.cell(1));
    if (c.reach1Solved)
    {
        EXPECT_GT(result.first, 1.2);
        EXPECT_LT(result.first, 1.4);
    }
    else
    {
        EXPECT_EQ(std::make_pair(3.0, 0.25), result);
    }
}

INSTANTIATE_TEST_SUITE_P(SolveForWaterEnergyslopeBasedOnHydraulicHead, LaterCall,
                         ::testing::Values(LaterCallCase{"SameTime", 0.0, discharge, 0.001, true},
                                           LaterCallCase{"WithinTheTolerance", 0.00005, discharge, 0.001, true},
                                           LaterCallCase{"NextTimeStep", 1.0, discharge, 0.001, false},
                                           LaterCallCase{"TimeGoneBack", -1.0, discharge, 0.001, false},
                                           // Cells answered without the energy equation count as solved.
                                           LaterCallCase{"BehindAFlatCell", 0.0, discharge, 0.0, true},
                                           LaterCallCase{"BehindADryCell", 0.0, 0.0, 0.001, true}),
                         [](const ::testing::TestParamInfo<LaterCallCase>& info) { return info.param.name; });

TEST(SolveForWaterEnergyslopeBasedOnHydraulicHeadTest, CellBeforeItsDownstreamCellKeepsItsDepthAndVelocity)
{
    NetworkFixtures::NetworkFixture network = buildChainWithSill();
    const SolveForWaterEnergyslopeBasedOnHydraulicHead law = createLaw();
    network.cell(2).regularRiverReachProperties.maximumWaterdepth = 0.9;
    EXPECT_EQ(std::make_pair(0.9, 1.0), solve(law, network.cell(2)));
    EXPECT_EQ(std::make_pair(0.9, 1.0), law.calculateFlowDepthAndFlowVelocityUsingDischargeAsInputWithoutPostprocessingChecks(discharge, network.cell(2)));
}

struct ExitCase
{
    std::string name;
    double drop;
    int maximumNumberOfIterations;
    // Solved before, from the downstream margin up; then the network is prepared.
    std::vector<int> solvedBefore;
    std::function<void(NetworkFixtures::NetworkFixture&)> prepare;
    int cell;
    std::string message;
};

void PrintTo(const ExitCase& exitCase, std::ostream* stream)
{
    *stream << exitCase.name;
}

class IterationExit : public ::testing::TestWithParam<ExitCase>
{
};

TEST_P(IterationExit, FailsNamingTheReach)
{
    const ExitCase& c = GetParam();
    NetworkFixtures::NetworkFixture network = buildChainWithSill(c.drop);
    const SolveForWaterEnergyslopeBasedOnHydraulicHead law = createLaw(c.maximumNumberOfIterations);
    for (int cell : c.solvedBefore)
        solve(law, network.cell(cell));
    c.prepare(network);
    EXPECT_EQ(c.message, thrownText([&] { solve(law, network.cell(c.cell)); }));
}

INSTANTIATE_TEST_SUITE_P(
    SolveForWaterEnergyslopeBasedOnHydraulicHead, IterationExit,
    ::testing::Values(
        // On a 2 % slope the friction loss changes faster with the depth than the depth itself: from the
        // margin's 0.26 m (near the normal depth) the changes grow.
        ExitCase{"NotConverging", 2.0, 100, {4},
                 [](NetworkFixtures::NetworkFixture& network) {
                     network.cell(4).regularRiverReachProperties.maximumWaterdepth = 0.26;
                     network.cell(4).regularRiverReachProperties.flowVelocity = velocity(0.26);
                 },
                 3, std::string("Not converging iteration at reach 3") + suffix},
        // Below the sill the flow is uniform and solved at once; behind it five shrinking changes are not enough for 1e-10 m.
        ExitCase{"OutOfIterations", 0.1, 5, {4, 3, 2}, [](NetworkFixtures::NetworkFixture&) {}, 1, std::string("Maximum number of iterations (i.e. 5) has been reached at reach 1") + suffix},
        // A long cell converges slowly.
        ExitCase{"OutOfIterationsInUpstreamMargin", 0.1, 10, {4, 3, 2, 1},
                 [](NetworkFixtures::NetworkFixture& network) { network.cell(0).regularRiverReachProperties.length = 3000.0; }, 0,
                 std::string("Maximum number of iterations (i.e. 10) has been reached at upstream margin at reach 1") + suffix}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return info.param.name; });

// Below a margin held at Froude number 0.8 the steep reach's energy equation settles at a negative depth.
TEST(SolveForWaterEnergyslopeBasedOnHydraulicHeadTest, DepthNotAboveZeroBecomesTheAccuracy)
{
    NetworkFixtures::NetworkFixture network = buildChainWithSill(2.0);
    const SolveForWaterEnergyslopeBasedOnHydraulicHead law = createLaw();
    solve(law, network.cell(4));
    const std::pair<double, double> result = law.calculateFlowDepthAndFlowVelocityUsingDischargeAsInputWithoutPostprocessingChecks(discharge, network.cell(3));
    EXPECT_EQ(1e-10, result.first);
    EXPECT_NEAR(velocity(1e-10), result.second, 1e-12 * velocity(1e-10));
}

// The copy carries the reset time and the solved cells, and its own copy of the used law.
TEST(SolveForWaterEnergyslopeBasedOnHydraulicHeadTest, CopySolvesOnWhereTheOriginalStopped)
{
    NetworkFixtures::NetworkFixture network = buildChainWithSill();
    std::unique_ptr<FlowResistance> copy;
    double depthByOriginal;
    {
        const SolveForWaterEnergyslopeBasedOnHydraulicHead law = createLaw();
        for (int cell = 4; cell >= 2; --cell)
            solve(law, network.cell(cell));
        copy.reset(law.createFlowResistancePointerCopy());
        depthByOriginal = law.calculateFlowDepthAndFlowVelocityUsingDischargeAsInput(discharge, network.cell(1)).first;
    }
    EXPECT_NEAR(depthByOriginal, solve(*copy, network.cell(1)).first, 1e-9);
    EXPECT_GT(depthByOriginal, 1.2);
}

TEST(SolveForWaterEnergyslopeBasedOnHydraulicHeadTest, RecordAndInternalParameters)
{
    const SolveForWaterEnergyslopeBasedOnHydraulicHead law = createLaw(70);
    const std::unique_ptr<FlowResistance> copy(law.createFlowResistancePointerCopy());
    const ConstructionVariables record = copy->createConstructionVariables();
    EXPECT_EQ(CombinerVariables::TypesOfCombinersAndInterfaces::FlowResistance, record.interfaceOrCombinerType);
    EXPECT_EQ("SolveForWaterEnergyslopeBasedOnHydraulicHead", record.realisationType);
    EXPECT_EQ((std::map<std::string, std::vector<double>>{{"accuracyForTerminatingIteration", {1e-10}},
                                                          {"maximumFroudeNumber", {1.0}},
                                                          {"minimumHydraulicSlope", {-1.0}},
                                                          {"startingValueForIteration", {0.5}},
                                                          {"turbulenceLossFactor", {turbulenceLossFactor}}}),
              record.labelledDoubles);
    EXPECT_EQ((std::map<std::string, std::vector<int>>{{"maximumNumberOfIterations", {70}}}), record.labelledInts);
    EXPECT_EQ((std::map<std::string, std::vector<bool>>{{"useApproximationsForHydraulicRadius", {false}}}), record.labelledBools);
    EXPECT_EQ((std::map<std::string, std::vector<std::string>>{{"typeOfNumericRootFinder", {"RiddersMethod"}}}), record.labelledStrings);
    ASSERT_EQ(1u, record.labelledObjects.size());
    const std::vector<ConstructionVariables>& used = record.labelledObjects.at("uvivUvadResistanceRelation");
    ASSERT_EQ(1u, used.size());
    EXPECT_EQ("DarcyWeisbachFlowResistance", used[0].realisationType);
    EXPECT_EQ((std::vector<double>{darcyWeisbachF}), used[0].labelledDoubles.at("darcyWeisbachFrictionFactorForGravelbed"));

    // Without a turbulence loss factor it is 0.
    const DarcyWeisbachFlowResistance usedOne = usedLaw();
    const SolveForWaterEnergyslopeBasedOnHydraulicHead withoutFactor({0.5, 1e-10, 100, false, 1.0, -1.0, ridders},
                                                                     &usedOne);
    EXPECT_EQ((std::vector<double>{0.0}), withoutFactor.createConstructionVariables().labelledDoubles.at("turbulenceLossFactor"));

    using Type = CombinerVariables::TypesOfFlowResistance;
    const FlowResistance::InternalParameters parameters = copy->getInternalParameters();
    EXPECT_EQ(Type::SolveForWaterEnergyslopeBasedOnHydraulicHead, parameters.first);
    EXPECT_TRUE(parameters.second.empty());
    EXPECT_EQ(nothingThrown, thrownText([&] { copy->setInternalParameters({Type::SolveForWaterEnergyslopeBasedOnHydraulicHead, {1.0}}); }));
    EXPECT_EQ("Action on not matching types of flow resistance",
              thrownText([&] { copy->setInternalParameters({Type::DarcyWeisbachFlowResistance, {}}); }));
}

TEST(SolveForWaterEnergyslopeBasedOnHydraulicHeadTest, OperationsBeyondDepthFromDischargeAreNotImplemented)
{
    NetworkFixtures::NetworkFixture network = buildChainWithSill();
    const SolveForWaterEnergyslopeBasedOnHydraulicHead law = createLaw();
    const RiverReachProperties& reach = network.cell(2);
    const std::map<std::string, std::function<void()>> operations{
        {"dischargeAsPowerLawFunctionOfWaterVolumeInReach", [&] { law.dischargeAsPowerLawFunctionOfWaterVolumeInReach(reach); }},
        {"calculateDischargeAndFlowVelocityUsingFlowDepthAsInput", [&] { law.calculateDischargeAndFlowVelocityUsingFlowDepthAsInput(0.5, reach); }},
        {"calculateDischargeAndFlowDepthUsingFlowVelocityAsInput", [&] { law.calculateDischargeAndFlowDepthUsingFlowVelocityAsInput(1.0, reach); }},
        {"returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth", [&] { law.returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth(0.5, reach); }},
        {"darcyWeisbachFrictionFactorFAsPowerLawFunctionOfFlowDepth", [&] { law.darcyWeisbachFrictionFactorFAsPowerLawFunctionOfFlowDepth(reach); }},
        {"returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowVelocity", [&] { law.returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowVelocity(1.0, reach); }}};
    for (const auto& operation : operations)
        EXPECT_EQ("The method SolveForWaterEnergyslopeBasedOnHydraulicHead::" + operation.first + " has not been implemented yet.",
                  thrownText(operation.second));
}

} // namespace
} // namespace Kavrino
