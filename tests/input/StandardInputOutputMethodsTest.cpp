/*
 * Checks which output method records StandardInput derives from the outputMethods element of an
 * XML set-up, in which order, with which settings and under which file names. Most tests pass a
 * piece of XML to one helper, which wraps it in the element, runs the reader and returns the list
 * of records. Expected records start from builders that hold the default keys, and a test then
 * changes only the keys its XML affects. Parameterised suites cover the choice of outputs, single
 * records, the secondary output interval, lists of reach IDs and faults, including two outputs
 * that would write the same file.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "input/StandardInput.h"
#include "support/ConstructionRecords.h"
#include "support/RecordComparison.h"
#include "support/StandardInputNetwork.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using Type = CombinerVariables::TypesOfCombinersAndInterfaces;
using Standard = StandardInput::StandardOutputCharacteristics;

// This is the default base folder of outputMethodsOf with "Output/" appended, so the two have to
// be changed together. The messages built by sharedFile repeat the same path.
const char* const outputFolder = "/runs/a/Output/";

// The output methods of a set-up whose outputMethods element holds `children`; without children
// (null) the set-up has no outputMethods element.
std::vector<ConstructionVariables> outputMethodsOf(const char* children, const std::string& folder = "/runs/a/")
{
    // The document owns the XML tree, and the node handed to the reader is only a handle into it,
    // so the document has to live until the reader has returned.
    pugi::xml_document document;
    const std::string text =
        children == nullptr ? "<root/>" : std::string("<root><outputMethods>") + children + "</outputMethods></root>";
    // A non-fatal check is needed, since the ASSERT macros return without a value and this
    // function returns a vector.
    EXPECT_TRUE(document.load_string(text.c_str()));
    // The reader gets the root node and looks for outputMethods itself, which is what makes the
    // set-up without that element testable.
    const ConstructionVariables container =
        StandardInput().createOutputMethods(document.first_child(), folder, confluenceNetwork());
    EXPECT_EQ(container.interfaceOrCombinerType, Type::OutputMethods);
    // The container is opened here, so callers see only the list in the order in which the reader
    // put it together.
    return container.labelledObjects.at("constitutingOutputMethodTypes");
}

// The standard settings when nothing is given, set here one by one rather than taken from the reader.
Standard standardDefaults()
{
    // Writing the values out keeps the test independent: if the reader's own defaults changed, a
    // comparison with them would still pass, whereas this one fails. The three groups reach
    // differently far: the tables use all of them, the transport output the schedule and the reach
    // IDs, and the snapshot only parts of the schedule.
    Standard standard;
    standard.forVisualInterpretationStandard = false;
    standard.schedule.explicitTimesForOutput = {};
    standard.schedule.outputInterval = 3600.0;
    standard.schedule.precisionForOutput = 4;
    standard.table.reachIDsForOutput = {};
    standard.schedule.writeLineEachTimeStep = false;
    standard.table.outputTimeStepLength = false;
    standard.table.outputInitialValues = true;
    standard.table.printUpstreamMargins = false;
    standard.table.printDownstreamMargin = false;
    return standard;
}

// ----- Records as the output methods' keys give them -----

ConstructionVariables regularTable(const Standard& standard, std::vector<std::string> properties, std::string file)
{
    // The standard flag selects between two realisation types while the keys stay the same. A
    // table that overrides the flag needs its realisationType changed afterwards. The last key is
    // false here, and the keys of a secondary interval are absent until a test adds them.
    return TestRecord(Type::OutputMethodType, standard.forVisualInterpretationStandard
                                                  ? "OutputRegularRiverReachPropertiesForVisualInterpretation"
                                                  : "OutputRegularRiverReachProperties")
        .strings("path", {outputFolder})
        .strings("regularRiverReachPropertiesForOutput", std::move(properties))
        .strings("outputFiles", {std::move(file)})
        .doubles("explicitTimesForOutput", standard.schedule.explicitTimesForOutput)
        .doubles("outputInterval", {standard.schedule.outputInterval})
        .ints("precisionForOutput", {standard.schedule.precisionForOutput})
        .ints("reachIDsForOutput", standard.table.reachIDsForOutput)
        .ints("horizontalBarLength", {400})
        .bools("writeLineEachTimeStep", {standard.schedule.writeLineEachTimeStep})
        .bools("outputTimeStepLength", {standard.table.outputTimeStepLength})
        .bools("outputInitialValues", {standard.table.outputInitialValues})
        .bools("printUpstreamMargins", {standard.table.printUpstreamMargins})
        .bools("printDownstreamMargin", {standard.table.printDownstreamMargin})
        .bools("useSecondaryOutputInterval", {false});
}

// The files are stems and not complete names. An empty list means the plain name
// ABT-OverallVolume.txt, and a stem such as "x" gives x_ABT-OverallVolume.txt, as the cases on
// shared files show.
ConstructionVariables accumulatedTransport(const Standard& standard, std::vector<std::string> files)
{
    return TestRecord(Type::OutputMethodType, "OutputAccumulatedBedloadTransport")
        .strings("path", {outputFolder})
        .strings("outputFiles", std::move(files))
        .bools("writeLineEachTimeStep", {standard.schedule.writeLineEachTimeStep})
        .doubles("explicitTimesForOutput", standard.schedule.explicitTimesForOutput)
        .doubles("outputInterval", {standard.schedule.outputInterval})
        .ints("precisionForOutput", {standard.schedule.precisionForOutput})
        .ints("reachIDsForOutput", standard.table.reachIDsForOutput)
        .bools("outputIncludingPoreVolume", {true})
        .bools("outputDetailedFractional", {false});
}

// Times, interval and precision follow the standard settings, but writeLineEachTimeStep stays
// false even when the standard is true. The path is a parameter because this is the one output
// that can be sent to another folder.
ConstructionVariables snapshot(const Standard& standard, const std::string& path = outputFolder)
{
    return TestRecord(Type::OutputMethodType, "OutputVerbatimTranslationOfConstructionVariablesToXML")
        .strings("path", {path})
        .strings("outputFiles", {"BackupOutput.xml"})
        .doubles("explicitTimesForOutput", standard.schedule.explicitTimesForOutput)
        .doubles("outputInterval", {standard.schedule.outputInterval})
        .ints("precisionForOutput", {standard.schedule.precisionForOutput})
        .ints("numberOfFileIDDigits", {4})
        .bools("writeLineEachTimeStep", {false})
        .bools("overwriteFiles", {true});
}

// Of the standard settings only the precision reaches the report. Its interval is 900 even when
// the standard interval is 600, and its list of explicit times stays empty when the standard one
// is filled. The ID and the name are stored as empty strings with their print flags off until the
// set-up gives them.
ConstructionVariables setupReport(int precision = 4)
{
    return TestRecord(Type::OutputMethodType, "OutputSimulationSetup")
        .strings("path", {outputFolder})
        .strings("outputFiles", {"SimulationSetup.txt"})
        .bools("writeLineEachTimeStep", {false})
        .doubles("outputInterval", {900.0})
        .doubles("explicitTimesForOutput", {})
        .ints("precisionForOutput", {precision})
        .strings("setupPropertiesForOutput", {"CalcBedloadCapacity", "FlowResistance", "CalcGradient", "StrataSorting"})
        .strings("simulationID", {""})
        .bools("printSimulationID", {false})
        .strings("simulationName", {""})
        .bools("printSimulationName", {false})
        .bools("printStartingTime", {true})
        .bools("printModelVersion", {true});
}

// The order of the records is part of the expectation, since they are compared index by index.
void expectRecords(const std::vector<ConstructionVariables>& actual, const std::vector<ConstructionVariables>& expected)
{
    // This has to be fatal, as the loop indexes both lists up to the expected size. It leaves only
    // this helper, and the calling test goes on after it.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        // The difference is a text that is empty when the records agree, so a failure shows which
        // key differs, and the index tells which output it belongs to.
        EXPECT_EQ(recordDifference(actual[i], expected[i]), "") << "output method " << i;
    }
}

// Each default table holds one property and takes its file name from it. The transport output has
// no stem, as no configured output competes for the plain name.
TEST(StandardInputOutputMethods, WithoutTheElementFiveTablesOneTransportOutputAndTheReport)
{
    const Standard defaults = standardDefaults();
    // Null leaves out the element itself; an element without content is covered by
    // EmptyElementAsNoElement further down.
    expectRecords(outputMethodsOf(nullptr),
                  {regularTable(defaults, {"elevation"}, "elevation.txt"),
                   regularTable(defaults, {"activeLayerPerUnitBedSurfaceD50"}, "activeLayerPerUnitBedSurfaceD50.txt"),
                   regularTable(defaults, {"activeLayerPerUnitBedSurfaceD84"}, "activeLayerPerUnitBedSurfaceD84.txt"),
                   regularTable(defaults, {"bedslope"}, "bedslope.txt"),
                   regularTable(defaults, {"maximumWaterdepth"}, "maximumWaterdepth.txt"),
                   accumulatedTransport(defaults, {}), setupReport()});
}

// Each configured output overrides a few settings and leaves the others out, so one run shows both
// what is inherited and what is replaced. It also fixes the order: tables, transport outputs,
// snapshot, standard outputs and finally the report, with numbered elements before the unnumbered
// one of their kind.
TEST(StandardInputOutputMethods, ConfiguredOutputsTakeTheStandardSettingsUnlessTheyGiveTheirOwn)
{
    // The standard values all differ from the defaults, so a setting that was not passed on would
    // show. Note that printDownstreamMargin is the one standard setting here whose element has no
    // "Standard" at its end. Blanks in the name, the uneven slashes of the alternative path and
    // the space in the simulation ID are there to be cleaned by the reader.
    const std::vector<ConstructionVariables> methods = outputMethodsOf(
        "<forVisualInterpretationStandard>true</forVisualInterpretationStandard>"
        "<explicitTimesForOutputStandard><t>60</t><t>30</t></explicitTimesForOutputStandard>"
        "<outputIntervalStandard>600</outputIntervalStandard>"
        "<precisionForOutputStandard>6</precisionForOutputStandard>"
        "<reachIDsForOutputStandard><branchID>3</branchID><reachID>1</reachID></reachIDsForOutputStandard>"
        "<writeLineEachTimeStepStandard>true</writeLineEachTimeStepStandard>"
        "<outputTimeStepLengthStandard>true</outputTimeStepLengthStandard>"
        "<outputInitialValuesStandard>false</outputInitialValuesStandard>"
        "<printUpstreamMarginsStandard>true</printUpstreamMarginsStandard>"
        "<printDownstreamMargin>true</printDownstreamMargin>"
        "<regularRiverReachPropertiesForOutputStandard><bedslope/><accumulatedBedloadTransport/>"
        "</regularRiverReachPropertiesForOutputStandard>"
        "<regularOutput1><regularRiverReachPropertiesForOutput><discharge/></regularRiverReachPropertiesForOutput>"
        "<forVisualInterpretation>false</forVisualInterpretation><outputInterval>60</outputInterval>"
        "<reachIDsForOutput><reachID>4</reachID></reachIDsForOutput></regularOutput1>"
        "<regularOutput2><regularRiverReachPropertiesForOutput><flowVelocity/><maximumWaterdepth/>"
        "</regularRiverReachPropertiesForOutput><name> results </name>"
        "<SecondaryOutputInterval><referenceCellID>5</referenceCellID><referenceProperty>discharge</referenceProperty>"
        "<thresholdToBeExceeded>2.5</thresholdToBeExceeded><secondaryOutputInterval>30</secondaryOutputInterval>"
        "</SecondaryOutputInterval></regularOutput2>"
        "<regularOutput><regularRiverReachPropertiesForOutput><waterLevel/><bedShearStress/>"
        "</regularRiverReachPropertiesForOutput><precisionForOutput>2</precisionForOutput></regularOutput>"
        "<outputAccumulatedBedloadTransport1><outputDetailedFractional>true</outputDetailedFractional>"
        "<outputIncludingPoreVolume>false</outputIncludingPoreVolume></outputAccumulatedBedloadTransport1>"
        "<outputAccumulatedBedloadTransport><name>sums</name><explicitTimesForOutput/></outputAccumulatedBedloadTransport>"
        "<backupXML><alternativePathForXMLBackupOutputs>\\backups\\\\</alternativePathForXMLBackupOutputs>"
        "<overwriteFiles>false</overwriteFiles><numberOfFileIDDigits>3</numberOfFileIDDigits>"
        "<outputInterval>7200</outputInterval></backupXML>"
        "<outputSimulationSetup><name>Report.txt</name><simulationID>run 7</simulationID>"
        "<setupPropertiesForOutput><CalcTau/><FlowResistance/></setupPropertiesForOutput>"
        "<printModelVersion>false</printModelVersion></outputSimulationSetup>");

    // These assignments mirror the standard elements in the XML above; a change on one side needs
    // the same change on the other. The explicit times stay as 60, 30, since the reader does not
    // sort them.
    Standard standard = standardDefaults();
    standard.forVisualInterpretationStandard = true;
    standard.schedule.explicitTimesForOutput = {60.0, 30.0};
    standard.schedule.outputInterval = 600.0;
    standard.schedule.precisionForOutput = 6;
    // Branch 3 from upstream to downstream, then reach 1.
    standard.table.reachIDsForOutput = {5, 6, 1};
    standard.schedule.writeLineEachTimeStep = true;
    standard.table.outputTimeStepLength = true;
    standard.table.outputInitialValues = false;
    standard.table.printUpstreamMargins = true;
    standard.table.printDownstreamMargin = true;

    ConstructionVariables discharge = regularTable(standard, {"discharge"}, "discharge.txt");
    // The builder chose the type for visual interpretation from the standard, and the table's own
    // element with "false" takes it back.
    discharge.realisationType = "OutputRegularRiverReachProperties";
    discharge.labelledDoubles["outputInterval"] = {60.0};
    // The table's own list replaces the standard list 5, 6, 1 altogether; nothing is appended to
    // it.
    discharge.labelledInts["reachIDsForOutput"] = {4};
    ConstructionVariables results = regularTable(standard, {"flowVelocity", "maximumWaterdepth"}, "results.txt");
    // The SecondaryOutputInterval element switches the feature on by its presence, and its four
    // values are added as keys of their own. The element referenceCellID is stored under
    // referenceCellUserCellID.
    results.labelledBools["useSecondaryOutputInterval"] = {true};
    results.labelledInts["referenceCellUserCellID"] = {5};
    results.labelledStrings["referenceProperty"] = {"discharge"};
    results.labelledDoubles["thresholdToBeExceeded"] = {2.5};
    results.labelledDoubles["secondaryOutputInterval"] = {30.0};
    // With two properties there is no single property to name the file after, so the element name
    // is used.
    ConstructionVariables unnumbered = regularTable(standard, {"waterLevel", "bedShearStress"}, "regularOutput.txt");
    unnumbered.labelledInts["precisionForOutput"] = {2};
    // The numbered transport element has no name of its own, so its element name serves as the
    // stem.
    ConstructionVariables detailed = accumulatedTransport(standard, {"outputAccumulatedBedloadTransport1"});
    detailed.labelledBools["outputIncludingPoreVolume"] = {false};
    detailed.labelledBools["outputDetailedFractional"] = {true};
    ConstructionVariables sums = accumulatedTransport(standard, {"sums"});
    // An element that is present but empty clears the inherited times 60 and 30, while leaving the
    // element out would keep them.
    sums.labelledDoubles["explicitTimesForOutput"] = {};
    // The alternative path is used as it stands after the slashes have been evened out: "Output/"
    // is not appended to it.
    ConstructionVariables backups = snapshot(standard, "/backups/");
    backups.labelledBools["overwriteFiles"] = {false};
    backups.labelledInts["numberOfFileIDDigits"] = {3};
    backups.labelledDoubles["outputInterval"] = {7200.0};
    // The report takes over the standard precision of 6.
    ConstructionVariables report = setupReport(6);
    report.labelledStrings["outputFiles"] = {"Report.txt"};
    report.labelledStrings["setupPropertiesForOutput"] = {"CalcTau", "FlowResistance"};
    // The space inside "run 7" is dropped as well, not only blanks at the ends. Giving an ID is
    // enough to switch on its printing, which the next line expects.
    report.labelledStrings["simulationID"] = {"run7"};
    report.labelledBools["printSimulationID"] = {true};
    report.labelledBools["printModelVersion"] = {false};

    // The standard transport output gets a stem, as the unnumbered element writes the plain names.
    expectRecords(methods, {discharge, results, unnumbered, detailed, sums, backups,
                            regularTable(standard, {"bedslope"}, "bedslope.txt"),
                            accumulatedTransport(standard, {"standardOutput"}), report});
}

TEST(StandardInputOutputMethods, BaseFolderIsMendedBeforeOutputIsAppended)
{
    // The folder reads \runs\a// and is expected to become /runs/a/, so that the report gets the
    // same path as elsewhere. Switching off the standard outputs leaves the report as the only
    // record to compare.
    expectRecords(outputMethodsOf("<createStandardOutputs>false</createStandardOutputs>", "\\runs\\a//"), {setupReport()});
}

// ----- Which outputs there are and their file names -----

std::string summary(const std::vector<ConstructionVariables>& methods)
{
    // Short labels keep the expected texts readable. A realisation type not listed here gives no
    // label, so an unexpected output would still show as a missing word in the comparison.
    const std::vector<std::pair<std::string, std::string>> kinds = {
        {"OutputRegularRiverReachProperties", "Table"},
        {"OutputRegularRiverReachPropertiesForVisualInterpretation", "TableByEye"},
        {"OutputAccumulatedBedloadTransport", "ABT"},
        {"OutputVerbatimTranslationOfConstructionVariablesToXML", "Snapshot"},
        {"OutputSimulationSetup", "Setup"}};
    std::ostringstream text;
    for (const ConstructionVariables& method : methods)
    {
        // The write position is still 0 before the first record, so the separator appears only
        // between records and not in front.
        text << (text.tellp() > 0 ? "; " : "");
        // The names in the list differ and are compared in full, so at most one label is written
        // for a record, even though one name is the beginning of another.
        for (const auto& [realisation, kind] : kinds)
        {
            text << (method.realisationType == realisation ? kind : "");
        }
        // An output without file names adds nothing after its label, which is why the transport
        // output with plain names appears as "ABT" alone.
        for (const std::string& file : method.labelledStrings.at("outputFiles"))
        {
            text << ' ' << file;
        }
    }
    return text.str();
}

// The expected outputs are one line of text in the form made by summary, which checks selection,
// order and file names but no other keys.
struct SelectionCase
{
    const char* name;
    const char* children;
    std::string outputs;
};

void PrintTo(const SelectionCase& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}

class StandardInputOutputSelection : public ::testing::TestWithParam<SelectionCase>
{
};

TEST_P(StandardInputOutputSelection, GivesTheseOutputsInThisOrder)
{
    EXPECT_EQ(summary(outputMethodsOf(GetParam().children)), GetParam().outputs);
}

// This is the sequence of standard outputs without the report, so that the case that suppresses
// the report can use it unchanged.
const std::string standardSix = "Table elevation.txt; Table activeLayerPerUnitBedSurfaceD50.txt; "
                                "Table activeLayerPerUnitBedSurfaceD84.txt; Table bedslope.txt; "
                                "Table maximumWaterdepth.txt; ABT";

// Numbered elements are read from 1 until a number is missing: tables 1 and 2 are used in that
// order though written last, while table 4 is dropped because 3 is absent, and transport output 3
// because 2 is. An empty standard property list counts as not given and keeps the six defaults. If
// an unnumbered transport output already takes the plain names, the standard one gets the stem
// "standardOutput"; a numbered one has no such effect.
INSTANTIATE_TEST_SUITE_P(
    OutputMethods, StandardInputOutputSelection,
    ::testing::Values(
        SelectionCase{"EmptyElementAsNoElement", "", standardSix + "; Setup SimulationSetup.txt"},
        SelectionCase{"NoStandardOutputs", "<createStandardOutputs>false</createStandardOutputs>",
                      "Setup SimulationSetup.txt"},
        SelectionCase{"NoReport", "<notOutputSimulationSetup> True </notOutputSimulationSetup>", standardSix},
        SelectionCase{"NumberingStopsAtTheFirstGap",
                      "<createStandardOutputs>false</createStandardOutputs>"
                      "<regularOutput4><regularRiverReachPropertiesForOutput><discharge/></regularRiverReachPropertiesForOutput></regularOutput4>"
                      "<regularOutput2><regularRiverReachPropertiesForOutput><bedslope/></regularRiverReachPropertiesForOutput></regularOutput2>"
                      "<regularOutput1><regularRiverReachPropertiesForOutput><elevation/></regularRiverReachPropertiesForOutput></regularOutput1>"
                      "<outputAccumulatedBedloadTransport1/><outputAccumulatedBedloadTransport3/>",
                      "Table elevation.txt; Table bedslope.txt; ABT outputAccumulatedBedloadTransport1; "
                      "Setup SimulationSetup.txt"},
        SelectionCase{"TableFileNames",
                      "<createStandardOutputs>false</createStandardOutputs>"
                      "<regularOutput1><regularRiverReachPropertiesForOutput><discharge/></regularRiverReachPropertiesForOutput></regularOutput1>"
                      "<regularOutput2><regularRiverReachPropertiesForOutput><discharge/><bedslope/></regularRiverReachPropertiesForOutput></regularOutput2>"
                      "<regularOutput3><regularRiverReachPropertiesForOutput><discharge/></regularRiverReachPropertiesForOutput>"
                      "<name>results</name></regularOutput3>"
                      "<regularOutput><regularRiverReachPropertiesForOutput><elevation/><bedslope/></regularRiverReachPropertiesForOutput></regularOutput>",
                      "Table discharge.txt; Table regularOutput2.txt; Table results.txt; Table regularOutput.txt; "
                      "Setup SimulationSetup.txt"},
        SelectionCase{"StandardListOfATableAndTheTransport",
                      "<regularRiverReachPropertiesForOutputStandard><discharge/><accumulatedBedloadTransport/>"
                      "</regularRiverReachPropertiesForOutputStandard><forVisualInterpretationStandard>TRUE"
                      "</forVisualInterpretationStandard>",
                      "TableByEye discharge.txt; ABT; Setup SimulationSetup.txt"},
        SelectionCase{"EmptyStandardListKeepsTheDefaults",
                      "<regularRiverReachPropertiesForOutputStandard/>", standardSix + "; Setup SimulationSetup.txt"},
        SelectionCase{"UnnumberedTransportGivesTheStandardOneAStem",
                      "<regularRiverReachPropertiesForOutputStandard><accumulatedBedloadTransport/>"
                      "</regularRiverReachPropertiesForOutputStandard>"
                      "<outputAccumulatedBedloadTransport/><outputAccumulatedBedloadTransport1><name> a b </name>"
                      "</outputAccumulatedBedloadTransport1>",
                      "ABT ab; ABT; ABT standardOutput; Setup SimulationSetup.txt"},
        SelectionCase{"SnapshotAndNamedReport",
                      "<createStandardOutputs>false</createStandardOutputs><backupXML/>"
                      "<outputSimulationSetup><name>Set up.log</name></outputSimulationSetup>",
                      "Snapshot BackupOutput.xml; Setup Setup.log"}),
    [](const ::testing::TestParamInfo<SelectionCase>& info) { return std::string(info.param.name); });

// This holds a full record and not a summary, for cases where single keys matter.
struct SingleRecordCase
{
    const char* name;
    const char* children; // createStandardOutputs false, so the record asked for comes first
    ConstructionVariables expected;
};

void PrintTo(const SingleRecordCase& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}

class StandardInputOutputRecord : public ::testing::TestWithParam<SingleRecordCase>
{
};

TEST_P(StandardInputOutputRecord, IsWrittenKeyByKey)
{
    // The combined string is a temporary that lives until the end of the whole expression, so the
    // pointer from c_str() remains valid during the call.
    const std::vector<ConstructionVariables> methods =
        outputMethodsOf((std::string("<createStandardOutputs>false</createStandardOutputs>") + GetParam().children).c_str());
    // This has to stop the test, since front() on an empty vector is undefined.
    ASSERT_FALSE(methods.empty());
    EXPECT_EQ(recordDifference(methods.front(), GetParam().expected), "");
}

// This is the expected report for a set-up that has an empty list of interfaces and a simulation
// name.
ConstructionVariables reportWithoutInterfacesNamed(const std::string& simulationName)
{
    ConstructionVariables report = setupReport();
    // An empty list element is taken literally here and gives no interfaces, in contrast to the
    // standard property list, where an empty element keeps the defaults.
    report.labelledStrings["setupPropertiesForOutput"] = {};
    report.labelledStrings["simulationName"] = {simulationName};
    report.labelledBools["printSimulationName"] = {true};
    return report;
}

// An alternative folder made only of blanks falls back to the normal output folder. The simulation
// name loses all its blanks, so " My run " is expected as "Myrun", and giving it switches on its
// printing in the same way as for the ID.
INSTANTIATE_TEST_SUITE_P(
    OutputMethods, StandardInputOutputRecord,
    ::testing::Values(
        SingleRecordCase{"SnapshotWithoutChildren", "<backupXML/>", snapshot(standardDefaults())},
        // An empty alternative folder would be the file-system root.
        SingleRecordCase{"SnapshotWithEmptyAlternativeFolder",
                         "<backupXML><alternativePathForXMLBackupOutputs> </alternativePathForXMLBackupOutputs></backupXML>",
                         snapshot(standardDefaults())},
        SingleRecordCase{"ReportWithoutInterfaces",
                         "<outputSimulationSetup><setupPropertiesForOutput/><simulationName> My run </simulationName>"
                         "</outputSimulationSetup>",
                         reportWithoutInterfacesNamed("Myrun")}),
    [](const ::testing::TestParamInfo<SingleRecordCase>& info) { return std::string(info.param.name); });

// ----- The secondary output interval -----

std::string secondaryInterval(const ConstructionVariables& table)
{
    // The four values and the switch are condensed into one line, for example "on 5 discharge 2.5
    // 30", in the order cell, property, threshold, interval.
    std::ostringstream text;
    const bool used = table.labelledBools.at("useSecondaryOutputInterval").front();
    text << (used ? "on" : "off");
    // Printing depends on whether the values are stored and not on the switch. A table that is off
    // but still carries values would thus give more than "off" and fail the case about ignored
    // standard values.
    if (table.labelledInts.count("referenceCellUserCellID") != 0)
    {
        // Once the cell is present the other three are expected too; at() throws if one of them is
        // missing, and the case then shows that text instead of a result.
        text << ' ' << table.labelledInts.at("referenceCellUserCellID").front() << ' '
             << table.labelledStrings.at("referenceProperty").front() << ' '
             << table.labelledDoubles.at("thresholdToBeExceeded").front() << ' '
             << table.labelledDoubles.at("secondaryOutputInterval").front();
    }
    return text.str();
}

// One member holds either the summary or the message, because a case has exactly one of these
// outcomes.
struct SecondaryCase
{
    const char* name;
    std::string children;
    // Of the first table, or the message thrown.
    std::string result;
};

void PrintTo(const SecondaryCase& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}

// These cases look at the first record only, which is a configured table when there is one and
// otherwise the first standard table.
class StandardInputSecondaryOutputInterval : public ::testing::TestWithParam<SecondaryCase>
{
};

TEST_P(StandardInputSecondaryOutputInterval, OfTheFirstTable)
{
    std::string result;
    // The result is assigned inside the lambda so that it survives the call; if the reader throws,
    // it stays empty and the message is used instead.
    const std::string thrown = thrownText([&] { result = secondaryInterval(outputMethodsOf(GetParam().children.c_str()).front()); });
    // The value nothingThrown tells a completed reading from a thrown one, so an unexpected
    // exception appears in the failure output with its own text.
    EXPECT_EQ(thrown == nothingThrown ? result : thrown, GetParam().result);
}

// A list with one valid property is the least a table needs, so the cases can concentrate on the
// interval.
const std::string dischargeTable =
    "<regularRiverReachPropertiesForOutput><discharge/></regularRiverReachPropertiesForOutput>";
// All four values differ from those the tables give for themselves, so each part of the resulting
// line shows where it came from.
const std::string standardSecondary = "<referenceCellIDStandard>6</referenceCellIDStandard>"
                                      "<referencePropertyStandard>bedslope</referencePropertyStandard>"
                                      "<thresholdToBeExceededStandard>0.1</thresholdToBeExceededStandard>"
                                      "<secondaryOutputIntervalStandard>120</secondaryOutputIntervalStandard>";
// The text names all four standard nodes whichever of them is missing, unlike the message for a
// table's own element, which names a single node.
const std::string allOrNone = "For useSecondaryOutputInterval either all or none of the following nodes must be given: "
                              "referenceCellIDStandard, referencePropertyStandard, thresholdToBeExceededStandard, "
                              "secondaryOutputIntervalStandard.";

// The children go inside SecondaryOutputInterval of table 1, where the names have no "Standard"
// ending.
std::string tableWithSecondary(const std::string& children)
{
    return "<regularOutput1>" + dischargeTable + "<SecondaryOutputInterval>" + children +
           "</SecondaryOutputInterval></regularOutput1>";
}

// Values are merged one by one: with standard values 6, bedslope, 0.1 and 120, a table that gives
// only a threshold of 9 ends up with "on 6 bedslope 9 120". Without standard values the table's
// own element has to be complete, and when cell, threshold and interval are all lacking, the cell
// is named. A single standard value already switches the feature on and then demands the other
// three, unless useSecondaryOutputIntervalStandard is false; setting that to true without values
// is refused too.
INSTANTIATE_TEST_SUITE_P(
    OutputMethods, StandardInputSecondaryOutputInterval,
    ::testing::Values(
        SecondaryCase{"OffWithoutElement", "<regularOutput1>" + dischargeTable + "</regularOutput1>", "off"},
        SecondaryCase{"ElementSwitchesItOn",
                      tableWithSecondary("<secondaryOutputInterval>30</secondaryOutputInterval>"
                                         "<referenceProperty> discharge </referenceProperty><referenceCellID>5</referenceCellID>"
                                         "<thresholdToBeExceeded>2.5</thresholdToBeExceeded>"),
                      "on 5 discharge 2.5 30"},
        SecondaryCase{"ElementLackingThreshold",
                      tableWithSecondary("<referenceCellID>5</referenceCellID><referenceProperty>discharge</referenceProperty>"
                                         "<secondaryOutputInterval>30</secondaryOutputInterval>"),
                      "The node thresholdToBeExceeded is needed for the SecondaryOutputInterval of outputMethods in "
                      "StandardInput."},
        SecondaryCase{"ElementLackingCellAndIntervalNamesTheCell",
                      tableWithSecondary("<referenceProperty>discharge</referenceProperty>"),
                      "The node referenceCellID is needed for the SecondaryOutputInterval of outputMethods in "
                      "StandardInput."},
        SecondaryCase{"StandardSuppliesTheStandardTables", standardSecondary, "on 6 bedslope 0.1 120"},
        SecondaryCase{"OwnValuesReplaceTheStandardOnes",
                      standardSecondary + tableWithSecondary("<thresholdToBeExceeded>9</thresholdToBeExceeded>"),
                      "on 6 bedslope 9 120"},
        SecondaryCase{"StandardWithoutOwnElement", standardSecondary + "<regularOutput1>" + dischargeTable + "</regularOutput1>",
                      "on 6 bedslope 0.1 120"},
        SecondaryCase{"OneStandardValueSwitchesItOn", "<referenceCellIDStandard>6</referenceCellIDStandard>", allOrNone},
        SecondaryCase{"SwitchedOffStandardValuesAreIgnored",
                      "<referenceCellIDStandard>6</referenceCellIDStandard>"
                      "<useSecondaryOutputIntervalStandard>false</useSecondaryOutputIntervalStandard>",
                      "off"},
        SecondaryCase{"SwitchedOnWithoutValues", "<useSecondaryOutputIntervalStandard>true</useSecondaryOutputIntervalStandard>",
                      allOrNone}),
    [](const ::testing::TestParamInfo<SecondaryCase>& info) { return std::string(info.param.name); });

// ----- Lists of reach IDs -----

struct ReachListCase
{
    const char* name;
    const char* entries;
    // The order matters and repeated IDs count, since the list is compared as a whole.
    std::vector<int> reachIDs;
};

void PrintTo(const ReachListCase& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}

class StandardInputReachIDList : public ::testing::TestWithParam<ReachListCase>
{
};

TEST_P(StandardInputReachIDList, NamesReachesAndBranches)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string((std::string("<parent><list>") + GetParam().entries + "</list></parent>").c_str()));
    ConstructionVariables record;
    // A value stored beforehand shows that a list found in the XML replaces the old content. If
    // IDs were appended, 99 would appear in front in every case.
    record.labelledInts["list"] = {99};
    // The return value says whether the list element was present, not whether it held anything, so
    // it is true for the empty list too.
    EXPECT_TRUE(StandardInput::addReachIDVectorToConstructionVariables(record, document.first_child(), "list",
                                                                      confluenceNetwork()));
    EXPECT_EQ(record.labelledInts.at("list"), GetParam().reachIDs);
}

// A branch expands to its reaches from upstream to downstream, so branch 2 gives 3, 4, and naming
// reach 3 afterwards gives 3, 4, 3 without removal of the duplicate. An unknown branch adds
// nothing and raises no error, and a reach ID such as 77 is stored without a check against the
// network. Blanks within an ID are removed, so " 1 2 " is read as 12.
INSTANTIATE_TEST_SUITE_P(
    Lists, StandardInputReachIDList,
    ::testing::Values(ReachListCase{"BranchFromUpstreamToDownstream", "<branchID>2</branchID>", {3, 4}},
                      ReachListCase{"DuplicatesStay", "<branchID>2</branchID><reachID>3</reachID>", {3, 4, 3}},
                      ReachListCase{"UnknownBranchAddsNothing", "<branchID>9</branchID><reachID>1</reachID>", {1}},
                      ReachListCase{"ReachIDsNotCompared", "<reachID>77</reachID>", {77}},
                      ReachListCase{"OtherEntriesIgnored", "<cell>2</cell><reachID> 1 2 </reachID>text", {12}},
                      ReachListCase{"EmptyList", "", {}}),
    [](const ::testing::TestParamInfo<ReachListCase>& info) { return std::string(info.param.name); });

// This is a plain TEST and needs no parameter. The parameterised suite is registered with the
// prefix "Lists/", so the two do not clash despite their common name.
TEST(StandardInputReachIDList, AbsentKeepsAListGivenBeforeElseStoresAnEmptyOne)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<parent/>"));
    ConstructionVariables record;
    // This stands for a standard list that was copied into the record before the output's own
    // element is looked up. Keeping it when the element is absent is what makes inheritance work.
    record.labelledInts["given"] = {5, 6};
    EXPECT_FALSE(StandardInput::addReachIDVectorToConstructionVariables(record, document.first_child(), "given",
                                                                       confluenceNetwork()));
    // A null node behaves like a node without the list. As the key does not exist yet, an empty
    // vector is stored, so later readers of the record can rely on the key.
    EXPECT_FALSE(StandardInput::addReachIDVectorToConstructionVariables(record, pugi::xml_node(), "new", confluenceNetwork()));
    EXPECT_EQ(record.labelledInts.at("given"), std::vector<int>({5, 6}));
    EXPECT_EQ(record.labelledInts.at("new"), std::vector<int>());
}

// ----- Faults, and which wins when several meet -----

struct FaultCase
{
    const char* name;
    std::string children;
    // This is the complete text, or nothingThrown for set-ups that look like a clash but have to
    // be accepted.
    std::string message;
};

void PrintTo(const FaultCase& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}

class StandardInputOutputFaults : public ::testing::TestWithParam<FaultCase>
{
};

TEST_P(StandardInputOutputFaults, StopTheReadingWithTheirMessage)
{
    // The records themselves are discarded. The base folder is the fixed default, so the expected
    // paths can be written out and need no marker.
    EXPECT_EQ(thrownText([&] { outputMethodsOf(GetParam().children.c_str()); }), GetParam().message);
}

// This builds a numbered table. Numbers have to start at 1 and be consecutive within a case,
// because reading stops at the first gap. The text in the last argument goes inside the table,
// after the property list.
std::string table(int number, const std::string& properties, const std::string& more = "")
{
    const std::string name = "regularOutput" + std::to_string(number);
    return "<" + name + "><regularRiverReachPropertiesForOutput>" + properties + "</regularRiverReachPropertiesForOutput>" +
           more + "</" + name + ">";
}

// The message gives the path in its evened-out form, even when the set-up spelled the folder
// differently.
std::string sharedFile(const std::string& file)
{
    return "The output file /runs/a/Output/" + file + " is written by more than one output method in StandardInput.";
}

const std::string noPropertyList =
    "The node regularRiverReachPropertiesForOutput is needed for the outputMethods in StandardInput.";
// Cases that use this keep the default tables and the default transport output out, so that a
// clash can only come from the outputs they configure.
const std::string noStandardOutputs = "<createStandardOutputs>false</createStandardOutputs>";

// Standard settings are checked before the tables, and shared files only once all tables have been
// read, so a third table without properties wins over two that share discharge.txt. Paths are
// compared after resolving parts such as "..", and a detailed transport file counts only if
// details are switched on. Snapshots that are not overwritten claim names with exactly the
// configured number of digits: with the default of 4, BackupOutput0012.xml clashes but
// BackupOutput012.xml does not. With 0 digits the plain name BackupOutput.xml stays free for the
// report.
INSTANTIATE_TEST_SUITE_P(
    OutputMethods, StandardInputOutputFaults,
    ::testing::Values(
        FaultCase{"TableWithoutPropertyList", "<regularOutput1/>", noPropertyList},
        FaultCase{"StandardBoolBeforeTables", "<forVisualInterpretationStandard>yes</forVisualInterpretationStandard><regularOutput1/>",
                  "String \"yes\" not recognisable as bool."},
        FaultCase{"CreateStandardOutputsBeforeIntervalCheck",
                  "<createStandardOutputs>no</createStandardOutputs><referenceCellIDStandard>1</referenceCellIDStandard>",
                  "String \"no\" not recognisable as bool."},
        FaultCase{"StandardIntervalBeforeTables", "<referenceCellIDStandard>1</referenceCellIDStandard><regularOutput1/>",
                  allOrNone},
        FaultCase{"TableFaultBeforeSharedFile",
                  table(1, "<discharge/>") + table(2, "<discharge/>") + "<regularOutput3/>", noPropertyList},
        FaultCase{"TwoDischargeTables", table(1, "<discharge/>") + table(2, "<discharge/>"), sharedFile("discharge.txt")},
        FaultCase{"ConfiguredBesideStandardTable", table(1, "<elevation/>"), sharedFile("elevation.txt")},
        FaultCase{"NamedBesideSingleProperty", table(1, "<bedslope/><discharge/>", "<name>discharge</name>") + table(2, "<discharge/>"),
                  sharedFile("discharge.txt")},
        FaultCase{"StandardPropertyListedTwice",
                  "<regularRiverReachPropertiesForOutputStandard><discharge/><discharge/></regularRiverReachPropertiesForOutputStandard>",
                  sharedFile("discharge.txt")},
        FaultCase{"StandardTransportListedTwice",
                  "<regularRiverReachPropertiesForOutputStandard><accumulatedBedloadTransport/><accumulatedBedloadTransport/>"
                  "</regularRiverReachPropertiesForOutputStandard>",
                  sharedFile("ABT-OverallVolume.txt")},
        FaultCase{"TransportOutputsOfOneName",
                  noStandardOutputs + "<outputAccumulatedBedloadTransport1><name>x</name></outputAccumulatedBedloadTransport1>"
                                      "<outputAccumulatedBedloadTransport2><name>x</name></outputAccumulatedBedloadTransport2>",
                  sharedFile("x_ABT-OverallVolume.txt")},
        FaultCase{"DetailedTransportFileAndTable",
                  noStandardOutputs + table(1, "<discharge/>", "<name>x_ABT-DetailedFractional</name>") +
                      "<outputAccumulatedBedloadTransport1><name>x</name><outputDetailedFractional>true</outputDetailedFractional>"
                      "</outputAccumulatedBedloadTransport1>",
                  sharedFile("x_ABT-DetailedFractional.txt")},
        FaultCase{"DetailedFileUnwrittenWithoutDetails",
                  noStandardOutputs + table(1, "<discharge/>", "<name>x_ABT-DetailedFractional</name>") +
                      "<outputAccumulatedBedloadTransport1><name>x</name></outputAccumulatedBedloadTransport1>",
                  nothingThrown},
        FaultCase{"ReportNamedAsATable", "<outputSimulationSetup><name>bedslope.txt</name></outputSimulationSetup>",
                  sharedFile("bedslope.txt")},
        FaultCase{"SnapshotFolderWrittenOtherwise",
                  "<backupXML><alternativePathForXMLBackupOutputs>/runs/a/Output/../Output</alternativePathForXMLBackupOutputs>"
                  "</backupXML><outputSimulationSetup><name>BackupOutput.xml</name></outputSimulationSetup>",
                  sharedFile("BackupOutput.xml")},
        FaultCase{"ReportAmongNumberedSnapshots",
                  "<backupXML><overwriteFiles>false</overwriteFiles></backupXML>"
                  "<outputSimulationSetup><name>BackupOutput0012.xml</name></outputSimulationSetup>",
                  sharedFile("BackupOutput0012.xml")},
        FaultCase{"ReportBesideNumberedSnapshotsOfOtherWidth",
                  "<backupXML><overwriteFiles>false</overwriteFiles></backupXML>"
                  "<outputSimulationSetup><name>BackupOutput012.xml</name></outputSimulationSetup>",
                  nothingThrown},
        FaultCase{"ReportBesideNumberedSnapshotsUnderTheirPlainName",
                  "<backupXML><overwriteFiles>false</overwriteFiles><numberOfFileIDDigits>0</numberOfFileIDDigits></backupXML>"
                  "<outputSimulationSetup><name>BackupOutput.xml</name></outputSimulationSetup>",
                  nothingThrown}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Kavrino
