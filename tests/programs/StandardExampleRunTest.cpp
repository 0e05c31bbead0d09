// The standard example set-up (examples/StandardInput.xml with its spreadsheet folders), run by the
// main program as a user runs it, on a copy: it finishes and writes every kind of output it configures.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "support/ProgramRuns.h"
#include "support/TemporaryFolderTest.h"

namespace Kavrino
{
namespace
{

class StandardExampleRunTest : public TemporaryFolderTest
{
protected:
    StandardExampleRunTest() : TemporaryFolderTest("StandardExampleRunTest") {}

    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        copyStandardExample(KAVRINO_EXAMPLES_DIR, folder);
    }

    std::string firstLineOf(const std::string& outputFile) const
    {
        std::ifstream in(folder / "Output" / outputFile);
        std::string line;
        std::getline(in, line);
        return line;
    }
};

int countOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
    {
        ++count;
    }
    return count;
}

TEST_F(StandardExampleRunTest, FinishesAndWritesEveryKindOfOutput)
{
    const ProgramRun run = runProgram(std::filesystem::path(KAVRINO_PROGRAM_DIR) / "kavrino", {"StandardInput.xml"}, "",
                                      folder);
    ASSERT_EQ(run.standardError, "");
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_NE(run.standardOutput.find("Finished successfully...\n"), std::string::npos);

    std::set<std::string> written;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder / "Output"))
    {
        written.insert(entry.path().filename().string());
    }
    // Seven standard properties (one of them the accumulated transport), the table for reading by
    // eye, the main stem's transport with its per-fraction file, snapshots at 0, 900 and 1800 s (a
    // numbered snapshot at the start, then every 900 s) and the set-up report.
    const std::set<std::string> expected{"ReachIDExplanations.txt",
                                         "elevation.txt",
                                         "discharge.txt",
                                         "maximumWaterdepth.txt",
                                         "bedslope.txt",
                                         "activeLayerPerUnitBedSurfaceD50.txt",
                                         "activeLayerPerUnitBedSurfaceD84.txt",
                                         "ABT-OverallVolume.txt",
                                         "ConfluenceFlowState.txt",
                                         "MainStem_ABT-OverallVolume.txt",
                                         "MainStem_ABT-DetailedFractional.txt",
                                         "BackupOutput0000.xml",
                                         "BackupOutput0001.xml",
                                         "BackupOutput0002.xml",
                                         "SimulationSetup.txt"};
    EXPECT_EQ(written, expected);

    // Branches 1 (4 rows) and 2 (5 rows) join into the outlet branch 3 (6 rows): 15 reaches.
    const std::string reaches = readFile("Output/ReachIDExplanations.txt");
    EXPECT_EQ(countOf(reaches, "\n"), 16);
    EXPECT_NE(reaches.find("\n4\t1\t1.7\n5\t2\t2.1\n"), std::string::npos);
    EXPECT_NE(reaches.find("\n10\t3\t1.6\n"), std::string::npos);
    EXPECT_NE(reaches.find("\n15\t3\t1.1\n"), std::string::npos);

    // The main stem (branch 3, reaches 10 to 15) per fraction: six reaches of six fractions.
    EXPECT_EQ(countOf(firstLineOf("MainStem_ABT-DetailedFractional.txt"), "\tAccumulatedBedloadTransport_Reach"), 36);
    EXPECT_EQ(countOf(firstLineOf("MainStem_ABT-OverallVolume.txt"), "_Reach1"), 6);
    // Snapshots write their numbers with 16 digits after the point.
    EXPECT_NE(readFile("Output/BackupOutput0001.xml").find("<DoubleVectorItem>9.0000000000000000e+02</DoubleVectorItem>"),
              std::string::npos);
    EXPECT_NE(readFile("Output/SimulationSetup.txt").find("Simulation name:\tConfluenceExample"), std::string::npos);
}

} // namespace
} // namespace Kavrino
