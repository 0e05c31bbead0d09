// The output method factory and the builder of the output container.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "construction/KavrinoBuilders.h"
#include "construction/KavrinoInterfaceRealisationBuilders.h"
#include "engine/AdditionalRiverSystemMethods.h"
#include "engine/ChangeRateModifiers.h"
#include "engine/FlowMethods.h"
#include "engine/HighestOrderStructuresPointers.h"
#include "engine/OverallMethods.h"
#include "engine/RegularRiverSystemMethods.h"
#include "engine/RiverSystemMethods.h"
#include "output/OutputMethodType.h"
#include "output/OutputMethods.h"
#include "support/ConstructionRecords.h"
#include "support/NetworkFixtures.h"
#include "support/RecordComparison.h"
#include "support/ThrownText.h"

namespace
{

using namespace Kavrino;
using Type = CombinerVariables::TypesOfCombinersAndInterfaces;

// The four objects an output method reads, on the chain of three reaches (user cell IDs 1 to 3).
struct Model
{
    // The method objects are built with empty lists: no reach methods, no flow methods, no change
    // rate modifiers and no additional methods. The model is therefore never stepped here; it
    // serves as the set of objects that the pointers refer to while records are built.
    Model()
        : network(NetworkFixtures::buildChainOfThreeReaches()),
          riverSystemMethods(RegularRiverSystemMethods({}, FlowMethods(), ChangeRateModifiers({})),
                             AdditionalRiverSystemMethods(std::vector<AdditionalRiverSystemMethodType*>()),
                             *network.riverSystem, overallMethods)
    {
        // These are plain addresses of parts of this same Model. A copied or moved Model would
        // still point into its source, so it has to stay where it was constructed.
        pointers.overallParameters = network.overallParameters.get();
        pointers.riverSystemProperties = network.riverSystem.get();
        pointers.overallMethods = &overallMethods;
        pointers.riverSystemMethods = &riverSystemMethods;
    }

    // The declaration order is the construction order. riverSystemMethods takes references to the
    // river system and to overallMethods, so both must stand above it, even though overallMethods
    // does not appear in the initialiser list. The pointers are filled last, in the constructor
    // body.
    NetworkFixtures::NetworkFixture network;
    OverallMethods overallMethods;
    RiverSystemMethods riverSystemMethods;
    HighestOrderStructuresPointers pointers;
};

// All tests share one model, built on the first call. The reference is const, so a test that needs
// different pointers has to change a copy of them.
const Model& model()
{
    // A local static is constructed when control first reaches it, so the model does not depend on
    // the initialisation order of other globals.
    static const Model shared;
    return shared;
}

// Sends a record once through the factory and back: the general builder makes the object,
// checkedAs narrows it to an output method, and the object writes its own record. Comparing that
// record with the given one shows which values were read, defaulted or replaced. An exception from
// building passes through to the caller.
ConstructionVariables builtAndWritten(const ConstructionVariables& record)
{
    return KavrinoBuilders::generalBuilder(record, model().pointers)
        .checkedAs<OutputMethodType>("record")
        ->createConstructionVariables();
}

// The six values every output method reads; the path as the output methods write it back.
TestRecord outputMethod(const char* realisation, const char* outputFile)
{
    // Callers chain the labels of their realisation onto the returned record. On its own it lacks
    // those labels and is complete only as far as the shared part goes.
    TestRecord record(Type::OutputMethodType, realisation);
    record.strings("path", {"out/"})
        .strings("outputFiles", {outputFile})
        .bools("writeLineEachTimeStep", {false})
        .doubles("outputInterval", {600.0})
        .doubles("explicitTimesForOutput", {100.0, 250.0})
        .ints("precisionForOutput", {8});
    return record;
}

// The order of the entries is part of the expectation, because one test removes two labels and
// expects the one read first to be reported. The optional third value of an entry is what is
// expected when the label is present but its list is empty.
std::vector<RequiredLabel> commonLabels(const std::string& outputFilesWhenEmpty)
{
    const std::string text = " is needed for the construction of an OutputMethodType";
    // Only outputFiles varies between realisations when empty, so that text comes from the caller.
    // An empty explicitTimesForOutput is valid and throws nothing, since a schedule can do without
    // explicit times.
    return {{"path", "The variable path" + text},
            {"outputFiles", "The variable outputFiles" + text, outputFilesWhenEmpty},
            {"writeLineEachTimeStep", "The variable writeLineEachTimeStep" + text},
            {"outputInterval", "The variable outputInterval" + text},
            {"explicitTimesForOutput", "The variable explicitTimesForOutput" + text, nothingThrown},
            {"precisionForOutput", "The variable precisionForOutput" + text}};
}

// Puts the six shared labels first and the realisation's own labels after them, in the order in
// which they are read. For the transport this gives 6 + 3 = 9 entries. ownListLabels names those
// of ownLabels that may hold an empty list.
std::vector<RequiredLabel> labelsOf(const std::string& realisation, const std::string& outputFilesWhenEmpty,
                                    const std::vector<std::string>& ownLabels,
                                    const std::vector<std::string>& ownListLabels = {})
{
    std::vector<RequiredLabel> labels = commonLabels(outputFilesWhenEmpty);
    for (const std::string& label : ownLabels)
    {
        // The wording differs from that of the shared labels: here it is "the OutputMethodType"
        // followed by the realisation name, there "an OutputMethodType" without a name.
        RequiredLabel required{label, "The variable " + label + " is needed for the construction of the OutputMethodType " +
                                          realisation};
        for (const std::string& listLabel : ownListLabels)
        {
            // The match is by name, so a list label that is not also in ownLabels has no effect.
            if (listLabel == label)
            {
                required.whenEmpty = nothingThrown;
            }
        }
        labels.push_back(required);
    }
    return labels;
}

// The text expected when outputFiles is empty for the snapshot and the two reach tables. The
// transport and the report accept an empty list at construction and so do not use it.
std::string exactlyOneFile(const char* realisation)
{
    return std::string("For ") + realisation + " exactly one (no more, no less) output file name is needed.";
}

// Switches the secondary output interval on, which makes its four labels required.
// horizontalBarLength is left out because only the table for visual interpretation needs it;
// callers add it.
TestRecord reachTable(const char* realisation)
{
    TestRecord record = outputMethod(realisation, "table.txt");
    // The reaches are given as 3, 1 rather than in ascending order, so a rebuilt object that
    // sorted them would write a different record. All IDs used, including reference cell 2, exist
    // in the chain of three.
    record.strings("regularRiverReachPropertiesForOutput", {"elevation", "discharge"})
        .ints("reachIDsForOutput", {3, 1})
        .bools("outputTimeStepLength", {true})
        .bools("outputInitialValues", {false})
        .bools("printUpstreamMargins", {true})
        .bools("printDownstreamMargin", {false})
        .bools("useSecondaryOutputInterval", {true})
        .ints("referenceCellUserCellID", {2})
        .strings("referenceProperty", {"maximumWaterdepth"})
        .doubles("thresholdToBeExceeded", {0.5})
        .doubles("secondaryOutputInterval", {60.0});
    return record;
}

// useSecondaryOutputInterval is not in the list although the record carries it: when it is missing
// the table takes it as false and reports nothing.
std::vector<std::string> reachTableLabels(bool withBar)
{
    std::vector<std::string> labels{"regularRiverReachPropertiesForOutput", "reachIDsForOutput", "outputTimeStepLength",
                                    "outputInitialValues", "printUpstreamMargins", "printDownstreamMargin"};
    // The bar length is read after the margin switches and before the secondary interval, so it
    // must be inserted at this place and not appended at the end.
    if (withBar)
    {
        labels.push_back("horizontalBarLength");
    }
    // These four count as required only because reachTable sets useSecondaryOutputInterval to
    // true. With false they would not be read and their absence would not be reported.
    for (const char* label : {"referenceCellUserCellID", "referenceProperty", "thresholdToBeExceeded", "secondaryOutputInterval"})
    {
        labels.push_back(label);
    }
    return labels;
}

// Each case joins a realisation name, a complete record, the labels expected to be required and
// the function that builds and writes. Only the address of builtAndWritten is stored, so
// collecting the cases does not construct the model.
std::vector<RealisationCase> outputMethodCases()
{
    const char* snapshot = "OutputVerbatimTranslationOfConstructionVariablesToXML";
    const char* table = "OutputRegularRiverReachProperties";
    const char* visualTable = "OutputRegularRiverReachPropertiesForVisualInterpretation";
    const char* transport = "OutputAccumulatedBedloadTransport";
    const std::vector<std::string> tableLists{"regularRiverReachPropertiesForOutput", "reachIDsForOutput"};
    // A record of its own, because the setter changes the record it is called on.
    TestRecord visual = reachTable(visualTable);
    visual.ints("horizontalBarLength", {40});
    const char* report = "OutputSimulationSetup";
    // The report's own schedule, so that the written record carries the given values.
    TestRecord reportRecord(Type::OutputMethodType, report);
    // The report replaces a given schedule by its own, so a record with 600.0 would come back with
    // 444.4 and differ. Both names are switched on to be printed, which is what makes simulationID
    // and simulationName required in this case.
    reportRecord.strings("path", {"out/"})
        .strings("outputFiles", {"Setup.txt"})
        .bools("writeLineEachTimeStep", {false})
        .doubles("outputInterval", {444.4})
        .doubles("explicitTimesForOutput", {})
        .ints("precisionForOutput", {5})
        .strings("setupPropertiesForOutput", {"StrataSorting", "FlowResistance"})
        .bools("printSimulationID", {true})
        .strings("simulationID", {"run-7"})
        .bools("printSimulationName", {true})
        .strings("simulationName", {"Confluence"})
        .bools("printStartingTime", {false})
        .bools("printModelVersion", {true});
    // Labels with a default stay out of the expected lists even where the record gives them. The
    // snapshot's fileID is an example: 7 is given here and must come back, but leaving it out is
    // no error.
    return {
        // The report checks its file names when it writes.
        {report, reportRecord,
         labelsOf(report, nothingThrown,
                  {"setupPropertiesForOutput", "printSimulationID", "simulationID", "printSimulationName", "simulationName",
                   "printStartingTime", "printModelVersion"},
                  {"setupPropertiesForOutput"}),
         &builtAndWritten},
        {snapshot,
         outputMethod(snapshot, "Snapshot.xml").bools("overwriteFiles", {false}).ints("fileID", {7}).ints("numberOfFileIDDigits", {4}),
         labelsOf(snapshot, exactlyOneFile(snapshot), {"overwriteFiles", "numberOfFileIDDigits"}), &builtAndWritten},
        {table, reachTable(table), labelsOf(table, exactlyOneFile(table), reachTableLabels(false), tableLists), &builtAndWritten},
        {visualTable, visual, labelsOf(visualTable, exactlyOneFile(visualTable), reachTableLabels(true), tableLists),
         &builtAndWritten},
        // Without a file name the transport names its files itself.
        {transport,
         outputMethod(transport, "Transport")
             .ints("reachIDsForOutput", {1, 3})
             .bools("outputIncludingPoreVolume", {true})
             .bools("outputDetailedFractional", {true}),
         labelsOf(transport, nothingThrown, {"reachIDsForOutput", "outputIncludingPoreVolume", "outputDetailedFractional"},
                  {"reachIDsForOutput"}),
         &builtAndWritten},
    };
}

// The fixture holds no state; it only gives the tests their parameter type.
class OutputMethodFactory : public ::testing::TestWithParam<RealisationCase>
{
};

// Each of the four tests hands its whole case to a shared helper, so a further realisation needs
// only a new entry in outputMethodCases.
TEST_P(OutputMethodFactory, EachMissingLabelIsReported) { expectEachMissingLabelReported(GetParam()); }
TEST_P(OutputMethodFactory, OfTwoMissingLabelsTheFirstReadIsReported) { expectFirstOfTwoMissingLabelsReported(GetParam()); }
TEST_P(OutputMethodFactory, EmptyLabelsAreReported) { expectEmptyLabelsReported(GetParam()); }
TEST_P(OutputMethodFactory, WrittenRecordBuildsTheSameObject) { expectRecordRebuilt(GetParam()); }

// GoogleTest needs a unique name made of letters, digits and underscores for every case; the name
// is derived from the case itself, so failures show the realisation instead of an index.
INSTANTIATE_TEST_SUITE_P(Realisations, OutputMethodFactory, ::testing::ValuesIn(outputMethodCases()),
                         [](const ::testing::TestParamInfo<RealisationCase>& info) { return realisationCaseName(info.param); });

TEST(OutputMethodFactoryDefaults, SnapshotNumberingStartsAtZeroWithoutAFileID)
{
    // The record is complete except for fileID, so the 0 that is written back can come only from
    // the default.
    const ConstructionVariables record =
        outputMethod("OutputVerbatimTranslationOfConstructionVariablesToXML", "Snapshot.xml")
            .bools("overwriteFiles", {false})
            .ints("numberOfFileIDDigits", {4});
    EXPECT_EQ(builtAndWritten(record).labelledInts.at("fileID"), std::vector<int>{0});
}

// Names that are not printed are not read; the schedule given is not the report's.
TEST(OutputMethodFactoryDefaults, ReportReadsOnlyTheNamesItPrintsAndKeepsItsOwnSchedule)
{
    // simulationName is not in the record at all. With printSimulationName false that must not be
    // reported, whereas with true it would be a missing label.
    ConstructionVariables record = outputMethod("OutputSimulationSetup", "Setup.txt")
                                       .strings("setupPropertiesForOutput", {})
                                       .bools("printSimulationID", {false})
                                       .bools("printSimulationName", {false})
                                       .bools("printStartingTime", {true})
                                       .bools("printModelVersion", {false});
    // Present but empty is the second way in which a label can be unreadable. Together with the
    // absent simulationName, both ways are covered for names that are not printed.
    record.labelledStrings["simulationID"] = {};
    const ConstructionVariables written = builtAndWritten(record);
    EXPECT_EQ(written.labelledStrings.at("simulationID"), std::vector<std::string>{""});
    EXPECT_EQ(written.labelledStrings.at("simulationName"), std::vector<std::string>{""});
    // The record asks for an interval of 600.0 and explicit times 100.0 and 250.0. What comes back
    // is 444.4 and no explicit times, so the given schedule was replaced and not merged.
    EXPECT_EQ(written.labelledDoubles.at("outputInterval"), std::vector<double>{444.4});
    EXPECT_EQ(written.labelledDoubles.at("explicitTimesForOutput"), std::vector<double>{});
}

// Without the secondary interval its four labels are not read, even when present and unreadable.
TEST(OutputMethodFactoryDefaults, ReachTablesWithoutSecondaryIntervalIgnoreItsLabels)
{
    for (const char* realisation : {"OutputRegularRiverReachProperties", "OutputRegularRiverReachPropertiesForVisualInterpretation"})
    {
        SCOPED_TRACE(realisation);
        // The bar length is given to both tables, though only the visual one requires it, so one
        // record serves the whole loop. Removing the switch as well as secondaryOutputInterval
        // would fail if the table took a missing switch as true.
        ConstructionVariables record = withoutLabel(withoutLabel(reachTable(realisation).ints("horizontalBarLength", {40}),
                                                                 "useSecondaryOutputInterval"),
                                                    "secondaryOutputInterval");
        // This text would be refused as not mapped if it were parsed, as the case
        // UnknownReferenceProperty shows. Building without an exception proves that it is skipped.
        record.labelledStrings["referenceProperty"] = {"noProperty"};
        const ConstructionVariables written = builtAndWritten(record);
        EXPECT_EQ(written.labelledBools.at("useSecondaryOutputInterval"), std::vector<bool>{false});
        // The written property is the default of the built object and not the text from the
        // record.
        EXPECT_EQ(written.labelledStrings.at("referenceProperty"), std::vector<std::string>{"discharge"});

        // An explicit false has to act like a missing switch, with the same unreadable labels
        // still in the record.
        record.labelledBools["useSecondaryOutputInterval"] = {false};
        EXPECT_EQ(builtAndWritten(record).labelledBools.at("useSecondaryOutputInterval"), std::vector<bool>{false});
    }
}

// The totals a snapshot carries are the totals the rebuilt transport starts from and writes back.
TEST(OutputMethodFactoryDefaults, TransportStartsFromTheTotalsOfItsRecord)
{
    // Two reaches share six totals, so grain types times fractions gives 3 per reach and 2 x 3 =
    // 6. The values all differ, so a changed order would show, and each is exact in binary, so
    // they can be compared for equality.
    const std::vector<double> totals{0.5, 0.25, 0.125, 1.0, 2.0, 4.0};
    ConstructionVariables record = outputMethod("OutputAccumulatedBedloadTransport", "Transport")
                                       .ints("reachIDsForOutput", {1, 3})
                                       .bools("outputIncludingPoreVolume", {false})
                                       .bools("outputDetailedFractional", {false})
                                       .doubles("accumulatedTransport", totals);
    EXPECT_EQ(builtAndWritten(record).labelledDoubles.at("accumulatedTransport"), totals);
    // Five values remain where six are needed. The length is checked when the object is built, and
    // the message states both numbers.
    record.labelledDoubles["accumulatedTransport"].pop_back();
    EXPECT_EQ(thrownText([&] { builtAndWritten(record); }),
              "For OutputAccumulatedBedloadTransport the accumulated transport holds 5 values where its reaches, "
              "grain types and fractions need 6.");
}

class RefusedOutputMethodRecords : public ::testing::TestWithParam<RefusedRecordCase>
{
};

// The built object is discarded, since building alone must throw. The lambda needs no capture
// because GetParam is a static member and model is a free function.
TEST_P(RefusedOutputMethodRecords, FailWithTheirMessage)
{
    EXPECT_EQ(thrownText([] { KavrinoBuilders::generalBuilder(GetParam().record, model().pointers); }), GetParam().message);
}

// Each record departs from a valid one, so that the message can be traced to one cause.
// UnknownPropertyBeforeTheReachList has two causes on purpose: a bad property and a missing reach
// list. The property must be the one reported, which fixes the reading order. In UnknownReach, 1
// exists and 9 does not, so every ID is looked up and not just the first. ZeroOutputInterval
// leaves the reach list empty, which is allowed, so the interval is what fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedOutputMethodRecords,
    ::testing::Values(
        RefusedRecordCase{"UnknownRealisation", outputMethod("OutputEverything", "all.txt"),
                    "String \"OutputEverything\" not mapped to type of output method."},
        // A property text is parsed as soon as its list is read.
        RefusedRecordCase{"UnknownPropertyBeforeTheReachList",
                    withoutLabel(TestRecord(outputMethod("OutputRegularRiverReachProperties", "table.txt"))
                                     .strings("regularRiverReachPropertiesForOutput", {"elevation", "noProperty"}),
                                 "reachIDsForOutput"),
                    "String \"noProperty\" not mapped to type of regular river parameters."},
        RefusedRecordCase{"UnknownReferenceProperty",
                    TestRecord(reachTable("OutputRegularRiverReachProperties")).strings("referenceProperty", {"noProperty"}),
                    "String \"noProperty\" not mapped to type of regular river parameters."},
        RefusedRecordCase{"UnknownReach",
                    TestRecord(reachTable("OutputRegularRiverReachProperties")).ints("reachIDsForOutput", {1, 9}),
                    "User cell ID not mapped to real cell ID."},
        RefusedRecordCase{"ZeroOutputInterval",
                    TestRecord(outputMethod("OutputAccumulatedBedloadTransport", "Transport"))
                        .doubles("outputInterval", {0.0})
                        .ints("reachIDsForOutput", {})
                        .bools("outputIncludingPoreVolume", {false})
                        .bools("outputDetailedFractional", {false}),
                    "Zero or negative output interval"}),
    [](const ::testing::TestParamInfo<RefusedRecordCase>& info) { return std::string(info.param.name); });

// Calls the interface's builder directly, so the check tested is the builder's own. The record has
// none of the output method labels; a builder that read before checking the type would report the
// missing path instead.
TEST(OutputMethodFactoryChecks, RefusesARecordOfAnotherInterfaceBeforeReadingIt)
{
    const ConstructionVariables activeWidth = TestRecord(Type::CalcActiveWidth, "SetActiveWidthEqualFlowWidth");
    EXPECT_EQ(thrownText([&] { KavrinoInterfaceRealisationBuilders::outputMethodTypeBuilder(activeWidth, model().pointers, BuiltChildren()); }),
              "Application of not matching interface builder. (outputMethodTypeBuilder)");
}

TEST(OutputMethodFactoryChecks, NeedsTheOtherTopLevelObjectsBuiltFirst)
{
    // A copy is changed, because the other tests go on using the pointers of the shared model.
    HighestOrderStructuresPointers withoutMethods = model().pointers;
    withoutMethods.riverSystemMethods = nullptr;
    // The record is complete, which leaves the null pointer as the one reason to refuse it.
    const ConstructionVariables record = outputMethod("OutputAccumulatedBedloadTransport", "Transport")
                                             .ints("reachIDsForOutput", {})
                                             .bools("outputIncludingPoreVolume", {false})
                                             .bools("outputDetailedFractional", {false});
    EXPECT_EQ(thrownText([&] { KavrinoBuilders::generalBuilder(record, withoutMethods); }),
              "The top-level object riverSystemMethods is needed for the construction of an OutputMethodType, but it "
              "has not been built yet.");
}

// A small valid transport record in which only the reach differs, so that several of them can be
// told apart inside a container.
ConstructionVariables transportRecord(int reach)
{
    return outputMethod("OutputAccumulatedBedloadTransport", "Transport")
        .ints("reachIDsForOutput", {reach})
        .bools("outputIncludingPoreVolume", {false})
        .bools("outputDetailedFractional", {false});
}

TEST(OutputMethodsBuilder, BuildsEveryOutputMethodInOrder)
{
    // Two transports with different reaches stand on either side of a table. Swapping, sorting or
    // dropping entries, or grouping them by realisation, would change the written list.
    const ConstructionVariables container = TestRecord(Type::OutputMethods)
                                                .objects("constitutingOutputMethodTypes",
                                                         {transportRecord(3), reachTable("OutputRegularRiverReachProperties"),
                                                          transportRecord(1)});
    const std::unique_ptr<OutputMethods> built = KavrinoBuilders::outputMethodsBuilder(container, model().pointers);
    // The expected children are written by objects built one at a time and not taken from the
    // input, because a written record can also hold defaults. The comparison thus rests on what
    // the container adds: number and order.
    EXPECT_EQ(recordDifference(built->createConstructionVariables(),
                               TestRecord(Type::OutputMethods)
                                   .objects("constitutingOutputMethodTypes",
                                            {builtAndWritten(transportRecord(3)),
                                             builtAndWritten(reachTable("OutputRegularRiverReachProperties")),
                                             builtAndWritten(transportRecord(1))})),
              "");
}

TEST(OutputMethodsBuilder, AcceptsAnEmptyListAndRefusesAMissingOneOrAnotherType)
{
    // An empty list means a simulation without output and is valid; a missing label is an error.
    // The two must not be treated alike.
    const ConstructionVariables empty = TestRecord(Type::OutputMethods).objects("constitutingOutputMethodTypes", {});
    EXPECT_TRUE(KavrinoBuilders::outputMethodsBuilder(empty, model().pointers)->constitutingOutputMethodTypes.empty());

    EXPECT_EQ(thrownText([] { KavrinoBuilders::outputMethodsBuilder(TestRecord(Type::OutputMethods), model().pointers); }),
              "The variable constitutingOutputMethodTypes is needed for the construction of OutputMethods");

    // The child is an ordinary channel geometry record with its width given, so it is refused for
    // its type and not for a missing value.
    const ConstructionVariables otherType =
        TestRecord(Type::OutputMethods)
            .objects("constitutingOutputMethodTypes",
                     {TestRecord(Type::ChannelGeometry, "InfinitelyDeepRectangularChannel").doubles("channelWidth", {2.0})});
    EXPECT_EQ(thrownText([&] { KavrinoBuilders::outputMethodsBuilder(otherType, model().pointers); }),
              "The variable constitutingOutputMethodTypes holds an object of type ChannelGeometry, but one of type "
              "OutputMethodType is needed.");
}

} // namespace
