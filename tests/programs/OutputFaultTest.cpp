// The built program on shared machines: an output folder or file that cannot be written, a disk
// that fills up during the run. Every such run ends with the message naming the file and status 1,
// never with the success line; the other outputs keep what they could write, tables hold whole
// lines only, and a snapshot that could not be saved leaves the earlier one as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>
#include <unistd.h>

#include "support/ProgramRuns.h"
#include "support/SetUpEdits.h"
#include "support/TemporaryFolderTest.h"

namespace Kavrino
{
namespace
{

namespace fs = std::filesystem;

const std::string banner = "Kavrino - one-dimensional simulation of bedload dynamics in mountain streams\n";
const std::string processing = "\nProcessing...\n\n";
const char* const snapshotClass = "OutputVerbatimTranslationOfConstructionVariablesToXML";

// The example for three hours: a line and a snapshot every hour, numbered or in one file rewritten.
std::string threeHours(bool numberedSnapshots)
{
    return editedSetUp(fs::path(KAVRINO_EXAMPLES_DIR) / "ConfluenceSetup.xml",
                       allOf({overallParameter("labelledDoubles", "finishSeconds", "10800"),
                              outputMethodSetting(snapshotClass, "labelledBools", "overwriteFiles",
                                                  numberedSnapshots ? "false" : "true")}));
}

std::vector<std::string> linesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
    {
        lines.push_back(line);
    }
    return lines;
}

std::size_t columnsOf(const std::string& line)
{
    return static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) + 1;
}

// A regular file, not followed through a link (a link to /dev/full reads zeros for ever).
bool isPlainFile(const fs::path& file)
{
    std::error_code ignored;
    return fs::symlink_status(file, ignored).type() == fs::file_type::regular;
}

struct FaultCase
{
    const char* name;
    bool numberedSnapshots;
    // Makes the fault in the run's folder, whose folder Output exists.
    void (*prepare)(const fs::path& runFolder);
    // A fault made of permissions, which do not stop root.
    bool byPermissions;
    // Bytes a file may grow to, as on a disk that fills up; 0: no limit.
    std::uintmax_t fileSizeLimit;
    // As the message names it.
    const char* failingFile;
    // Tab-delimited tables and the data lines each holds afterwards.
    std::vector<std::pair<const char*, std::size_t>> dataLines;
};

void PrintTo(const FaultCase& faultCase, std::ostream* stream)
{
    *stream << faultCase.name;
}

class OutputFaultTest : public TemporaryFolderTest, public testing::WithParamInterface<FaultCase>
{
protected:
    OutputFaultTest() : TemporaryFolderTest("OutputFaultTest") {}

    ProgramRun run(const ProgramLimits& limits = {}) const
    {
        return runProgram(fs::path(KAVRINO_PROGRAM_DIR) / "kavrino", {"setup.xml"}, "", folder, limits);
    }
};

TEST_P(OutputFaultTest, EndsWithTheMessageAndKeepsWhatCouldBeWritten)
{
    const FaultCase& faultCase = GetParam();
    if (faultCase.byPermissions && ::geteuid() == 0)
    {
        GTEST_SKIP() << "permissions do not stop root";
    }
    writeFile("setup.xml", threeHours(faultCase.numberedSnapshots));
    fs::create_directories(folder / "Output");
    // A snapshot of an earlier run in the same folder, which a failed save must leave as it was.
    std::string earlierSnapshot;
    if (!faultCase.numberedSnapshots)
    {
        ASSERT_EQ(run().exitStatus, 0);
        earlierSnapshot = readFile("Output/Snapshot.xml");
        ASSERT_NE(earlierSnapshot, "");
    }
    faultCase.prepare(folder);

    const ProgramRun failed = run(ProgramLimits{faultCase.fileSizeLimit});
    EXPECT_EQ(failed.standardOutput, banner + processing);
    EXPECT_EQ(failed.standardError, std::string("Following output file cannot be opened for writing:\n") +
                                        faultCase.failingFile + "\n\n\n\nThis is an error exit.\n");
    EXPECT_EQ(failed.exitStatus, 1);

    for (const auto& [table, expectedLines] : faultCase.dataLines)
    {
        SCOPED_TRACE(table);
        const fs::path file = folder / "Output" / table;
        ASSERT_TRUE(isPlainFile(file));
        const std::string content = readFile(fs::path("Output") / table);
        ASSERT_FALSE(content.empty());
        EXPECT_EQ(content.back(), '\n') << "a fragment of a line at the end";
        const std::vector<std::string> lines = linesOf(file);
        EXPECT_EQ(lines.size(), expectedLines + 1);
        for (const std::string& line : lines)
        {
            EXPECT_EQ(columnsOf(line), columnsOf(lines.front()));
        }
    }
    std::error_code noFolder;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder / "Output", noFolder))
    {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
        if (name.rfind("Snapshot", 0) == 0 && isPlainFile(entry.path()))
        {
            pugi::xml_document snapshot;
            EXPECT_TRUE(snapshot.load_file(entry.path().c_str())) << name << " is not complete";
        }
    }
    if (!faultCase.numberedSnapshots)
    {
        EXPECT_EQ(readFile("Output/Snapshot.xml"), earlierSnapshot);
    }
}

// The three-hour run writes, besides the header: the reach table an initial line, the tables a line
// at the end of every hour; after a failure in the run every table a forced and a last line.
INSTANTIATE_TEST_SUITE_P(
    , OutputFaultTest,
    testing::Values(
        // Before the first step the first output that fails ends the run.
        FaultCase{"OutputFolderIsAFile", true,
                  [](const fs::path& runFolder)
                  {
                      fs::remove(runFolder / "Output");
                      std::ofstream(runFolder / "Output") << "not a folder\n";
                  },
                  false, 0, "Output/ReachProperties.txt", {}},
        FaultCase{"OutputFolderNotWritable", true,
                  [](const fs::path& runFolder)
                  { fs::permissions(runFolder / "Output", fs::perms::owner_read | fs::perms::owner_exec); },
                  true, 0, "Output/ReachProperties.txt", {}},
        FaultCase{"TableNameIsAFolder", true,
                  [](const fs::path& runFolder)
                  { fs::create_directory(runFolder / "Output/Transport_ABT-DetailedFractional.txt"); },
                  false, 0, "Output/Transport_ABT-DetailedFractional.txt",
                  {{"ReachProperties.txt", 1}, {"Transport_ABT-OverallVolume.txt", 0}}},
        FaultCase{"TableOnAFullDevice", true,
                  [](const fs::path& runFolder)
                  { fs::create_symlink("/dev/full", runFolder / "Output/Transport_ABT-OverallVolume.txt"); },
                  false, 0, "Output/Transport_ABT-OverallVolume.txt", {{"ReachProperties.txt", 1}}},
        // The reach table's header and initial line fit, its line of the first hour does not; nor
        // does that hour's snapshot, which is not reported again.
        FaultCase{"DiskFullDuringTheRun", false, [](const fs::path&) {}, false, 4096, "Output/ReachProperties.txt",
                  {{"ReachProperties.txt", 1}, {"Transport_ABT-OverallVolume.txt", 3},
                   {"Transport_ABT-DetailedFractional.txt", 3}}},
        FaultCase{"SnapshotNameIsAFolder", true,
                  [](const fs::path& runFolder)
                  {
                      fs::create_directory(runFolder / "Output/Snapshot0002.xml");
                      std::ofstream(runFolder / "Output/Snapshot0002.xml/kept.txt") << "kept\n";
                  },
                  false, 0, "Output/Snapshot0002.xml",
                  {{"ReachProperties.txt", 5}, {"Transport_ABT-OverallVolume.txt", 4},
                   {"Transport_ABT-DetailedFractional.txt", 4}}},
        // The tables fit, the snapshot does not.
        FaultCase{"SnapshotOnAFullDisk", false, [](const fs::path&) {}, false, 100000, "Output/Snapshot.xml",
                  {{"ReachProperties.txt", 4}, {"Transport_ABT-OverallVolume.txt", 3},
                   {"Transport_ABT-DetailedFractional.txt", 3}}}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Kavrino
