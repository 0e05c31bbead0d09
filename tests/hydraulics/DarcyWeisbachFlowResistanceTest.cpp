/*
 * Tests a flow resistance law whose friction factor is a mean of a gravel bed and a bedrock value,
 * weighted by how much bedrock is exposed, and does not depend on depth or velocity. Each test
 * builds a small network, sets channel, bed and energy slope on one reach, and compares the law
 * with hand-derived formulas for a rectangle or a V. Depth, velocity and discharge are solved from
 * one another, and the power laws are checked against the direct calculation. The remaining tests
 * cover replacing the parameters and the record and copy of the law.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "hydraulics/DarcyWeisbachFlowResistance.h"
#include "state/InfinitelyDeepVShapedChannel.h"
#include "support/FlowResistanceFixtures.h"
#include "support/NetworkFixtures.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using namespace FlowResistanceFixtures;

const double g = 9.81;
const double slope = 0.03;
const double bankSlope = 0.5;
const double forBedrock = 0.3;
const double forGravelbed = 0.08;

// The constructor takes the bedrock factor before the gravel bed factor, the reverse of the order
// in the internal parameters. Both are plain doubles, so a swap would compile.
DarcyWeisbachFlowResistance createLaw(bool useApproximationsForHydraulicRadius)
{
    return DarcyWeisbachFlowResistance({0.5, 1e-12, 100, useApproximationsForHydraulicRadius, 100.0, -1e6,
                                        CombinerVariables::TypesOfNumericRootFinder::RiddersMethod},
                                       forBedrock, forGravelbed);
}

// Reach 2 of the chain, a 4 m wide rectangle or a V of bank slope 0.5, with the given bed and a water
// energy slope of 0.03. The law asks for no bedrock diameter.
RiverReachProperties& prepareReach(NetworkFixtures::NetworkFixture& fixture, bool vShaped, const std::vector<double>& strata)
{
    // The returned reference points into the fixture, so the caller must keep the fixture alive
    // while using the reach.
    RiverReachProperties& reach = fixture.reach(2);
    if (vShaped)
    {
        setChannel(reach, InfinitelyDeepVShapedChannel(bankSlope));
    }
    setStrata(reach, strata, 0.1);
    reach.regularRiverReachProperties.waterEnergyslope = slope;
    return reach;
}

// One bed for the depth test. The expected friction factor is given by hand, so the weighting of
// gravel and bedrock is checked independently of the law.
struct BedCase
{
    std::string name;
    bool vShaped;
    std::vector<double> strata;
    double expectedFrictionFactor;
};

std::string nameOf(const ::testing::TestParamInfo<BedCase>& info)
{
    return info.param.name;
}

class DarcyWeisbachDepthFromDischarge : public ::testing::TestWithParam<BedCase>
{
};

TEST_P(DarcyWeisbachDepthFromDischarge, SolvesTheLawForTheDepth)
{
    const BedCase& c = GetParam();
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    const RiverReachProperties& reach = prepareReach(fixture, c.vShaped, c.strata);
    const double discharge = 3.0;
    const double f = c.expectedFrictionFactor;
    // Wide rectangle (R = h): Q = 4 h sqrt(8 g h S / f). V: Q = (h^2 / s) sqrt(8 g S h / (sqrt(s^2 + 1) f)).
    const double depth = c.vShaped ? std::pow(discharge * bankSlope / std::sqrt(8.0 * g * slope / (std::sqrt(bankSlope * bankSlope + 1.0) * f)), 0.4)
                                   : std::pow(discharge / (4.0 * std::sqrt(8.0 * g * slope / f)), 2.0 / 3.0);
    // Both depths invert Q = C h^n: n is 1.5 for the wide rectangle and 2.5 for the V, hence the
    // roots 2/3 and 0.4. For the covered rectangle, f = 0.08 gives C = 4 sqrt(29.43) = 21.70 and h
    // = (3 / 21.70)^(2/3) = 0.267 m, so the velocity is 3 / (4 * 0.267) = 2.80 m/s.
    const double area = c.vShaped ? depth * depth / bankSlope : 4.0 * depth;

    // The rectangle needs the approximation, since the closed form above takes R = h; the V has a
    // closed form with its exact hydraulic radius.
    const DarcyWeisbachFlowResistance law = createLaw(!c.vShaped);
    const std::pair<double, double> result = law.calculateFlowDepthAndFlowVelocityUsingDischargeAsInputWithoutPostprocessingChecks(discharge, reach);
    // The tolerances are absolute because the depth comes from an iterative root finder, here with
    // a far tighter accuracy setting than the 1e-9 allowed.
    EXPECT_NEAR(result.first, depth, 1e-9);
    EXPECT_NEAR(result.second, discharge / area, 1e-8);
    for (double depthOrVelocity : {0.2, 2.0})
    {
        // Neither a tenfold depth nor a tenfold velocity may move the factor, as it depends on the
        // bed alone.
        EXPECT_DOUBLE_EQ(law.returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth(depthOrVelocity, reach), f);
        EXPECT_DOUBLE_EQ(law.returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowVelocity(depthOrVelocity, reach), f);
    }
    const PowerLawRelation constant = law.darcyWeisbachFrictionFactorFAsPowerLawFunctionOfFlowDepth(reach);
    // A constant still counts as a power law, with exponent 0 and the friction factor itself as
    // its factor.
    EXPECT_TRUE(constant.isPowerLaw);
    EXPECT_EQ(std::make_pair(constant.addition, constant.exponent), std::make_pair(0.0, 0.0));
    EXPECT_DOUBLE_EQ(constant.factor, f);
}

// Rectangles and Vs are spread over covered, half exposed and bare beds. The half exposed bed
// weighs both factors equally: 0.5 * 0.08 + 0.5 * 0.3 = 0.19.
INSTANTIATE_TEST_SUITE_P(Beds, DarcyWeisbachDepthFromDischarge,
                         ::testing::Values(BedCase{"WideRectangleCoveredBedUsesTheGravelBedFactor", false, {0.065, 0.65}, forGravelbed},
                                           BedCase{"VShapedCoveredBed", true, {0.065, 0.65}, forGravelbed},
                                           BedCase{"WideRectangleHalfExposedBedrock", false, {0.05}, 0.5 * forGravelbed + 0.5 * forBedrock},
                                           BedCase{"VShapedOnBareBedrockUsesTheBedrockFactor", true, {0.0}, forBedrock}),
                         nameOf);

TEST(DarcyWeisbachFlowResistanceTest, DischargeAndDepthFromVelocityInTheExactRectangle)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    const RiverReachProperties& reach = prepareReach(fixture, false, {0.05});
    const DarcyWeisbachFlowResistance law = createLaw(false);
    const double f = 0.5 * forGravelbed + 0.5 * forBedrock;

    // R = f v^2 / (8 g S), h = 4 R / (4 - 2 R), Q = 4 h v.
    const double velocity = 1.8;
    const double radius = f * velocity * velocity / (8.0 * g * slope);
    // Inverts R = 4 h / (4 + 2 h), which has a positive solution only for R below 2 m, half the
    // width. Here R = 0.19 * 3.24 / 2.3544 = 0.261 m, giving h = 0.301 m and a discharge of 2.17
    // m^3/s.
    const double depth = 4.0 * radius / (4.0 - 2.0 * radius);
    const std::pair<double, double> fromVelocity = law.calculateDischargeAndFlowDepthUsingFlowVelocityAsInput(velocity, reach);
    EXPECT_DOUBLE_EQ(fromVelocity.second, depth);
    EXPECT_DOUBLE_EQ(fromVelocity.first, 4.0 * depth * velocity);

    // Feeding the computed depth back must return the starting velocity, so the two directions are
    // checked as inverses.
    const std::pair<double, double> fromDepth = law.calculateDischargeAndFlowVelocityUsingFlowDepthAsInput(depth, reach);
    EXPECT_DOUBLE_EQ(fromDepth.second, velocity);
    EXPECT_DOUBLE_EQ(fromDepth.first, fromVelocity.first);
}

TEST(DarcyWeisbachFlowResistanceTest, DischargeAsPowerLawOfTheWaterVolume)
{
    // Has to equal the length of reach 2 in the fixture, because the expected factors turn a
    // volume into an area by dividing by it.
    const double length = 100.0;
    {
        // Wide rectangle: R = A / 4, k = 1/4, m = 1.
        NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
        const RiverReachProperties& reach = prepareReach(fixture, false, {0.065, 0.65});
        const DarcyWeisbachFlowResistance law = createLaw(true);
        const PowerLawRelation discharge = law.dischargeAsPowerLawFunctionOfWaterVolumeInReach(reach);
        ASSERT_TRUE(discharge.isPowerLaw);
        EXPECT_EQ(discharge.addition, 0.0);
        // With A = V / L, the discharge A v takes one power of the volume from the area and half a
        // power from sqrt(R), R being proportional to A.
        EXPECT_DOUBLE_EQ(discharge.exponent, 1.5);
        EXPECT_DOUBLE_EQ(discharge.factor, std::sqrt(g * 0.25 * slope / length) * std::sqrt(8.0 / forGravelbed) / length);
        // The given sqrt(8 / f) replaces the reach's.
        EXPECT_DOUBLE_EQ(law.dischargeAsPowerLawFunctionOfWaterVolumeInReachForGivenSquareRootEightOverDarcyWeisbachFrictionFactor(reach, 2.0).factor,
                         std::sqrt(g * 0.25 * slope / length) * 2.0 / length);
        // Uses the power law as a caller would: 0.8 m deep water fills 4 * 0.8 * 100 = 320 m^3,
        // and its discharge must match the one found directly from the depth.
        const double depth = 0.8;
        EXPECT_NEAR(discharge.factor * std::pow(4.0 * depth * length, discharge.exponent),
                    law.calculateDischargeAndFlowVelocityUsingFlowDepthAsInput(depth, reach).first, 1e-12);
    }
    {
        // The exact rectangle has no power-law hydraulic radius.
        NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
        EXPECT_FALSE(createLaw(false).dischargeAsPowerLawFunctionOfWaterVolumeInReach(prepareReach(fixture, false, {0.065, 0.65})).isPowerLaw);
    }
    {
        // V: R = sqrt(s / (s^2 + 1)) A^0.5, m = 0.5.
        NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
        const RiverReachProperties& reach = prepareReach(fixture, true, {0.0});
        const DarcyWeisbachFlowResistance law = createLaw(false);
        const PowerLawRelation discharge = law.dischargeAsPowerLawFunctionOfWaterVolumeInReach(reach);
        ASSERT_TRUE(discharge.isPowerLaw);
        // R grows only with the square root of the area here, so the exponent is 1 + 0.5 * 0.5 =
        // 1.25.
        EXPECT_DOUBLE_EQ(discharge.exponent, 1.25);
        const double depth = 0.8;
        EXPECT_NEAR(discharge.factor * std::pow(depth * depth / bankSlope * length, discharge.exponent),
                    law.calculateDischargeAndFlowVelocityUsingFlowDepthAsInput(depth, reach).first, 1e-12);
    }
}

TEST(DarcyWeisbachFlowResistanceTest, InternalParametersListTheGravelBedFirst)
{
    using Type = CombinerVariables::TypesOfFlowResistance;
    DarcyWeisbachFlowResistance law = createLaw(false);
    const FlowResistance::InternalParameters parameters = law.getInternalParameters();
    EXPECT_EQ(parameters.first, Type::DarcyWeisbachFlowResistance);
    EXPECT_EQ(parameters.second, (std::vector<double>{forGravelbed, forBedrock}));

    const ConstructionVariables before = law.createConstructionVariables();
    // Writing back what was just read must change nothing, which would fail if getter and setter
    // disagreed on the order of the two factors.
    law.setInternalParameters(parameters);
    EXPECT_EQ(law.createConstructionVariables().labelledDoubles, before.labelledDoubles);

    EXPECT_EQ(thrownText([&] { law.setInternalParameters({Type::DarcyWeisbachFlowResistance, {0.1}}); }),
              "DarcyWeisbachFlowResistance only accepts new parametersets of the size two.");
    // Two values are the right count for this law, so only the type can be the reason for the
    // rejection.
    EXPECT_EQ(thrownText([&] { law.setInternalParameters({Type::FixedPowerLawFlowResistance, {0.1, 0.2}}); }),
              "Action on not matching types of flow resistance");
    law.setInternalParameters({Type::DarcyWeisbachFlowResistance, {0.05, 0.5}});
    const ConstructionVariables record = law.createConstructionVariables();
    // The labels show which position went where: the first value is the gravel bed, the second the
    // bedrock.
    EXPECT_EQ(record.labelledDoubles.at("darcyWeisbachFrictionFactorForGravelbed"), std::vector<double>{0.05});
    EXPECT_EQ(record.labelledDoubles.at("darcyWeisbachFrictionFactorForBedrock"), std::vector<double>{0.5});
}

TEST(DarcyWeisbachFlowResistanceTest, RecordAndCopy)
{
    const DarcyWeisbachFlowResistance law(
        {0.3, 1e-8, 40, true, 1.5, 0.002, CombinerVariables::TypesOfNumericRootFinder::FalsePositionMethod}, 0.3, 0.08);
    expectRecordAndCopyKeepTheValues(law, "DarcyWeisbachFlowResistance", "FalsePositionMethod",
                                     {{"darcyWeisbachFrictionFactorForBedrock", {0.3}}, {"darcyWeisbachFrictionFactorForGravelbed", {0.08}}});
}

} // namespace
} // namespace Kavrino
