/*
 * Tests a flow resistance law in which sqrt(8 / f) is a power of the hydraulic radius over a
 * multiple of a representative grain diameter. Channels with A = a h^alpha and R = k h let the
 * expected depths and power laws be written in closed form; the exact rectangle is checked by
 * going from velocity to depth and back. Since a reach can keep results from earlier calls,
 * several tests change a reach or the law between calls and compare the answer with that of a
 * freshly built reach. The rest covers unsupported requests, parameter replacement and the record
 * and copy.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hydraulics/FixedPowerLawFlowResistance.h"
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
const double bedrockDiameter = 0.12;
// The law: sqrt(8 / f) = 6.5 (R / (2 D50))^0.2.
const double factor = 6.5;
const double grainsFactor = 2.0;
const double grainsPercentile = 50.0;
const double exponent = 0.2;
// Taken from the fixture's helper instead of a literal, so the expected values follow the grain
// mixture if the fixture changes.
const double d50 = fixtureMixtureDiameter(grainsPercentile);

// The approximation flag decides whether a rectangle uses R = h or its exact hydraulic radius, so
// it must agree with the Channel value the reach was prepared with. Only WideRectangle goes with
// true in these tests.
FixedPowerLawFlowResistance createLaw(bool useApproximationsForHydraulicRadius)
{
    return FixedPowerLawFlowResistance({0.5, 1e-12, 100, useApproximationsForHydraulicRadius, 100.0, -1e6,
                                        CombinerVariables::TypesOfNumericRootFinder::RiddersMethod},
                                       factor, grainsFactor, grainsPercentile, exponent);
}

// Both rectangle values leave the fixture's channel as it is; they differ only in how the law has
// to be created. Passing one of them to prepareReach does not switch the approximation on.
enum class Channel
{
    Rectangle,     // 4 m wide, exact hydraulic radius 4 h / (4 + 2 h)
    WideRectangle, // 4 m wide, hydraulic radius approximated by the depth
    VShaped        // bank slope 0.5: A = h^2 / 0.5, R = h / sqrt(1.25)
};

// Reach 2 of the chain with the given channel, bed and a water energy slope of 0.03.
RiverReachProperties& prepareReach(NetworkFixtures::NetworkFixture& fixture, Channel channel, const std::vector<double>& strata)
{
    // The reference belongs to the fixture, which must outlive each use of the reach. The water
    // energy slope is set directly on the reach, not derived from the bed.
    RiverReachProperties& reach = fixture.reach(2);
    if (channel == Channel::VShaped)
    {
        setChannel(reach, InfinitelyDeepVShapedChannel(bankSlope));
    }
    setStrata(reach, strata, 0.1);
    setBedrockDiameter(reach, bedrockDiameter);
    reach.regularRiverReachProperties.waterEnergyslope = slope;
    return reach;
}

// Both closed-form channels have A = a h^alpha and R = k h.
struct PowerLawChannel
{
    double a;
    double alpha;
    double k;
};

PowerLawChannel powerLawChannel(Channel channel)
{
    // For the V with bank slope 0.5 this gives a = 2, alpha = 2 and k = 1 / sqrt(1.25) = 0.894.
    // The other branch describes only the approximated rectangle: the exact one has no constant k
    // and must not be passed in.
    return channel == Channel::VShaped ? PowerLawChannel{1.0 / bankSlope, 2.0, 1.0 / std::sqrt(bankSlope * bankSlope + 1.0)}
                                       : PowerLawChannel{4.0, 1.0, 1.0};
}

struct DischargeCase
{
    std::string name;
    Channel channel;
    std::vector<double> strata;
    // The grain diameter the bed should present to the law, stated by hand so that the mixing of
    // gravel and bedrock is checked separately from the hydraulics.
    double expectedDiameter;
};

std::string nameOf(const ::testing::TestParamInfo<DischargeCase>& info)
{
    return info.param.name;
}

class FixedPowerLawDepthFromDischarge : public ::testing::TestWithParam<DischargeCase>
{
};

TEST_P(FixedPowerLawDepthFromDischarge, SolvesTheLawForTheDepth)
{
    const DischargeCase& c = GetParam();
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    const RiverReachProperties& reach = prepareReach(fixture, c.channel, c.strata);
    const double discharge = 3.0;
    // Q = A v = a h^alpha (k h / (grainsFactor D))^exponent factor sqrt(g k h S) = C h^(alpha + exponent + 0.5)
    const PowerLawChannel p = powerLawChannel(c.channel);
    // Gathers everything that does not depend on h. For the V on bare bedrock, C = 2 * 6.5 *
    // sqrt(9.81 * 0.894 * 0.03) * (0.894 / 0.24)^0.2 = 8.68.
    const double C = p.a * factor * std::sqrt(g * p.k * slope) * std::pow(p.k / (grainsFactor * c.expectedDiameter), exponent);
    // The powers of h add up to 1.7 in the wide rectangle and 2.7 in the V. On bare bedrock the V
    // gives (3 / 8.68)^(1 / 2.7) = 0.675 m.
    const double depth = std::pow(discharge / C, 1.0 / (p.alpha + exponent + 0.5));

    const std::pair<double, double> result =
        createLaw(c.channel == Channel::WideRectangle).calculateFlowDepthAndFlowVelocityUsingDischargeAsInputWithoutPostprocessingChecks(discharge, reach);
    EXPECT_NEAR(result.first, depth, 1e-9);
    // Continuity ties the velocity to the depth: the V at 0.675 m has an area of 0.911 m^2 and so
    // 3.29 m/s. The tolerance is wider than that of the depth, whose error carries over into the
    // area.
    EXPECT_NEAR(result.second, discharge / (p.a * std::pow(depth, p.alpha)), 1e-8);
}

// The covered bed shows only grains and the bare one only bedrock; the half exposed bed must
// present the plain mean of the two diameters.
INSTANTIATE_TEST_SUITE_P(
    Channels, FixedPowerLawDepthFromDischarge,
    ::testing::Values(DischargeCase{"WideRectangle", Channel::WideRectangle, {0.065, 0.65}, d50},
                      DischargeCase{"VShaped", Channel::VShaped, {0.065, 0.65}, d50},
                      DischargeCase{"WideRectangleHalfExposedBedrock", Channel::WideRectangle, {0.05}, 0.5 * d50 + 0.5 * bedrockDiameter},
                      DischargeCase{"VShapedOnBareBedrock", Channel::VShaped, {0.0}, bedrockDiameter}),
    nameOf);

TEST(FixedPowerLawFlowResistanceTest, DepthVelocityAndFrictionFactorInTheExactRectangle)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    const RiverReachProperties& reach = prepareReach(fixture, Channel::Rectangle, {0.065, 0.65});
    const FixedPowerLawFlowResistance law = createLaw(false);

    // From velocity: R = (v (grainsFactor D)^exponent / (factor sqrt(S g)))^(1 / (exponent + 0.5)), h = 4 R / (4 - 2 R).
    const double velocity = 1.8;
    const double radius = std::pow(velocity * std::pow(grainsFactor * d50, exponent) / (factor * std::sqrt(slope * g)), 1.0 / (exponent + 0.5));
    // Solves R = 4 h / (4 + 2 h) for h. The hydraulic radius of this rectangle stays below half
    // its width, so a radius of 2 m or more would have no positive depth.
    const double depth = 4.0 * radius / (4.0 - 2.0 * radius);
    const std::pair<double, double> fromVelocity = law.calculateDischargeAndFlowDepthUsingFlowVelocityAsInput(velocity, reach);
    EXPECT_DOUBLE_EQ(fromVelocity.second, depth);
    EXPECT_DOUBLE_EQ(fromVelocity.first, velocity * 4.0 * depth);

    // Back from that depth: the same velocity and discharge.
    const std::pair<double, double> fromDepth = law.calculateDischargeAndFlowVelocityUsingFlowDepthAsInput(fromVelocity.second, reach);
    EXPECT_DOUBLE_EQ(fromDepth.second, velocity);
    EXPECT_DOUBLE_EQ(fromDepth.first, fromVelocity.first);

    // f = 8 / (factor (R / (grainsFactor D))^exponent)^2, and v = sqrt(8 g R S / f).
    const double squareRootOfEightOverF = factor * std::pow(radius / (grainsFactor * d50), exponent);
    // The law gives the friction factor through its own method, so it is compared with the formula
    // first and then put into the Darcy-Weisbach equation, which must reproduce the starting
    // velocity.
    const double frictionFactor = law.returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth(depth, reach);
    EXPECT_DOUBLE_EQ(frictionFactor, 8.0 / (squareRootOfEightOverF * squareRootOfEightOverF));
    EXPECT_DOUBLE_EQ(std::sqrt(8.0 * g * radius * slope / frictionFactor), velocity);
}

// In uniform flow the friction slope balances the energy slope. Solving the depth for a discharge
// and then asking for the friction slope at that depth must therefore return the 0.03 set on the
// reach.
TEST(FixedPowerLawFlowResistanceTest, FrictionSlopeOfTheUniformFlowDepthIsTheEnergySlope)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    RiverReachProperties& reach = prepareReach(fixture, Channel::Rectangle, {0.065, 0.65});
    // The friction slope call receives only a depth and the reach, so the discharge has to be
    // stored on the reach first, with the same value as the one the depth is solved for.
    reach.regularRiverReachProperties.discharge = 3.0;
    const FixedPowerLawFlowResistance law = createLaw(false);
    const double depth = law.calculateFlowDepthAndFlowVelocityUsingDischargeAsInputWithoutPostprocessingChecks(3.0, reach).first;
    EXPECT_NEAR(law.returnlocalFrictionSlopeNotUsingLocalFlowDepth(depth, reach), slope, 1e-12);
}

TEST(FixedPowerLawFlowResistanceTest, PowerLawsOfTheWideRectangle)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    const RiverReachProperties& reach = prepareReach(fixture, Channel::WideRectangle, {0.065, 0.65});
    const FixedPowerLawFlowResistance law = createLaw(true);
    // Must match the length of reach 2 in the fixture, as the expected factor divides the water
    // volume by it to get the area.
    const double length = 100.0;

    // R = A / W: k = 1/4, m = 1.
    const PowerLawRelation discharge = law.dischargeAsPowerLawFunctionOfWaterVolumeInReach(reach);
    ASSERT_TRUE(discharge.isPowerLaw);
    EXPECT_EQ(discharge.addition, 0.0);
    // The volume enters once through the area, with power 0.5 through sqrt(g R S) and with power
    // 0.2 through the relative submergence, 1.7 in all.
    EXPECT_DOUBLE_EQ(discharge.exponent, 1.5 + exponent);
    EXPECT_DOUBLE_EQ(discharge.factor,
                     std::pow(0.25 / (length * grainsFactor * d50), exponent) * std::sqrt(slope * g * 0.25 / length) * factor / length);

    // R = h: k = 1, m = 1.
    const PowerLawRelation frictionFactor = law.darcyWeisbachFrictionFactorFAsPowerLawFunctionOfFlowDepth(reach);
    ASSERT_TRUE(frictionFactor.isPowerLaw);
    EXPECT_EQ(frictionFactor.addition, 0.0);
    EXPECT_DOUBLE_EQ(frictionFactor.factor, 8.0 * std::pow(d50 * grainsFactor, 2.0 * exponent) / (factor * factor));
    // The friction factor falls with depth because sqrt(8 / f) is squared and inverted: with the
    // exponent -0.4, twice the depth leaves 2^-0.4 = 0.76 of it.
    EXPECT_DOUBLE_EQ(frictionFactor.exponent, -2.0 * exponent);
}

// Guards against answers kept in a reach outliving the properties they were computed from. The law
// stays the same throughout, while first the length and then the channel of an already queried
// reach changes.
TEST(FixedPowerLawFlowResistanceTest, ThePowerLawOfACellThatHasAnsweredBeforeFollowsItsLengthAndChannel)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    RiverReachProperties& answered = prepareReach(fixture, Channel::WideRectangle, {0.065, 0.65});
    const FixedPowerLawFlowResistance law = createLaw(true);
    // This first call matters beyond its value: it gives the reach the chance to store terms that
    // the later changes must make invalid.
    const PowerLawRelation before = law.dischargeAsPowerLawFunctionOfWaterVolumeInReach(answered);
    // Applies the same change to a new reach before its first query, so its answer cannot rest on
    // older terms. The relation is returned by value and outlives the local fixture.
    const auto freshAnswer = [&](auto change)
    {
        NetworkFixtures::NetworkFixture freshFixture = NetworkFixtures::buildChainOfThreeReaches();
        RiverReachProperties& fresh = prepareReach(freshFixture, Channel::WideRectangle, {0.065, 0.65});
        change(fresh);
        return law.dischargeAsPowerLawFunctionOfWaterVolumeInReach(fresh);
    };

    const auto shorter = [](RiverReachProperties& reach) { reach.regularRiverReachProperties.length = 40.0; };
    shorter(answered);
    const PowerLawRelation expectedShorter = freshAnswer(shorter);
    // Makes sure the change has an effect at all; otherwise a stale answer would pass the next
    // check unnoticed. The factor goes with length^-1.7, so going from 100 m to 40 m raises it
    // about 4.75 times.
    EXPECT_NE(expectedShorter.factor, before.factor);
    EXPECT_EQ(law.dischargeAsPowerLawFunctionOfWaterVolumeInReach(answered).factor, expectedShorter.factor);

    // The V-shaped channel's hydraulic radius has another exponent of the area.
    const auto vShaped = [&](RiverReachProperties& reach)
    {
        // The queried reach is already shortened when its channel changes, so the fresh one needs
        // both changes to be comparable.
        shorter(reach);
        setChannel(reach, InfinitelyDeepVShapedChannel(bankSlope));
    };
    setChannel(answered, InfinitelyDeepVShapedChannel(bankSlope));
    const PowerLawRelation expectedVShaped = freshAnswer(vShaped);
    EXPECT_NE(expectedVShaped.factor, expectedShorter.factor);
    const PowerLawRelation vShapedAnswer = law.dischargeAsPowerLawFunctionOfWaterVolumeInReach(answered);
    EXPECT_EQ(vShapedAnswer.factor, expectedVShaped.factor);
    // Checked besides the factor because the channel changes it as well: with R proportional to
    // A^0.5 it is 1 + 0.7 * 0.5 = 1.35 instead of 1.7.
    EXPECT_EQ(vShapedAnswer.exponent, expectedVShaped.exponent);
}

// Changes depth, bedrock diameter and law exponent in turn, each of which alters the power of the
// relative submergence or its base. After each change the reach must answer exactly as a new one
// does, and the inequality shows that the change was large enough to notice.
TEST(FixedPowerLawFlowResistanceTest, TheVelocityOfACellThatHasAnsweredBeforeFollowsItsDepthBedAndLaw)
{
    // The cell keeps the power of its relative submergence; each answer must be that of a cell asked first.
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    // The half exposed bed is needed here: on a fully covered one the bedrock diameter would have
    // no weight and the second change would have no effect.
    RiverReachProperties& answered = prepareReach(fixture, Channel::WideRectangle, {0.05});
    FixedPowerLawFlowResistance law = createLaw(true);
    // Captures the law by reference, so after the parameters are replaced below it also computes
    // with the new ones.
    const auto freshVelocity = [&](double depth, double bedrockDiameterOfFresh)
    {
        NetworkFixtures::NetworkFixture freshFixture = NetworkFixtures::buildChainOfThreeReaches();
        RiverReachProperties& fresh = prepareReach(freshFixture, Channel::WideRectangle, {0.05});
        setBedrockDiameter(fresh, bedrockDiameterOfFresh);
        return law.calculateDischargeAndFlowVelocityUsingFlowDepthAsInput(depth, fresh).second;
    };
    const auto velocity = [&](double depth) { return law.calculateDischargeAndFlowVelocityUsingFlowDepthAsInput(depth, answered).second; };

    const double first = velocity(0.5);
    // The repeated question has unchanged inputs, so a kept term may be used here and must give
    // the same bits.
    EXPECT_EQ(velocity(0.5), first);
    const double deeper = velocity(0.8);
    EXPECT_NE(deeper, first);
    EXPECT_EQ(deeper, freshVelocity(0.8, bedrockDiameter));

    // Half the bed is bedrock: a rougher bedrock gives another representative diameter.
    setBedrockDiameter(answered, 0.3);
    // The bedrock diameter rises from 0.12 to 0.3 m at half weight, which makes the representative
    // diameter 0.09 m larger at an unchanged depth.
    const double rougher = velocity(0.8);
    EXPECT_NE(rougher, deeper);
    EXPECT_EQ(rougher, freshVelocity(0.8, 0.3));

    // Another exponent with the same relative submergence.
    law.setInternalParameters({CombinerVariables::TypesOfFlowResistance::FixedPowerLawFlowResistance,
                               {factor, grainsFactor, grainsPercentile, 0.3}});
    // Depth and diameter are the same as in the previous call, so a kept power recognised by its
    // base alone would still be the one for the exponent 0.2.
    const double otherLaw = velocity(0.8);
    EXPECT_NE(otherLaw, rougher);
    EXPECT_EQ(otherLaw, freshVelocity(0.8, 0.3));
}

// The method that returns only the velocity must not drift from the one returning the pair, not
// even by rounding, hence the exact comparisons over all three channels.
TEST(FixedPowerLawFlowResistanceTest, TheVelocityAloneIsThatOfTheDischargeAndVelocityToTheBit)
{
    for (Channel channel : {Channel::Rectangle, Channel::WideRectangle, Channel::VShaped})
    {
        NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
        const RiverReachProperties& reach = prepareReach(fixture, channel, {0.05});
        const FixedPowerLawFlowResistance law = createLaw(channel == Channel::WideRectangle);
        // Depth 0 is included as the dry limit. Exact equality would also fail there if either
        // method gave NaN, which is unequal to itself.
        for (double depth : {0.0, 0.1, 0.8, 3.0})
        {
            // Asked alone first, then after the pair, so that neither answers from what the other left.
            const double alone = law.calculateFlowVelocityUsingFlowDepthAsInput(depth, reach);
            const std::pair<double, double> both = law.calculateDischargeAndFlowVelocityUsingFlowDepthAsInput(depth, reach);
            EXPECT_EQ(alone, both.second) << "channel " << static_cast<int>(channel) << " depth " << depth;
            // Asked again after the pair, in case that call left something in the reach that
            // changes the answer.
            EXPECT_EQ(law.calculateFlowVelocityUsingFlowDepthAsInput(depth, reach), both.second);
        }
    }
}

TEST(FixedPowerLawFlowResistanceTest, PowerLawsAgreeWithTheLawAtEveryDepth)
{
    // The exact rectangle is left out because it has no power law to compare.
    for (Channel channel : {Channel::WideRectangle, Channel::VShaped})
    {
        NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
        const RiverReachProperties& reach = prepareReach(fixture, channel, {0.05});
        const FixedPowerLawFlowResistance law = createLaw(channel == Channel::WideRectangle);
        const PowerLawRelation discharge = law.dischargeAsPowerLawFunctionOfWaterVolumeInReach(reach);
        const PowerLawRelation frictionFactor = law.darcyWeisbachFrictionFactorFAsPowerLawFunctionOfFlowDepth(reach);
        const PowerLawChannel p = powerLawChannel(channel);
        for (double depth : {0.1, 0.8, 3.0})
        {
            // Volume of 100 m of channel at this depth: at 0.8 m, 320 m^3 in the rectangle and 2 *
            // 0.64 * 100 = 128 m^3 in the V.
            const double waterVolume = p.a * std::pow(depth, p.alpha) * 100.0;
            // The tolerance grows with the volume, since the discharges span a wide range over
            // these depths and a fixed bound would not suit both ends.
            EXPECT_NEAR(discharge.factor * std::pow(waterVolume, discharge.exponent),
                        law.calculateDischargeAndFlowVelocityUsingFlowDepthAsInput(depth, reach).first, 1e-12 * waterVolume);
            EXPECT_DOUBLE_EQ(frictionFactor.factor * std::pow(depth, frictionFactor.exponent),
                             law.returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth(depth, reach));
        }
    }
}

TEST(FixedPowerLawFlowResistanceTest, PowerLawsNeedAPowerLawHydraulicRadius)
{
    // Without the approximation the rectangle's R = A W / (W^2 + 2 A) is no power law; no bedrock
    // diameter is asked for then, although bedrock is exposed.
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    RiverReachProperties& reach = prepareReach(fixture, Channel::Rectangle, {0.0});
    // Has to come after prepareReach, which stores a bedrock diameter. The empty properties then
    // turn a request for it into an error.
    reach.additionalRiverReachProperties = AdditionalRiverReachProperties({});
    const FixedPowerLawFlowResistance law = createLaw(false);
    EXPECT_FALSE(law.dischargeAsPowerLawFunctionOfWaterVolumeInReach(reach).isPowerLaw);
    EXPECT_FALSE(law.darcyWeisbachFrictionFactorFAsPowerLawFunctionOfFlowDepth(reach).isPowerLaw);
    // On the same bare bed the velocity does need the diameter, which proves that the two calls
    // above returned without asking for it.
    EXPECT_EQ(thrownText([&] { law.calculateDischargeAndFlowVelocityUsingFlowDepthAsInput(0.5, reach); }),
              "The AdditionalRiverReachPropertyType BedrockRoughnessEquivalentRepresentativeGrainDiameter is needed for the current simulation setup.");
}

// This law takes its friction factor from the hydraulic radius. The request by velocity must end
// in an error naming the method, not in a made-up number.
TEST(FixedPowerLawFlowResistanceTest, FrictionFactorFromVelocityIsNotSupported)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    const FixedPowerLawFlowResistance law = createLaw(false);
    EXPECT_EQ(thrownText([&] { law.returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowVelocity(1.0, fixture.reach(2)); }),
              "The method FixedPowerLawFlowResistance::returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowVelocity has not been implemented yet.");
}

TEST(FixedPowerLawFlowResistanceTest, InternalParameters)
{
    using Type = CombinerVariables::TypesOfFlowResistance;
    FixedPowerLawFlowResistance law = createLaw(false);
    const FlowResistance::InternalParameters parameters = law.getInternalParameters();
    EXPECT_EQ(parameters.first, Type::FixedPowerLawFlowResistance);
    // The order is that of the constructor arguments. All four are plain doubles without labels,
    // so callers depend on the position alone.
    EXPECT_EQ(parameters.second, (std::vector<double>{factor, grainsFactor, grainsPercentile, exponent}));

    const ConstructionVariables before = law.createConstructionVariables();
    law.setInternalParameters(parameters);
    EXPECT_EQ(law.createConstructionVariables().labelledDoubles, before.labelledDoubles);

    EXPECT_EQ(thrownText([&] { law.setInternalParameters({Type::FixedPowerLawFlowResistance, {1.0, 2.0, 3.0}}); }),
              "FixedPowerLawFlowResistance only accepts new parametersets of the size four.");
    // Four values would fit this law, which leaves the type as the only reason to refuse them.
    EXPECT_EQ(thrownText([&] { law.setInternalParameters({Type::DarcyWeisbachFlowResistance, {1.0, 2.0, 3.0, 4.0}}); }),
              "Action on not matching types of flow resistance");
    // Each value differs from the one it replaces, so a parameter left unset would show in the
    // comparison.
    law.setInternalParameters({Type::FixedPowerLawFlowResistance, {7.0, 1.5, 84.0, 0.25}});
    EXPECT_EQ(law.getInternalParameters().second, (std::vector<double>{7.0, 1.5, 84.0, 0.25}));
}

TEST(FixedPowerLawFlowResistanceTest, RecordAndCopy)
{
    const FixedPowerLawFlowResistance law(
        {0.3, 1e-8, 40, true, 1.5, 0.002, CombinerVariables::TypesOfNumericRootFinder::SecantMethod}, 6.5, 2.0, 50.0,
        0.2);
    expectRecordAndCopyKeepTheValues(law, "FixedPowerLawFlowResistance", "SecantMethod",
                                     {{"factor", {6.5}}, {"grainsFactor", {2.0}}, {"grainsPercentile", {50.0}}, {"exponent", {0.2}}});
    // The caller owns the returned copy, so it goes straight into a unique_ptr. Its parameters are
    // compared through the base class, type included.
    const std::unique_ptr<FlowResistance> copy(law.createFlowResistancePointerCopy());
    EXPECT_EQ(copy->getInternalParameters(), law.getInternalParameters());
}

} // namespace
} // namespace Kavrino
