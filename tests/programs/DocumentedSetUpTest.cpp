// A standard set-up written from the documentation alone (tests/data/docs-setup): four branches, the
// explicit kinematic wave, Wilcock-Crowe bedload, tracer grains, two outputs. It must run as documented.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramRuns.h"
#include "support/TemporaryFolderTest.h"

namespace Kavrino
{
namespace
{

class DocumentedSetUpTest : public TemporaryFolderTest
{
protected:
    DocumentedSetUpTest() : TemporaryFolderTest("DocumentedSetUpTest") {}

    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        std::filesystem::copy(std::filesystem::path(KAVRINO_TEST_DATA_DIR) / "docs-setup", folder,
                              std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(folder / "Output");
    }

    std::vector<std::string> lines(const std::string& file) const
    {
        std::istringstream content(readFile(file));
        std::vector<std::string> result;
        for (std::string line; std::getline(content, line);)
        {
            result.push_back(line);
        }
        return result;
    }
};

TEST_F(DocumentedSetUpTest, RunsAndWritesTheTwoOutputsItAsksFor)
{
    const ProgramRun run =
        runProgram(std::filesystem::path(KAVRINO_PROGRAM_DIR) / "kavrino", {"setup.xml"}, "", folder);
    EXPECT_EQ(run.standardOutput, "Kavrino - one-dimensional simulation of bedload dynamics in mountain streams\n"
                                  "\nProcessing...\n\nFinished successfully...\n");
    EXPECT_EQ(run.standardError, "");
    ASSERT_EQ(run.exitStatus, 0);

    // Branches 1 to 3 as listed, the outlet branch 4 last; three rows each.
    const std::vector<std::string> reaches = lines("Output/ReachIDExplanations.txt");
    ASSERT_EQ(reaches.size(), 13u);
    EXPECT_EQ(reaches[1], "1\t1\t3.0");
    EXPECT_EQ(reaches[7], "7\t3\t2.4");
    EXPECT_EQ(reaches[12], "12\t4\t1.4");

    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "Output"))
    {
        files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"FlowAndBed.txt", "Outlet_ABT-DetailedFractional.txt",
                                               "Outlet_ABT-OverallVolume.txt", "ReachIDExplanations.txt"}));

    // Lines at the start, about every 600 s, and at the end, at or after the finish of 3600 s.
    const std::vector<std::string> table = lines("Output/FlowAndBed.txt");
    ASSERT_GE(table.size(), 8u);
    EXPECT_EQ(table[0].rfind("ElapsedSeconds\tdischarge_Reach1\tdischarge_Reach2\t", 0), 0u);
    EXPECT_NE(table[0].find("\tactiveLayerPerUnitBedSurfaceD50_Reach12"), std::string::npos);
    EXPECT_GE(std::stod(table.back().substr(0, table.back().find('\t'))), 3600.0);

    const std::vector<std::string> transport = lines("Output/Outlet_ABT-OverallVolume.txt");
    ASSERT_GE(transport.size(), 2u);
    EXPECT_EQ(transport[0], "ElapsedSeconds\tAccumulatedBedloadTransportOverallVolume_Reach10\t"
                            "AccumulatedBedloadTransportOverallVolume_Reach11\t"
                            "AccumulatedBedloadTransportOverallVolume_Reach12");
    std::istringstream last(transport.back());
    double time = 0.0;
    double outlet = 0.0;
    last >> time >> outlet;
    EXPECT_GT(outlet, 0.0);
    // The tracer grains have columns of their own.
    EXPECT_NE(lines("Output/Outlet_ABT-DetailedFractional.txt")[0].find("_Reach12_TracerGrains_Fraction0.128m"),
              std::string::npos);
}

// The minimal set-up that docs/setup.md shows runs as it stands on these spreadsheets, without warnings,
// and writes what the page says; its inflow is that of the start of each step (physics/routing.md).
TEST_F(DocumentedSetUpTest, TheMinimalSetUpOfTheSetUpPageRuns)
{
    std::ifstream pageStream(std::filesystem::path(KAVRINO_DOCS_DIR) / "setup.md", std::ios::binary);
    std::ostringstream pageContent;
    pageContent << pageStream.rdbuf();
    const std::string page = pageContent.str();
    const std::string::size_type begin = page.find("    <?xml");
    const std::string end = "</KAVRINO_StandardInput>";
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(page.find(end, begin), std::string::npos);
    std::istringstream block(page.substr(begin, page.find(end, begin) + end.size() - begin));
    std::ofstream setUp(folder / "minimal.xml", std::ios::binary);
    for (std::string line; std::getline(block, line);)
    {
        ASSERT_EQ(line.rfind("    ", 0), 0u) << line;
        setUp << line.substr(4) << '\n';
    }
    setUp.close();

    const ProgramRun run =
        runProgram(std::filesystem::path(KAVRINO_PROGRAM_DIR) / "kavrino", {"minimal.xml"}, "", folder);
    EXPECT_EQ(run.standardOutput, "Kavrino - one-dimensional simulation of bedload dynamics in mountain streams\n"
                                  "\nProcessing...\n\nFinished successfully...\n");
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;

    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "Output"))
    {
        files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"ABT-OverallVolume.txt", "Flow.txt", "ReachIDExplanations.txt",
                                               "SimulationSetup.txt", "activeLayerPerUnitBedSurfaceD50.txt",
                                               "activeLayerPerUnitBedSurfaceD84.txt", "bedslope.txt",
                                               "elevation.txt", "maximumWaterdepth.txt"}));

    // Reach 1, then branch 4; the line after the explicit time of 90 s falls at the end of the step
    // from 60 to 120 s and shows the input of 60 s, 2 + 4 × 60 / 1800 m³/s.
    const std::vector<std::string> table = lines("Output/Flow.txt");
    ASSERT_GE(table.size(), 3u);
    EXPECT_EQ(table[0], "ElapsedSeconds\tdischarge_Reach1\tdischarge_Reach10\tdischarge_Reach11\tdischarge_Reach12\t"
                        "maximumWaterdepth_Reach1\tmaximumWaterdepth_Reach10\tmaximumWaterdepth_Reach11\t"
                        "maximumWaterdepth_Reach12");
    EXPECT_EQ(table[1].rfind("0.0000e+00\t2.0000e+00\t3.5000e+00\t", 0), 0u);
    EXPECT_EQ(table[2].rfind("1.2000e+02\t2.1333e+00\t", 0), 0u);
}

} // namespace
} // namespace Kavrino
