// A standard set-up written from the documentation alone (tests/data/docs-setup): four branches, the
// explicit kinematic wave, Wilcock-Crowe bedload, tracer grains, two outputs. It must run as documented.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

} // namespace
} // namespace Kavrino
