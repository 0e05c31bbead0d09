// The main program run as a user runs it on a standard set-up: the XML file with its spreadsheets.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/ProgramRuns.h"
#include "support/StandardInputNetwork.h"

namespace Kavrino
{
namespace
{

const std::string finished = "Finished successfully...\n";

class StandardSetUpRun : public StandardInputFolderTest
{
protected:
    StandardSetUpRun() : StandardInputFolderTest("kavrino_standard_setup_run") {}

    void SetUp() override
    {
        StandardInputFolderTest::SetUp();
        writeConfluenceSetUp();
    }

    // Runs the main program from the set-up's folder on a set-up with these output settings.
    ProgramRun run(const std::string& outputMethods)
    {
        writeFile("setup.xml", standardSetUp(confluenceOverallParameters() + confluenceRiverSystemMethods() +
                                             outputMethods));
        return runProgram(std::filesystem::path(KAVRINO_PROGRAM_DIR) / "kavrino", {"setup.xml"}, "", folder);
    }

    std::set<std::string> outputFiles() const
    {
        std::set<std::string> names;
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder / "Output"))
        {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
};

bool endsWith(const std::string& text, const std::string& ending)
{
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

TEST_F(StandardSetUpRun, FinishesWithOutputsOff)
{
    const ProgramRun result = run("<outputMethods><createStandardOutputs>false</createStandardOutputs>"
                                  "<notOutputSimulationSetup>true</notOutputSimulationSetup></outputMethods>");
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_TRUE(endsWith(result.standardOutput, finished)) << result.standardOutput;
    // The reader's table of reach IDs is all that is written.
    EXPECT_EQ(outputFiles(), std::set<std::string>({"ReachIDExplanations.txt"}));
}

TEST_F(StandardSetUpRun, WritesTheStandardOutputs)
{
    const ProgramRun result = run("");
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_TRUE(endsWith(result.standardOutput, finished)) << result.standardOutput;
    EXPECT_EQ(outputFiles(),
              std::set<std::string>({"ReachIDExplanations.txt", "elevation.txt", "activeLayerPerUnitBedSurfaceD50.txt",
                                     "activeLayerPerUnitBedSurfaceD84.txt", "bedslope.txt", "maximumWaterdepth.txt",
                                     "ABT-OverallVolume.txt", "SimulationSetup.txt"}));
    // The initial lines show the profiles: elevations as given, a bed slope of 0.02 everywhere.
    const std::string elevations = readFile("Output/elevation.txt");
    EXPECT_EQ(elevations.substr(0, elevations.find('\n', elevations.find('\n') + 1) + 1),
              "ElapsedSeconds\televation_Reach1\televation_Reach2\televation_Reach3\televation_Reach4\t"
              "elevation_Reach5\televation_Reach6\n"
              "0.0000e+00\t1.3000e+02\t1.2600e+02\t1.2200e+02\t1.1800e+02\t9.6000e+01\t7.6000e+01\n");
    const std::string slopes = readFile("Output/bedslope.txt");
    EXPECT_NE(slopes.find("\n0.0000e+00\t2.0000e-02\t2.0000e-02\t2.0000e-02\t2.0000e-02\t2.0000e-02\t2.0000e-02\n"),
              std::string::npos)
        << slopes;
    // The run ends at the last discharge time.
    EXPECT_NE(elevations.find("\n3.6000e+03\t"), std::string::npos) << elevations;
}

} // namespace
} // namespace Kavrino
