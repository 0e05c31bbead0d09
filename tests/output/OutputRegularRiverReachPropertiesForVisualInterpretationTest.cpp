/*
 * Compares the table laid out for reading by eye with the expected text, cell by cell.
 * Initialising writes the header rows, a forced line adds one row of values, and finalising adds a
 * last row where one is due and then a closing bar. In the rows "||" ends the block of a property,
 * "|" parts reaches, "*" parts grain types and ":" parts strata layers. The tests change the clock
 * of the shared network between these calls, and the table picks up the new time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/OutputRegularRiverReachPropertiesForVisualInterpretation.h"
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

class OutputRegularRiverReachPropertiesForVisualInterpretationTest : public TemporaryFolderTest
{
protected:
    OutputRegularRiverReachPropertiesForVisualInterpretationTest()
        : TemporaryFolderTest("kavrino_visual_table"), network(NetworkFixtures::buildChainOfThreeReachesWithTwoFractions())
    {
    }

    // The table writes to table.txt in the temporary folder of the test. It reads the clock from
    // the fixture's network, so a time set after this call shows up in later lines.
    std::unique_ptr<OutputRegularRiverReachPropertiesForVisualInterpretation> create(
        const ReachTableSettings& settings) const
    {
        return settings.createVisualTable(network, folder.string());
    }

    NetworkFixtures::NetworkFixture network;
    // The tables are called directly and not through a container, so the list of fellow methods
    // stays empty.
    const OutputMethodList none;
};

TEST_F(OutputRegularRiverReachPropertiesForVisualInterpretationTest, OneDoubleValuedPropertyOfTwoReaches)
{
    ReachTableSettings settings;
    settings.table.reachIDsForOutput = {2, 3};
    std::unique_ptr<OutputRegularRiverReachPropertiesForVisualInterpretation> table = create(settings);
    table->initialiseOutput(none);
    // Set after the header is written, so 60 s can only appear in the line that finalising adds.
    network.overallParameters->elapsedSeconds = 60.0;
    table->finaliseOutput(none);
    // Two values and the "|" between them make three cells, and the property name stands in the
    // middle one.
    EXPECT_EQ(readFile("table.txt"), tabRow({"Reach Property", "||", "", "elevation", "", "||"}) +
                                         tabRow({"Reach ID", "||", "2", "|", "3", "||"}) +
                                         tabRow({"Elapsed Seconds", "||", "=========="}) +
                                         tabRow({"6.00e+01", "||", "8.00e+00", "|", "6.00e+00", "||"}) + "==========\n");
}

// A run that starts later than 0 s goes on below the earlier run's lines before its start, without
// the earlier run's closing bar; the old file stays beside it whole.
TEST_F(OutputRegularRiverReachPropertiesForVisualInterpretationTest, AContinuedRunGoesOnBelowTheLinesBeforeItsStart)
{
    ReachTableSettings settings;
    settings.table.reachIDsForOutput = {2};
    // Makes initialisation write a line as well, which gives the rows at 0 s and 30 s below.
    settings.table.outputInitialValues = true;
    std::unique_ptr<OutputRegularRiverReachPropertiesForVisualInterpretation> first = create(settings);
    first->initialiseOutput(none);
    network.overallParameters->elapsedSeconds = 60.0;
    first->finaliseOutput(none);
    // Kept before the second run changes the file, to be compared with the copy that run sets
    // aside.
    const std::string firstRun = readFile("table.txt");

    // Turned back before the second table is made and initialised: a start at 30 s, later than 0,
    // is what makes it a continuation.
    network.overallParameters->elapsedSeconds = 30.0;
    network.reach(2).regularRiverReachProperties.elevation = 7.5;
    std::unique_ptr<OutputRegularRiverReachPropertiesForVisualInterpretation> continued = create(settings);
    continued->initialiseOutput(none);
    network.overallParameters->elapsedSeconds = 90.0;
    continued->finaliseOutput(none);
    // Of the first run the header and the row at 0 s stay. Its row at 60 s is not before the new
    // start at 30 s and goes, together with the bar. The header is not written a second time.
    EXPECT_EQ(readFile("table.txt"), tabRow({"Reach Property", "||", "elevation", "||"}) +
                                         tabRow({"Reach ID", "||", "2", "||"}) +
                                         tabRow({"Elapsed Seconds", "||", "=========="}) +
                                         tabRow({"0.00e+00", "||", "8.00e+00", "||"}) +
                                         tabRow({"3.00e+01", "||", "7.50e+00", "||"}) +
                                         tabRow({"9.00e+01", "||", "7.50e+00", "||"}) + "==========\n");
    // The name of the old file carries the start time of the new run with three decimals.
    EXPECT_EQ(readFile("table_BeforeRunFrom30.000s.txt"), firstRun);
}

TEST_F(OutputRegularRiverReachPropertiesForVisualInterpretationTest, EveryRowWithTheTimeStepLengthAndAllThreeKinds)
{
    ReachTableSettings settings;
    // One property for each shape of value: a single number, a set of grain fractions, and such a
    // set for each strata layer.
    settings.table.regularRiverReachPropertiesForOutput = {Property::elevation, Property::activeLayerPerUnitBedSurface,
                           Property::strataPerUnitBedSurface};
    settings.table.reachIDsForOutput = {1};
    settings.table.outputTimeStepLength = true;
    settings.output.precisionForOutput = 1;
    std::unique_ptr<OutputRegularRiverReachPropertiesForVisualInterpretation> table = create(settings);
    table->initialiseOutput(none);
    // Forced because the clock has not moved; the row therefore shows time 0 together with a step
    // length of 1 s.
    table->forcedWriteOutputLine(none);

    // One reach, two grain types, two fractions, two layers: a Grains value spans S = 2 (2 + 1) - 1 = 5
    // cells, a strata value U = 2 * 2 (2 + 1) - 1 = 11.
    const std::vector<std::string> types{"NormalGrains", "", "*", "TracerGrains", ""};
    // The diameters are repeated for each grain type. With a precision of 1 a diameter of 0.002 is
    // printed as 2.0e-03.
    const std::vector<std::string> diameters{"2.0e-03", "2.0e-02", "*", "2.0e-03", "2.0e-02"};
    // Builds a row from its leading cells and the blocks of the properties, closing each block
    // with "||".
    const auto row = [](std::vector<std::string> start, std::vector<std::vector<std::string>> blocks) {
        for (const std::vector<std::string>& block : blocks)
        {
            start.insert(start.end(), block.begin(), block.end());
            start.push_back("||");
        }
        return tabRow(start);
    };
    // Joins the cells of two layers with ":", so two layers of 5 cells give 5 + 1 + 5 = 11.
    const auto layers = [](const std::vector<std::string>& layer0, const std::vector<std::string>& layer1) {
        std::vector<std::string> cells = layer0;
        cells.push_back(":");
        cells.insert(cells.end(), layer1.begin(), layer1.end());
        return cells;
    };
    const std::vector<std::string> start{"", "", "||"};
    // The time, a "|", the step length and "||" take four cells in a row of values, so a header
    // row fills them with its label, two empty cells and "||" to keep the columns in line.
    const auto labelled = [&](const char* label) {
        std::vector<std::string> cells{label};
        cells.insert(cells.end(), start.begin(), start.end());
        return cells;
    };
    // Properties without layers or grain types show "-" in those rows, repeated in each of the
    // five cells of the active layer. Labels over an even number of cells stand left of the
    // middle, as NormalGrains does over its two fractions.
    EXPECT_EQ(
        readFile("table.txt"),
        row(labelled("Reach Property"),
            {{"elevation"},
             {"", "", "activeLayerPerUnitBedSurface", "", ""},
             {"", "", "", "", "", "strataPerUnitBedSurface", "", "", "", "", ""}}) +
            row(labelled("Reach ID"), {{"1"}, {"", "", "1", "", ""}, {"", "", "", "", "", "1", "", "", "", "", ""}}) +
            row(labelled("Strata layer"),
                {{"-"}, std::vector<std::string>(5, "-"), layers({"", "", "0", "", ""}, {"", "", "1", "", ""})}) +
            row(labelled("Grain type"), {{"-"}, types, layers(types, types)}) +
            row(labelled("Grain diameter"), {{"-"}, diameters, layers(diameters, diameters)}) +
            tabRow({"Elapsed Seconds", "|", "Current time step length [sec]", "||", "=========="}) +
            row({"0.0e+00", "|", "1.0e+00", "||"},
                {{"1.0e+01"},
                 {"1.0e-02", "2.0e-02", "*", "1.0e-03", "2.0e-03"},
                 layers({"1.0e-02", "2.0e-02", "*", "1.0e-03", "2.0e-03"},
                        {"1.0e-01", "2.0e-01", "*", "1.0e-02", "2.0e-02"})}));
}

TEST_F(OutputRegularRiverReachPropertiesForVisualInterpretationTest, GroupNamesAndSeparatorsOfAGrainsBlock)
{
    ReachTableSettings settings;
    settings.table.regularRiverReachPropertiesForOutput = {Property::activeLayerPerUnitBedSurfaceIncludingPoreVolume};
    // One reach is chosen, but the two margin switches below add a group on either side of it,
    // which makes three.
    settings.table.reachIDsForOutput = {3};
    settings.table.printUpstreamMargins = true;
    settings.table.printDownstreamMargin = true;
    settings.output.precisionForOutput = 1;
    std::unique_ptr<OutputRegularRiverReachPropertiesForVisualInterpretation> table = create(settings);
    table->initialiseOutput(none);
    // Kept so that its length can later be used to cut the new row out of the file.
    const std::string header = readFile("table.txt");
    // Three groups of five cells and two "|" between them: the property is centred over 17 cells.
    EXPECT_EQ(header.substr(0, header.find('\n') + 1),
              tabRow({"Reach Property", "||", "", "", "", "", "", "", "", "",
                      "activeLayerPerUnitBedSurfaceIncludingPoreVolume", "", "", "", "", "", "", "", "", "||"}));
    const std::size_t second = header.find('\n') + 1;
    // substr takes a length, so the start is subtracted from the position after the line end; the
    // newline stays part of the compared row. Each name stands in the third of its five cells.
    EXPECT_EQ(header.substr(second, header.find('\n', second) + 1 - second),
              tabRow({"Reach ID", "||", "", "", "UpstreamMarginAtReach1", "", "", "|", "", "", "3", "", "", "|", "", "",
                      "DownstreamMargin", "", "", "||"}));
    // The downstream margin copies reach 3; every value divided by 1 - 0.35.
    network.overallParameters->elapsedSeconds = 5.0;
    table->forcedWriteOutputLine(none);
    // A stored value of 0.03 would come out as 0.03 / 0.65 = 0.046, printed as 4.6e-02.
    EXPECT_EQ(readFile("table.txt").substr(header.size()),
              tabRow({"5.0e+00", "||", "1.5e-02", "3.1e-02", "*", "1.5e-03", "3.1e-03", "|", "4.6e-02", "9.2e-02", "*",
                      "4.6e-03", "9.2e-03", "|", "4.6e-02", "9.2e-02", "*", "4.6e-03", "9.2e-03", "||"}));
}

struct ClosingBarCase
{
    const char* name;
    int horizontalBarLength;
    bool writeLineEachTimeStep;
    // The text that finalising adds, without the header, which has a bar of its own.
    std::string expectedAfterHeader;
};

// Uses WithParamInterface because the fixture already brings in the GoogleTest base class;
// TestWithParam would add it a second time.
class ClosingBarTest : public OutputRegularRiverReachPropertiesForVisualInterpretationTest,
                       public ::testing::WithParamInterface<ClosingBarCase>
{
};

TEST_P(ClosingBarTest, FinalisingAppendsTheBarAfterTheLastLine)
{
    ReachTableSettings settings;
    settings.table.reachIDsForOutput = {1};
    settings.horizontalBarLength = GetParam().horizontalBarLength;
    settings.output.writeLineEachTimeStep = GetParam().writeLineEachTimeStep;
    std::unique_ptr<OutputRegularRiverReachPropertiesForVisualInterpretation> table = create(settings);
    table->initialiseOutput(none);
    const std::string header = readFile("table.txt");
    table->finaliseOutput(none);
    EXPECT_EQ(readFile("table.txt").substr(header.size()), GetParam().expectedAfterHeader);
}

// Finalising writes a last row unless each step already has its own, so with writeLineEachTimeStep
// set the bar stands alone. A length of -2 counts as 0 and leaves just the line end.
INSTANTIATE_TEST_SUITE_P(
    OutputRegularRiverReachPropertiesForVisualInterpretationTest, ClosingBarTest,
    ::testing::Values(ClosingBarCase{"ALastLineThenTheBar", 3, false, "0.00e+00\t||\t1.00e+01\t||\n===\n"},
                      ClosingBarCase{"OnlyTheBarWhenEveryStepHasItsLine", 3, true, "===\n"},
                      ClosingBarCase{"ANonPositiveLengthGivesAnEmptyBar", -2, true, "\n"}),
    [](const ::testing::TestParamInfo<ClosingBarCase>& info) { return std::string(info.param.name); });

TEST_F(OutputRegularRiverReachPropertiesForVisualInterpretationTest, AnEmptyBarCellInTheHeader)
{
    ReachTableSettings settings;
    settings.table.reachIDsForOutput = {1};
    settings.horizontalBarLength = 0;
    create(settings)->initialiseOutput(none);
    const std::string content = readFile("table.txt");
    // The last header row begins at the last "Elapsed". With length 0 its bar cell is empty, but
    // the tab before it remains, so the number of cells does not change.
    EXPECT_EQ(content.substr(content.rfind("Elapsed")), "Elapsed Seconds\t||\t\n");
}

TEST_F(OutputRegularRiverReachPropertiesForVisualInterpretationTest, AFailingLastLineStillGetsTheBarAndFailsAfterwards)
{
    ReachTableSettings settings;
    // Elevation can be printed and sillOccurence cannot, as it is not a double, so the failure
    // comes in the middle of a row.
    settings.table.regularRiverReachPropertiesForOutput = {Property::elevation, Property::sillOccurence};
    settings.table.reachIDsForOutput = {1};
    std::unique_ptr<OutputRegularRiverReachPropertiesForVisualInterpretation> table = create(settings);
    // Succeeds despite the unsuitable property, because the header needs names and no values.
    table->initialiseOutput(none);
    const std::string header = readFile("table.txt");
    EXPECT_EQ(thrownText([&] { table->finaliseOutput(none); }),
              "Trying to use a non-double RegularRiverReachProperty as double.");
    // The failing row is left out whole: neither the time nor the elevation, which could have been
    // printed, reaches the file. The bar is written before the failure is passed on.
    EXPECT_EQ(readFile("table.txt"), header + "==========\n");
}

TEST_F(OutputRegularRiverReachPropertiesForVisualInterpretationTest, RecordAndFileNameCheck)
{
    ReachTableSettings settings;
    settings.horizontalBarLength = 42;
    const ConstructionVariables record = create(settings)->createConstructionVariables();
    EXPECT_EQ(record.realisationType, "OutputRegularRiverReachPropertiesForVisualInterpretation");
    EXPECT_EQ(record.labelledInts.at("horizontalBarLength"), std::vector<int>{42});
    EXPECT_EQ(record.labelledInts.at("reachIDsForOutput"), (std::vector<int>{1, 2, 3}));
    // Counts the labels of the four plain kinds, so a setting added to the record or lost from it
    // makes this test fail until the number is adapted.
    EXPECT_EQ(record.labelledBools.size() + record.labelledInts.size() + record.labelledDoubles.size() +
                  record.labelledStrings.size(),
              18u);
    settings.output.outputFiles = {"a.txt", "b.txt"};
    // The number of file names is checked while the table is being made, before any output call.
    EXPECT_EQ(thrownText([&] { create(settings); }),
              "For OutputRegularRiverReachPropertiesForVisualInterpretation exactly one (no more, no less) output file "
              "name is needed.");
}

} // namespace
} // namespace Kavrino
