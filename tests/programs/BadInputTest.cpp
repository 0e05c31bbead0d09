// Ordinary mistakes in a copy of the standard example, run by the main program as a user runs it:
// each ends with status 1 and a message naming its file, its place and its value, and leaves the
// earlier run's outputs as they were; or, where the run can go on, it warns on standard output.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/ProgramRuns.h"
#include "support/TemporaryFolderTest.h"

namespace Kavrino
{
namespace
{

// One text of a file of the example replaced by another (the first occurrence).
struct Edit
{
    // Path relative to the copied example's folder, such as "StandardInput.xml", used both to read
    // the file and to write it back.
    const char* file;
    // Needs to occur in the file, or the edit fails the test. It carries enough of its
    // surroundings to hit the right place: "1200\t4.0" rather than "4.0". An empty text is found
    // at position 0, so the replacement then goes in front of whatever the file holds.
    std::string from;
    // May be longer or shorter than the text it replaces, since the file is rewritten whole.
    std::string to;
};

// Gives each test its own copy of the example to run, edit and run again. The runs of one test
// share the folder and its Output, so what is to be compared has to be read with outputs() before
// the next run.
class BadInput : public TemporaryFolderTest
{
protected:
    BadInput() : TemporaryFolderTest("kavrino_bad_input") {}

    // The base class goes first, because the copy is made into its folder. The path is made
    // canonical last, as std::filesystem::canonical needs an existing path; from then on run(),
    // outputs() and withFolder() work with the resolved form.
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        copyStandardExample(KAVRINO_EXAMPLES_DIR, folder);
        // Messages name the folder as the program sees it from its working folder.
        folder = std::filesystem::canonical(folder);
    }

    // Starts the program with the example's folder as its working folder, which is why the set-up
    // is given by its bare file name. The result carries the exit status and both output streams
    // for the tests to check.
    ProgramRun run() const
    {
        return runProgram(std::filesystem::path(KAVRINO_PROGRAM_DIR) / "kavrino", {"StandardInput.xml"}, "", folder);
    }

    // Applies the edits in order, reading and writing the file anew for each, so several edits of
    // one file build on each other: a later one searches the text that the earlier ones left.
    void edit(const std::vector<Edit>& edits)
    {
        for (const Edit& change : edits)
        {
            std::string content = readFile(change.file);
            const std::string::size_type at = content.find(change.from);
            // Guards against a case that silently tests the unchanged example once its text no
            // longer occurs there. The failure ends this method, so the edits after it are not
            // made.
            ASSERT_NE(at, std::string::npos) << change.file << ": " << change.from;
            content.replace(at, change.from.size(), change.to);
            writeFile(change.file, content);
        }
    }

    // Every output file by name, with its content.
    std::map<std::string, std::string> outputs() const
    {
        // Keyed by file name and sorted, so two results compare equal whatever order the directory
        // is listed in. Comparing two such maps notices a file that was added or removed as well
        // as one whose content changed.
        std::map<std::string, std::string> files;
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder / "Output"))
        {
            files[entry.path().filename().string()] = wholeFile(entry.path());
        }
        return files;
    }

    // "{folder}" stands for the set-up's folder.
    std::string withFolder(std::string text) const
    {
        // Each round searches from the beginning again, so every occurrence is replaced. This ends
        // because the folder's own path does not contain the placeholder; if it did, each
        // replacement would bring in a new one.
        const std::string placeholder = "{folder}";
        for (std::string::size_type at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder))
        {
            text.replace(at, placeholder.size(), folder.string());
        }
        return text;
    }
};

struct BadInputCase
{
    // Becomes the last part of the test's name, so it needs to be unique within the suite and made
    // of characters GoogleTest accepts there, which rules out blanks and hyphens.
    const char* name;
    // Made together between the two runs. With more than one, the expected message shows which
    // mistake the program reports first.
    std::vector<Edit> edits;
    // The whole message, "{folder}" for the set-up's folder.
    std::string message;
};

// The fixture base already derives from the GoogleTest test class, so the parameter comes in
// through WithParamInterface rather than TestWithParam, which would bring in a second test base.
class BadInputFails : public BadInput, public ::testing::WithParamInterface<BadInputCase>
{
};

// Runs the untouched example, keeps its outputs, makes the mistake and runs again in the same
// folder. The second run thus finds finished outputs that it could spoil, and the comparison at
// the end shows whether it did.
TEST_P(BadInputFails, WithItsMessageAndTheEarlierOutputsUntouched)
{
    const ProgramRun earlier = run();
    // Without a successful first run there would be no proper outputs to compare with, so the test
    // stops here and shows the program's own error text.
    ASSERT_EQ(earlier.exitStatus, 0) << earlier.standardError;
    const std::map<std::string, std::string> earlierOutputs = outputs();
    edit(GetParam().edits);

    const ProgramRun result = run();
    EXPECT_EQ(result.exitStatus, 1);
    // The whole error stream is compared, so additional text fails the test too. The closing lines
    // that follow each message are added here, which lets the cases hold the message alone.
    EXPECT_EQ(result.standardError, withFolder(GetParam().message) + "\n\n\nThis is an error exit.\n");
    EXPECT_EQ(result.standardOutput.find("Finished successfully"), std::string::npos);
    // On a mismatch this reports just that the maps differ, without printing the content of the
    // files.
    EXPECT_TRUE(outputs() == earlierOutputs);
}

// These paths serve twice: as the file of an edit, and as the file named at the end of the
// expected message.
const char* const profile1 = "LongitudinalProfile/Branch1Profile.txt";
const char* const discharge1 = "DischargeAndOtherInputs/Branch1Discharge.txt";
const char* const setUp = "StandardInput.xml";

std::string cell(const std::string& text, const std::string& column, int line, const std::string& problem,
                 const std::string& file)
{
    return "The cell \"" + text + "\" in column " + column + ", line " + std::to_string(line) + ", " + problem +
           ", in the following file:\n{folder}/" + file + "\n";
}

// Counterpart of cell() for a value in the set-up. The path starts below the root element, and the
// problem has to be a clause of its own, so callers put "which " in front of the shared phrases:
// holds "0,3", which is not a number.
std::string element(const std::string& path, const std::string& text, const std::string& problem)
{
    return "The element KAVRINO_StandardInput/" + path + " holds \"" + text + "\", " + problem +
           ", in the following file:\n{folder}/StandardInput.xml\n";
}

// The shared phrases have no subject, so that they fit cell() as they stand and element() after
// "which ".
const std::string notANumber = "is not a number";
const std::string notNegative = "needs to be zero or more";
const std::string positive = "needs to be more than zero";

INSTANTIATE_TEST_SUITE_P(
    Example, BadInputFails,
    ::testing::Values(
        BadInputCase{"HydrographCellWithDecimalComma", {{discharge1, "600\t2.5", "600\t2,5"}},
                     cell("2,5", "DischargeInM3PerS", 3, notANumber, discharge1)},
        BadInputCase{"HydrographCellInWords", {{discharge1, "1200\t4.0", "1200\tfour"}},
                     cell("four", "DischargeInM3PerS", 4, notANumber, discharge1)},
        BadInputCase{"ElevationWithDecimalComma", {{profile1, "\t921.00\t", "\t921,50\t"}},
                     cell("921,50", "ElevationInM", 3, notANumber, profile1)},
        BadInputCase{"ElevationWithUnit", {{profile1, "\t921.00\t", "\t921.00m\t"}},
                     cell("921.00m", "ElevationInM", 3, notANumber, profile1)},
        BadInputCase{"PoreVolumeFractionWithDecimalComma", {{setUp, ">0.3<", ">0,3<"}},
                     element("overallParameters/poreVolumeFraction", "0,3", "which " + notANumber)},
        BadInputCase{"FinishSecondsWithUnit", {{setUp, ">1800<", "> 30 min <"}},
                     element("overallParameters/finishSeconds", "30 min", "which " + notANumber)},
        BadInputCase{"FinishSecondsInWords", {{setUp, ">1800<", ">half an hour<"}},
                     element("overallParameters/finishSeconds", "half an hour", "which " + notANumber)},
        BadInputCase{"IntWithExponent", {{setUp, "<precisionForOutputStandard>6", "<precisionForOutputStandard>6e0"}},
                     element("outputMethods/precisionForOutputStandard", "6e0", "which " + notANumber)},
        BadInputCase{"ReachIDInWords", {{setUp, "<reachID>9<", "<reachID>nine<"}},
                     element("outputMethods/regularOutput1/reachIDsForOutput/reachID", "nine", "which " + notANumber)},
        BadInputCase{"ProfileRowWithAMissingCell", {{profile1, "1.8\t918.00\t6\t1.5\t", "1.8\t918.00\t6\t"}},
                     "Line 4 holds 5 of the 6 cells that the header line defines in the following file:\n{folder}/" +
                         std::string(profile1) + "\n"},
        BadInputCase{"ProfileRowWithAnEmptyCell", {{profile1, "1.8\t918.00\t6\t1.5\t", "1.8\t918.00\t\t1.5\t"}},
                     "Line 4 holds 5 of the 6 cells that the header line defines in the following file:\n{folder}/" +
                         std::string(profile1) + "\n"},
        BadInputCase{"NegativeDischarge", {{discharge1, "1200\t4.0", "1200\t-4.0"}},
                     cell("-4.0", "DischargeInM3PerS", 4, notNegative, discharge1)},
        BadInputCase{"NegativeInitialDischarge", {{discharge1, "0\t1.2", "0\t-1.2"}},
                     cell("-1.2", "DischargeInM3PerS", 2, notNegative, discharge1)},
        BadInputCase{"FinishBeforeTheStart", {{setUp, ">1800<", ">-100<"}},
                     element("overallParameters/finishSeconds", "-100", "which is earlier than the start")},
        BadInputCase{"ChannelWidthZero", {{profile1, "\t921.00\t6\t", "\t921.00\t0\t"}},
                     cell("0", "ChannelWidthInM", 3, positive, profile1)},
        BadInputCase{"ChannelWidthNegative", {{profile1, "\t921.00\t6\t", "\t921.00\t-6\t"}},
                     cell("-6", "ChannelWidthInM", 3, positive, profile1)},
        BadInputCase{"OverlappingKilometrages", {{"LongitudinalProfile/Branch3Profile.txt", "1.6\t912.00", "1.8\t912.00"}},
                     cell("1.7", "KilometrageUpstreamDirected", 5,
                          "leaves its reach a length of -100 m down to the first reach of branch 3, which " + positive,
                          profile1)},
        BadInputCase{"OutletAboveItsLastReach", {{setUp, "<kilometrageOfSimulationOutlet>1.0", "<kilometrageOfSimulationOutlet>1.1"}},
                     cell("1.1", "KilometrageUpstreamDirected", 7,
                          "leaves its reach a length of 0 m down to kilometrageOfSimulationOutlet, which " + positive,
                          "LongitudinalProfile/Branch3Profile.txt")},
        BadInputCase{"NegativeAlluviumThickness", {{profile1, "\t6\t1.2\t", "\t6\t-1.2\t"}},
                     cell("-1.2", "AlluviumThicknessInM", 2, notNegative, profile1)},
        BadInputCase{"PoreVolumeFractionInPercent", {{setUp, ">0.3<", ">30<"}},
                     element("overallParameters/poreVolumeFraction", "30", "which needs to be at least 0 and less than 1")},
        BadInputCase{"NegativeGrainShare", {{"GrainSizeDistributions/Subsurface.txt", "2\t20", "2\t-20"}},
                     cell("-20", "NormalGrains", 4, notNegative, "GrainSizeDistributions/Subsurface.txt")},
        BadInputCase{"ZeroDensity", {{setUp, "<densityWater>1000", "<densityWater>0"}},
                     element("overallParameters/densityWater", "0", "which " + positive)},
        BadInputCase{"NegativeSedimentInput", {{"DischargeAndOtherInputs/BankCollapseBranch1.txt", "600\t0.004", "600\t-0.004"}},
                     cell("-0.004", "SedimentInputInM3PerS", 3, notNegative, "DischargeAndOtherInputs/BankCollapseBranch1.txt")},
        BadInputCase{"NegativeLandslideVolume", {{"DischargeAndOtherInputs/InstantaneousSedimentInputs.txt", "\t6.0\t", "\t-6.0\t"}},
                     cell("-6.0", "InputVolumesInM3", 2, notNegative, "DischargeAndOtherInputs/InstantaneousSedimentInputs.txt")},
        BadInputCase{"InitialTimeStepZero", {{setUp, "<currentTimeStepLengthInSeconds>1", "<currentTimeStepLengthInSeconds>0"}},
                     element("overallParameters/currentTimeStepLengthInSeconds", "0", "which " + positive)},
        BadInputCase{"CourantNumberZero", {{setUp, "<courantFriedrichsLewyNumber>0.9", "<courantFriedrichsLewyNumber>0"}},
                     element("overallParameters/courantFriedrichsLewyNumber", "0", "which " + positive)},
        BadInputCase{"OutletWithTheSmallestNumber",
                     {{"LongitudinalProfile/BranchTopology.txt", "1\t3\n2\t3", "2\t1\n3\t1"}},
                     "The branch 2 drains into branch 1, but every branch needs to drain into a branch of a larger "
                     "number (the outlet branch has the largest), in the following file:\n"
                     "{folder}/LongitudinalProfile/BranchTopology.txt\n"},
        BadInputCase{"BranchesInACycle", {{"LongitudinalProfile/BranchTopology.txt", "1\t3\n2\t3", "1\t2\n2\t1"}},
                     "The branches 1 -> 2 -> 1 drain into each other in a cycle, in the following file:\n"
                     "{folder}/LongitudinalProfile/BranchTopology.txt\n"},
        BadInputCase{"BranchDrainingIntoItself", {{"LongitudinalProfile/BranchTopology.txt", "2\t3", "2\t2"}},
                     "The branch 2 drains into itself, in the following file:\n"
                     "{folder}/LongitudinalProfile/BranchTopology.txt\n"},
        BadInputCase{"LandslideOnAnUnknownBranch",
                     {{"DischargeAndOtherInputs/InstantaneousSedimentInputs.txt", "\n2\t1.9", "\n7\t1.9"}},
                     "A location (branchID and kilometrage) used in InstantaneousSedimentInputs has not been defined in "
                     "the longitudinal profile yet."},
        // No check of its own fits: the reach is named, and the numeric failure after it.
        BadInputCase{"DischargeBeyondAnyChannel", {{discharge1, "0\t1.2", "0\t1e300"}},
                     "The initial flow of the reach at branch 3 and kilometrage 1.1 cannot be worked out:\n"
                     "BasicCalculations::findPositiveBracketsStartingFromExpectedValue: Maximum number of iterations "
                     "exceeded."},
        // The initial flow is worked out with the network, before the river-system methods are read.
        BadInputCase{"DischargeBeyondAnyChannelAndALandslideOnAnUnknownBranch",
                     {{discharge1, "0\t1.2", "0\t1e300"},
                      {"DischargeAndOtherInputs/InstantaneousSedimentInputs.txt", "\n2\t1.9", "\n7\t1.9"}},
                     "The initial flow of the reach at branch 3 and kilometrage 1.1 cannot be worked out:\n"
                     "BasicCalculations::findPositiveBracketsStartingFromExpectedValue: Maximum number of iterations "
                     "exceeded."},
        BadInputCase{"ColumnMissing", {{profile1, "\tElevationInM\t", "\tElevation\t"}},
                     "The column ElevationInM is needed for the LongitudinalProfile spreadsheets within StandardInput "
                     "input reader.\n{folder}/" +
                         std::string(profile1) + "\n"}),
    [](const ::testing::TestParamInfo<BadInputCase>& info) { return std::string(info.param.name); });

// ----- Runs that go on -----

struct GoingOnCase
{
    // Ends the test's name, under the same rules as in BadInputCase.
    const char* name;
    // May change several files, or one file several times; an element to be renamed needs one edit
    // for its opening tag and one for its closing tag.
    std::vector<Edit> edits;
    // Each on standard output; none at all when empty.
    std::vector<std::string> warnings;
    // Whether the tables come out as for the unchanged example.
    bool sameTables;
};

// Adds to the shared fixture a view of the outputs that can be compared between two successful
// runs.
class BadInputGoesOn : public BadInput, public ::testing::WithParamInterface<GoingOnCase>
{
protected:
    // The tables of a run, without the set-up report (it holds the start time) and the snapshots.
    std::map<std::string, std::string> tables() const
    {
        std::map<std::string, std::string> files = outputs();
        // The loop header has no increment because the body moves the iterator: erase() returns
        // the element after the removed one, and std::next steps over a kept one. Advancing an
        // iterator to an erased element would be undefined.
        for (std::map<std::string, std::string>::iterator file = files.begin(); file != files.end();)
        {
            file = file->first == "SimulationSetup.txt" || file->first.find(".xml") != std::string::npos
                       ? files.erase(file)
                       : std::next(file);
        }
        return files;
    }
};

// Compares a run of the unchanged example with a run after the edits. The second has to succeed
// with an empty error stream, give exactly the expected warnings and, where the case asks for it,
// the same tables.
TEST_P(BadInputGoesOn, WithItsWarnings)
{
    const ProgramRun unchanged = run();
    ASSERT_EQ(unchanged.exitStatus, 0) << unchanged.standardError;
    // The example itself gives no warning.
    EXPECT_EQ(unchanged.standardOutput.find("Warning"), std::string::npos) << unchanged.standardOutput;
    // Read before the second run, which writes into the same Output folder.
    const std::map<std::string, std::string> unchangedTables = tables();
    edit(GetParam().edits);

    const ProgramRun result = run();
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(result.standardError, "");
    EXPECT_NE(result.standardOutput.find("Finished successfully...\n"), std::string::npos);
    // Each warning once, in this order, and no other.
    std::string::size_type at = 0;
    // Each search starts where the previous warning was found, which enforces the order. After a
    // warning that is not found, the position is npos, so the ones listed after it are reported as
    // missing too.
    for (const std::string& warning : GetParam().warnings)
    {
        at = result.standardOutput.find(withFolder(warning), at);
        EXPECT_NE(at, std::string::npos) << withFolder(warning) << "\nin:\n" << result.standardOutput;
    }
    std::size_t count = 0;
    // Counts warnings by their start at the beginning of a line, whatever their text, so an
    // unexpected one raises the count above the number listed. With an empty list this demands
    // that there is none.
    for (std::string::size_type found = result.standardOutput.find("\nWarning: "); found != std::string::npos;
         found = result.standardOutput.find("\nWarning: ", found + 1))
    {
        ++count;
    }
    EXPECT_EQ(count, GetParam().warnings.size()) << result.standardOutput;
    // A false flag leaves the tables unchecked; it does not demand that they differ.
    if (GetParam().sameTables)
    {
        EXPECT_TRUE(tables() == unchangedTables);
    }
}

// Starts with a line break, so the text matches only at the start of a line, the same form that
// the test counts, and ends with one, so nothing may follow on that line.
std::string unread(const std::string& path)
{
    return "\nWarning: The element KAVRINO_StandardInput/" + path +
           " in {folder}/StandardInput.xml is read by no part of the set-up and is ignored.\n";
}

// The byte order mark before BranchIDs stands in a literal of its own because a hexadecimal escape
// takes in all hex digits after it, and the B would be read as one; the K of the other header
// cannot be. The last case expects unchanged tables although a number holds blanks, 6.9 stands for
// 6, an element is empty, tabs are doubled, and lines end in a carriage return with or without a
// line feed.
INSTANTIATE_TEST_SUITE_P(
    Example, BadInputGoesOn,
    ::testing::Values(
        GoingOnCase{"MisspeltFinishSeconds",
                    {{setUp, "<finishSeconds>1800</finishSeconds>", "<finishSecond>7200</finishSecond>"}},
                    {unread("overallParameters/finishSecond")},
                    false},
        GoingOnCase{"MisspeltMaximumTimeStepAndAdditionalMethods",
                    {{setUp, "<maximumTimeStep>60</maximumTimeStep>", "<maximumTimestep>60</maximumTimestep>"},
                     {setUp, "<additionalMethods>", "<additionalMethod>"},
                     {setUp, "</additionalMethods>", "</additionalMethod>"}},
                    {unread("riverSystemMethods/waterFlowRouting/maximumTimestep"),
                     unread("riverSystemMethods/additionalMethod")},
                    false},
        GoingOnCase{"SettingOfAnotherRealisation",
                    {{setUp, "<factor>6.5</factor>", "<factor>6.5</factor><darcyWeisbachFrictionFactorForBedrock>0.1</darcyWeisbachFrictionFactorForBedrock>"}},
                    {unread("riverSystemMethods/flowResistance/darcyWeisbachFrictionFactorForBedrock")},
                    true},
        GoingOnCase{"ReachListEntryOfAnotherName", {{setUp, "<reachID>9</reachID>", "<reachID>9</reachID><reach>8</reach>"}},
                    {unread("outputMethods/regularOutput1/reachIDsForOutput/reach")},
                    true},
        GoingOnCase{"DischargeFileOfABranchThatIsNoSource",
                    {{"DischargeAndOtherInputs/Branch3Discharge.txt", "", "ElapsedSeconds\tDischargeInM3PerS\n0\t9\n"}},
                    {"\nWarning: The discharge spreadsheet {folder}/DischargeAndOtherInputs/Branch3Discharge.txt belongs "
                     "to branch 3, which is no source branch, and is ignored.\n"},
                    true},
        GoingOnCase{"ByteOrderMarkAndHeaderBlanks",
                    {{profile1, "KilometrageUpstreamDirected\tElevationInM", "\xEF\xBB\xBFKilometrageUpstreamDirected \t ElevationInM"},
                     {"LongitudinalProfile/BranchTopology.txt", "BranchIDs", "\xEF\xBB\xBF" "BranchIDs"}},
                    {},
                    true},
        GoingOnCase{"KeptFormsOfNumbersAndLines",
                    {{setUp, "<densitySediment>2650", "<densitySediment> 2 650 "},
                     {setUp, "<precisionForOutputStandard>6", "<precisionForOutputStandard>6.9"},
                     {setUp, "<grainsFactor>1</grainsFactor>", "<grainsFactor/>"},
                     {profile1, "\n1.9\t921.00\t6\t", "\r\n\r\n\t1.9\t\t921.00\t6\t"},
                     {discharge1, "\n600\t2.5\n", "\r600\t\t2.5\t\r\r"}},
                    {},
                    true}),
    [](const ::testing::TestParamInfo<GoingOnCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Kavrino
