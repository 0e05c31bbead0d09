/*
 * Checks the conversion of a water energy slope into a reduced slope, in its single-cell,
 * given-depth, list and whole-system forms, against values worked by hand for one small network.
 * The result depends on the slope, the flow depth or discharge, the grain diameter of the bed and
 * a velocity limited by a maximum Froude number. Cells keep earlier answers, so several tests ask
 * a cell, change one input and compare with a cell that has not been asked yet. The others cover
 * bedrock, margins, zero flow, refused input, records and a variant that takes its slope from a
 * method of its own.
 */
#include "hydraulics/ReducedWaterEnergyslope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "hydraulics/ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable.h"
#include "state/BedrockRoughnessEquivalentRepresentativeGrainDiameter.h"
#include "state/InfinitelyDeepVShapedChannel.h"
#include "state/SingleLayerNoSorting.h"
#include "foundation/BitwiseComparison.h"
#include "support/EngineDoubles.h"
#include "support/FlowResistanceFixtures.h"
#include "support/GradientListForms.h"
#include "support/GrainMixtures.h"
#include "support/NetworkFixtures.h"
#include "support/RecordComparison.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using Method = CombinerVariables::TypesOfGradientCalculationMethod;

// Worked by hand for S = 0.01, h = 0.5 m, D = 0.1 m, q = 0.5 m²/s, g = 9.81 m/s², e = 1.5. With an
// uncapped velocity the ratio does not depend on S, so other slopes scale these values.
constexpr double depthBasedReducedSlope = 0.007519784217781126;    // Fr = 1.5
// The velocity enters with the power of the exponent: uncapped it is 1.5567 m/s, so the cap gives
// 0.0075198 * (1.070351 / 1.5567)^1.5 = 0.0042874.
constexpr double cappedDepthBasedReducedSlope = 0.004287436642870977; // Fr = 0.5 caps v at 1.070351
constexpr double dischargeBasedReducedSlope = 0.007049748449833001;
// The same depth-based example on partly bedrock beds, D = 0.3 m and D = 0.5 m.
constexpr double reducedSlopeOnDiameter03 = 0.0036134931416683066;
constexpr double reducedSlopeOnDiameter05 = 0.002150818231106158;

const char bedrockPropertyMissing[] =
    "The AdditionalRiverReachPropertyType BedrockRoughnessEquivalentRepresentativeGrainDiameter is needed for ReducedWaterEnergyslope.";

// Reaches 12 -> 13 in a 10 m wide rectangular channel carrying 5 m³/s at 0.5 m depth (q = 0.5 m²/s), every
// cell with D84 = 0.1 m and a sublayer covering the bedrock, and a stored water energy slope of 0.01.
// Cells: upstream margin (feeding 12), 12, 13, downstream margin.
class ReducedWaterEnergyslopeTest : public ::testing::Test
{
protected:
    ReducedWaterEnergyslopeTest() :
        fixture(NetworkFixtures::buildNetwork({{12, 13, 10.0, 100.0, 10.0, 5.0},
                                               {13, NetworkFixtures::outletDownstreamUserCellID, 8.0, 100.0, 10.0, 5.0}}))
    {
        fixture.overallParameters->fractionalGrainDiameters = {0.1, 0.2, 0.4};
        // The list holds the margins as well as the reaches, so all four cells start in the same
        // state and a test writes only what differs.
        for (RiverReachProperties& cell : fixture.network().cellProperties)
        {
            RegularRiverReachProperties& regular = cell.regularRiverReachProperties;
            // The active layer comes first, then the sublayer. Both hold grains in the 0.1 m
            // fraction only, which makes D84 0.1 m whatever the volume.
            regular.strataPerUnitBedSurface = {normalOnly({0.05, 0.0, 0.0}), normalOnly({0.5, 0.0, 0.0})};
            regular.maximumWaterdepth = 0.5;
            regular.activeWidth = 10.0;
            regular.discharge = 5.0;
            regular.waterEnergyslope = 0.01;
        }
    }

    // A reach is found by the user's number, here 12, but a cell by its position, where 0 is the
    // upstream and 3 the downstream margin.
    RiverReachProperties& reach12() { return fixture.reach(12); }
    RiverReachProperties& upstreamMargin() { return fixture.cell(0); }
    RiverReachProperties& downstreamMargin() { return fixture.cell(3); }

    // Reach 12 on one stratum of the given volume (m) over bedrock of equivalent diameter 0.5 m.
    RiverReachProperties& reach12OnBedrock(double activeLayerVolume)
    {
        RiverReachProperties& reach = reach12();
        // Replacing the whole list also drops the sublayer, and without one the bedrock counts.
        reach.regularRiverReachProperties.strataPerUnitBedSurface = {normalOnly({activeLayerVolume, 0.0, 0.0})};
        // The thickness sets the share of sediment in the bed: a volume of 0.05 in a layer of 0.1
        // m gives 0.5.
        reach.strataSorting = std::make_unique<SingleLayerNoSorting>(0.1);
        BedrockRoughnessEquivalentRepresentativeGrainDiameter bedrock(0.5);
        reach.additionalRiverReachProperties = AdditionalRiverReachProperties({&bedrock});
        return reach;
    }

    NetworkFixtures::NetworkFixture fixture;
};

// One set of method values and the reduced slope it gives on reach 12. With the exponent 0 the
// reduction factor is 1, so the slope of 0.01 comes back as it went in.
struct WorkedExample
{
    const char* name;
    double exponent;
    bool calculationBasedOnqInsteadOfh;
    double maximumFroudeNumber;
    double expected;
};

void PrintTo(const WorkedExample& example, std::ostream* os)
{
    *os << example.name;
}

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ReducedWaterEnergyslopeWorkedExample : public ReducedWaterEnergyslopeTest,
                                             public ::testing::WithParamInterface<WorkedExample>
{
};

TEST_P(ReducedWaterEnergyslopeWorkedExample, ComesOutFromTheStoredSlopeAndFromAGivenDepth)
{
    const WorkedExample& example = GetParam();
    const ReducedWaterEnergyslope method(example.exponent, example.calculationBasedOnqInsteadOfh, example.maximumFroudeNumber,
                                         false, 0.0);
    // The tolerance is absolute and about 1e-13 of the slopes compared, which leaves room for
    // rounding only.
    EXPECT_NEAR(method.calculate(reach12()), example.expected, 1e-15);

    // The capacity formulas' form: the object's exponent and Froude number, their own depth and equation.
    const ReducedWaterEnergyslope other(example.exponent, !example.calculationBasedOnqInsteadOfh, example.maximumFroudeNumber,
                                        false, 0.0);
    // The object is built with the opposite form. With an exponent other than 0, a match therefore
    // shows that the last argument decides between depth and discharge.
    EXPECT_NEAR(other.convertSimpleToReducedSlope(0.01, 0.5, reach12(), example.calculationBasedOnqInsteadOfh), example.expected,
                1e-15);
    // The full form takes every value from its arguments.
    const ReducedWaterEnergyslope unrelated(0.7, false, 3.0, false, 0.0);
    EXPECT_NEAR(unrelated.convertSimpleToReducedSlope(0.01, 0.5, reach12(), example.exponent, example.maximumFroudeNumber,
                                                      example.calculationBasedOnqInsteadOfh),
                example.expected, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedValues, ReducedWaterEnergyslopeWorkedExample,
    ::testing::Values(WorkedExample{"DepthBased", 1.5, false, 1.5, depthBasedReducedSlope},
                      WorkedExample{"DepthBasedCappedAtTheMaximumFroudeNumber", 1.5, false, 0.5, cappedDepthBasedReducedSlope},
                      WorkedExample{"DischargeBased", 1.5, true, 1.5, dischargeBasedReducedSlope},
                      WorkedExample{"ZeroExponentReturnsTheInputSlope", 0.0, false, 1.5, 0.01}),
    [](const ::testing::TestParamInfo<WorkedExample>& info) { return std::string(info.param.name); });

// A cell remembers its last answers; every input of the conversion changed after the cell has answered
// must still be seen, giving what a cell that never answered gives for the same state.
struct ChangedInput
{
    const char* name;
    // A plain function pointer, to which a lambda without captures converts. It gets both the cell
    // and the values the cells share, since an input can sit in either.
    void (*change)(RegularRiverReachProperties& regular, OverallParameters& overallParameters);
    // Where the change cannot alter the result at all: a rectangular channel's unit discharge does
    // not depend on the depth, and the form with a slope of its own does not read the stored one.
    bool ignoredWhenDischargeBased = false;
    bool ignoredWithAGivenSlope = false;
};

void PrintTo(const ChangedInput& changedInput, std::ostream* os)
{
    *os << changedInput.name;
}

class ReducedWaterEnergyslopeChangedInput : public ReducedWaterEnergyslopeTest,
                                            public ::testing::WithParamInterface<std::tuple<ChangedInput, bool>>
{
};

TEST_P(ReducedWaterEnergyslopeChangedInput, IsSeenByACellThatHasAnsweredBefore)
{
    const ChangedInput& changedInput = std::get<0>(GetParam());
    const bool dischargeBased = std::get<1>(GetParam());
    // Capped at the maximum Froude number, so that discharge and gravity count as well.
    const ReducedWaterEnergyslope method(1.5, dischargeBased, 0.5, false, 0.0);
    RiverReachProperties& answered = reach12();
    // Reach 13 has the same width, discharge, depth, slope and strata as reach 12, so it can stand
    // for a cell that has not answered before.
    RiverReachProperties& fresh = fixture.reach(13);
    const double before = method.calculate(answered);
    const double beforeAtGivenDepth = method.convertSimpleToReducedSlope(0.01, 0.4, answered, dischargeBased);
    changedInput.change(answered.regularRiverReachProperties, *fixture.overallParameters);
    // The shared values are written a second time here. This does no harm because the changes
    // assign fixed values; a change that added to a shared value would act twice.
    changedInput.change(fresh.regularRiverReachProperties, *fixture.overallParameters);

    const double expected = method.calculate(fresh);
    // The new result must differ from the old one wherever the input counts, or a stale answer
    // would pass the comparison that follows.
    if (!(dischargeBased && changedInput.ignoredWhenDischargeBased))
    {
        EXPECT_NE(expected, before);
    }
    EXPECT_EQ(method.calculate(answered), expected);
    // The capacity formulas' form brings its own slope and depth.
    const double expectedAtGivenDepth = method.convertSimpleToReducedSlope(0.01, 0.4, fresh, dischargeBased);
    if (!changedInput.ignoredWithAGivenSlope && !(dischargeBased && changedInput.ignoredWhenDischargeBased))
    {
        EXPECT_NE(expectedAtGivenDepth, beforeAtGivenDepth);
    }
    EXPECT_EQ(method.convertSimpleToReducedSlope(0.01, 0.4, answered, dischargeBased), expectedAtGivenDepth);
}

// Five changes combined with both forms give ten tests.
INSTANTIATE_TEST_SUITE_P(
    EveryInput, ReducedWaterEnergyslopeChangedInput,
    ::testing::Combine(
        ::testing::Values(
            ChangedInput{"WaterEnergyslope", [](RegularRiverReachProperties& r, OverallParameters&) { r.waterEnergyslope = 0.012; },
                         false, true},
            ChangedInput{"Discharge", [](RegularRiverReachProperties& r, OverallParameters&) { r.discharge = 6.0; }},
            ChangedInput{"FlowDepth", [](RegularRiverReachProperties& r, OverallParameters&) { r.maximumWaterdepth = 0.6; }, true,
                         false},
            ChangedInput{"ActiveLayer",
                         [](RegularRiverReachProperties& r, OverallParameters&) {
                             // The 0.1 m fraction keeps 0.03 of 0.05, or 60 % of the volume. This
                             // is short of 84 %, so D84 grows.
                             r.strataPerUnitBedSurface.at(0) = normalOnly({0.03, 0.02, 0.0});
                         }},
            ChangedInput{"Gravity", [](RegularRiverReachProperties&, OverallParameters& o) { o.gravityAcceleration = 9.7; }}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<ChangedInput, bool>>& info) {
        // Joins both parameters, as in GravityDepthBased, because test names have to be unique
        // within a suite.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "DischargeBased" : "DepthBased");
    });

// A V-shaped channel, whose mean flow depth depends on the active width, counting its conversions of
// the mean flow depth: every conversion that does not come from the cell's front memo asks for one.
class CountingVShapedChannel : public InfinitelyDeepVShapedChannel
{
public:
    // The counter is held by reference, so copies of the channel count into the same int. That int
    // has to outlive the last query of every copy.
    CountingVShapedChannel(double bankSlope, int& meanDepthQueries) : InfinitelyDeepVShapedChannel(bankSlope), meanDepthQueries(meanDepthQueries) {}
    ChannelGeometry* createChannelGeometryPointerCopy() const override { return new CountingVShapedChannel(*this); }
    double getMeanFlowDepthForActiveWidth(double maximumFlowDepth, double activeWidth) const override
    {
        ++meanDepthQueries;
        return InfinitelyDeepVShapedChannel::getMeanFlowDepthForActiveWidth(maximumFlowDepth, activeWidth);
    }

private:
    int& meanDepthQueries;
};

// One conversion at the mean flow depth, the form every single-cell query passes through.
struct MeanDepthQuery
{
    // A pointer, so that a change can put another method in its place. The query does not own it.
    const ReducedWaterEnergyslope* method;
    double slope;
    double exponent;
    double maximumFroudeNumber;
    bool dischargeBased;

    std::uint64_t bitsOn(const RiverReachProperties& cell) const
    {
        // Bits instead of a tolerance, because a remembered answer has to be exactly the number
        // that the calculation gives.
        return BitwiseComparison::bitsOf(method->convertSimpleToReducedSlope(slope, cell, exponent, maximumFroudeNumber, dischargeBased));
    }
};

// A single change of what a conversion depends on, made to a cell (and to the query or the shared values).
struct FrontMemoChange
{
    const char* name;
    // The query is passed by reference because some inputs, such as the exponent and the maximum
    // Froude number, belong to the call and not to the cell.
    void (*change)(RiverReachProperties& cell, OverallParameters& overallParameters, MeanDepthQuery& query);
};

void PrintTo(const FrontMemoChange& change, std::ostream* os)
{
    *os << change.name;
}

// Reaches 12 and 13 in V-shaped channels, over bedrock that a thin sublayer would let show through,
// asked with the Froude cap acting, so that every input counts.
class ReducedWaterEnergyslopeFrontMemo : public ReducedWaterEnergyslopeTest, public ::testing::WithParamInterface<FrontMemoChange>
{
protected:
    ReducedWaterEnergyslopeFrontMemo()
    {
        // Both cells get equal channels, bedrock and layer thickness. The fixture's sublayer of
        // 0.5 m still hides the bedrock, until a change thins or removes it.
        for (RiverReachProperties* cell : {&reach12(), &fixture.reach(13)})
        {
            FlowResistanceFixtures::setChannel(*cell, InfinitelyDeepVShapedChannel(0.05));
            FlowResistanceFixtures::setBedrockDiameter(*cell, 0.5);
            cell->strataSorting = std::make_unique<SingleLayerNoSorting>(0.1);
        }
        // Only reach 12 counts, with the same bank slope as reach 13, so asking the comparison
        // cell leaves the counter alone.
        FlowResistanceFixtures::setChannel(reach12(), CountingVShapedChannel(0.05, meanDepthQueries));
    }

    int meanDepthQueries = 0;
    const ReducedWaterEnergyslope method{1.5, false, 0.5, false, 0.0};
    // Repeats the values of the method above. GoogleTest builds a new fixture object for each
    // test, so a change to the query ends with its test.
    MeanDepthQuery query{&method, 0.01, 1.5, 0.5, false};
};

TEST_P(ReducedWaterEnergyslopeFrontMemo, AnswersARepeatedQueryAndSeesEveryChangeOfItsInputs)
{
    RiverReachProperties& answered = reach12();
    RiverReachProperties& fresh = fixture.reach(13);
    const std::uint64_t before = query.bitsOn(answered);
    // Kept as the base for the comparison, so the test does not depend on how many depth
    // conversions one answer takes.
    const int queriesOfTheFirstAnswer = meanDepthQueries;
    EXPECT_EQ(query.bitsOn(answered), before);
    EXPECT_EQ(meanDepthQueries, queriesOfTheFirstAnswer); // nothing worked out again

    GetParam().change(answered, *fixture.overallParameters, query);
    GetParam().change(fresh, *fixture.overallParameters, query);
    // Reach 13 is asked for the first time here, so its value is worked out from the changed
    // state.
    const std::uint64_t expected = query.bitsOn(fresh);
    EXPECT_NE(expected, before);
    EXPECT_EQ(query.bitsOn(answered), expected);
}

INSTANTIATE_TEST_SUITE_P(
    EverySingleChange, ReducedWaterEnergyslopeFrontMemo,
    ::testing::Values(
        FrontMemoChange{"Slope", [](RiverReachProperties&, OverallParameters&, MeanDepthQuery& q) { q.slope = 0.012; }},
        FrontMemoChange{"MaximumWaterdepth",
                        [](RiverReachProperties& c, OverallParameters&, MeanDepthQuery&) { c.regularRiverReachProperties.maximumWaterdepth = 0.6; }},
        FrontMemoChange{"ActiveWidth",
                        [](RiverReachProperties& c, OverallParameters&, MeanDepthQuery&) { c.regularRiverReachProperties.activeWidth = 8.0; }},
        FrontMemoChange{"Discharge",
                        [](RiverReachProperties& c, OverallParameters&, MeanDepthQuery&) { c.regularRiverReachProperties.discharge = 6.0; }},
        FrontMemoChange{"Gravity", [](RiverReachProperties&, OverallParameters& o, MeanDepthQuery&) { o.gravityAcceleration = 9.7; }},
        FrontMemoChange{"Exponent", [](RiverReachProperties&, OverallParameters&, MeanDepthQuery& q) { q.exponent = 1.2; }},
        FrontMemoChange{"MaximumFroudeNumber", [](RiverReachProperties&, OverallParameters&, MeanDepthQuery& q) { q.maximumFroudeNumber = 0.6; }},
        FrontMemoChange{"DischargeBasedForm", [](RiverReachProperties&, OverallParameters&, MeanDepthQuery& q) { q.dischargeBased = true; }},
        FrontMemoChange{"ActiveLayerThroughTheMixture",
                        [](RiverReachProperties& c, OverallParameters&, MeanDepthQuery&) {
                            // The 0.02 joins the 0.05 of the first fraction, whose share falls to
                            // 0.05 / 0.07, about 71 %. D84 therefore moves to a larger diameter.
                            c.regularRiverReachProperties.strataPerUnitBedSurface.at(0).setSingleFraction(
                                CombinerVariables::TypesOfGrains::NormalGrains, 1, 0.02);
                        }},
        FrontMemoChange{"ActiveLayerThroughItsGrainType",
                        [](RiverReachProperties& c, OverallParameters&, MeanDepthQuery&) {
                            // The same change made through a pointer to the grains inside the
                            // mixture, so no setter of the mixture itself is called that could
                            // announce it.
                            c.regularRiverReachProperties.strataPerUnitBedSurface.at(0)
                                .getSingleGrainTypePointer(CombinerVariables::TypesOfGrains::NormalGrains)
                                ->setFraction(1, 0.02);
                        }},
        FrontMemoChange{"SublayerThinnedToBareBedrock",
                        [](RiverReachProperties& c, OverallParameters&, MeanDepthQuery&) {
                            // A sublayer below 1e-7 no longer covers the bedrock. The active layer
                            // of 0.05 in a thickness of 0.1 m then gives D = 0.5 + 0.5 (0.1 - 0.5)
                            // = 0.3 m.
                            c.regularRiverReachProperties.strataPerUnitBedSurface.at(1).setSingleFraction(
                                CombinerVariables::TypesOfGrains::NormalGrains, 0, 1e-8);
                        }},
        FrontMemoChange{"SublayerRemoved",
                        [](RiverReachProperties& c, OverallParameters&, MeanDepthQuery&) {
                            // Leads to 0.3 m like the thinned sublayer, but by changing the number
                            // of strata instead of a volume.
                            c.regularRiverReachProperties.strataPerUnitBedSurface.pop_back();
                        }},
        FrontMemoChange{"ChannelParameters",
                        [](RiverReachProperties& c, OverallParameters&, MeanDepthQuery&) {
                            // The bank slope goes from 0.05 to 0.04 inside the existing channel
                            // object, so the address of the channel cannot reveal the change.
                            c.geometricalChannelBehaviour->alluviumChannel->setInternalParameters(
                                {CombinerVariables::TypesOfChannelGeometry::InfinitelyDeepVShapedChannel, {{0.04}}});
                        }},
        FrontMemoChange{"DiametersChangedInPlace",
                        [](RiverReachProperties&, OverallParameters& o, MeanDepthQuery&) { o.fractionalGrainDiameters.at(0) = 0.12; }},
        FrontMemoChange{"AnotherMethodWithAMinimumSlope",
                        [](RiverReachProperties&, OverallParameters&, MeanDepthQuery& q) {
                            // Static, so that the pointer left in the query stays valid after the
                            // lambda returns. The other values equal those of the first method;
                            // only the minimum of 0.02, which raises the query's 0.01, changes the
                            // answer.
                            static const ReducedWaterEnergyslope raised(1.5, false, 0.5, true, 0.02);
                            q.method = &raised;
                        }}),
    [](const ::testing::TestParamInfo<FrontMemoChange>& info) { return std::string(info.param.name); });

TEST_F(ReducedWaterEnergyslopeTest, AnswerOfAMethodWithAMinimumSlopeIsNotGivenToOneWithout)
{
    const ReducedWaterEnergyslope raised(1.5, false, 1.5, true, 0.001);
    const ReducedWaterEnergyslope unraised(1.5, false, 1.5, false, 0.0);
    EXPECT_NEAR(raised.convertSimpleToReducedSlope(-0.02, reach12()), 0.1 * depthBasedReducedSlope, 1e-15);
    // The order of the two calls matters. The first method has just answered for -0.02 in this
    // cell; the second has the same exponent, Froude number and input slope, yet has to throw
    // instead of being handed that answer.
    EXPECT_EQ(thrownText([&] { unraised.convertSimpleToReducedSlope(-0.02, reach12()); }),
              "At reach 12 occurence of negative water energyslope. (ReducedWaterEnergyslope)");
}

// Counts the refreshes of the layer thickness.
class CountingSingleLayer : public SingleLayerNoSorting
{
public:
    CountingSingleLayer(double layerThickness, int& refreshes) : SingleLayerNoSorting(layerThickness), refreshes(refreshes) {}
    void updateLayerThickness(const RegularRiverReachProperties& regularRiverReachProperties) override
    {
        // Counts and then leaves the work to the base class, so the slopes stay those of an
        // ordinary single layer.
        ++refreshes;
        SingleLayerNoSorting::updateLayerThickness(regularRiverReachProperties);
    }

private:
    int& refreshes;
};

TEST_F(ReducedWaterEnergyslopeTest, BedWithoutSublayerRefreshesTheLayerThicknessOnEveryConversion)
{
    int refreshes = 0;
    RiverReachProperties& reach = reach12OnBedrock(0.05);
    // Replaces the sorting that reach12OnBedrock has set, with the same thickness of 0.1 m, so D
    // is 0.3 m as before.
    reach.strataSorting = std::make_unique<CountingSingleLayer>(0.1, refreshes);
    const ReducedWaterEnergyslope method(1.5, false, 1.5, false, 0.0);
    for (int call = 1; call <= 3; ++call)
    {
        EXPECT_NEAR(method.calculate(reach), reducedSlopeOnDiameter03, 1e-15);
        // No input changes between the calls, yet each one has to refresh exactly once: the
        // refresh acts on the sorting object, and an answer from memory alone would leave it out.
        EXPECT_EQ(refreshes, call);
    }
}

TEST_F(ReducedWaterEnergyslopeTest, MethodsWithOtherValuesGetTheirOwnAnswersInOneCell)
{
    const ReducedWaterEnergyslope depthBased(1.5, false, 1.5, false, 0.0);
    const ReducedWaterEnergyslope capped(1.5, false, 0.5, false, 0.0);
    const ReducedWaterEnergyslope dischargeBased(1.5, true, 1.5, false, 0.0);
    const ReducedWaterEnergyslope zeroExponent(0.0, false, 1.5, false, 0.0);
    // Raising the input from 0.01 to 0.02 gives a velocity of 1.5567 * sqrt(2) = 2.2015 m/s, just
    // below the cap of 2.2264 m/s at Fr = 1.5. A slightly larger minimum would bring the cap into
    // play.
    const ReducedWaterEnergyslope raisedInput(1.5, false, 1.5, true, 0.02);
    // The second round meets a cell that has already answered all five methods. Within a round the
    // depth-based method comes back after the capped and the discharge-based one, so its answer
    // must not be mixed up with theirs.
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_NEAR(depthBased.calculate(reach12()), depthBasedReducedSlope, 1e-15);
        EXPECT_NEAR(capped.calculate(reach12()), cappedDepthBasedReducedSlope, 1e-15);
        EXPECT_NEAR(depthBased.calculate(reach12()), depthBasedReducedSlope, 1e-15);
        EXPECT_NEAR(dischargeBased.calculate(reach12()), dischargeBasedReducedSlope, 1e-15);
        EXPECT_NEAR(depthBased.calculate(reach12()), depthBasedReducedSlope, 1e-15);
        EXPECT_EQ(zeroExponent.calculate(reach12()), 0.01);
        // Uncapped, the ratio does not depend on the slope: the raised input scales the result.
        EXPECT_NEAR(raisedInput.calculate(reach12()), 2.0 * depthBasedReducedSlope, 1e-15);
    }
}

// A maximum Froude number just above or below the one at which the worked example's velocity is the
// limit: the limit acts exactly where the velocity exceeds it, however close the two are.
struct FroudeNearTheVelocity
{
    const char* name;
    // A share of the Froude number at the velocity, so 1e-9 sets the maximum to 1.000000001 times
    // that number.
    double relativeOffset;
    bool capped;
};

void PrintTo(const FroudeNearTheVelocity& near, std::ostream* os)
{
    *os << near.name;
}

class ReducedWaterEnergyslopeFroudeLimit : public ReducedWaterEnergyslopeTest, public ::testing::WithParamInterface<FroudeNearTheVelocity>
{
};

TEST_P(ReducedWaterEnergyslopeFroudeLimit, ActsOnlyWhereTheVelocityExceedsIt)
{
    // h = 0.5 m, D = 0.1 m, S = 0.01, q = 0.5 m²/s: v = (q g Fr²)^(1/3) at Fr = sqrt(v³ / (q g)).
    const double relativeDepth = 5.0;
    const double velocity = 16.25 * std::sqrt(0.5 * 9.81 * 0.01) * relativeDepth / std::sqrt(6.25 * std::pow(relativeDepth, 5.0 / 3.0) + 42.25);
    // With a velocity of 1.5567 m/s this is about 0.877, the value around which the offsets are
    // laid.
    const double froudeAtTheVelocity = std::sqrt(velocity * velocity * velocity / (0.5 * 9.81));
    const ReducedWaterEnergyslope uncapped(1.5, false, 1.5, false, 0.0);
    const ReducedWaterEnergyslope near(1.5, false, froudeAtTheVelocity * (1.0 + GetParam().relativeOffset), false, 0.0);
    // The reference comes from a maximum of 1.5, far enough above 0.877 that the limit does not
    // act.
    const double expected = uncapped.calculate(reach12());
    ASSERT_NEAR(expected, depthBasedReducedSlope, 1e-15);
    if (GetParam().capped)
    {
        // The limiting velocity grows with Fr^(2/3) and enters with the exponent 1.5, so the
        // capped slope is proportional to Fr. An offset of -1e-9 lowers 0.00752 by about 7.5e-12,
        // which a double still resolves easily.
        EXPECT_LT(near.calculate(reach12()), expected);
    }
    else
    {
        // Above the velocity the limit must leave no trace, not even in the last bit.
        EXPECT_EQ(BitwiseComparison::bitsOf(near.calculate(reach12())), BitwiseComparison::bitsOf(expected));
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, ReducedWaterEnergyslopeFroudeLimit,
                         ::testing::Values(FroudeNearTheVelocity{"FarAbove", 1e-3, false}, FroudeNearTheVelocity{"JustAbove", 1e-9, false},
                                           FroudeNearTheVelocity{"JustBelow", -1e-9, true}, FroudeNearTheVelocity{"FarBelow", -1e-3, true}),
                         [](const ::testing::TestParamInfo<FroudeNearTheVelocity>& info) { return std::string(info.param.name); });

TEST_F(ReducedWaterEnergyslopeTest, ConstructorChecksInTheirOrder)
{
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    const std::string minimumMessage = "ReducedWaterEnergyslope requires a positive minimumInputSlope.";
    const std::string froudeMessage = "The maximum Froude number cannot be smaller than 0.5. (ReducedWaterEnergyslope)";
    struct Case
    {
        bool ensureMinimumInputSlope;
        double minimumInputSlope;
        double maximumFroudeNumber;
        std::string expected;
    };
    const std::vector<Case> cases{
        {true, 0.0, 1.5, minimumMessage},
        {true, -0.001, 0.4, minimumMessage}, // the minimum is checked first
        {false, 0.0, 1.5, nothingThrown},    // the minimum only counts when it is ensured
        {true, 0.001, 0.5, nothingThrown},
        {false, 0.0, 0.4999, froudeMessage},
        {true, notANumber, notANumber, nothingThrown},
    };
    // The variant needs a slope method to be built with; its value plays no part, as only
    // constructors run here.
    const FixedValueCalcGradient simple(0.01);
    for (const Case& c : cases)
    {
        EXPECT_EQ(thrownText([&] { ReducedWaterEnergyslope(1.5, false, c.maximumFroudeNumber, c.ensureMinimumInputSlope, c.minimumInputSlope); }),
                  c.expected)
            << c.ensureMinimumInputSlope << " " << c.minimumInputSlope << " " << c.maximumFroudeNumber;
        // The variant has to accept and refuse the same values with the same texts, which name
        // ReducedWaterEnergyslope there too.
        EXPECT_EQ(thrownText([&] {
                      ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable(&simple, 1.5, false, c.maximumFroudeNumber,
                                                                              c.ensureMinimumInputSlope, c.minimumInputSlope);
                  }),
                  c.expected);
    }
    // The values are checked before the method is copied.
    EXPECT_EQ(thrownText([] { ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable(nullptr, 1.5, false, 0.4, false, 0.0); }),
              froudeMessage);
}

TEST_F(ReducedWaterEnergyslopeTest, MinimumInputSlopeRaisesTheInputAndKeepsTheUnreducedSlope)
{
    const ReducedWaterEnergyslope method(1.5, false, 1.5, true, 0.001);
    // The input is raised to 0.001, a tenth of the worked slope. The velocity stays below the cap,
    // so the result is a tenth as well.
    EXPECT_NEAR(method.convertSimpleToReducedSlope(-0.02, reach12()), 0.1 * depthBasedReducedSlope, 1e-15);
    // At 0.05 the Froude cap (v_max = 2.226420) lowers the velocity of 3.480832.
    EXPECT_NEAR(method.convertSimpleToReducedSlope(0.05, reach12()), 0.01923363947544095, 1e-15);

    // From here the slope comes from the cell. The raised value goes into the reduced slope only;
    // the second value of the pair is the stored one with its sign.
    reach12().regularRiverReachProperties.waterEnergyslope = -0.02;
    const std::pair<double, double> pair = method.calculateReducedAndUnreducedSedimentEnergyslope(reach12());
    EXPECT_NEAR(pair.first, 0.1 * depthBasedReducedSlope, 1e-15);
    EXPECT_EQ(pair.second, -0.02);
}

TEST_F(ReducedWaterEnergyslopeTest, NegativeInputSlopeNamesThePlace)
{
    const ReducedWaterEnergyslope method(1.5, false, 1.5, false, 0.0);
    // No minimum is ensured, so a negative slope stops the conversion. The message names a reach
    // by the user's number and a margin by its side and its reach.
    EXPECT_EQ(thrownText([&] { method.convertSimpleToReducedSlope(-0.02, reach12()); }),
              "At reach 12 occurence of negative water energyslope. (ReducedWaterEnergyslope)");
    EXPECT_EQ(thrownText([&] { method.convertSimpleToReducedSlope(-0.02, upstreamMargin()); }),
              "At upstream margin at reach 12 occurence of negative water energyslope. (ReducedWaterEnergyslope)");
}

TEST_F(ReducedWaterEnergyslopeTest, DownstreamMarginReturnsItsSlopeBeforeAnythingElse)
{
    // Neither strata nor a bedrock property are needed there, and a negative slope is no error.
    downstreamMargin().regularRiverReachProperties.strataPerUnitBedSurface.clear();
    const ReducedWaterEnergyslope method(1.5, false, 1.5, false, 0.0);
    EXPECT_EQ(method.convertSimpleToReducedSlope(-0.02, downstreamMargin()), -0.02);
    // A reach would turn 0.03 into a smaller value with these arguments. The margin returns it in
    // the full form too, where all values are given by the caller.
    EXPECT_EQ(method.convertSimpleToReducedSlope(0.03, 0.5, downstreamMargin(), 1.5, 1.5, true), 0.03);
}

TEST_F(ReducedWaterEnergyslopeTest, FlatOrDryCellGivesZeroNotNaN)
{
    struct Case
    {
        const char* name;
        double slope;
        double discharge;
        double depth;
    };
    const std::vector<Case> cases{
        {"flat", 0.0, 5.0, 0.5},
        {"no discharge", 0.01, 0.0, 0.5},
        {"no flow depth", 0.01, 5.0, 0.0},
        {"dry", 0.01, 0.0, 0.0},
        // -0 counts as 0 wherever it stands.
        {"flat at minus zero", -0.0, 5.0, 0.5},
        {"minus zero discharge", 0.01, -0.0, 0.5},
        {"minus zero flow depth", 0.01, 5.0, -0.0},
    };
    for (const Case& c : cases)
    {
        // All cases use the same reach 12, so discharge and depth are both written each time and
        // nothing is left over from the case before.
        RegularRiverReachProperties& regular = reach12().regularRiverReachProperties;
        regular.discharge = c.discharge;
        regular.maximumWaterdepth = c.depth;
        // Each zero counts in both forms: a missing discharge gives 0 in the depth-based form as
        // well, and a missing depth in the discharge-based one.
        for (bool dischargeBased : {false, true})
        {
            const ReducedWaterEnergyslope method(1.5, dischargeBased, 1.5, false, 0.0);
            // NaN is unequal to every number, so this comparison also fails when a quotient such
            // as 0 / 0 gets through.
            EXPECT_EQ(method.convertSimpleToReducedSlope(c.slope, reach12()), 0.0) << c.name << ", discharge based " << dischargeBased;
        }
    }
}

TEST_F(ReducedWaterEnergyslopeTest, PartlyBedrockBedBlendsTheDiameterTowardsTheBedrockDiameter)
{
    struct Case
    {
        double activeLayerVolume; // of a layer thickness of 0.1 m
        double expected;
    };
    // D is 0.5 + share * (D84 - 0.5), with the share being volume over thickness. For the empty
    // layer the share is 0, but 0 times NaN is still NaN, so this bed has to reach 0.5 m without
    // using D84.
    const std::vector<Case> cases{
        {0.05, reducedSlopeOnDiameter03}, // D = 0.5 + 0.5 (0.1 - 0.5) = 0.3 m
        {0.1, depthBasedReducedSlope},    // full: D = D84
        {0.2, depthBasedReducedSlope},    // the share is capped at 1
        {0.0, reducedSlopeOnDiameter05},  // empty: D84 is not a number, D = 0.5 m
    };
    const ReducedWaterEnergyslope method(1.5, false, 1.5, false, 0.0);
    for (const Case& c : cases)
    {
        EXPECT_NEAR(method.calculate(reach12OnBedrock(c.activeLayerVolume)), c.expected, 1e-15) << c.activeLayerVolume;
    }
}

TEST_F(ReducedWaterEnergyslopeTest, ThinSublayerNeedsTheBedrockProperty)
{
    const ReducedWaterEnergyslope method(1.5, false, 1.5, false, 0.0);
    // A reference into the cell, so each change below acts on the bed that the next conversion
    // reads.
    std::vector<Grains>& strata = reach12().regularRiverReachProperties.strataPerUnitBedSurface;
    // The smallest sublayer that still covers the bedrock. At 0.99e-7 the bedrock counts and its
    // property is asked for, which this reach does not have.
    strata.at(1) = normalOnly({1e-7, 0.0, 0.0});
    EXPECT_NEAR(method.calculate(reach12()), depthBasedReducedSlope, 1e-15);
    strata.at(1) = normalOnly({0.99e-7, 0.0, 0.0});
    EXPECT_EQ(thrownText([&] { method.calculate(reach12()); }), bedrockPropertyMissing);
    // A missing sublayer is treated like one that is too thin and gives the same message.
    strata.erase(strata.begin() + 1);
    EXPECT_EQ(thrownText([&] { method.calculate(reach12()); }), bedrockPropertyMissing);
    strata.clear();
    // With no active layer either, the failure is an access outside the list and no longer the
    // message about the property.
    EXPECT_THROW(method.calculate(reach12()), std::out_of_range);
}

TEST_F(ReducedWaterEnergyslopeTest, SystemFormsGiveOneValuePerCell)
{
    // Together with the 0.01 of reach 13 this gives four different cases: a margin that is reduced
    // like a reach, a slope raised to the minimum, an ordinary reach, and a margin that keeps even
    // a slope below the minimum.
    upstreamMargin().regularRiverReachProperties.waterEnergyslope = 0.02;
    reach12().regularRiverReachProperties.waterEnergyslope = -0.02;
    downstreamMargin().regularRiverReachProperties.waterEnergyslope = -0.03;
    const ReducedWaterEnergyslope method(1.5, false, 1.5, true, 0.001);
    const std::vector<double> reduced{2.0 * depthBasedReducedSlope, 0.1 * depthBasedReducedSlope, depthBasedReducedSlope, -0.03};

    const std::vector<double> slopes = method.calculate(*fixture.riverSystem);
    const std::pair<std::vector<double>, std::vector<double>> pairs =
        method.calculateReducedAndUnreducedSedimentEnergyslope(*fixture.riverSystem);
    // Asserted before the loop, which would otherwise read past the end of a shorter list.
    ASSERT_EQ(slopes.size(), 4u);
    ASSERT_EQ(pairs.first.size(), 4u);
    // The unreduced list holds the stored slopes, so -0.02 stays although the reduced value is
    // worked out from 0.001.
    EXPECT_EQ(pairs.second, (std::vector<double>{0.02, -0.02, 0.01, -0.03}));
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(slopes[i], reduced[i], 1e-15) << i;
        EXPECT_NEAR(pairs.first[i], reduced[i], 1e-15) << i;
        // The form with a position has to give what the lists hold at that position.
        EXPECT_NEAR(method.calculate(*fixture.riverSystem, i), reduced[i], 1e-15) << i;
        EXPECT_EQ(method.calculateReducedAndUnreducedSedimentEnergyslope(*fixture.riverSystem, i).second, pairs.second[i]) << i;
    }
}

TEST_F(ReducedWaterEnergyslopeTest, KeptListFormsGiveTheListFormsInBothRealisations)
{
    upstreamMargin().regularRiverReachProperties.waterEnergyslope = 0.02;
    reach12().regularRiverReachProperties.waterEnergyslope = 0.005;
    downstreamMargin().regularRiverReachProperties.waterEnergyslope = -0.03;
    const ReducedWaterEnergyslope method(1.5, false, 1.5, true, 0.001);
    expectKeptListFormsAsListForms(method, *fixture.riverSystem);

    const FixedValueCalcGradient simple(0.01);
    const ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable derived(&simple, 1.5, true, 1.5, false, 0.0);
    // Its simple method answers through the default forms.
    expectKeptListFormsAsListForms(derived, *fixture.riverSystem, false);

    // A list converted into itself.
    std::vector<double> slopes(4, 0.01);
    // Worked out into a list of its own first, because the next call overwrites its input.
    const std::vector<double> converted = method.convertSimpleToReducedSlope(slopes, *fixture.riverSystem);
    // One vector is input and output here, so the slope of a cell has to be read before its result
    // is written.
    method.convertSimpleToReducedSlope(slopes, *fixture.riverSystem, 1.5, 1.5, false, slopes);
    EXPECT_EQ(converted, slopes);
}

// The list form looks up the number of the fraction diameters once for the values the cells share: a
// cell with values of its own and a change of the shared diameters between two calls must still count.
TEST_F(ReducedWaterEnergyslopeTest, ListFormSeesTheDiametersOfEveryCellAndTheirChangeInPlace)
{
    // A copy, so that only reach 13 gets the other diameters and a D84 of 0.2 m. The cell holds
    // just the address, so ownValues has to live through the last conversion.
    OverallParameters ownValues(*fixture.overallParameters);
    ownValues.fractionalGrainDiameters = {0.2, 0.3, 0.4};
    fixture.reach(13).regularRiverReachProperties.overallParameters = &ownValues;
    const ReducedWaterEnergyslope method(1.5, false, 1.5, false, 0.0);
    const std::vector<double> slopes(4, 0.01);
    // A method of the same values that never answered here works everything out.
    const auto expectAsFreshlyWorkedOut = [&](const char* round) {
        const ReducedWaterEnergyslope fresh(1.5, false, 1.5, false, 0.0);
        std::vector<double> reduced;
        // The arguments repeat the constructor's values, so list form and single form describe the
        // same conversion and have to agree bit for bit.
        method.convertSimpleToReducedSlope(slopes, *fixture.riverSystem, 1.5, 1.5, false, reduced);
        // A failing ASSERT_EQ returns from the lambda only, which therefore has to return void;
        // the test goes on with its next statement.
        ASSERT_EQ(reduced.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i)
        {
            EXPECT_EQ(BitwiseComparison::bitsOf(reduced[i]),
                      BitwiseComparison::bitsOf(fresh.convertSimpleToReducedSlope(0.01, fixture.cell(static_cast<int>(i)))))
                << round << ", cell " << i;
        }
    };
    expectAsFreshlyWorkedOut("first");
    const double before = method.convertSimpleToReducedSlope(0.01, reach12());
    // Makes sure the two sets of diameters lead to different slopes. Otherwise a list form that
    // used the shared diameters for reach 13 would go unnoticed.
    EXPECT_NE(before, method.convertSimpleToReducedSlope(0.01, fixture.reach(13)));
    expectAsFreshlyWorkedOut("answered");

    // The vector keeps its address and its size while the first diameter grows from 0.1 m to 0.12
    // m, so only a look at the values reveals the change. Reach 13 has its own diameters and stays
    // as it was.
    fixture.overallParameters->fractionalGrainDiameters.at(0) = 0.12;
    expectAsFreshlyWorkedOut("shared diameters changed in place");
    EXPECT_NE(method.convertSimpleToReducedSlope(0.01, reach12()), before);
}

TEST_F(ReducedWaterEnergyslopeTest, RefusesWrongCountsPositionsAndPlainLists)
{
    const ReducedWaterEnergyslope method(1.5, false, 1.5, false, 0.0);
    // The network has four cells. One slope too few is refused here, one too many in the form that
    // writes into a given list.
    EXPECT_EQ(thrownText([&] { method.convertSimpleToReducedSlope(std::vector<double>(3, 0.01), *fixture.riverSystem); }),
              "Action on not matching number of river cells");
    std::vector<double> kept;
    EXPECT_EQ(thrownText([&] { method.convertSimpleToReducedSlope(std::vector<double>(5, 0.01), *fixture.riverSystem, 1.5, 1.5, false, kept); }),
              "Action on not matching number of river cells");
    // Positions run from 0 to 3, so 4 lies just past the end and -1 just before the start.
    EXPECT_THROW(method.calculate(*fixture.riverSystem, 4), std::out_of_range);
    EXPECT_THROW(method.calculateReducedAndUnreducedSedimentEnergyslope(*fixture.riverSystem, -1), std::out_of_range);

    const FixedValueCalcGradient simple(0.01);
    const ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable derived(&simple, 1.5, false, 1.5, false, 0.0);
    const std::string listMessage = "The method ReducedWaterEnergyslope::calculate is not defined for input without river parameters";
    // Called through the base class, so that one loop covers both realisations. These forms get no
    // river system and so no discharge, bed or gravity; empty lists are refused as well instead of
    // giving an empty result.
    for (const CalcGradient* m : {static_cast<const CalcGradient*>(&method), static_cast<const CalcGradient*>(&derived)})
    {
        EXPECT_EQ(thrownText([&] { m->calculate({1.0, 0.0}, {10.0, 10.0}, 0); }), listMessage);
        EXPECT_EQ(thrownText([&] { m->calculate(std::vector<double>(), std::vector<double>()); }), listMessage);
    }
    EXPECT_THROW(derived.calculate(*fixture.riverSystem, 4), std::out_of_range);
}

TEST_F(ReducedWaterEnergyslopeTest, VariantReducesTheSlopeOfItsOwnMethod)
{
    // The stored water energy slope is not read.
    reach12().regularRiverReachProperties.waterEnergyslope = 0.05;
    const FixedValueCalcGradient simple(0.01, true, true);
    const ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable method(&simple, 1.5, false, 1.5, false, 0.0);
    EXPECT_EQ(method.getTypeOfGradientCalculationMethod(), Method::ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable);
    EXPECT_FALSE(method.usesBedslopeVariable);
    EXPECT_FALSE(method.usesWaterEnergyslopeVariable);

    // Position 1 and reach 12 are the same cell. Had the stored 0.05 been used, the Froude cap
    // would act and the result would be 0.01923.
    EXPECT_NEAR(method.calculate(reach12()), depthBasedReducedSlope, 1e-15);
    EXPECT_NEAR(method.calculate(*fixture.riverSystem, 1), depthBasedReducedSlope, 1e-15);
    const std::pair<double, double> pair = method.calculateReducedAndUnreducedSedimentEnergyslope(reach12());
    EXPECT_NEAR(pair.first, depthBasedReducedSlope, 1e-15);
    // The unreduced slope is the one the simple method gives, not the 0.05 stored in the cell.
    EXPECT_EQ(pair.second, 0.01);
    EXPECT_EQ(method.calculateReducedAndUnreducedSedimentEnergyslope(*fixture.riverSystem, 1).second, 0.01);

    const std::pair<std::vector<double>, std::vector<double>> pairs =
        method.calculateReducedAndUnreducedSedimentEnergyslope(*fixture.riverSystem);
    EXPECT_EQ(pairs.second, std::vector<double>(4, 0.01));
    EXPECT_EQ(pairs.first.back(), 0.01); // the downstream margin keeps the unreduced slope
    EXPECT_NEAR(method.calculate(*fixture.riverSystem).at(1), depthBasedReducedSlope, 1e-15);
}

TEST_F(ReducedWaterEnergyslopeTest, RecordsHoldTheValuesAndCopiesWriteTheSameRecord)
{
    // The doubles differ from one another, so exchanged arguments would show in the record. The
    // minimum of 0.002 has to be recorded even though it is not ensured.
    const ReducedWaterEnergyslope method(1.5, true, 0.8, false, 0.002);
    EXPECT_EQ(method.getTypeOfGradientCalculationMethod(), Method::ReducedWaterEnergyslope);
    EXPECT_FALSE(method.usesBedslopeVariable);
    EXPECT_TRUE(method.usesWaterEnergyslopeVariable);
    const ConstructionVariables record = method.createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::CalcGradient);
    EXPECT_EQ(record.realisationType, "ReducedWaterEnergyslope");
    EXPECT_EQ(record.labelledDoubles, (std::map<std::string, std::vector<double>>{
                                          {"maximumFroudeNumber", {0.8}}, {"minimumInputSlope", {0.002}}, {"stressPartitioningExponent", {1.5}}}));
    EXPECT_EQ(record.labelledBools, (std::map<std::string, std::vector<bool>>{
                                        {"calculationBasedOnqInsteadOfh", {true}}, {"ensureMinimumInputSlope", {false}}}));
    // This method reads the slope from the cell and has no inner method to record, unlike the
    // variant, which records exactly one.
    EXPECT_TRUE(record.labelledObjects.empty());

    const FixedValueCalcGradient simple(0.01);
    const ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable variant(&simple, 1.5, true, 0.8, false, 0.002);
    const ConstructionVariables variantRecord = variant.createConstructionVariables();
    EXPECT_EQ(variantRecord.realisationType, "ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable");
    EXPECT_EQ(variantRecord.labelledDoubles, record.labelledDoubles);
    EXPECT_EQ(variantRecord.labelledBools, record.labelledBools);
    ASSERT_EQ(variantRecord.labelledObjects.size(), 1u);
    // The inner record has to equal the one that the simple method writes itself; an empty text
    // stands for no difference.
    EXPECT_EQ(recordDifference(variantRecord.labelledObjects.at("simpleWaterEnergyslopeCalculationMethod").at(0),
                               simple.createConstructionVariables()),
              "");

    for (const CalcGradient* original : {static_cast<const CalcGradient*>(&method), static_cast<const CalcGradient*>(&variant)})
    {
        // The copy comes as a raw pointer owned by the caller, so the unique_ptr takes it at once.
        const std::unique_ptr<CalcGradient> copy(original->createCalcGradientMethodPointerCopy());
        EXPECT_EQ(recordDifference(copy->createConstructionVariables(), original->createConstructionVariables()), "");
        EXPECT_EQ(copy->getTypeOfGradientCalculationMethod(), original->getTypeOfGradientCalculationMethod());
        EXPECT_EQ(copy->usesWaterEnergyslopeVariable, original->usesWaterEnergyslopeVariable);
    }
}

} // namespace
} // namespace Kavrino
