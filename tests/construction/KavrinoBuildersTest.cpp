/*
 * Checks that the builders turn construction records, which hold labelled values and nested
 * records, into model objects, and that the records those objects write can be built again. Small
 * functions produce valid records, the larger ones nesting the smaller; containerCases() pairs
 * them with their required labels and a build-and-write function, and one parameterised suite runs
 * over these pairs. A second suite hands in records that must be refused and compares the
 * exception text. The remaining tests cover defaults, consumed records, reuse of storage and
 * deletion. Order matters when building: cells need the overall parameters and a time series needs
 * the river system, so modelPointers() supplies both from one network shared by the tests.
 */
#include "construction/KavrinoBuilders.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/HighestOrderStructuresPointers.h"
#include "foundation/Grains.h"
#include "foundation/TimeSeries.h"
#include "foundation/TimeSeriesEntry.h"
#include "state/AdditionalRiverReachProperties.h"
#include "state/AdditionalRiverSystemProperties.h"
#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"
#include "state/RegularRiverSystemProperties.h"
#include "state/RiverReachProperties.h"
#include "state/RiverSystemProperties.h"
#include "support/ConstructionRecords.h"
#include "support/NetworkFixtures.h"
#include "support/ThrownText.h"

namespace
{

using namespace Kavrino;
using Type = CombinerVariables::TypesOfCombinersAndInterfaces;
using BuildAndWrite = std::function<ConstructionVariables(const ConstructionVariables&)>;

// Holds no top-level objects. It serves records that can be built without them, and the refused
// cases in which a needed top-level object has not been built yet.
const HighestOrderStructuresPointers noPointers;

NetworkFixtures::NetworkFixture& chainOfThreeReaches()
{
    // Built on the first call and kept until the program ends, so the raw pointers that
    // modelPointers() takes from it stay valid while the tests run. The network is shared: a test
    // that changed it would change the input of the tests that run after it.
    static NetworkFixtures::NetworkFixture network = NetworkFixtures::buildChainOfThreeReaches();
    return network;
}

// The overall parameters and the river system of the chain of three reaches.
const HighestOrderStructuresPointers& modelPointers()
{
    // The lambda runs once, on the first call, and builds the shared network on the way if nothing
    // has asked for it before. Later calls return the same pointers.
    static const HighestOrderStructuresPointers pointers = []
    {
        HighestOrderStructuresPointers result;
        // get() leaves ownership with the network; the pointers struct must not delete what it
        // refers to.
        result.overallParameters = chainOfThreeReaches().overallParameters.get();
        result.riverSystemProperties = chainOfThreeReaches().riverSystem.get();
        return result;
    }();
    return pointers;
}

// Makes the build-and-write function of a RealisationCase for types that the general builder
// accepts. Built has to match the type stored in the record, because checkedAs is asked for
// exactly that class.
template <typename Built>
BuildAndWrite builtThroughGeneralBuilder()
{
    // The built object is a temporary that lives until the end of the full expression, long enough
    // for createConstructionVariables() to write it. The record is returned by value and does not
    // depend on the object afterwards.
    return [](const ConstructionVariables& record)
    { return KavrinoBuilders::generalBuilder(record, modelPointers()).checkedAs<Built>("record")->createConstructionVariables(); };
}

// A cell record carries the IDs that only its river system writes.
ConstructionVariables cellBuiltAndWrittenByItsRiverSystem(const ConstructionVariables& record)
{
    // The cell is built alone, without a record of a river system around it, so a missing label is
    // reported by the cell's own builder.
    const BuiltObject cell = KavrinoBuilders::generalBuilder(record, modelPointers());
    // The cell is copied into a system of one cell. This fits a cell whose downstream ID is the
    // outlet, as in cell(1001, outlet), since no second cell is there to receive its flow.
    const RegularRiverSystemProperties system(std::vector<RiverReachProperties>{*cell.checkedAs<RiverReachProperties>("cell")});
    return system.createConstructionVariables().labelledObjects.at("cellProperties").at(0);
}

// A mixture with a single grain type. Inside regularReach() the lists have three fractions
// throughout; tests that look at a mixture by itself pass one or two.
ConstructionVariables normalGrains(std::vector<double> fractions)
{
    return TestRecord(Type::Grains)
        .objects("constitutingGrainTypes",
                 {TestRecord(Type::GrainType, "NormalGrains").doubles("fractionalAbundance", std::move(fractions))});
}

// A complete record of a reach. The scalar values differ from one another and the six erosion and
// deposition mixtures each have their own non-zero entry, so two labels swapped while reading or
// writing would change the rewritten record. For example, erosionRate is {1, 0, 0} and
// depositionRate is {0, 2, 0}. The strata hold two mixtures, which makes their order visible as
// well.
ConstructionVariables regularReach()
{
    return TestRecord(Type::RegularRiverReachProperties)
        .doubles("elevation", {10.5})
        .bools("sillOccurence", {true})
        .doubles("sillTopEdgeElevation", {10.75})
        .doubles("length", {120.0})
        .doubles("discharge", {2.5})
        .doubles("flowVelocity", {1.25})
        .doubles("maximumWaterdepth", {0.6})
        .doubles("bedShearStress", {45.0})
        .doubles("activeWidth", {3.75})
        .objects("strataPerUnitBedSurface", {normalGrains({0.01, 0.02, 0.03}), normalGrains({0.1, 0.2, 0.3})})
        .doubles("bedslope", {0.021})
        .doubles("waterEnergyslope", {0.022})
        .doubles("sedimentEnergyslope", {0.023})
        .doubles("unreducedSedimentEnergyslope", {0.024})
        .doubles("waterVolumeChangeRate", {0.5})
        .doubles("waterVolumeChange", {0.75})
        .objects("erosionRate", {normalGrains({1.0, 0.0, 0.0})})
        .objects("depositionRate", {normalGrains({0.0, 2.0, 0.0})})
        .objects("erosion", {normalGrains({0.0, 0.0, 3.0})})
        .objects("deposition", {normalGrains({4.0, 0.0, 0.0})})
        .objects("erosionPerUnitBedSurface", {normalGrains({0.0, 5.0, 0.0})})
        .objects("depositionPerUnitBedSurface", {normalGrains({0.0, 0.0, 6.0})});
}

// One property type with one value is enough to take the container through its nested list; the
// empty list is covered by the accepted-empty label in containerCases().
ConstructionVariables additionalReach()
{
    return TestRecord(Type::AdditionalRiverReachProperties)
        .objects("constitutingAdditionalRiverReachPropertyTypes",
                 {TestRecord(Type::AdditionalRiverReachPropertyType, "BedrockRoughnessEquivalentRepresentativeGrainDiameter")
                      .doubles("equivalentGrainDiameter", {0.25})});
}

// Without an argument the list of types is empty, which the builder accepts. The one caller that
// passes a type expects a refusal, because the text ScourChain is not mapped to a property type.
ConstructionVariables additionalSystem(std::vector<ConstructionVariables> types = {})
{
    return TestRecord(Type::AdditionalRiverSystemProperties).objects("constitutingAdditionalRiverSystemPropertyTypes", std::move(types));
}

// A cell with all seven labels that its builder requires, nested up to three records deep below
// the cell: geometricalChannelBehaviour, for instance, holds a channel geometry of its own. The
// general builder has to finish those inner objects before it can assemble the cell.
ConstructionVariables cell(int cellID, int downstreamCellID)
{
    return TestRecord(Type::RiverReachProperties)
        .ints("cellID", {cellID})
        .ints("downstreamCellID", {downstreamCellID})
        .objects("regularRiverReachProperties", {regularReach()})
        .objects("additionalRiverReachProperties", {additionalReach()})
        .objects("strataSorting", {TestRecord(Type::StrataSorting, "SingleLayerNoSorting").doubles("layerThickness", {0.35})})
        .objects("geometricalChannelBehaviour",
                 {TestRecord(Type::GeometricalChannelBehaviour, "ParallelShiftOfBasicGeometry")
                      .objects("alluviumChannel",
                               {TestRecord(Type::ChannelGeometry, "InfinitelyDeepRectangularChannel").doubles("channelWidth", {6.0})})
                      .bools("upstreamOfSillsWedgeShapedInsteadOfParallelUpdate", {true})})
        .objects("sillProperties",
                 {TestRecord(Type::SillProperties, "PoleniSill").doubles("overfallWidth", {3.5}).doubles("poleniFactor", {0.5})});
}

// Downstream ID of the last cell. It is the largest int, far from the IDs 1001 and 1002 used here,
// so it cannot be mistaken for one of the cells.
constexpr int outlet = std::numeric_limits<int>::max();

// Two cells in a row: 1001 drains into 1002, and 1002 drains into the outlet. Both IDs of the link
// have to agree, so a change to one cell's ID needs the same change in its upstream neighbour.
ConstructionVariables twoCellSystem()
{
    return TestRecord(Type::RegularRiverSystemProperties).objects("cellProperties", {cell(1001, 1002), cell(1002, outlet)});
}

// Carries doubleValue and no grainsValue, so taking doubleValue away leaves the entry with neither
// of the two values it can be built from.
ConstructionVariables numberEntry(double elapsedSeconds, double value)
{
    return TestRecord(Type::TimeSeriesEntry).doubles("elapsedSeconds", {elapsedSeconds}).doubles("doubleValue", {value});
}

// A series of surplus values, which is the case that makes finalInsteadOfInitialAdding a required
// label. Both flags are true because a missing surplusInsteadOfAbsoluteValues gives false, so a
// flag that was lost in writing would show. Building it needs the river system among the pointers.
ConstructionVariables timeSeries()
{
    return TestRecord(Type::TimeSeries)
        .ints("userCellID", {2})
        .bools("margin", {false})
        .strings("property", {"discharge"})
        .objects("timeSeries", {numberEntry(0.0, 1.5), numberEntry(3600.0, 4.5)})
        .bools("surplusInsteadOfAbsoluteValues", {true})
        .bools("finalInsteadOfInitialAdding", {true});
}

ConstructionVariables timeSeriesOf(const std::string& property)
{
    ConstructionVariables record = timeSeries();
    // Replaces the whole list of values under the label, so the record still holds one property
    // text and differs from timeSeries() in nothing else.
    record.labelledStrings["property"] = {property};
    return record;
}

// Includes timeStepFactor, although the builder can do without it. Its value 0.8 differs from the
// default of 1, so a factor that is not written or not read back changes the result. The three
// update flags alternate between true and false for a similar reason: mixing up neighbouring flags
// becomes visible.
ConstructionVariables overallParameters()
{
    return TestRecord(Type::OverallParameters)
        .doubles("densityWater", {1000.0})
        .doubles("densitySediment", {2650.0})
        .doubles("poreVolumeFraction", {0.35})
        .doubles("gravityAcceleration", {9.81})
        .doubles("angleOfReposeInDegree", {35.0})
        .doubles("fractionalGrainDiameters", {0.002, 0.016, 0.064})
        .doubles("currentTimeStepLengthInSeconds", {1.5})
        .doubles("elapsedSeconds", {7200.0})
        .doubles("finishSeconds", {86400.0})
        .doubles("courantFriedrichsLewyNumber", {0.9})
        .doubles("timeStepThresholdForTerminatingSimulation", {0.001})
        .doubles("timeStepFactor", {0.8})
        .bools("updateRegularPropertiesAfterInitialisation", {true})
        .bools("updateAdditionalRiverReachPropertiesAfterInitialisation", {false})
        .bools("updateOutputMethodsAfterInitialisation", {true});
}

// Nests the two-cell system and an additional system without types. The cells inside need the
// overall parameters, so the builder has to receive them through its pointers even though this
// record does not contain them.
ConstructionVariables riverSystem()
{
    return TestRecord(Type::RiverSystemProperties)
        .objects("regularRiverSystemProperties", {twoCellSystem()})
        .objects("additionalRiverSystemProperties", {additionalSystem()});
}

// "The variable <label> is needed for the construction of <of>" for each label, in the order given.
RequiredLabel acceptedEmpty(RequiredLabel label, std::string whenEmpty = nothingThrown)
{
    // The label was passed by value, so the caller's own label stays as it was and the result has
    // to be stored back. With the default text, an empty list under this label must build without
    // an exception; another text is the message expected instead.
    label.whenEmpty = std::move(whenEmpty);
    return label;
}

std::vector<RealisationCase> containerCases()
{
    // The order of these names is part of the test: it is the order in which the builder reads the
    // labels, and of two missing labels the earlier one must be reported. A reordering in the
    // builder has to be repeated here, and the same holds for the other lists.
    std::vector<RequiredLabel> regularLabels = neededFor(
        "RegularRiverReachProperties",
        {"elevation", "sillOccurence", "sillTopEdgeElevation", "length", "discharge", "flowVelocity", "maximumWaterdepth",
         "bedShearStress", "activeWidth", "strataPerUnitBedSurface", "bedslope", "waterEnergyslope", "sedimentEnergyslope",
         "unreducedSedimentEnergyslope", "waterVolumeChangeRate", "waterVolumeChange", "erosionRate", "depositionRate",
         "erosion", "deposition", "erosionPerUnitBedSurface", "depositionPerUnitBedSurface"});
    // Index 9 counts from zero and is strataPerUnitBedSurface: a reach may have no strata, while
    // its other lists must not be empty. Inserting a name before it shifts the index.
    regularLabels[9] = acceptedEmpty(regularLabels[9]);

    // timeStepFactor is left out because the builder replaces it by 1 when it is missing, so no
    // message is expected for it.
    std::vector<RequiredLabel> overallLabels = neededFor(
        "OverallParameters",
        {"densityWater", "densitySediment", "poreVolumeFraction", "gravityAcceleration", "angleOfReposeInDegree",
         "fractionalGrainDiameters", "currentTimeStepLengthInSeconds", "elapsedSeconds", "finishSeconds",
         "courantFriedrichsLewyNumber", "timeStepThresholdForTerminatingSimulation",
         "updateRegularPropertiesAfterInitialisation", "updateAdditionalRiverReachPropertiesAfterInitialisation",
         "updateOutputMethodsAfterInitialisation"});
    // Index 5 is fractionalGrainDiameters, the one label here whose list may be empty.
    overallLabels[5] = acceptedEmpty(overallLabels[5]);

    // Expected when a time series entry has neither value. Both entry cases use it: one record
    // loses its doubleValue, the other its grainsValue, and either way nothing is left to build
    // from.
    const std::string eitherValue =
        "Either the variable doubleValue or the variable grainsValue is needed for the construction of a TimeSeriesEntry.";
    // Here the text after "construction of" includes the article and the full stop, because the
    // message of this builder has them while those of the other containers do not.
    // surplusInsteadOfAbsoluteValues is not listed, since the builder takes false when it is
    // missing.
    std::vector<RequiredLabel> timeSeriesLabels =
        neededFor("a TimeSeries.", {"userCellID", "margin", "property", "timeSeries"});
    // Index 3 is timeSeries: a series without entries is accepted.
    timeSeriesLabels[3] = acceptedEmpty(timeSeriesLabels[3]);
    // Required on a condition, so its message does not follow the common pattern and is spelled
    // out. It comes last because it is read after the others, and it can be reported only because
    // timeSeries() sets surplusInsteadOfAbsoluteValues to true.
    timeSeriesLabels.push_back(
        {"finalInsteadOfInitialAdding",
         "The variable finalInsteadOfInitialAdding is needed for the construction of a TimeSeries if it is surplusInsteadOfAbsoluteValues."});

    // Each case gives a name, a valid record, the labels with their messages, and the function
    // that builds and writes. Two exceptions are worth knowing. An empty cellProperties is refused
    // with a text different from the one for a missing label. OverallParameters and
    // RiverSystemProperties go through their own builders, because the general builder refuses
    // these two types.
    return {
        {"Grains",
         normalGrains({0.1, 0.2}),
         {acceptedEmpty(neededFor("Grains", {"constitutingGrainTypes"})[0])},
         builtThroughGeneralBuilder<Grains>()},
        {"AdditionalRiverReachProperties",
         additionalReach(),
         {acceptedEmpty(neededFor("AdditionalRiverReachProperties", {"constitutingAdditionalRiverReachPropertyTypes"})[0])},
         builtThroughGeneralBuilder<AdditionalRiverReachProperties>()},
        {"AdditionalRiverSystemProperties",
         additionalSystem(),
         {acceptedEmpty(neededFor("AdditionalRiverSystemProperties", {"constitutingAdditionalRiverSystemPropertyTypes"})[0])},
         builtThroughGeneralBuilder<AdditionalRiverSystemProperties>()},
        {"RegularRiverReachProperties", regularReach(), regularLabels, builtThroughGeneralBuilder<RegularRiverReachProperties>()},
        {"RiverReachProperties",
         cell(1001, outlet),
         neededFor("RiverReachProperties", {"cellID", "downstreamCellID", "regularRiverReachProperties",
                                            "additionalRiverReachProperties", "strataSorting", "geometricalChannelBehaviour",
                                            "sillProperties"}),
         &cellBuiltAndWrittenByItsRiverSystem},
        {"RegularRiverSystemProperties",
         twoCellSystem(),
         {acceptedEmpty(neededFor("RegularRiverSystemProperties", {"cellProperties"})[0],
                        "River system construction without any cell.")},
         builtThroughGeneralBuilder<RegularRiverSystemProperties>()},
        {"TimeSeriesEntryOfANumber",
         numberEntry(60.0, 2.5),
         {{"elapsedSeconds", "The variable elapsedSeconds is needed for the construction of a TimeSeriesEntry."},
          {"doubleValue", eitherValue}},
         builtThroughGeneralBuilder<TimeSeriesEntry>()},
        {"TimeSeriesEntryOfAMixture",
         TestRecord(Type::TimeSeriesEntry).doubles("elapsedSeconds", {120.0}).objects("grainsValue", {normalGrains({0.5, 0.25})}),
         {{"elapsedSeconds", "The variable elapsedSeconds is needed for the construction of a TimeSeriesEntry."},
          {"grainsValue", eitherValue}},
         builtThroughGeneralBuilder<TimeSeriesEntry>()},
        {"TimeSeries", timeSeries(), timeSeriesLabels, builtThroughGeneralBuilder<TimeSeries>()},
        {"OverallParameters",
         overallParameters(),
         overallLabels,
         [](const ConstructionVariables& record)
         { return KavrinoBuilders::overallParametersBuilder(record, noPointers)->createConstructionVariables(); }},
        {"RiverSystemProperties",
         riverSystem(),
         neededFor("RiverSystemProperties", {"regularRiverSystemProperties", "additionalRiverSystemProperties"}),
         [](const ConstructionVariables& record)
         { return KavrinoBuilders::riverSystemPropertiesBuilder(record, modelPointers())->createConstructionVariables(); }},
    };
}

// Adds no state of its own; it exists to give the four tests below one RealisationCase at a time.
class StateContainers : public ::testing::TestWithParam<RealisationCase>
{
};

// Depends on the record of the case being complete, so that the removed label is the sole reason
// for the exception.
TEST_P(StateContainers, EachMissingLabelIsReported) { expectEachMissingLabelReported(GetParam()); }
// This is the test that fixes the reading order of the builders to the order of the label lists.
TEST_P(StateContainers, OfTwoMissingLabelsTheFirstReadIsReported) { expectFirstOfTwoMissingLabelsReported(GetParam()); }
// Labels changed by acceptedEmpty() carry their own expectation here, which for most of them is
// that nothing is thrown.
TEST_P(StateContainers, EmptyLabelsAreReported) { expectEmptyLabelsReported(GetParam()); }
// Comparing records rather than objects lets the same check serve types that share no base class.
// A value that is built but not written, or written but not read, shows up as a difference.
TEST_P(StateContainers, WrittenRecordBuildsTheSameObject) { expectRecordRebuilt(GetParam()); }

// The cases are created by containerCases(), which builds records and no model objects; building
// starts inside the tests. The names have to be unique within the suite, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Builders, StateContainers, ::testing::ValuesIn(containerCases()),
                         [](const ::testing::TestParamInfo<RealisationCase>& info) { return realisationCaseName(info.param); });

// The report setting is never read from the record: the builder takes the program's, and without
// one builds as kavrino does.
TEST(OverallParametersBuilder, TakesTheReportSettingOfTheProgram)
{
    // The setting is the optional third argument. With the same record in the three calls,
    // differences between the results can come from this argument alone.
    const std::unique_ptr<OverallParameters> t100 =
        KavrinoBuilders::overallParametersBuilder(overallParameters(), noPointers, TimeStepReportSettings::kavrinoT100);
    EXPECT_TRUE(t100->timeStepReportSetting.timeStepReportsEnabled);
    EXPECT_EQ(t100->timeStepReportSetting.timeStepReportThresholdInSeconds, 100.0);
    const std::unique_ptr<OverallParameters> quiet =
        KavrinoBuilders::overallParametersBuilder(overallParameters(), noPointers, TimeStepReportSettings::kavrinoQuiet);
    EXPECT_FALSE(quiet->timeStepReportSetting.timeStepReportsEnabled);
    // Leaving the argument out enables reports with a threshold of 1 second, against 100 seconds
    // for the first setting.
    const std::unique_ptr<OverallParameters> withoutSetting =
        KavrinoBuilders::overallParametersBuilder(overallParameters(), noPointers);
    EXPECT_TRUE(withoutSetting->timeStepReportSetting.timeStepReportsEnabled);
    EXPECT_EQ(withoutSetting->timeStepReportSetting.timeStepReportThresholdInSeconds, 1.0);
}

// A missing factor must not disturb the labels read after it, so the three update flags are
// checked as well; they keep the record's true, false, true.
TEST(OverallParametersBuilder, WithoutTimeStepFactorTheFactorIsOne)
{
    const std::unique_ptr<OverallParameters> built =
        KavrinoBuilders::overallParametersBuilder(withoutLabel(overallParameters(), "timeStepFactor"), noPointers);
    EXPECT_EQ(built->timeStepFactor, 1.0);
    EXPECT_TRUE(built->updateRegularPropertiesAfterInitialisation);
    EXPECT_FALSE(built->updateAdditionalRiverReachPropertiesAfterInitialisation);
    EXPECT_TRUE(built->updateOutputMethodsAfterInitialisation);
}

TEST(RiverSystemPropertiesBuilder, NetworkWrittenByTheRiverSystemIsBuiltAgain)
{
    // Declared before the built systems, so it is destroyed after them: they refer to its overall
    // parameters without owning them.
    NetworkFixtures::NetworkFixture confluence = NetworkFixtures::buildConfluenceNetwork();
    HighestOrderStructuresPointers pointers;
    pointers.overallParameters = confluence.overallParameters.get();
    // The record comes from a living network instead of the hand-written functions above, so it
    // also covers how the branches of a confluence are written.
    const ConstructionVariables written = confluence.riverSystem->createConstructionVariables();

    const std::unique_ptr<RiverSystemProperties> built = KavrinoBuilders::riverSystemPropertiesBuilder(written, pointers);
    // The system must point to the very object handed in through the pointers, not to a copy, or
    // later changes of the overall parameters would not reach it.
    EXPECT_EQ(built->overallParameters, confluence.overallParameters.get());
    EXPECT_EQ(built->regularRiverSystemProperties.numberOfCells, confluence.network().numberOfCells);
    // The comparison starts from the record of the built system, not from the first one. Once a
    // network has gone through the builder, a further round of building and writing must change
    // nothing.
    const ConstructionVariables rewritten = built->createConstructionVariables();
    EXPECT_EQ(describeRecord(KavrinoBuilders::riverSystemPropertiesBuilder(rewritten, pointers)->createConstructionVariables()),
              describeRecord(rewritten));
}

// A consumed record, and a built network rebuilt from one cell's record at a time, build what the
// record read in place builds.
TEST(RiverSystemPropertiesBuilder, ConsumedRecordAndRebuiltNetworkBuildWhatTheRecordBuilds)
{
    NetworkFixtures::NetworkFixture confluence = NetworkFixtures::buildConfluenceNetwork();
    HighestOrderStructuresPointers pointers;
    pointers.overallParameters = confluence.overallParameters.get();
    const ConstructionVariables written = confluence.riverSystem->createConstructionVariables();
    const std::unique_ptr<RiverSystemProperties> fromRecord = KavrinoBuilders::riverSystemPropertiesBuilder(written, pointers);
    const std::string expected = describeRecord(fromRecord->createConstructionVariables());
    // Kept as numbers, because they are compared directly with the values of the other two
    // networks, next to the comparison of the described records.
    const std::vector<double> elevations =
        fromRecord->regularRiverSystemProperties.extractSingleRegularParameter(
            CombinerVariables::TypesOfRegularRiverReachProperties::elevation);

    // A copy is given away, so the original record is left untouched and its result stays the
    // reference.
    ConstructionVariables consumed = written;
    const std::unique_ptr<RiverSystemProperties> fromConsumed =
        KavrinoBuilders::riverSystemPropertiesBuilder(std::move(consumed), pointers);
    EXPECT_EQ(describeRecord(fromConsumed->createConstructionVariables()), expected);
    // Reading the record after the move is intended. The builder leaves the top record and its
    // label in place but empties the system record beneath it, so the cell records are gone once
    // the network exists.
    EXPECT_TRUE(consumed.labelledObjects.at("regularRiverSystemProperties").at(0).labelledObjects.empty());

    // From the network that the record built, which the record of the whole network describes.
    const std::unique_ptr<RiverSystemProperties> rebuilt = KavrinoBuilders::riverSystemPropertiesRebuiltFrom(
        std::make_unique<RiverSystemProperties>(*fromRecord), pointers);
    // The source handed over was a copy of fromRecord, which therefore remains available for the
    // comparisons below.
    EXPECT_EQ(rebuilt->overallParameters, confluence.overallParameters.get());
    EXPECT_EQ(describeRecord(rebuilt->createConstructionVariables()), expected);
    // Plain pointers let one loop check both results while the unique pointers keep ownership.
    for (const RiverSystemProperties* built : {fromConsumed.get(), rebuilt.get()})
    {
        EXPECT_EQ(built->regularRiverSystemProperties.numberOfCells, fromRecord->regularRiverSystemProperties.numberOfCells);
        EXPECT_EQ(built->regularRiverSystemProperties.extractSingleRegularParameter(
                      CombinerVariables::TypesOfRegularRiverReachProperties::elevation),
                  elevations);
    }
}

// The rebuilt network renews the cells where the source held them, so that no second vector of
// cells is alive beside the network while it is rebuilt.
TEST(RiverSystemPropertiesBuilder, RebuiltNetworkTakesTheStorageOfTheSourceNetwork)
{
    NetworkFixtures::NetworkFixture confluence = NetworkFixtures::buildConfluenceNetwork();
    HighestOrderStructuresPointers pointers;
    pointers.overallParameters = confluence.overallParameters.get();
    const std::unique_ptr<RiverSystemProperties> fromRecord =
        KavrinoBuilders::riverSystemPropertiesBuilder(confluence.riverSystem->createConstructionVariables(), pointers);
    const std::string expected = describeRecord(fromRecord->createConstructionVariables());
    // A copy is rebuilt, because the function takes ownership of its source. The copy has its own
    // vector of cells, at an address different from that in fromRecord.
    auto source = std::make_unique<RiverSystemProperties>(*fromRecord);
    // Must be taken before the source is moved away. Afterwards the address is compared but not
    // read through, so the check does not depend on the source still existing.
    const RiverReachProperties* const storage = &source->regularRiverSystemProperties.cellProperties.front();
    const std::unique_ptr<RiverSystemProperties> rebuilt =
        KavrinoBuilders::riverSystemPropertiesRebuiltFrom(std::move(source), pointers);
    // An equal address means the vector of cells itself was passed on. A builder that filled a new
    // vector and then swapped it in would give the same values and still fail here.
    EXPECT_EQ(&rebuilt->regularRiverSystemProperties.cellProperties.front(), storage);
    EXPECT_EQ(describeRecord(rebuilt->createConstructionVariables()), expected);
}

// Building from an rvalue record must give the same object as building from a const one. In
// contrast to the river system builder, which keeps the top label, the list of nested records of
// the outer record ends up empty, while its type stays readable.
TEST(GeneralBuilder, AConsumedRecordBuildsTheSameAndKeepsNoNestedRecords)
{
    const ConstructionVariables record = normalGrains({1.0, 2.0});
    ConstructionVariables consumed = record;
    BuiltObject built = KavrinoBuilders::generalBuilder(std::move(consumed), noPointers);
    EXPECT_EQ(describeRecord(built.checkedAs<Grains>("grains")->createConstructionVariables()),
              describeRecord(KavrinoBuilders::generalBuilder(record, noPointers).checkedAs<Grains>("grains")->createConstructionVariables()));
    EXPECT_EQ(consumed.interfaceOrCombinerType, record.interfaceOrCombinerType);
    EXPECT_TRUE(consumed.labelledObjects.empty());
}

// Both labels are removed together. Without the first the values count as absolute, and then the
// second is not required; removing just the second from timeSeries() would be an error.
TEST(TimeSeriesBuilder, AbsoluteValuesNeedNoAddingTime)
{
    const ConstructionVariables record =
        withoutLabel(withoutLabel(timeSeries(), "surplusInsteadOfAbsoluteValues"), "finalInsteadOfInitialAdding");
    const BuiltObject built = KavrinoBuilders::generalBuilder(record, modelPointers());
    const TimeSeries& series = *built.checkedAs<TimeSeries>("record");
    EXPECT_FALSE(series.surplusInsteadOfAbsoluteValues);
    EXPECT_FALSE(series.finalInsteadOfInitialAdding);
}

TEST(TimeSeriesEntryBuilder, NumberWinsOverAMixture)
{
    ConstructionVariables record = numberEntry(60.0, 2.5);
    // Gives the entry both values, which the builder accepts: it takes the number 2.5 and leaves
    // the mixture without grain types.
    record.labelledObjects["grainsValue"] = {normalGrains({0.5, 0.25})};
    const BuiltObject built = KavrinoBuilders::generalBuilder(record, noPointers);
    const TimeSeriesEntry& entry = *built.checkedAs<TimeSeriesEntry>("record");
    EXPECT_EQ(entry.doubleValue, 2.5);
    EXPECT_EQ(entry.grainsValue.getNumberOfGrainTypes(), 0);
}

// One record that the general builder must refuse, with what it is given and what it must say.
struct RefusedCase
{
    // Becomes the last part of the test name, so it must be unique in the suite and free of spaces
    // and punctuation.
    const char* name;
    ConstructionVariables record;
    // Decides which top-level objects count as built already; the same record can fail for another
    // reason, or succeed, with other pointers.
    HighestOrderStructuresPointers pointers;
    // The complete text of the exception, compared for equality.
    std::string message;
};

// GoogleTest finds this function through the namespace of its argument and then prints the name of
// the case instead of the raw bytes of the struct.
void PrintTo(const RefusedCase& refusedCase, std::ostream* stream)
{
    *stream << refusedCase.name;
}

class RefusedRecords : public ::testing::TestWithParam<RefusedCase>
{
};

TEST_P(RefusedRecords, FailWithTheirMessage)
{
    // The lambda captures nothing: GetParam() is a static member and can be called without the
    // test object.
    EXPECT_EQ(thrownText([] { KavrinoBuilders::generalBuilder(GetParam().record, GetParam().pointers); }), GetParam().message);
}

// Wraps a record in a sill that can be built by itself, under a label the sill builder does not
// read. The general builder builds nested records before the outer one and whatever their label,
// so an exception can be traced to the nested record. The missing poleniFactor is no obstacle, as
// the test of the unread label further below shows.
ConstructionVariables underUnreadLabel(const ConstructionVariables& nested)
{
    return TestRecord(Type::SillProperties, "PoleniSill").doubles("overfallWidth", {1.0}).objects("unread", {nested});
}

// Leaves the river system unset. This is the state in which cells can be built already but a time
// series cannot.
HighestOrderStructuresPointers onlyOverallParameters()
{
    HighestOrderStructuresPointers pointers;
    pointers.overallParameters = chainOfThreeReaches().overallParameters.get();
    return pointers;
}

const char* const noBuilder = "Invalid type of combiners and interfaces for construction.";

// The first cases fix where a failure is reported. "alpha" is visited before "beta" although it
// was added later, and its grain type is built before the mixture around it, so the missing
// fractionalAbundance is reported and not the bankSlope. A system without overall parameters fails
// in the reach nested inside its cells, which is why the message names the reach. The last nine
// cases are types that the general builder does not build; a type value cast from 47 has to end in
// the same message.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedRecords,
    ::testing::Values(
        RefusedCase{"UnbuildableRecordUnderAnUnreadLabel",
                    underUnreadLabel(TestRecord(Type::ChannelGeometry, "InfinitelyDeepVShapedChannel")), noPointers,
                    "The variable bankSlope is needed for the construction of the ChannelGeometry InfinitelyDeepVShapedChannel."},
        // "alpha" holds a mixture whose grain type fails; "beta", built later, fails as well.
        RefusedCase{"NestedRecordsDepthFirstInLabelOrder",
                    TestRecord(Type::Grains)
                        .objects("constitutingGrainTypes", {})
                        .objects("beta", {TestRecord(Type::ChannelGeometry, "InfinitelyDeepVShapedChannel")})
                        .objects("alpha", {TestRecord(Type::Grains).objects("constitutingGrainTypes",
                                                                            {TestRecord(Type::GrainType, "TracerGrains")})}),
                    noPointers, "The variable fractionalAbundance is needed for the construction of a GrainType"},
        RefusedCase{"SecondGrainTypeOfOneKindAfterTheFirstWasBuilt",
                    TestRecord(Type::Grains)
                        .objects("constitutingGrainTypes",
                                 {TestRecord(Type::GrainType, "NormalGrains").doubles("fractionalAbundance", {1.0}),
                                  TestRecord(Type::GrainType, "NormalGrains").doubles("fractionalAbundance", {2.0})}),
                    noPointers, "Construction with duplicate combiner variables"},
        RefusedCase{"OtherInterfaceUnderAContainerLabel",
                    TestRecord(Type::Grains)
                        .objects("constitutingGrainTypes",
                                 {TestRecord(Type::ChannelGeometry, "InfinitelyDeepRectangularChannel").doubles("channelWidth", {1.0})}),
                    noPointers,
                    "The variable constitutingGrainTypes holds an object of type ChannelGeometry, but one of type GrainType is needed."},
        RefusedCase{"OneAdditionalRiverSystemPropertyType",
                    additionalSystem({TestRecord(Type::AdditionalRiverSystemPropertyType, "ScourChain")}), noPointers,
                    "String \"ScourChain\" not mapped to type of additional river system property and method."},
        RefusedCase{"PropertyTextInOtherCase", timeSeriesOf("Discharge"), modelPointers(),
                    "String \"Discharge\" not mapped to type of regular river parameters."},
        RefusedCase{"CellsBeforeTheOverallParameters", twoCellSystem(), noPointers,
                    "The top-level object overallParameters is needed for the construction of RegularRiverReachProperties, "
                    "but it has not been built yet."},
        RefusedCase{"TimeSeriesBeforeTheRiverSystem", timeSeries(), onlyOverallParameters(),
                    "The top-level object riverSystemProperties is needed for the construction of TimeSeries, but it has not "
                    "been built yet."},
        RefusedCase{"WholeSetUp", underUnreadLabel(TestRecord(Type::Kavrino)), noPointers, noBuilder},
        RefusedCase{"RootFinder", underUnreadLabel(TestRecord(Type::NumericRootFinder, "BrentMethod")), noPointers, noBuilder},
        RefusedCase{"OutputMethods", underUnreadLabel(TestRecord(Type::OutputMethods)), noPointers, noBuilder},
        RefusedCase{"SetUpReader", underUnreadLabel(TestRecord(Type::UserInputReader, "StandardInput")), noPointers, noBuilder},
        RefusedCase{"OverallParameters", underUnreadLabel(overallParameters()), noPointers, noBuilder},
        RefusedCase{"RiverSystemProperties", underUnreadLabel(TestRecord(Type::RiverSystemProperties)), noPointers, noBuilder},
        RefusedCase{"OverallMethods", underUnreadLabel(TestRecord(Type::OverallMethods)), noPointers, noBuilder},
        RefusedCase{"RiverSystemMethods", underUnreadLabel(TestRecord(Type::RiverSystemMethods)), noPointers, noBuilder},
        RefusedCase{"TypeBeyondTheEnumeration", underUnreadLabel(TestRecord(static_cast<Type>(47))), noPointers, noBuilder}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// The counterpart of the refused cases: a valid record under the unread label is built too, and
// the outer sill must still be the result.
TEST(GeneralBuilder, BuildsAndReleasesRecordsUnderLabelsTheBuilderNeverReads)
{
    const BuiltObject built = KavrinoBuilders::generalBuilder(underUnreadLabel(normalGrains({1.0})), noPointers);
    EXPECT_NE(built.as<SillProperties>(), nullptr);
}

// The type is examined before the pointer: a type that cannot be deleted here is refused even with
// a null pointer, while null is accepted for a type that can.
TEST(SpecificDelete, RefusesTypesWithoutObjectsAndIgnoresNull)
{
    for (const Type type : {Type::Kavrino, Type::NumericRootFinder, Type::UserInputReader, Type::OverallParameters, static_cast<Type>(47)})
    {
        // The lambda copies the type, and the number is printed on failure because the values have
        // no text of their own here.
        EXPECT_EQ(thrownText([type] { KavrinoBuilders::specificDelete(type, nullptr); }),
                  "Invalid type of combiners and interfaces for deletion")
            << static_cast<int>(type);
    }
    EXPECT_EQ(thrownText([] { KavrinoBuilders::specificDelete(Type::Grains, nullptr); }), nothingThrown);
    // specificDelete takes over the object, so nothing else may delete it.
    EXPECT_EQ(thrownText([] { KavrinoBuilders::specificDelete(Type::Grains, new Grains()); }), nothingThrown);
}

} // namespace
