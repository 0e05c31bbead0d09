/*
 * Checks the flow resistance laws against closed-form hydraulics: construction rules, the start of
 * the depth search, the corrections applied after a depth is solved, friction slopes and dry
 * cells. Most tests build a chain of three reaches, overwrite the stored depth, velocity or slope
 * of a cell, let a law solve it and compare the result with a formula for a rectangle 4 m wide,
 * usually carrying 2 m3/s. A law remembers which cells it has started on even through const calls,
 * so the order of calls within a test is part of what is tested. Where cases must not affect each
 * other, each one builds its own fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hydraulics/DarcyWeisbachFlowResistance.h"
#include "hydraulics/FixedPowerLawFlowResistance.h"
#include "hydraulics/VariablePowerLawFlowResistance.h"
#include "support/EngineDoubles.h"
#include "support/NetworkFixtures.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using RootFinderType = CombinerVariables::TypesOfNumericRootFinder;

// Exposes the base constructor with every value free.
class FreeFlowResistance : public FixedValueFlowResistance
{
public:
    using FixedValueFlowResistance::FixedValueFlowResistance;
};

// Concrete only so that the base constructor can run with chosen settings. Hydraulic radius
// approximations stay off and the minimum slope stays 0.0, so the five arguments are what the
// construction checks can react to.
class CheckedFlowResistance : public FlowResistance
{
public:
    CheckedFlowResistance(double start, double accuracy, int iterations, double froude, RootFinderType type) :
        FlowResistance({start, accuracy, iterations, false, froude, 0.0, type})
    {
    }
    // This override and those below it return fixed placeholders that satisfy the abstract
    // interface. An object of this class is fit for construction only: its copy is a null pointer,
    // and its friction factor is 0.1 whatever the input.
    FlowResistance* createFlowResistancePointerCopy() const override { return nullptr; }
    ConstructionVariables createConstructionVariables() const override { return ConstructionVariables(); }
    PowerLawRelation dischargeAsPowerLawFunctionOfWaterVolumeInReach(const RiverReachProperties&) const override { return PowerLawRelation(false); }
    double returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth(double, const RiverReachProperties&) const override { return 0.1; }
    PowerLawRelation darcyWeisbachFrictionFactorFAsPowerLawFunctionOfFlowDepth(const RiverReachProperties&) const override { return PowerLawRelation(false); }
    double returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowVelocity(double, const RiverReachProperties&) const override { return 0.1; }
    InternalParameters getInternalParameters() const override { return InternalParameters(); }
    void setInternalParameters(const InternalParameters&) override {}
};

std::string constructionFailure(double start, double accuracy, int iterations, double froude, RootFinderType type)
{
    // The object lives only inside the lambda, so the outcome is either the constructor's message
    // or nothingThrown.
    return thrownText([&] { CheckedFlowResistance law(start, accuracy, iterations, froude, type); });
}

// Each row that breaks several rules shows which check comes first. The root finder type is tested
// before the starting value, then follow accuracy, iterations and Froude number.
TEST(FlowResistanceTest, ConstructionChecksInTheirOrder)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const RootFinderType ridders = RootFinderType::RiddersMethod;
    struct Case
    {
        double start;
        double accuracy;
        int iterations;
        double froude;
        RootFinderType type;
        std::string expected;
    };
    // The second row passes with NaN because a comparison such as NaN <= 0 is false, so the checks
    // reject bad values rather than demand good ones. The fourth row breaks four rules and reports
    // only the starting value. A Froude number of exactly 0.5 is accepted while 0.49 is not. The
    // row with -1.0 and type 5 reports the type, which places that check ahead of the starting
    // value.
    const std::vector<Case> cases{
        {1.0, 1e-6, 10, 0.5, ridders, nothingThrown},
        {nan, nan, 10, nan, ridders, nothingThrown},
        {0.0, 1e-6, 10, 1.0, ridders, "startingValueForIteration needs to be positive. (FlowResistance)"},
        {-1.0, 0.0, 0, 0.1, ridders, "startingValueForIteration needs to be positive. (FlowResistance)"},
        {1.0, 0.0, 0, 0.1, ridders, "accuracyForTerminatingIteration needs to be positive. (FlowResistance)"},
        {1.0, 1e-6, 0, 0.1, ridders, "maximumNumberOfIterations needs to be positive. (FlowResistance)"},
        {1.0, 1e-6, 10, 0.49, ridders, "The maximum Froude number cannot be smaller than 0.5. (FlowResistance)"},
        {-1.0, 1e-6, 10, 1.0, static_cast<RootFinderType>(5), "Invalid Numeric Root Finder Type"},
        {1.0, 1e-6, 10, 1.0, static_cast<RootFinderType>(-1), "Invalid Numeric Root Finder Type"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(constructionFailure(c.start, c.accuracy, c.iterations, c.froude, c.type), c.expected) << c.start << " " << c.froude;
    }
}

// Only the friction factor, Froude cap, minimum slope and root finder are passed in, so the
// expected 0.5, 1e-9, 100 and false are the values the class fills in itself. Each label maps to a
// vector, here with one element. The realisation type is that of the Darcy-Weisbach law, not of
// the fixed-value class.
TEST(FlowResistanceTest, RecordHoldsTheSharedLabels)
{
    const FreeFlowResistance law(0.08, 2.0, 0.001, RootFinderType::BrentMethod);
    const ConstructionVariables record = law.createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::FlowResistance);
    EXPECT_EQ(record.realisationType, "DarcyWeisbachFlowResistance");
    EXPECT_EQ(record.labelledDoubles.at("startingValueForIteration"), std::vector<double>{0.5});
    EXPECT_EQ(record.labelledDoubles.at("accuracyForTerminatingIteration"), std::vector<double>{1e-9});
    EXPECT_EQ(record.labelledInts.at("maximumNumberOfIterations"), std::vector<int>{100});
    EXPECT_EQ(record.labelledBools.at("useApproximationsForHydraulicRadius"), std::vector<bool>{false});
    EXPECT_EQ(record.labelledDoubles.at("maximumFroudeNumber"), std::vector<double>{2.0});
    EXPECT_EQ(record.labelledDoubles.at("minimumHydraulicSlope"), std::vector<double>{0.001});
    EXPECT_EQ(record.labelledStrings.at("typeOfNumericRootFinder"), std::vector<std::string>{"BrentMethod"});
}

// The start of the search depends on history: the first request for a cell takes the depth of its
// downstream neighbour, later requests take the cell's own depth.
TEST(FlowResistanceTest, StartingDepthComesFromDownstreamFirstAndFromTheCellLater)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    for (RiverReachProperties& cell : fixture.network().cellProperties)
    {
        // Gives cells with different IDs different depths, 0.1 m for ID 0 and 0.2 m for ID 1, so
        // the assertions can tell whose depth was returned.
        cell.regularRiverReachProperties.maximumWaterdepth = 0.1 * (cell.internalCellID + 1);
    }
    const FixedValueFlowResistance law(0.08);
    RiverReachProperties& reach = fixture.reach(2);
    RiverReachProperties& downstreamMargin = fixture.network().cellProperties.back();

    // This call also records the reach as started, which is why the same call on the next line
    // gives another answer. Swapping or removing one of the two breaks the test.
    EXPECT_DOUBLE_EQ(law.getStartingFlowDepthForIteration(reach), reach.downstreamCell->regularRiverReachProperties.maximumWaterdepth);
    EXPECT_DOUBLE_EQ(law.getStartingFlowDepthForIteration(reach), reach.regularRiverReachProperties.maximumWaterdepth);
    // The margin has no downstream cell to borrow from, so the configured starting value of 0.5 is
    // used. The call still records the margin's ID, as the set below shows.
    EXPECT_DOUBLE_EQ(law.getStartingFlowDepthForIteration(downstreamMargin), 0.5);

    // A copy starts with the cells solved so far.
    const std::unique_ptr<FlowResistance> copy(law.createFlowResistancePointerCopy());
    EXPECT_EQ(dynamic_cast<const FixedValueFlowResistance&>(*copy).getIteratedCellIDs(),
              (std::set<int>{reach.internalCellID, downstreamMargin.internalCellID}));
    // Had the copy begun with an empty record, this would return the downstream depth instead.
    EXPECT_DOUBLE_EQ(copy->getStartingFlowDepthForIteration(reach), reach.regularRiverReachProperties.maximumWaterdepth);
}

// With a slope of 0 no uniform flow depth exists, so the depth comes from the maximum Froude
// number. At a cap of 1.0 this is critical depth: (2 / (4 * 3.132))^(2/3) is about 0.294 m, with a
// velocity of about 1.70 m/s.
TEST(FlowResistanceTest, DownstreamMarginGetsTheFroudeCapWhenTheSlopeIsNotPositive)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    RiverReachProperties& margin = fixture.network().cellProperties.back();
    margin.regularRiverReachProperties.waterEnergyslope = 0.0;
    const FreeFlowResistance law(0.08, 1.0, 0.0);
    const std::pair<double, double> result = law.calculateFlowDepthAndFlowVelocityUsingDischargeAsInput(2.0, margin);
    // Critical flow in the 4 m wide rectangular channel: h = (Q / (w sqrt(g)))^(2/3).
    const double critical = std::pow(2.0 / (4.0 * std::sqrt(9.81)), 2.0 / 3.0);
    EXPECT_NEAR(result.first, critical, 1e-12);
    EXPECT_NEAR(result.second, 2.0 / (4.0 * critical), 1e-12);
}

// The expected depths hold to 1e-12 only while the code under test uses this same value for
// gravity.
const double g = 9.81;
const double notANumber = std::numeric_limits<double>::quiet_NaN();

// Depth at which Q has the given Froude number in the fixture's 4 m wide rectangle: Q = 4 h sqrt(g h) Fr.
double froudeDepth(double discharge, double froudeNumber)
{
    // Follows from solving the relation above for h. For 2 m3/s, a Froude number of 0.8 gives
    // about 0.342 m and 1.0 gives about 0.294 m: a lower cap means deeper, slower water.
    return std::pow(discharge / (4.0 * std::sqrt(g) * froudeNumber), 2.0 / 3.0);
}

// Bernoulli head of Q = 2 m3/s at depth h in the 4 m wide rectangle on a bed at z.
double headOfFixtureDischarge(double z, double depth)
{
    // The velocity follows from continuity, so the head depends on depth alone. At 2 m depth it is
    // 0.25 m/s, which adds about 3 mm to the water level.
    const double velocity = 2.0 / (4.0 * depth);
    return z + depth + velocity * velocity / (2.0 * g);
}

using RootFinderType = CombinerVariables::TypesOfNumericRootFinder;

// Passes the same friction factor for both of the law's factors, so the result does not depend on
// which one applies. The accuracy of 1e-12 keeps solver error well below the 1e-9 tolerances used
// in the tests.
DarcyWeisbachFlowResistance darcyWeisbach(double frictionFactor, double maximumFroudeNumber, double minimumHydraulicSlope,
                                          bool useApproximationsForHydraulicRadius = false, int maximumNumberOfIterations = 100)
{
    return DarcyWeisbachFlowResistance({0.5, 1e-12, maximumNumberOfIterations, useApproximationsForHydraulicRadius,
                                        maximumFroudeNumber, minimumHydraulicSlope, RootFinderType::RiddersMethod},
                                       frictionFactor, frictionFactor);
}

// The three laws on the fixture's covered beds, which need no bedrock diameter.
struct LawCase
{
    std::string name;
    // A factory rather than a finished law, because each test needs its own Froude cap and minimum
    // slope, and a fresh law has no record of cells already started.
    std::function<std::unique_ptr<FlowResistance>(double maximumFroudeNumber, double minimumHydraulicSlope)> create;
};

std::string nameOfLaw(const ::testing::TestParamInfo<LawCase>& info)
{
    // GoogleTest accepts only letters, digits and underscores here, and the names must be unique
    // within the suite.
    return info.param.name;
}

class PostprocessingUnderEachLaw : public ::testing::TestWithParam<LawCase>
{
};

// On a slope of 0.2 each law by itself gives a depth too shallow for a cap of 1.0, so the result
// must be raised to the critical depth and the velocity lowered to match the discharge.
TEST_P(PostprocessingUnderEachLaw, FroudeCapRaisesASupercriticalDepth)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    RiverReachProperties& margin = fixture.network().cellProperties.back();
    margin.regularRiverReachProperties.waterEnergyslope = 0.2;
    const std::unique_ptr<FlowResistance> law = GetParam().create(1.0, 0.0);
    const double critical = froudeDepth(2.0, 1.0);
    // Proves that the cap has work to do: the uncorrected depth must lie below about 0.265 m,
    // clearly under the critical 0.294 m. Otherwise the test could pass without any correction.
    ASSERT_LT(law->calculateFlowDepthAndFlowVelocityUsingDischargeAsInputWithoutPostprocessingChecks(2.0, margin).first, 0.9 * critical);

    const std::pair<double, double> result = law->calculateFlowDepthAndFlowVelocityUsingDischargeAsInput(2.0, margin);
    EXPECT_NEAR(result.first, critical, 1e-12);
    EXPECT_NEAR(result.second, 2.0 / (4.0 * critical), 1e-12);
}

TEST_P(PostprocessingUnderEachLaw, NoSlopeGivesTheFroudeCapDepth)
{
    // Zero, negative and undefined slopes must all end at the cap depth, about 0.342 m for a
    // Froude number of 0.8. NaN needs its own case because it compares false with everything, so a
    // plain test for slope <= 0 would let it through.
    for (double slope : {0.0, -0.01, notANumber})
    {
        NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
        RiverReachProperties& margin = fixture.network().cellProperties.back();
        margin.regularRiverReachProperties.waterEnergyslope = slope;
        const std::pair<double, double> result = GetParam().create(0.8, 0.0)->calculateFlowDepthAndFlowVelocityUsingDischargeAsInput(2.0, margin);
        EXPECT_NEAR(result.first, froudeDepth(2.0, 0.8), 1e-12) << slope;
        EXPECT_NEAR(result.second, 2.0 / (4.0 * froudeDepth(2.0, 0.8)), 1e-12) << slope;
    }
}

// The water level of a reach must stand above that of its downstream cell by at least the minimum
// slope times the reach length.
TEST_P(PostprocessingUnderEachLaw, WaterLevelKeepsTheMinimumSlopeTowardsTheDownstreamCell)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    RiverReachProperties& reach = fixture.reach(2); // bed at 8 m, 100 m long
    RegularRiverReachProperties& downstream = fixture.reach(3).regularRiverReachProperties;
    downstream.maximumWaterdepth = 3.0; // water level 9 m
    // Without velocity the downstream head equals its water level of 9 m. The raised reach then
    // has a level of 9.1 m plus a small velocity head, so the head rule is already met and the
    // water-level rule alone sets the depth.
    downstream.flowVelocity = 0.0;
    // A Froude cap of 100 asks for little more than 1 cm of depth, which keeps that correction out
    // of the way.
    const std::unique_ptr<FlowResistance> law = GetParam().create(100.0, 0.001);
    // Downstream bed 6 m plus depth 3 m plus 0.1 m for the minimum slope, less the reach's own bed
    // at 8 m, gives 1.1 m.
    const double depth = 6.0 + 3.0 + 100.0 * 0.001 - 8.0;
    ASSERT_LT(law->calculateFlowDepthAndFlowVelocityUsingDischargeAsInputWithoutPostprocessingChecks(2.0, reach).first, depth);

    const std::pair<double, double> result = law->calculateFlowDepthAndFlowVelocityUsingDischargeAsInput(2.0, reach);
    EXPECT_DOUBLE_EQ(result.first, depth);
    EXPECT_DOUBLE_EQ(result.second, 2.0 / (4.0 * depth));
}

// Runs each parameterised test above once per law. The settings are the same for all three laws
// except for the cap and minimum slope, which the test supplies.
INSTANTIATE_TEST_SUITE_P(
    Laws, PostprocessingUnderEachLaw,
    ::testing::Values(LawCase{"VariablePowerLaw",
                              [](double froude, double minimumSlope) -> std::unique_ptr<FlowResistance> {
                                  // The settings type is spelled out because make_unique cannot
                                  // deduce a type from a bare braced list.
                                  return std::make_unique<VariablePowerLawFlowResistance>(
                                      FlowResistanceIterationSettings{0.5, 1e-12, 100, false, froude, minimumSlope,
                                                                      RootFinderType::RiddersMethod});
                              }},
                      LawCase{"FixedPowerLaw",
                              [](double froude, double minimumSlope) -> std::unique_ptr<FlowResistance> {
                                  return std::make_unique<FixedPowerLawFlowResistance>(
                                      FlowResistanceIterationSettings{0.5, 1e-12, 100, false, froude, minimumSlope,
                                                                      RootFinderType::RiddersMethod},
                                      6.5, 1.0, 84.0, 1.0 / 6.0);
                              }},
                      LawCase{"DarcyWeisbach",
                              [](double froude, double minimumSlope) -> std::unique_ptr<FlowResistance> {
                                  return std::make_unique<DarcyWeisbachFlowResistance>(
                                      FlowResistanceIterationSettings{0.5, 1e-12, 100, false, froude, minimumSlope,
                                                                      RootFinderType::RiddersMethod},
                                      0.3, 0.08);
                              }}),
    nameOfLaw);

// The cap depth a cell keeps for its discharge belongs to one law and one channel: another law, another
// discharge or a changed channel is worked out anew.
TEST(FlowResistanceTest, FroudeCapDepthFollowsTheLawTheDischargeAndTheChannelOfTheCell)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    RiverReachProperties& margin = fixture.network().cellProperties.back();
    margin.regularRiverReachProperties.waterEnergyslope = 0.0;
    // The two laws differ only in their cap, so a wrong depth for the second can only come from a
    // value kept for the first.
    const DarcyWeisbachFlowResistance lowCap = darcyWeisbach(0.08, 0.8, 0.0);
    const DarcyWeisbachFlowResistance highCap = darcyWeisbach(0.08, 1.0, 0.0);

    // The sequence on one cell matters: solve, repeat unchanged, switch law, then go back with
    // another discharge. The expected depths are about 0.342, 0.342, 0.294 and 0.448 m, so a stale
    // value would show.
    EXPECT_NEAR(lowCap.calculateFlowDepthAndFlowVelocityUsingDischargeAsInput(2.0, margin).first, froudeDepth(2.0, 0.8), 1e-12);
    EXPECT_NEAR(lowCap.calculateFlowDepthAndFlowVelocityUsingDischargeAsInput(2.0, margin).first, froudeDepth(2.0, 0.8), 1e-12);
    EXPECT_NEAR(highCap.calculateFlowDepthAndFlowVelocityUsingDischargeAsInput(2.0, margin).first, froudeDepth(2.0, 1.0), 1e-12);
    EXPECT_NEAR(lowCap.calculateFlowDepthAndFlowVelocityUsingDischargeAsInput(3.0, margin).first, froudeDepth(3.0, 0.8), 1e-12);

    ChannelGeometry& channel = *margin.geometricalChannelBehaviour->alluviumChannel;
    // This is a local copy of the parameters, so the new width reaches the channel only through
    // setInternalParameters.
    ChannelGeometry::InternalParameters widened = channel.getInternalParameters();
    widened.second.at(0).at(0) = 8.0;
    channel.setInternalParameters(widened);
    // Twice the width carries the discharge at the depth of half of it in the 4 m wide channel.
    EXPECT_NEAR(lowCap.calculateFlowDepthAndFlowVelocityUsingDischargeAsInput(3.0, margin).first, froudeDepth(1.5, 0.8), 1e-12);
}

// Reach 2 (bed 8 m, 100 m long) below which reach 3 (bed 6 m) holds the given depth, velocity and sill.
// Each case chooses the expected depth h and derives the minimum slope that makes the minimum head
// exactly the head of that depth, so the raised depth has a closed form.
struct MinimumHeadCase
{
    std::string name;
    double downstreamDepth;
    double downstreamVelocity;
    bool downstreamSill;
    double sillTop;
    double expectedDepth;
};

// The total head of the reach must exceed the downstream head, or the overfall head at a sill if
// that is higher, by at least the minimum slope times the length.
TEST(FlowResistanceTest, HeadKeepsTheMinimumSlopeAboveTheDownstreamOrOverfallHead)
{
    // Poleni overfall of the downstream discharge over the 4 m wide sill: top + (1.5 Q / (sqrt(2g) 4 / sqrt(3)))^(2/3).
    const auto overfallHead = [](double sillTop) { return sillTop + std::pow(1.5 * 2.0 / (std::sqrt(2.0 * g) * (4.0 * 0.5773502691896258)), 2.0 / 3.0); };
    // In the first case the downstream head is 6.5 + 0.459 = 6.959 m and the wanted head is 9.013
    // m, so the slope is about 0.0205. The water-level rule would ask for only 0.55 m of depth, so
    // 1.0 m can come only from the head rule. In the third case the overfall head of about 9.94 m
    // exceeds the downstream head of 6.55 m.
    const std::vector<MinimumHeadCase> cases{
        // A fast downstream cell: its head lies well above its water level, so the head rule outdoes the water-level rule.
        {"HeadAboveAFastDownstreamCell", 0.5, 3.0, false, 0.0, 1.0},
        // Over a sill only the head counts: the water level ends 5.7 mm below the downstream level plus
        // L times the minimum slope, where the water-level rule would put it.
        {"SillLeavesTheWaterLevelRuleOut", 3.5, 0.0, true, 6.0, 1.5},
        {"OverfallHeadAboveTheDownstreamHead", 0.5, 1.0, true, 9.5, 2.0},
    };
    for (const MinimumHeadCase& c : cases)
    {
        NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
        RiverReachProperties& reach = fixture.reach(2);
        RegularRiverReachProperties& downstream = fixture.reach(3).regularRiverReachProperties;
        downstream.maximumWaterdepth = c.downstreamDepth;
        downstream.flowVelocity = c.downstreamVelocity;
        downstream.sillOccurence = c.downstreamSill;
        downstream.sillTopEdgeElevation = c.sillTop;
        double downstreamHead = 6.0 + c.downstreamDepth + c.downstreamVelocity * c.downstreamVelocity / (2.0 * g);
        if (c.downstreamSill)
        {
            // The higher head governs. In the second case the overfall head is about 6.44 m, so
            // the downstream head of 9.5 m stays in force although there is a sill.
            downstreamHead = std::max(downstreamHead, overfallHead(c.sillTop));
        }
        const double minimumSlope = (headOfFixtureDischarge(8.0, c.expectedDepth) - downstreamHead) / 100.0;
        // A rough law, so that its own depth lies below all of this.
        const DarcyWeisbachFlowResistance law = darcyWeisbach(1.0, 100.0, minimumSlope);
        // Ensures that the depth is really raised, as the smallest expected depth is 1.0 m.
        ASSERT_LT(law.calculateFlowDepthAndFlowVelocityUsingDischargeAsInputWithoutPostprocessingChecks(2.0, reach).first, 0.7) << c.name;

        const std::pair<double, double> result = law.calculateFlowDepthAndFlowVelocityUsingDischargeAsInput(2.0, reach);
        // A given head generally belongs to two depths. The 1.013 m above the bed in the first
        // case also fits fast flow at about 0.12 m, but the deeper, slower solution is the
        // expected one.
        EXPECT_NEAR(result.first, c.expectedDepth, 1e-9) << c.name;
        EXPECT_NEAR(result.second, 2.0 / (4.0 * c.expectedDepth), 1e-9) << c.name;
    }
}

TEST(FlowResistanceTest, HeadSearchEndsAfterTheMaximumNumberOfDoublings)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    RiverReachProperties& reach = fixture.reach(2);
    // No slope: the closed-form Froude depth, no depth search; then one doubling from the critical depth of 0.29 m.
    reach.regularRiverReachProperties.waterEnergyslope = 0.0;
    // Aims at the head of a 2 m depth, with the downstream cell at 0.5 m depth and 1 m/s. One
    // doubling from 0.29 m reaches only about 0.59 m, so the target is not bracketed and the
    // search must throw.
    const double minimumSlope = (headOfFixtureDischarge(8.0, 2.0) - headOfFixtureDischarge(6.0, 0.5)) / 100.0;
    const DarcyWeisbachFlowResistance law = darcyWeisbach(0.08, 100.0, minimumSlope, false, 1);
    EXPECT_EQ(thrownText([&] { law.calculateFlowDepthAndFlowVelocityUsingDischargeAsInput(2.0, reach); }),
              "BasicCalculations::findPositiveBracketsStartingFromBoundary: Maximum number of iterations exceeded.");
}

TEST(FlowResistanceTest, FrictionSlopes)
{
    // f v^2 / (8 g R) in the 4 m wide rectangle, R = 4 h / (4 + 2 h), with the stored discharge of 2 m3/s.
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    RiverReachProperties& reach = fixture.reach(2);
    reach.regularRiverReachProperties.maximumWaterdepth = 0.5;
    // Deliberately does not fit the discharge: 2 m3/s at 0.5 m depth would flow at 1.0 m/s. The
    // first assertion therefore shows that the stored velocity is used and not one derived from
    // the discharge.
    reach.regularRiverReachProperties.flowVelocity = 1.2;
    const DarcyWeisbachFlowResistance law = darcyWeisbach(0.08, 100.0, 0.0);
    const auto frictionSlope = [](double depth, double velocity) { return 0.08 * velocity * velocity / (8.0 * g * (4.0 * depth / (4.0 + 2.0 * depth))); };

    EXPECT_DOUBLE_EQ(law.returnlocalFrictionSlope(reach), frictionSlope(0.5, 1.2));
    // Only the missing quantity is derived from the stored discharge: a depth of 0.8 m gives 0.625
    // m/s here, and a velocity of 0.4 m/s gives a depth of 1.25 m below.
    EXPECT_DOUBLE_EQ(law.returnlocalFrictionSlopeNotUsingLocalFlowDepth(0.8, reach), frictionSlope(0.8, 2.0 / (4.0 * 0.8)));
    EXPECT_DOUBLE_EQ(law.returnlocalFrictionSlopeNotUsingLocalFlowVelocity(0.4, reach), frictionSlope(2.0 / (4.0 * 0.4), 0.4));
}

// A cell that ran dry keeps a stored depth of 0, and halving and doubling 0 never brackets a root.
TEST(FlowResistanceTest, DryCellsAreSolvedFromTheStartingValue)
{
    struct Case
    {
        std::string name;
        std::function<void(NetworkFixtures::NetworkFixture&, const FlowResistance&)> prepare;
    };
    // Each case reaches an unusable starting depth by a different path: the cell's own depth after
    // an earlier start, or the downstream depth on a first start. The first and third cases call
    // the law once beforehand just to record the cell, so that its own depth is consulted next.
    const std::vector<Case> cases{
        {"CellRewettedAfterItsFirstSolve",
         [](NetworkFixtures::NetworkFixture& f, const FlowResistance& law) {
             law.getStartingFlowDepthForIteration(f.reach(2));
             f.reach(2).regularRiverReachProperties.maximumWaterdepth = 0.0;
         }},
        {"FirstSolveBelowADryDownstreamCell",
         [](NetworkFixtures::NetworkFixture& f, const FlowResistance&) { f.reach(3).regularRiverReachProperties.maximumWaterdepth = 0.0; }},
        {"CellWithAnUndefinedDepth",
         [](NetworkFixtures::NetworkFixture& f, const FlowResistance& law) {
             law.getStartingFlowDepthForIteration(f.reach(2));
             f.reach(2).regularRiverReachProperties.maximumWaterdepth = notANumber;
         }},
    };
    // Wide rectangle: Q = 4 h sqrt(8 g h S / f).
    const double depth = std::pow(2.0 / (4.0 * std::sqrt(8.0 * g * 0.02 / 0.08)), 2.0 / 3.0);
    for (const Case& c : cases)
    {
        NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
        const DarcyWeisbachFlowResistance law = darcyWeisbach(0.08, 100.0, -1e6, true);
        c.prepare(fixture, law);
        // The starting depth is asked of a copy because the request records the cell. Asking the
        // law itself would make the second case start from the cell's own depth in the solve
        // below, and the dry downstream cell would no longer be tested.
        const std::unique_ptr<FlowResistance> copy(law.createFlowResistancePointerCopy());
        EXPECT_EQ(copy->getStartingFlowDepthForIteration(fixture.reach(2)), 0.5) << c.name;
        std::pair<double, double> result;
        EXPECT_EQ(thrownText([&] { result = law.calculateFlowDepthAndFlowVelocityUsingDischargeAsInputWithoutPostprocessingChecks(2.0, fixture.reach(2)); }),
                  nothingThrown)
            << c.name;
        EXPECT_NEAR(result.first, depth, 1e-9) << c.name;
    }
}

} // namespace
} // namespace Kavrino
