/*
 * Builds reach tables over small river networks held in memory, lets them write into a temporary
 * folder, and compares the text files and setting records with expected ones. A test fills a
 * ReachTableSettings, creates the table from it and calls initialiseOutput, which writes the
 * header; lines then come from forcedWriteOutputLine, or from update followed by
 * writeOutputLineIfScheduled, and finaliseOutput ends the run. Network and table stay connected,
 * so a value changed after construction shows up in the next line written. Parameterised suites
 * cover the column groups, the choice between two output intervals and the settings refused at
 * construction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "output/OutputRegularRiverReachProperties.h"
#include "state/RegularRiverReachProperties.h"
#include "support/NetworkFixtures.h"
#include "support/ReachTableSettings.h"
#include "support/TabDelimitedTables.h"
#include "support/TemporaryFolderTest.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using Property = CombinerVariables::TypesOfRegularRiverReachProperties;

// Base of the suites below. The tests change its network between calls to play the part of a
// running simulation.
class OutputRegularRiverReachPropertiesTest : public TemporaryFolderTest
{
protected:
    OutputRegularRiverReachPropertiesTest()
        : TemporaryFolderTest("kavrino_reach_table"), network(NetworkFixtures::buildChainOfThreeReachesWithTwoFractions())
    {
    }

    // Passes the member network rather than a fresh one, so that what a test later sets through
    // network is what the table reads. An exception from the table's construction goes through to
    // the caller, which RefusesTheSettings relies on.
    std::unique_ptr<OutputRegularRiverReachProperties> create(const ReachTableSettings& settings) const
    {
        return settings.createTable(network, folder.string());
    }

    // Has to outlive the tables, which read it again for each line. They are locals of the tests
    // and so are destroyed before this member.
    NetworkFixtures::NetworkFixture network;
    const OutputMethodList none;
};

// Columns run property by property, then reach by reach, then by grain type and fraction. Two
// reaches give two elevation columns and 2 x 2 x 2 = 8 grain columns, after the two time columns.
TEST_F(OutputRegularRiverReachPropertiesTest, DoubleAndGrainsColumnsWithTheTimeStepLength)
{
    ReachTableSettings settings;
    settings.table.regularRiverReachPropertiesForOutput = {Property::elevation, Property::activeLayerPerUnitBedSurface};
    settings.table.reachIDsForOutput = {2, 3};
    settings.table.outputTimeStepLength = true;
    std::unique_ptr<OutputRegularRiverReachProperties> table = create(settings);
    table->initialiseOutput(none);
    // Set after the header is out, because the line has to show the network as it is at writing
    // time. Reach 3 must give 5.50e+00 beside the untouched 8.00e+00 of reach 2.
    network.overallParameters->elapsedSeconds = 120.0;
    network.overallParameters->currentTimeStepLengthInSeconds = 20.0;
    network.reach(3).regularRiverReachProperties.elevation = 5.5;
    table->forcedWriteOutputLine(none);

    const std::string active = "activeLayerPerUnitBedSurface_Reach";
    // Reach n holds 0.01 n and 0.02 n of normal grains and a tenth of that as tracers, so a column
    // filled from the wrong reach, type or fraction shows. Reach 3, for example, gives 0.03, 0.06,
    // 0.003 and 0.006.
    EXPECT_EQ(readFile("table.txt"),
              tabRow({"ElapsedSeconds", "CurrentTimeStepLength[sec]", "elevation_Reach2", "elevation_Reach3",
                      active + "2_NormalGrains_Fraction0.002m", active + "2_NormalGrains_Fraction0.02m",
                      active + "2_TracerGrains_Fraction0.002m", active + "2_TracerGrains_Fraction0.02m",
                      active + "3_NormalGrains_Fraction0.002m", active + "3_NormalGrains_Fraction0.02m",
                      active + "3_TracerGrains_Fraction0.002m", active + "3_TracerGrains_Fraction0.02m"}) +
                  tabRow({"1.20e+02", "2.00e+01", "8.00e+00", "5.50e+00", "2.00e-02", "4.00e-02", "2.00e-03",
                          "4.00e-03", "3.00e-02", "6.00e-02", "3.00e-03", "6.00e-03"}));
}

TEST_F(OutputRegularRiverReachPropertiesTest, StrataColumnsLayerByLayerAndIncludingPoreVolume)
{
    // Diameters in the default notation: 1e-05 keeps its exponent.
    network.overallParameters->fractionalGrainDiameters = {0.00001, 0.002};
    ReachTableSettings settings;
    settings.table.regularRiverReachPropertiesForOutput = {Property::strataPerUnitBedSurface, Property::strataPerUnitBedSurfaceIncludingPoreVolume};
    settings.table.reachIDsForOutput = {1};
    // Applies to the numbers in the line; the diameters in the header keep their own notation.
    settings.output.precisionForOutput = 3;
    std::unique_ptr<OutputRegularRiverReachProperties> table = create(settings);
    table->initialiseOutput(none);
    table->forcedWriteOutputLine(none);

    // The loop nesting below is the column order: property outermost, then layer, type and
    // diameter. It gives 1 + 2 x 2 x 2 x 2 = 17 columns, one for each value in the expected line.
    std::vector<std::string> header{"ElapsedSeconds"};
    for (const char* property : {"strataPerUnitBedSurface", "strataPerUnitBedSurfaceIncludingPoreVolume"})
        for (const char* layer : {"0", "1"})
            for (const char* type : {"NormalGrains", "TracerGrains"})
                for (const char* diameter : {"1e-05", "0.002"})
                    header.push_back(std::string(property) + "_Reach1_Layer" + layer + "_" + type + "_Fraction" +
                                     diameter + "m");
    // Reach 1: active layer normal {0.01, 0.02}, tracer {0.001, 0.002}; sublayer ten times that;
    // with pores each divided by 1 - 0.35.
    EXPECT_EQ(readFile("table.txt"),
              tabRow(header) + tabRow({"0.000e+00", "1.000e-02", "2.000e-02", "1.000e-03", "2.000e-03", "1.000e-01",
                                       "2.000e-01", "1.000e-02", "2.000e-02", "1.538e-02", "3.077e-02", "1.538e-03",
                                       "3.077e-03", "1.538e-01", "3.077e-01", "1.538e-02", "3.077e-02"}));
}

// Two reaches and two lines check that amounts worked out for one reach or one line do not turn up
// in another.
TEST_F(OutputRegularRiverReachPropertiesTest, StrataIncludingPoreVolumeOfEachReachAtEachLine)
{
    ReachTableSettings settings;
    settings.table.regularRiverReachPropertiesForOutput = {Property::strataPerUnitBedSurfaceIncludingPoreVolume};
    settings.table.reachIDsForOutput = {1, 2};
    settings.output.precisionForOutput = 3;
    std::unique_ptr<OutputRegularRiverReachProperties> table = create(settings);
    table->initialiseOutput(none);
    table->forcedWriteOutputLine(none);
    // Comes between the two writes, so a table that kept its amounts from the first line would
    // repeat 1.538e-02 here.
    network.reach(1).regularRiverReachProperties.strataPerUnitBedSurface.at(0).setSingleFraction(
        CombinerVariables::TypesOfGrains::NormalGrains, 0, 0.065);
    table->forcedWriteOutputLine(none);

    // Reach n: active layer normal {0.01 n, 0.02 n}, tracer {0.001 n, 0.002 n}; sublayer ten times
    // that; each divided by 1 - 0.35. The second line has 0.065 / 0.65 as reach 1's first value.
    const std::vector<std::string> reach2{"3.077e-02", "6.154e-02", "3.077e-03", "6.154e-03",
                                          "3.077e-01", "6.154e-01", "3.077e-02", "6.154e-02"};
    std::vector<std::string> first{"0.000e+00", "1.538e-02", "3.077e-02", "1.538e-03", "3.077e-03",
                                   "1.538e-01", "3.077e-01", "1.538e-02", "3.077e-02"};
    first.insert(first.end(), reach2.begin(), reach2.end());
    std::vector<std::string> second = first;
    // Index 0 holds the elapsed seconds, which stay at zero because the clock is not moved between
    // the lines, so index 1 is the first amount of reach 1.
    second[1] = "1.000e-01";
    const std::vector<std::vector<std::string>> lines = splitLines(folder / "table.txt");
    // One header and two lines. ASSERT rather than EXPECT, because the next statements index into
    // the list and must not run if it is shorter.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], first);
    EXPECT_EQ(lines[2], second);
}

// One choice of reaches and margins, with the column groups it should give and the reach IDs the
// table should record.
struct ColumnGroupCase
{
    const char* name;
    // A pointer to the builder instead of a finished network: the network is made when the case
    // runs, and each case gets its own.
    NetworkFixtures::NetworkFixture (*network)();
    std::vector<int> reachIDs;
    bool printUpstreamMargins;
    bool printDownstreamMargin;
    std::vector<std::string> expectedGroups;
    // Margins do not appear here even when they are printed, and an empty request is recorded as
    // the full list of IDs.
    std::vector<int> expectedRecordedReachIDs;
};

// Takes the temporary folder and the empty list from the base; the networks come from the cases
// and not from the member.
class ColumnGroupTest : public OutputRegularRiverReachPropertiesTest,
                        public ::testing::WithParamInterface<ColumnGroupCase>
{
};

TEST_P(ColumnGroupTest, HeaderNamesTheGroupsInOrderAndTheRecordListsTheReaches)
{
    const ColumnGroupCase& c = GetParam();
    // Declared before the table, so that it is destroyed after it.
    const NetworkFixtures::NetworkFixture caseNetwork = c.network();
    ReachTableSettings settings;
    settings.table.reachIDsForOutput = c.reachIDs;
    settings.table.printUpstreamMargins = c.printUpstreamMargins;
    settings.table.printDownstreamMargin = c.printDownstreamMargin;
    std::unique_ptr<OutputRegularRiverReachProperties> table = settings.createTable(caseNetwork, folder.string());
    table->initialiseOutput(none);
    std::vector<std::string> header{"ElapsedSeconds"};
    for (const std::string& group : c.expectedGroups)
        header.push_back("elevation_" + group);
    EXPECT_EQ(readFile("table.txt"), tabRow(header));
    EXPECT_EQ(table->createConstructionVariables().labelledInts.at("reachIDsForOutput"), c.expectedRecordedReachIDs);
}

// The list {3, 1, 3} is neither sorted nor thinned out. Margins enclose the reaches, upstream
// first and downstream last. In the confluence network reaches 1 and 2 each begin a branch, so two
// upstream margins precede the four reaches.
INSTANTIATE_TEST_SUITE_P(
    OutputRegularRiverReachPropertiesTest, ColumnGroupTest,
    ::testing::Values(
        ColumnGroupCase{"AnEmptyListMeansEveryReach", NetworkFixtures::buildChainOfThreeReaches, {}, false, false,
                        {"Reach1", "Reach2", "Reach3"}, {1, 2, 3}},
        ColumnGroupCase{"GivenOrderAndDuplicatesStay", NetworkFixtures::buildChainOfThreeReaches, {3, 1, 3}, false,
                        false, {"Reach3", "Reach1", "Reach3"}, {3, 1, 3}},
        ColumnGroupCase{"MarginsBeforeAndAfterTheReaches", NetworkFixtures::buildChainOfThreeReaches, {2}, true, true,
                        {"UpstreamMarginAtReach1", "Reach2", "DownstreamMargin"}, {2}},
        ColumnGroupCase{"EveryHeadwaterHasItsMargin", NetworkFixtures::buildConfluenceNetwork, {}, true, false,
                        {"UpstreamMarginAtReach1", "UpstreamMarginAtReach2", "Reach1", "Reach2", "Reach3", "Reach4"},
                        {1, 2, 3, 4}}),
    [](const ::testing::TestParamInfo<ColumnGroupCase>& info) { return std::string(info.param.name); });

// A discharge at the reference reach and the output interval that should be in force after update.
struct SecondaryIntervalCase
{
    const char* name;
    double referenceDischarge;
    double expectedInterval;
};

class SecondaryIntervalTest : public OutputRegularRiverReachPropertiesTest,
                              public ::testing::WithParamInterface<SecondaryIntervalCase>
{
};

TEST_P(SecondaryIntervalTest, ReferenceAtOrAboveTheThresholdSelectsTheSecondaryInterval)
{
    ReachTableSettings settings;
    settings.table.useSecondaryOutputInterval = true;
    settings.table.referenceCellUserCellID = 2;
    settings.table.thresholdToBeExceeded = 5.0;
    settings.table.secondaryOutputInterval = 10.0;
    std::unique_ptr<OutputRegularRiverReachProperties> table = create(settings);
    // Set after construction, so update has to read the discharge from the network and cannot rely
    // on a value taken when the table was made.
    network.reach(2).regularRiverReachProperties.discharge = GetParam().referenceDischarge;
    table->update(none);
    EXPECT_EQ(table->outputInterval, GetParam().expectedInterval);
    // The record, and a copy, keep the configured interval whichever is in force.
    EXPECT_EQ(table->createConstructionVariables().labelledDoubles.at("outputInterval"), std::vector<double>{100.0});
    // The copy is made while the 10 s may be in force. Had it taken them over as its configured
    // interval, it could not return to 100 s after a flood.
    const std::unique_ptr<OutputMethodType> copy(table->createOutputMethodTypePointerCopy());
    EXPECT_EQ(copy->createConstructionVariables().labelledDoubles.at("outputInterval"), std::vector<double>{100.0});
}

// With the threshold at 5.0, discharges of 5.0 and 7.0 give 10 s and 4.0 gives 100 s. NaN compares
// false with any number, so a reference without a usable value leaves the 100 s in force.
INSTANTIATE_TEST_SUITE_P(OutputRegularRiverReachPropertiesTest, SecondaryIntervalTest,
                         ::testing::Values(SecondaryIntervalCase{"AtTheThreshold", 5.0, 10.0},
                                           SecondaryIntervalCase{"AboveTheThreshold", 7.0, 10.0},
                                           SecondaryIntervalCase{"BelowTheThreshold", 4.0, 100.0},
                                           SecondaryIntervalCase{"NotANumber", std::nan(""), 100.0}),
                         [](const ::testing::TestParamInfo<SecondaryIntervalCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(OutputRegularRiverReachPropertiesTest, TheSecondaryIntervalDecidesWhetherTheStepsLineIsDue)
{
    ReachTableSettings settings;
    settings.table.reachIDsForOutput = {1};
    settings.table.useSecondaryOutputInterval = true;
    settings.table.referenceCellUserCellID = 1;
    settings.table.thresholdToBeExceeded = 5.0;
    settings.table.secondaryOutputInterval = 10.0;
    std::unique_ptr<OutputRegularRiverReachProperties> table = create(settings);
    table->initialiseOutput(none);
    // Steps ending at 20 s (low flow), 30 s (flood), 40 s (low flow again): the flood step's line
    // is due on the secondary interval; 40 s is not 100 s after it.
    for (const auto& [end, discharge] : std::vector<std::pair<double, double>>{{20, 1}, {30, 6}, {40, 1}})
    {
        network.overallParameters->elapsedSeconds = end;
        network.reach(1).regularRiverReachProperties.discharge = discharge;
        // update comes first because it chooses the interval that the next call tests against. The
        // other way round, the step ending at 30 s would still be judged by the 100 s of the low
        // flow before it.
        table->update(none);
        table->writeOutputLineIfScheduled(none);
    }
    EXPECT_EQ(readFile("table.txt"), tabRow({"ElapsedSeconds", "elevation_Reach1"}) + tabRow({"3.00e+01", "1.00e+01"}));
}

TEST_F(OutputRegularRiverReachPropertiesTest, InitialLineAndFinalLine)
{
    for (bool eachStep : {false, true})
    {
        ReachTableSettings settings;
        settings.table.reachIDsForOutput = {1};
        settings.table.outputInitialValues = true;
        settings.output.writeLineEachTimeStep = eachStep;
        // The first pass leaves the clock at 150 s. A start later than 0 s would go on with the
        // table already in the folder, so the clock has to go back before initialiseOutput.
        network.overallParameters->elapsedSeconds = 0.0;
        std::unique_ptr<OutputRegularRiverReachProperties> table = create(settings);
        table->initialiseOutput(none);
        // Past the 100 s interval, so a line is due in both passes.
        network.overallParameters->elapsedSeconds = 150.0;
        table->update(none);
        table->writeOutputLineIfScheduled(none);
        table->finaliseOutput(none);
        // The final line repeats the seconds of the scheduled one; with a line every step it is left out.
        std::string expected = tabRow({"ElapsedSeconds", "elevation_Reach1"}) + tabRow({"0.00e+00", "1.00e+01"}) +
                               tabRow({"1.50e+02", "1.00e+01"});
        // The lines after the header are thus 0, 150 and 150 s without a line each step, and 0 and
        // 150 s with it.
        if (!eachStep)
            expected += tabRow({"1.50e+02", "1.00e+01"});
        EXPECT_EQ(readFile("table.txt"), expected) << "line each step: " << eachStep;
    }
}

// A run that starts later than 0 s goes on with the table an earlier run left: the lines before its
// start stay and its own follow; the old file, with the lines it replaces, stays beside it whole.
TEST_F(OutputRegularRiverReachPropertiesTest, AContinuedRunKeepsTheLinesBeforeItsStart)
{
    ReachTableSettings settings;
    settings.table.reachIDsForOutput = {2};
    settings.table.outputInitialValues = true;
    std::unique_ptr<OutputRegularRiverReachProperties> first = create(settings);
    first->initialiseOutput(none);
    // Together with the initial line this leaves lines for 0, 10 and 20 s, before, at and after
    // the later restart at 10 s.
    for (double elapsedSeconds : {10.0, 20.0})
    {
        network.overallParameters->elapsedSeconds = elapsedSeconds;
        first->forcedWriteOutputLine(none);
    }
    first->finaliseOutput(none);
    // Taken after finaliseOutput so that it includes whatever that call adds; the file set aside
    // later must equal it.
    const std::string firstRun = readFile("table.txt");

    // The restart falls exactly on an existing line, which does not count as before the start: 10
    // s with 8.0 gives way to 10 s with 7.5, what came later goes, and 0 s stays.
    network.overallParameters->elapsedSeconds = 10.0;
    network.reach(2).regularRiverReachProperties.elevation = 7.5;
    create(settings)->initialiseOutput(none);
    EXPECT_EQ(readFile("table.txt"), tabRow({"ElapsedSeconds", "elevation_Reach2"}) + tabRow({"0.00e+00", "8.00e+00"}) +
                                         tabRow({"1.00e+01", "7.50e+00"}));
    EXPECT_EQ(readFile("table_BeforeRunFrom10.000s.txt"), firstRun);

    // A run from 0 s starts afresh over the same header.
    network.overallParameters->elapsedSeconds = 0.0;
    // The elevation is still 7.5 from above, which tells this initial line from the 8.0 of the
    // first run.
    create(settings)->initialiseOutput(none);
    EXPECT_EQ(readFile("table.txt"), tabRow({"ElapsedSeconds", "elevation_Reach2"}) + tabRow({"0.00e+00", "7.50e+00"}));
}

// Changes some settings and leaves the others, so the record has to show given values and defaults
// alike. Order and repeats of properties and reaches must survive, since they decide the columns.
TEST_F(OutputRegularRiverReachPropertiesTest, RecordHoldsEverySettingUnderTheBuildersLabels)
{
    ReachTableSettings settings;
    settings.table.regularRiverReachPropertiesForOutput = {Property::bedslope, Property::erosion, Property::bedslope};
    settings.table.reachIDsForOutput = {3, 1};
    settings.table.outputTimeStepLength = true;
    settings.table.printDownstreamMargin = true;
    settings.output.writeLineEachTimeStep = true;
    // Given out of order; the record returns them ascending, as 10 and 30.
    settings.output.explicitTimesForOutput = {30, 10};
    settings.output.precisionForOutput = 4;
    // The two slashes check that the recorded path still ends in a single one.
    const ConstructionVariables record = settings.createTable(network, folder.string() + "//")->createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::OutputMethodType);
    EXPECT_EQ(record.realisationType, "OutputRegularRiverReachProperties");
    EXPECT_EQ(record.labelledStrings.at("regularRiverReachPropertiesForOutput"),
              (std::vector<std::string>{"bedslope", "erosion", "bedslope"}));
    EXPECT_EQ(record.labelledStrings.at("path"), std::vector<std::string>{folder.string() + "/"});
    EXPECT_EQ(record.labelledStrings.at("outputFiles"), std::vector<std::string>{"table.txt"});
    EXPECT_EQ(record.labelledStrings.at("referenceProperty"), std::vector<std::string>{"discharge"});
    EXPECT_EQ(record.labelledInts.at("reachIDsForOutput"), (std::vector<int>{3, 1}));
    EXPECT_EQ(record.labelledInts.at("precisionForOutput"), std::vector<int>{4});
    EXPECT_EQ(record.labelledInts.at("referenceCellUserCellID"), std::vector<int>{0});
    EXPECT_EQ(record.labelledDoubles.at("outputInterval"), std::vector<double>{100.0});
    EXPECT_EQ(record.labelledDoubles.at("explicitTimesForOutput"), (std::vector<double>{10, 30}));
    EXPECT_EQ(record.labelledDoubles.at("thresholdToBeExceeded"), std::vector<double>{0.0});
    EXPECT_EQ(record.labelledDoubles.at("secondaryOutputInterval"), std::vector<double>{1.0});
    // Compared as a whole map, so a missing, additional or wrongly set flag fails.
    const std::map<std::string, std::vector<bool>> expectedBools{
        {"writeLineEachTimeStep", {true}}, {"outputTimeStepLength", {true}}, {"outputInitialValues", {false}},
        {"printUpstreamMargins", {false}}, {"printDownstreamMargin", {true}}, {"useSecondaryOutputInterval", {false}}};
    EXPECT_EQ(record.labelledBools, expectedBools);
    // These counts match the labels checked above: four texts, three integers and four doubles. A
    // setting added to the record without a check here makes them fail.
    EXPECT_EQ(record.labelledStrings.size(), 4u);
    EXPECT_EQ(record.labelledInts.size(), 3u);
    EXPECT_EQ(record.labelledDoubles.size(), 4u);
    EXPECT_TRUE(record.labelledObjects.empty());
}

// One change to otherwise valid settings and the text of the refusal, or nothingThrown where the
// table must be accepted.
struct ConstructionFailureCase
{
    const char* name;
    // A plain function pointer, so the lambdas in the list cannot capture anything.
    void (*adjust)(ReachTableSettings& settings);
    const char* expectedMessage;
};

class ConstructionFailureTest : public OutputRegularRiverReachPropertiesTest,
                                public ::testing::WithParamInterface<ConstructionFailureCase>
{
};

TEST_P(ConstructionFailureTest, RefusesTheSettings)
{
    ReachTableSettings settings;
    GetParam().adjust(settings);
    // The table is built inside the lambda and no output call follows, so the exception has to
    // come from construction.
    EXPECT_EQ(thrownText([&] { create(settings); }), GetParam().expectedMessage);
}

INSTANTIATE_TEST_SUITE_P(
    OutputRegularRiverReachPropertiesTest, ConstructionFailureTest,
    ::testing::Values(
        ConstructionFailureCase{"TwoFileNames", [](ReachTableSettings& s) { s.output.outputFiles = {"a.txt", "b.txt"}; },
                                "For OutputRegularRiverReachProperties exactly one (no more, no less) output file name "
                                "is needed."},
        ConstructionFailureCase{"NoFileName", [](ReachTableSettings& s) { s.output.outputFiles = {}; },
                                "For OutputRegularRiverReachProperties exactly one (no more, no less) output file name "
                                "is needed."},
        ConstructionFailureCase{"TheIntervalIsCheckedFirst",
                                [](ReachTableSettings& s) {
                                    // Two wrong settings at once: with a valid interval this would
                                    // give the file name message of the case above.
                                    s.output.outputFiles = {};
                                    s.output.outputInterval = 0.0;
                                },
                                "Zero or negative output interval"},
        ConstructionFailureCase{"UnknownReach", [](ReachTableSettings& s) { s.table.reachIDsForOutput = {1, 9}; },
                                "User cell ID not mapped to real cell ID."},
        ConstructionFailureCase{"UnknownReferenceReach",
                                [](ReachTableSettings& s) {
                                    // Switches on the lookup of the reference reach. The last case
                                    // gives the same unknown ID with the switch off and is
                                    // accepted.
                                    s.table.useSecondaryOutputInterval = true;
                                    s.table.referenceCellUserCellID = 9;
                                },
                                "User cell ID not mapped to real cell ID."},
        ConstructionFailureCase{"UnknownReferenceReachUnusedWithoutTheSecondaryInterval",
                                [](ReachTableSettings& s) { s.table.referenceCellUserCellID = 9; }, nothingThrown}),
    [](const ::testing::TestParamInfo<ConstructionFailureCase>& info) { return std::string(info.param.name); });

// The elevation could be written and comes first in the row. Neither it nor the elapsed seconds
// may reach the file once the second property fails, because a partial row would spoil the table.
TEST_F(OutputRegularRiverReachPropertiesTest, AFailingLineLeavesNothingOfItInTheFile)
{
    ReachTableSettings settings;
    settings.table.regularRiverReachPropertiesForOutput = {Property::elevation, Property::sillOccurence};
    settings.table.reachIDsForOutput = {1};
    std::unique_ptr<OutputRegularRiverReachProperties> table = create(settings);
    // The header goes through although sillOccurence cannot be read as a double; the failure shows
    // when its value is asked for.
    table->initialiseOutput(none);
    const std::string header = readFile("table.txt");
    EXPECT_EQ(thrownText([&] { table->forcedWriteOutputLine(none); }),
              "Trying to use a non-double RegularRiverReachProperty as double.");
    // finaliseOutput tries a line of its own and fails in the same way.
    EXPECT_EQ(thrownText([&] { table->finaliseOutput(none); }),
              "Trying to use a non-double RegularRiverReachProperty as double.");
    EXPECT_EQ(readFile("table.txt"), header);
}

TEST_F(OutputRegularRiverReachPropertiesTest, ACellWithoutATreatedGrainTypeFailsItsLineWhole)
{
    ReachTableSettings settings;
    settings.table.regularRiverReachPropertiesForOutput = {Property::activeLayerPerUnitBedSurface};
    settings.table.reachIDsForOutput = {1, 2};
    std::unique_ptr<OutputRegularRiverReachProperties> table = create(settings);
    table->initialiseOutput(none);
    const std::string header = readFile("table.txt");
    NetworkFixtures::NetworkFixture plain = NetworkFixtures::buildChainOfThreeReaches();
    // Done after the header, and for the second reach of the list, so the failure comes when the
    // amounts of reach 1 have already been read.
    network.reach(2).regularRiverReachProperties.strataPerUnitBedSurface =
        plain.reach(2).regularRiverReachProperties.strataPerUnitBedSurface;
    EXPECT_EQ(thrownText([&] { table->forcedWriteOutputLine(none); }),
              "In this simulation, this type of grains is not used.");
    EXPECT_EQ(readFile("table.txt"), header);
}

} // namespace
} // namespace Kavrino
