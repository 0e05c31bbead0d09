/*
 * Builds change-rate modifiers and additional river reach methods from records, writes them back
 * as records, and checks the exact text of the errors that unusable records raise. A record made
 * by the small helper functions goes to the general builder together with one shared river model,
 * is cast to the expected interface and is then written out again. The table of valid cases feeds
 * four checks on missing, paired missing and empty labels and on rebuilding, while a second table
 * holds records that must be refused. The order of the labels in a case matters, since it tells
 * which of two missing labels is reported.
 */
#include "construction/KavrinoInterfaceRealisationBuilders.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "construction/KavrinoBuilders.h"
#include "engine/AdditionalRiverReachMethodType.h"
#include "engine/ChangeRateModifiersType.h"
#include "engine/HighestOrderStructuresPointers.h"
#include "support/ConstructionRecords.h"
#include "support/NetworkFixtures.h"
#include "support/ThrownText.h"

namespace
{

using namespace Kavrino;
using Type = CombinerVariables::TypesOfCombinersAndInterfaces;
using BuildAndWrite = std::function<ConstructionVariables(const ConstructionVariables&)>;

// The chain of three reaches for time series to resolve their cells in, and overall methods for the
// time-series modifier to bind to.
const HighestOrderStructuresPointers& modelPointers()
{
    // The raw pointers handed out below point into this fixture, so it has to live as long as they
    // do. Being static and declared before the pointers, it is initialised first and destroyed
    // last, and every test shares the same model.
    static NetworkFixtures::NetworkFixture chain = NetworkFixtures::buildChainOfThreeReaches();
    // The lambda runs once, on the first call. It can use the chain without capturing it because
    // the chain has static storage duration.
    static const HighestOrderStructuresPointers pointers = []
    {
        HighestOrderStructuresPointers result;
        result.overallParameters = chain.overallParameters.get();
        result.riverSystemProperties = chain.riverSystem.get();
        result.overallMethods = withOverallMethods().overallMethods;
        return result;
    }();
    return pointers;
}

// Interface is the type that the caller expects behind the record, and the returned function hides
// it, so that cases of both interfaces fit into one table. The built object is gone when the
// function returns; only the written record leaves it. The model is fetched inside the lambda, so
// making the table does not build the chain.
template <typename Interface>
BuildAndWrite builtThroughGeneralBuilder()
{
    return [](const ConstructionVariables& record)
    { return KavrinoBuilders::generalBuilder(record, modelPointers()).checkedAs<Interface>("record")->createConstructionVariables(); };
}

// Wraps one grain type in a grains record, as the sediment inputs need it. The record also serves
// as a wrong kind of object where a time series is expected.
ConstructionVariables normalGrains(std::vector<double> fractions)
{
    return TestRecord(Type::Grains)
        .objects("constitutingGrainTypes",
                 {TestRecord(Type::GrainType, "NormalGrains").doubles("fractionalAbundance", std::move(fractions))});
}

// Two entries, 1.5 at 0 seconds and 2.5 at 600 seconds, for one cell. The cell is given by its
// user ID and not by a pointer, so building the series needs the chain from modelPointers; the
// valid case uses the IDs 1 and 3.
ConstructionVariables dischargeSeries(int userCellID)
{
    return TestRecord(Type::TimeSeries)
        .ints("userCellID", {userCellID})
        .bools("margin", {false})
        .strings("property", {"discharge"})
        .objects("timeSeries", {TestRecord(Type::TimeSeriesEntry).doubles("elapsedSeconds", {0.0}).doubles("doubleValue", {1.5}),
                                TestRecord(Type::TimeSeriesEntry).doubles("elapsedSeconds", {600.0}).doubles("doubleValue", {2.5})})
        .bools("surplusInsteadOfAbsoluteValues", {false})
        .bools("finalInsteadOfInitialAdding", {false});
}

// Water and sediment recirculation take the same two labels, so only the realisation text differs.
// The corresponding general flow method is left out on purpose: both realisations are built
// without it.
ConstructionVariables recirculation(const char* realisation)
{
    return TestRecord(Type::ChangeRateModifiersType, realisation)
        .doubles("inputDivisor", {2.5})
        .bools("ensureModificationAgainstOtherChangeRateModifiers", {true});
}

// The realisation is a parameter because the refused cases use this record too, once with a
// negative coefficient and once with a realisation that has no build method.
ConstructionVariables abrasion(const char* realisation, double coefficient)
{
    return TestRecord(Type::AdditionalRiverReachMethodType, realisation).doubles("sternbergAbrasionCoefficient", {coefficient});
}

std::vector<RealisationCase> engineCases()
{
    std::vector<RequiredLabel> timeSeriesLabels = neededFor(
        "the ChangeRateModifiersType InputPropertyTimeSeriesLinearlyInterpolated.",
        {"correspondingGeneralFlowMethod", "timeSeriesInputs", "ensureModificationAgainstOtherChangeRateModifiers"});
    // Index 1 is timeSeriesInputs, following the order of the list above. The label must be
    // present, but an empty list of series is accepted, so no error is expected here.
    timeSeriesLabels[1].whenEmpty = nothingThrown;

    const std::string unequalInputs = "For InstantaneousSedimentInputs the elapsedSeconds and the sedimentInputs have to "
                                      "contain the same number of elements.";
    std::vector<RequiredLabel> inputLabels = neededFor("the AdditionalRiverReachMethodType InstantaneousSedimentInputs.",
                                                       {"elapsedSeconds", "sedimentInputs"});
    // Both lists of the valid record hold two elements. Emptying one of them leaves 0 against 2,
    // so the comparison of the counts fails and its message is expected instead of the one about a
    // needed variable. The same holds when the other list is the empty one.
    inputLabels[0].whenEmpty = unequalInputs;
    inputLabels[1].whenEmpty = unequalInputs;

    // Each entry gives the case name, a complete record, the required labels with their expected
    // messages, and the function that builds and writes. The labels have to stand in the order in
    // which the builder reads them, or the check with two missing labels expects the wrong one. An
    // empty label list, as for PreventLocalGrainSizeDistributionChanges, says that the record
    // needs nothing beyond its realisation text. The two abrasion cases use different
    // coefficients, 0.0125 and 0.025.
    return {
        {"AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins",
         TestRecord(Type::ChangeRateModifiersType, "AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins")
             .doubles("minimumBedSlope", {0.001})
             .doubles("maximumBedSlope", {0.2})
             .doubles("minimumWaterSurfaceSlope", {0.002})
             .doubles("maximumWaterSurfaceSlope", {0.3})
             .bools("ensureModificationAgainstOtherChangeRateModifiers", {true})
             .strings("correspondingGeneralFlowMethod", {"SedimentFlowMethodsInGeneral"}),
         neededFor("the ChangeRateModifiersType EnsureMinimumBedAndWaterSurfaceSlopeAtMargins.",
                   {"minimumBedSlope", "maximumBedSlope", "minimumWaterSurfaceSlope", "maximumWaterSurfaceSlope",
                    "ensureModificationAgainstOtherChangeRateModifiers", "correspondingGeneralFlowMethod"}),
         builtThroughGeneralBuilder<ChangeRateModifiersType>()},
        {"RecirculateWater", recirculation("RecirculateWater"),
         neededFor("the ChangeRateModifiersType RecirculateWater.",
                   {"inputDivisor", "ensureModificationAgainstOtherChangeRateModifiers"}),
         builtThroughGeneralBuilder<ChangeRateModifiersType>()},
        {"RecirculateSediment", recirculation("RecirculateSediment"),
         neededFor("the ChangeRateModifiersType RecirculateSediment.",
                   {"inputDivisor", "ensureModificationAgainstOtherChangeRateModifiers"}),
         builtThroughGeneralBuilder<ChangeRateModifiersType>()},
        {"InputPropertyTimeSeriesLinearlyInterpolated",
         TestRecord(Type::ChangeRateModifiersType, "InputPropertyTimeSeriesLinearlyInterpolated")
             .strings("correspondingGeneralFlowMethod", {"WaterFlowMethodsInGeneral"})
             .objects("timeSeriesInputs", {dischargeSeries(1), dischargeSeries(3)})
             .bools("ensureModificationAgainstOtherChangeRateModifiers", {false}),
         timeSeriesLabels, builtThroughGeneralBuilder<ChangeRateModifiersType>()},
        {"PreventLocalGrainSizeDistributionChanges",
         TestRecord(Type::AdditionalRiverReachMethodType, "PreventLocalGrainSizeDistributionChanges"), {},
         builtThroughGeneralBuilder<AdditionalRiverReachMethodType>()},
        {"InstantaneousSedimentInputs",
         TestRecord(Type::AdditionalRiverReachMethodType, "InstantaneousSedimentInputs")
             .doubles("elapsedSeconds", {300.0, 900.0})
             .objects("sedimentInputs", {normalGrains({1.0, 2.0, 3.0}), normalGrains({4.0, 5.0, 6.0})}),
         inputLabels, builtThroughGeneralBuilder<AdditionalRiverReachMethodType>()},
        {"SternbergAbrasionWithoutFining", abrasion("SternbergAbrasionWithoutFining", 0.0125),
         neededFor("the AdditionalRiverReachMethodType SternbergAbrasionWithoutFining.", {"sternbergAbrasionCoefficient"}),
         builtThroughGeneralBuilder<AdditionalRiverReachMethodType>()},
        {"SternbergAbrasionIncludingFining", abrasion("SternbergAbrasionIncludingFining", 0.025),
         neededFor("the AdditionalRiverReachMethodType SternbergAbrasionIncludingFining.", {"sternbergAbrasionCoefficient"}),
         builtThroughGeneralBuilder<AdditionalRiverReachMethodType>()},
    };
}

// The fixture has no state of its own; all that a test needs comes with its parameter. Eight cases
// and four checks give 32 tests, and a new entry in the table gets all four checks without further
// code.
class EngineStrategies : public ::testing::TestWithParam<RealisationCase>
{
};

TEST_P(EngineStrategies, EachMissingLabelIsReported) { expectEachMissingLabelReported(GetParam()); }
TEST_P(EngineStrategies, OfTwoMissingLabelsTheFirstReadIsReported) { expectFirstOfTwoMissingLabelsReported(GetParam()); }
TEST_P(EngineStrategies, EmptyLabelsAreReported) { expectEmptyLabelsReported(GetParam()); }
TEST_P(EngineStrategies, WrittenRecordBuildsTheSameObject) { expectRecordRebuilt(GetParam()); }

// The last argument turns the case name into part of the test name. GoogleTest requires these
// names to be unique within the suite and to consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Realisations, EngineStrategies, ::testing::ValuesIn(engineCases()),
                         [](const ::testing::TestParamInfo<RealisationCase>& info) { return realisationCaseName(info.param); });

TEST(ChangeRateModifierFactory, RecirculationBelongsToItsOwnFlowKind)
{
    ConstructionVariables water = recirculation("RecirculateWater");
    // The helper leaves this label out, so the assignment adds it, and it names the opposite flow
    // kind. The built modifier must still report water, which shows that the realisation text
    // decides and the label has no influence. The sediment record is tested the other way round.
    water.labelledStrings["correspondingGeneralFlowMethod"] = {"SedimentFlowMethodsInGeneral"};
    ConstructionVariables sediment = recirculation("RecirculateSediment");
    sediment.labelledStrings["correspondingGeneralFlowMethod"] = {"WaterFlowMethodsInGeneral"};
    EXPECT_EQ(KavrinoBuilders::generalBuilder(water, modelPointers()).checkedAs<ChangeRateModifiersType>("water")->correspondingGeneralFlowMethod,
              CombinerVariables::TypesOfGeneralFlowMethods::WaterFlowMethodsInGeneral);
    EXPECT_EQ(KavrinoBuilders::generalBuilder(sediment, modelPointers())
                  .checkedAs<ChangeRateModifiersType>("sediment")
                  ->correspondingGeneralFlowMethod,
              CombinerVariables::TypesOfGeneralFlowMethods::SedimentFlowMethodsInGeneral);
}

class RefusedEngineRecords : public ::testing::TestWithParam<RefusedRecordCase>
{
};

TEST_P(RefusedEngineRecords, FailWithTheirMessage)
{
    // GetParam is a static member in GoogleTest, so the lambda can call it without capturing
    // anything. The whole text is compared, so any change of wording in a builder has to be made
    // here as well.
    EXPECT_EQ(thrownText([] { KavrinoBuilders::generalBuilder(GetParam().record, modelPointers()); }), GetParam().message);
}

// Several cases fix the order of the checks. The record with the text WaterFlow also lacks
// timeSeriesInputs, yet the unknown text is reported, so it is translated before the series are
// looked up. In the case with a time series of another interface the first element is valid and
// the second is not, so a check of the first element alone would not be enough. ScourChain is
// refused although its record holds a coefficient, and -0.01 shows that the abrasion coefficient
// is checked during construction.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedEngineRecords,
    ::testing::Values(
        RefusedRecordCase{"ScourChainWhateverItHolds", abrasion("ScourChain", 0.5),
                    "The build method for ScourChainMethods has not been implemented yet."},
        RefusedRecordCase{"ReachPropertyAsMethod",
                    TestRecord(Type::AdditionalRiverReachMethodType, "BedrockRoughnessEquivalentRepresentativeGrainDiameter")
                        .doubles("equivalentGrainDiameter", {0.3}),
                    "Invalid Additional River Reach Property and Method Type"},
        RefusedRecordCase{"GeneralFlowTextBeforeTheTimeSeries",
                    TestRecord(Type::ChangeRateModifiersType, "InputPropertyTimeSeriesLinearlyInterpolated")
                        .strings("correspondingGeneralFlowMethod", {"WaterFlow"}),
                    "String \"WaterFlow\" not mapped to type of general flow methods."},
        RefusedRecordCase{"TimeSeriesInputOfAnotherInterface",
                    TestRecord(Type::ChangeRateModifiersType, "InputPropertyTimeSeriesLinearlyInterpolated")
                        .strings("correspondingGeneralFlowMethod", {"WaterFlowMethodsInGeneral"})
                        .objects("timeSeriesInputs", {dischargeSeries(1), normalGrains({1.0})})
                        .bools("ensureModificationAgainstOtherChangeRateModifiers", {false}),
                    "The variable timeSeriesInputs holds an object of type Grains, but one of type TimeSeries is needed."},
        RefusedRecordCase{"SedimentInputOfAnotherInterface",
                    TestRecord(Type::AdditionalRiverReachMethodType, "InstantaneousSedimentInputs")
                        .doubles("elapsedSeconds", {300.0})
                        .objects("sedimentInputs", {dischargeSeries(1)}),
                    "The variable sedimentInputs holds an object of type TimeSeries, but one of type Grains is needed."},
        RefusedRecordCase{"NegativeAbrasionCoefficient", abrasion("SternbergAbrasionIncludingFining", -0.01),
                    "The sternbergAbrasionCoefficient cannot have a negativeValue."},
        RefusedRecordCase{"ModifierTextOutsideTheFamily", TestRecord(Type::ChangeRateModifiersType, "RecirculateGravel"),
                    "String \"RecirculateGravel\" not mapped to type of change rate modifiers."}),
    [](const ::testing::TestParamInfo<RefusedRecordCase>& info) { return std::string(info.param.name); });

} // namespace
