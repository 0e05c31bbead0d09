// The example set-up, run by the program as a user runs it: it finishes, and its outputs account for
// every grain of sediment: what the headwaters were fed equals what left the outlet plus what the bed
// gained, fraction by fraction, between the first and the last snapshot.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "state/OverallParameters.h"
#include "support/ModelState.h"
#include "support/ProgramRuns.h"
#include "support/SetUpEdits.h"
#include "support/TabDelimitedTables.h"
#include "support/TemporaryFolderTest.h"

namespace Kavrino
{
namespace
{

const char* const exampleName = "ConfluenceSetup.xml";

// The row of a tab-delimited output table whose first column is the given elapsed time, by column name.
std::map<std::string, double> rowAt(const std::filesystem::path& table, double elapsedSeconds)
{
    for (const std::map<std::string, double>& row : rowsOf(table))
    {
        // The table writes twelve digits after the point.
        if (std::fabs(row.at("ElapsedSeconds") - elapsedSeconds) <= 1e-11 * elapsedSeconds)
        {
            return row;
        }
    }
    return {};
}

// The first column of a tab-delimited output table, below its header.
std::vector<double> elapsedSecondsColumn(const std::filesystem::path& table)
{
    std::vector<double> times;
    for (const std::map<std::string, double>& row : rowsOf(table))
    {
        times.push_back(row.at("ElapsedSeconds"));
    }
    return times;
}

class ExampleRunTest : public TemporaryFolderTest
{
protected:
    ExampleRunTest() : TemporaryFolderTest("ExampleRunTest") {}
};

TEST_F(ExampleRunTest, FinishesAndItsSedimentBalanceClosesPerFraction)
{
    std::filesystem::copy_file(std::filesystem::path(KAVRINO_EXAMPLES_DIR) / exampleName, folder / exampleName);
    std::filesystem::create_directories(folder / "Output");
    const ProgramRun run = runProgram(std::filesystem::path(KAVRINO_PROGRAM_DIR) / "kavrino", {exampleName}, "", folder);
    ASSERT_EQ(run.standardError, "");
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_NE(run.standardOutput.find("Finished successfully...\n"), std::string::npos);

    // The snapshots are numbered from the start of the run on, one per scheduled output.
    std::vector<std::filesystem::path> snapshots;
    for (int id = 0;; ++id)
    {
        char name[32];
        std::snprintf(name, sizeof name, "Output/Snapshot%04d.xml", id);
        if (!std::filesystem::exists(folder / name))
        {
            break;
        }
        snapshots.push_back(folder / name);
    }
    ASSERT_GE(snapshots.size(), 2u);
    const ModelState setUp(folder / exampleName);
    const ModelState first(snapshots.front());
    const ModelState last(snapshots.back());
    const double start = first.overallParameters->elapsedSeconds;
    const double end = last.overallParameters->elapsedSeconds;
    // A simulated day with a scheduled output every hour.
    EXPECT_EQ(start, 0.0);
    EXPECT_GT(end, 20.0 * 3600.0);

    // A line at the end of the first step at least an hour after the last one, however long the steps
    // (about a minute here), one line however many hours a step passes; and a last line at the end.
    const std::vector<double> lineTimes = elapsedSecondsColumn(folder / "Output/Transport_ABT-OverallVolume.txt");
    ASSERT_GE(lineTimes.size(), 3u);
    double previous = start;
    for (std::size_t line = 0; line + 1 < lineTimes.size(); ++line)
    {
        EXPECT_GE(lineTimes[line] - previous, 3600.0) << "line " << line;
        EXPECT_LT(lineTimes[line] - previous, 3600.0 + 120.0) << "line " << line;
        previous = lineTimes[line];
    }
    EXPECT_NEAR(lineTimes[lineTimes.size() - 2], end, 1e-11 * end);
    EXPECT_GE(lineTimes.back(), setUp.overallParameters->finishSeconds);

    // The transport table writes its scheduled line in the same step as the snapshot.
    const std::map<std::string, double> transport = rowAt(folder / "Output/Transport_ABT-DetailedFractional.txt", end);
    ASSERT_FALSE(transport.empty()) << "no transport line at " << end << " s";
    const std::vector<double>& diameters = setUp.overallParameters->fractionalGrainDiameters;
    const std::vector<double> supply = setUp.supplyRates();
    const std::vector<double> storedBefore = first.storedVolumes();
    const std::vector<double> storedAfter = last.storedVolumes();
    ASSERT_EQ(supply.size(), diameters.size());
    for (std::size_t i = 0; i < diameters.size(); ++i)
    {
        std::ostringstream column;
        column << "AccumulatedBedloadTransport_Reach" << setUp.outletUserCellID() << "_NormalGrains_Fraction" << diameters[i]
               << "m";
        SCOPED_TRACE(column.str());
        ASSERT_EQ(transport.count(column.str()), 1u);
        const double input = supply[i] * (end - start);
        const double output = transport.at(column.str());
        const double gained = storedAfter[i] - storedBefore[i];
        EXPECT_GT(input, 1.0);
        EXPECT_GT(output, 1.0);
        EXPECT_NEAR(input, output + gained, 1e-9 * input);
    }
}

std::vector<std::string> snapshotsIn(const std::filesystem::path& outputFolder)
{
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(outputFolder))
    {
        if (entry.path().extension() == ".xml")
        {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A run continued from a numbered snapshot starts from exactly the state the snapshot holds: written
// at 16 digits, the model comes back unchanged, and the continued run's first snapshot, which takes
// the number of the one it started from, repeats it byte for byte; the reaches' values in its first
// table line are the first run's at that time. (The snapshot is told not to update the cells once
// more before the first step, an update that would solve every depth again; the margin cells are
// not part of a snapshot and are derived anew from their reaches.)
TEST_F(ExampleRunTest, ContinuesFromANumberedSnapshotWithItsStateAndItsNumber)
{
    const std::filesystem::path first = folder / "first";
    const std::filesystem::path continued = folder / "continued";
    std::filesystem::create_directories(first / "Output");
    std::filesystem::create_directories(continued / "Output");
    writeFile("first/setup.xml", editedSetUp(std::filesystem::path(KAVRINO_EXAMPLES_DIR) / exampleName,
                                             overallParameter("labelledDoubles", "finishSeconds", "14400")));
    ASSERT_EQ(runProgram(std::filesystem::path(KAVRINO_PROGRAM_DIR) / "kavrino", {"setup.xml"}, "", first).exitStatus, 0);

    std::string snapshot = readFile("first/Output/Snapshot0002.xml");
    const std::string update = "<updateRegularPropertiesAfterInitialisation>";
    const std::string::size_type flag = snapshot.find("true", snapshot.find(update));
    ASSERT_LT(flag, snapshot.find("</" + update.substr(1)));
    snapshot.replace(flag, 4, "false");
    writeFile("continued/Snapshot0002.xml", snapshot);

    const ProgramRun run = runProgram(std::filesystem::path(KAVRINO_PROGRAM_DIR) / "kavrino", {"Snapshot0002.xml"}, "", continued);
    ASSERT_EQ(run.standardError, "");
    ASSERT_EQ(run.exitStatus, 0);

    EXPECT_TRUE(readFile("continued/Output/Snapshot0002.xml") == snapshot) << "the continued run's first snapshot differs";
    const std::vector<std::string> firstSnapshots = snapshotsIn(first / "Output");
    ASSERT_GE(firstSnapshots.size(), 4u);
    EXPECT_EQ(snapshotsIn(continued / "Output"), std::vector<std::string>(firstSnapshots.begin() + 2, firstSnapshots.end()));

    // The continued table starts afresh with its header and the line of the snapshot's time.
    const std::vector<std::vector<std::string>> firstLines = splitLines(first / "Output/ReachProperties.txt");
    const std::vector<std::vector<std::string>> continuedLines = splitLines(continued / "Output/ReachProperties.txt");
    ASSERT_GE(continuedLines.size(), 2u);
    const std::vector<std::string>& header = continuedLines.front();
    EXPECT_EQ(header, firstLines.front());
    const std::vector<std::string>& start = continuedLines[1];
    const auto firstLine = std::find_if(firstLines.begin(), firstLines.end(),
                                        [&](const std::vector<std::string>& line) { return line.front() == start.front(); });
    ASSERT_NE(firstLine, firstLines.end()) << "no line of the first run at " << start.front();
    ASSERT_EQ(start.size(), firstLine->size());
    int reachValues = 0;
    for (std::size_t column = 0; column < header.size(); ++column)
    {
        if (header[column].find("Margin") == std::string::npos)
        {
            EXPECT_EQ(start[column], (*firstLine)[column]) << header[column];
            ++reachValues;
        }
    }
    EXPECT_GT(reachValues, 10);
}

} // namespace
} // namespace Kavrino
