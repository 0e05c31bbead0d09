/*
 * Checks a flow resistance law by recomputing its equations in the tests and comparing the
 * results, together with the exact texts it throws. Most tests build a fresh three-reach chain,
 * change one cell of it in place and hand that cell to a law from one shared factory. Depth from
 * discharge and discharge from depth are separate parameterized suites, because they use different
 * equations and differ in when they demand a bedrock diameter. The last tests cover unsupported
 * operations, internal parameters and the construction record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "hydraulics/VariablePowerLawFlowResistance.h"
#include "state/InfinitelyDeepRectangularChannel.h"
#include "state/InfinitelyDeepVShapedChannel.h"
#include "support/FlowResistanceFixtures.h"
#include "support/NetworkFixtures.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using namespace FlowResistanceFixtures;

// Has to equal the gravity the law computes with, since the parameterized suites compare to within
// a few units in the last place.
const double g = 9.81;
const double notANumber = std::numeric_limits<double>::quiet_NaN();
// NaN marks a bed whose bedrock diameter property is left unset; prepareReach tests for it with
// isnan, as NaN never compares equal to itself.
const double noBedrockDiameter = notANumber;
const double bedrockDiameter = 0.12;

VariablePowerLawFlowResistance createLaw()
{
    // The flag false keeps the exact hydraulic radius of the rectangle, 4 h / (4 + 2 h), which the
    // depth-based suite expects, instead of the depth as its approximation. The minimum hydraulic
    // slope of -1e6 is far too low to raise any depth.
    return VariablePowerLawFlowResistance(
        {0.5, 1e-10, 100, false, 100.0, -1e6, CombinerVariables::TypesOfNumericRootFinder::RiddersMethod});
}

// Reach 2 of the chain (4 m wide rectangle) with the given bed and water energy slope.
RiverReachProperties& prepareReach(NetworkFixtures::NetworkFixture& fixture, const std::vector<double>& strata, double bedrock, double slope)
{
    // The returned reference points into the fixture, so the fixture must outlive it, and later
    // changes such as another channel shape act on the same reach.
    RiverReachProperties& reach = fixture.reach(2);
    setStrata(reach, strata, 0.1);
    // Skipping the call leaves the property missing, which is what the tests of the error messages
    // rely on.
    if (!std::isnan(bedrock))
    {
        setBedrockDiameter(reach, bedrock);
    }
    // The slope is written directly and not derived from the bed, so a test can also give a
    // negative one.
    reach.regularRiverReachProperties.waterEnergyslope = slope;
    return reach;
}

const double d84 = fixtureMixtureDiameter(84.0);
// Blend of the fixture D84 with the bedrock diameter for a given share of alluvium in the active layer.
double blended(double alluviumShare)
{
    // Linear between bare bedrock at share 0 and pure alluvium at share 1: a share of 0.5 gives
    // 0.12 + 0.5 * (0.0244766 - 0.12) = 0.0722 m. Shares above 1 are not meant for it, as 2 would
    // give a negative diameter.
    return bedrockDiameter + alluviumShare * (d84 - bedrockDiameter);
}

struct BedCase
{
    std::string name;
    std::vector<double> strata;
    double bedrock;
    // Grain diameter the law should end up using for this bed; the test puts it into the equation
    // in place of D84.
    double expectedDiameter;
};

// GoogleTest builds the test name from this, so each case name must be unique within its suite and
// free of spaces and punctuation.
std::string nameOf(const ::testing::TestParamInfo<BedCase>& info)
{
    return info.param.name;
}

// Depth from discharge: the discharge-based equation on D84, explicit in the rectangle.
class DischargeBasedEquation : public ::testing::TestWithParam<BedCase>
{
};

TEST_P(DischargeBasedEquation, GivesDepthAndVelocity)
{
    const BedCase& c = GetParam();
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    const double discharge = 3.0;
    const double slope = 0.03;
    const double width = 4.0;
    const RiverReachProperties& reach = prepareReach(fixture, c.strata, c.bedrock, slope);

    const double D = c.expectedDiameter;
    // Discharge per metre of width, made dimensionless with the slope, gravity and grain diameter.
    // No depth enters, so the velocity follows without iteration.
    const double qStarStar = discharge / (std::sqrt(slope * g * D * D * D) * width);
    const double velocity = 1.443 * std::sqrt(slope * g * D) * std::pow(qStarStar, 0.6) * std::pow(1.0 + std::pow(qStarStar / 43.78, 0.821), -0.2435);

    const std::pair<double, double> result = createLaw().calculateFlowDepthAndFlowVelocityUsingDischargeAsInputWithoutPostprocessingChecks(discharge, reach);
    EXPECT_DOUBLE_EQ(result.second, velocity);
    // Continuity in the rectangle: the depth is the discharge divided by velocity times width.
    EXPECT_DOUBLE_EQ(result.first, discharge / (velocity * width));
}

// The stratum is measured against the 0.1 given to setStrata: 0.05 fills half, hence blended(0.5),
// while 0.2 counts as full and not as a share of 2. A filled second stratum covers the bedrock
// even though 0.065 is below 0.1, but 5e-8 in it is too little to count as cover.
INSTANTIATE_TEST_SUITE_P(
    Beds, DischargeBasedEquation,
    ::testing::Values(BedCase{"CoveredBedNeedsNoBedrockDiameter", {0.065, 0.65}, noBedrockDiameter, d84},
                      BedCase{"AlmostEmptySecondStratum", {0.05, 5e-8}, bedrockDiameter, blended(0.5)},
                      BedCase{"HalfFullActiveLayer", {0.05}, bedrockDiameter, blended(0.5)},
                      BedCase{"OverfullActiveLayerUsesItsOwnD84", {0.2}, bedrockDiameter, d84},
                      BedCase{"EmptyActiveLayerUsesTheBedrockDiameter", {0.0}, bedrockDiameter, bedrockDiameter}),
    nameOf);

TEST(VariablePowerLawFlowResistanceTest, DischargeBasedEquationAgreesWithAWorkedValue)
{
    // D84 = 0.016 * 4^((0.84 - 10/13) / (3/13)) = 0.0244766 m; q** = 3 / (sqrt(0.03 g D84^3) 4) = 361.026;
    // v = 1.443 sqrt(0.03 g D84) q**^0.6 (1 + (q** / 43.78)^0.821)^-0.2435 = 2.64339 m/s.
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    const RiverReachProperties& reach = prepareReach(fixture, {0.065, 0.65}, noBedrockDiameter, 0.03);
    const std::pair<double, double> result = createLaw().calculateFlowDepthAndFlowVelocityUsingDischargeAsInputWithoutPostprocessingChecks(3.0, reach);
    // Guards against the same mistake in the law and in the formula of the parameterized test. The
    // tolerance leaves room for the rounding of the worked value to six digits; the matching depth
    // is about 0.28373 m.
    EXPECT_NEAR(result.second, 2.64339, 5e-5);
    EXPECT_NEAR(result.first, 3.0 / (4.0 * 2.64339), 1e-5);
}

TEST(VariablePowerLawFlowResistanceTest, NoDischargeGivesNoDepthAndVelocity)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    const VariablePowerLawFlowResistance law = createLaw();
    // NaN fails every ordered comparison, so a plain test for discharge <= 0 would let it pass
    // into the equation. Both entry points, with and without the postprocessing checks, must
    // return exact zeros.
    for (double discharge : {0.0, -1.0, notANumber})
    {
        EXPECT_EQ(law.calculateFlowDepthAndFlowVelocityUsingDischargeAsInputWithoutPostprocessingChecks(discharge, fixture.reach(2)),
                  std::make_pair(0.0, 0.0))
            << discharge;
        EXPECT_EQ(law.calculateFlowDepthAndFlowVelocityUsingDischargeAsInput(discharge, fixture.reach(2)), std::make_pair(0.0, 0.0)) << discharge;
    }
}

TEST(VariablePowerLawFlowResistanceTest, DischargeBasedEquationFailures)
{
    struct Case
    {
        std::string name;
        // Returns the cell to evaluate, which may be a reach or a margin. The lambdas spell out
        // the reference as return type because deduction would drop it and yield a copy.
        std::function<RiverReachProperties&(NetworkFixtures::NetworkFixture&)> prepare;
        std::string expected;
    };
    // Shared ending of the three slope messages; only the description of the cell in front of it
    // differs.
    const std::string negativeSlope = " occurence of negative water energyslope. (VariablePowerLawFlowResistance)";
    const std::vector<Case> cases{
        {"VShapedChannel",
         [](NetworkFixtures::NetworkFixture& f) -> RiverReachProperties& {
             RiverReachProperties& reach = f.reach(2);
             // Only the discharge-based direction rejects this shape; the depth-based suite below
             // computes with it.
             setChannel(reach, InfinitelyDeepVShapedChannel(0.5));
             return reach;
         },
         "This method is not worked over yet."},
        {"SingleStratumWithoutBedrockDiameter",
         [](NetworkFixtures::NetworkFixture& f) -> RiverReachProperties& { return prepareReach(f, {0.2}, noBedrockDiameter, 0.02); },
         "The AdditionalRiverReachPropertyType BedrockRoughnessEquivalentRepresentativeGrainDiameter is needed for VariablePowerLawFlowResistance."},
        {"NegativeSlopeInAReach",
         [](NetworkFixtures::NetworkFixture& f) -> RiverReachProperties& { return prepareReach(f, {0.065, 0.65}, noBedrockDiameter, -0.01); },
         "At reach 2" + negativeSlope},
        {"NegativeSlopeInTheDownstreamMargin",
         [](NetworkFixtures::NetworkFixture& f) -> RiverReachProperties& {
             // The last cell of the network is the downstream margin, and cell 0 further below is
             // the margin upstream of reach 1.
             RiverReachProperties& margin = f.network().cellProperties.back();
             margin.regularRiverReachProperties.waterEnergyslope = -0.01;
             return margin;
         },
         "At downstream margin" + negativeSlope},
        {"NegativeSlopeInTheUpstreamMargin",
         [](NetworkFixtures::NetworkFixture& f) -> RiverReachProperties& {
             RiverReachProperties& margin = f.cell(0);
             margin.regularRiverReachProperties.waterEnergyslope = -0.01;
             return margin;
         },
         "At upstream margin at reach 1" + negativeSlope},
    };
    const VariablePowerLawFlowResistance law = createLaw();
    for (const Case& c : cases)
    {
        // Built anew for each case, since prepare changes the network and a negative slope would
        // otherwise carry over to the next one.
        NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
        const RiverReachProperties& reach = c.prepare(fixture);
        EXPECT_EQ(thrownText([&] { law.calculateFlowDepthAndFlowVelocityUsingDischargeAsInputWithoutPostprocessingChecks(2.0, reach); }), c.expected)
            << c.name;
    }
}

struct DepthCase
{
    std::string name;
    bool vShaped;
    std::vector<double> strata;
    double bedrock;
    double expectedDiameter;
};

std::string nameOfDepthCase(const ::testing::TestParamInfo<DepthCase>& info)
{
    return info.param.name;
}

// Discharge, velocity and friction factor from depth: the depth-based equation on the hydraulic radius.
class DepthBasedEquation : public ::testing::TestWithParam<DepthCase>
{
};

TEST_P(DepthBasedEquation, GivesDischargeVelocityAndFrictionFactor)
{
    const DepthCase& c = GetParam();
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    const double slope = 0.03;
    const double depth = 0.7;
    RiverReachProperties& reach = prepareReach(fixture, c.strata, c.bedrock, slope);
    const double bankSlope = 0.5;
    if (c.vShaped)
    {
        setChannel(reach, InfinitelyDeepVShapedChannel(bankSlope));
    }
    // Rectangle 4 m wide: R = 4 h / (4 + 2 h); V: A = h^2 / s, R = h / sqrt(s^2 + 1).
    const double area = c.vShaped ? depth * depth / bankSlope : 4.0 * depth;
    // At a depth of 0.7 m the rectangle has R = 2.8 / 5.4 = 0.519 m and the V shape R = 0.7 /
    // sqrt(1.25) = 0.626 m.
    const double radius = c.vShaped ? depth / std::sqrt(bankSlope * bankSlope + 1.0) : 4.0 * depth / (4.0 + 2.0 * depth);
    const double x = radius / c.expectedDiameter;
    // Approaches 2.5 x for shallow flow over coarse grains and 6.5 x^(1/6) for deep flow, as 16.25
    // = 2.5 * 6.5. In the rectangle on D84, x = 0.519 / 0.0244766 = 21.2 gives about 10.6, so f is
    // about 0.071.
    const double squareRootOfEightOverF = 16.25 * x / std::sqrt(6.25 * std::pow(x, 5.0 / 3.0) + 42.25);
    const double velocity = std::sqrt(radius * g * slope) * squareRootOfEightOverF;

    const VariablePowerLawFlowResistance law = createLaw();
    const std::pair<double, double> result = law.calculateDischargeAndFlowVelocityUsingFlowDepthAsInput(depth, reach);
    EXPECT_DOUBLE_EQ(result.second, velocity);
    EXPECT_DOUBLE_EQ(result.first, area * velocity);
    EXPECT_DOUBLE_EQ(law.returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth(depth, reach), 8.0 / (squareRootOfEightOverF * squareRootOfEightOverF));
}

INSTANTIATE_TEST_SUITE_P(
    Beds, DepthBasedEquation,
    ::testing::Values(DepthCase{"RectangularChannel", false, {0.065, 0.65}, noBedrockDiameter, d84},
                      DepthCase{"VShapedChannel", true, {0.065, 0.65}, noBedrockDiameter, d84},
                      DepthCase{"HalfExposedBedrock", false, {0.05}, bedrockDiameter, 0.5 * d84 + 0.5 * bedrockDiameter},
                      DepthCase{"VShapedChannelOnBareBedrock", true, {0.0}, bedrockDiameter, bedrockDiameter},
                      // Unlike depth from discharge, an uncovered but full active layer needs no bedrock diameter.
                      DepthCase{"OverfullActiveLayerWithoutBedrockDiameter", false, {0.2}, noBedrockDiameter, d84}),
    nameOfDepthCase);

TEST(VariablePowerLawFlowResistanceTest, DepthBasedEquationNeedsTheBedrockDiameterWhereBedrockIsExposed)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    // A stratum of 0.05 fills half of the active layer, so the blend needs the missing diameter.
    // Both depth-based methods must fail with the same text, which is worded differently from that
    // of the discharge-based method.
    const RiverReachProperties& reach = prepareReach(fixture, {0.05}, noBedrockDiameter, 0.02);
    const VariablePowerLawFlowResistance law = createLaw();
    const std::string expected = "The AdditionalRiverReachPropertyType BedrockRoughnessEquivalentRepresentativeGrainDiameter is needed for the current simulation setup.";
    EXPECT_EQ(thrownText([&] { law.calculateDischargeAndFlowVelocityUsingFlowDepthAsInput(0.5, reach); }), expected);
    EXPECT_EQ(thrownText([&] { law.returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth(0.5, reach); }), expected);
}

TEST(VariablePowerLawFlowResistanceTest, OperationsTheLawDoesNotSupport)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    const RiverReachProperties& reach = fixture.reach(2);
    VariablePowerLawFlowResistance law = createLaw();
    EXPECT_EQ(thrownText([&] { law.calculateDischargeAndFlowDepthUsingFlowVelocityAsInput(1.0, reach); }),
              "The method VariablePowerLawFlowResistance::calculateDischargeAndFlowDepthUsingFlowVelocityAsInput has not been implemented yet.");
    EXPECT_EQ(thrownText([&] { law.returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowVelocity(1.0, reach); }),
              "The method VariablePowerLawFlowResistance::returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowVelocity has not been implemented yet.");
    // A law without such a relation says so by the flag and leaves NaN in all three coefficients,
    // so that a caller ignoring the flag gets NaN and not a plausible number.
    for (const PowerLawRelation& relation :
         {law.dischargeAsPowerLawFunctionOfWaterVolumeInReach(reach), law.darcyWeisbachFrictionFactorFAsPowerLawFunctionOfFlowDepth(reach)})
    {
        EXPECT_FALSE(relation.isPowerLaw);
        EXPECT_TRUE(std::isnan(relation.addition) && std::isnan(relation.factor) && std::isnan(relation.exponent));
    }
}

TEST(VariablePowerLawFlowResistanceTest, InternalParametersAreTheTypeAlone)
{
    VariablePowerLawFlowResistance law = createLaw();
    const FlowResistance::InternalParameters parameters = law.getInternalParameters();
    EXPECT_EQ(parameters.first, CombinerVariables::TypesOfFlowResistance::VariablePowerLawFlowResistance);
    EXPECT_TRUE(parameters.second.empty());
    EXPECT_EQ(thrownText([&] { law.setInternalParameters({CombinerVariables::TypesOfFlowResistance::FixedPowerLawFlowResistance, {}}); }),
              "Action on not matching types of flow resistance");
    // Taken after the rejected call, so the comparison below concerns the accepted one: with the
    // matching type the surplus values 1.0 and 2.0 raise no error and leave the recorded numbers
    // as they were.
    const ConstructionVariables before = law.createConstructionVariables();
    EXPECT_EQ(thrownText([&] { law.setInternalParameters({CombinerVariables::TypesOfFlowResistance::VariablePowerLawFlowResistance, {1.0, 2.0}}); }),
              nothingThrown);
    EXPECT_EQ(law.createConstructionVariables().labelledDoubles, before.labelledDoubles);
}

TEST(VariablePowerLawFlowResistanceTest, RecordHoldsTheSharedLabelsOnlyAndCopiesKeepTheSolvedCells)
{
    // Every setting differs from those of createLaw, so a value replaced by one of that factory's
    // would show. The empty list passed below means that the law adds no labels of its own.
    const VariablePowerLawFlowResistance law(
        {0.3, 1e-8, 40, true, 1.5, 0.002, CombinerVariables::TypesOfNumericRootFinder::BrentMethod});
    expectRecordAndCopyKeepTheValues(law, "VariablePowerLawFlowResistance", "BrentMethod", {});
}

} // namespace
} // namespace Kavrino
