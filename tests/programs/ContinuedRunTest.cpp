// The standard example continued from its snapshots by the program, as a user continues a run: the
// continued run goes on with the tables, the accumulated transport and the set-up report of the run
// it continues, and what it replaces stays in a copy beside each file. Run in one go to 1800 s (the
// last step ends at 1834 s) and run to 1235 s then continued, the tables agree line by line; the
// lines after the start differ a little only because a continued run derives its margin cells anew
// from the reaches.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "support/ModelState.h"
#include "support/ProgramRuns.h"
#include "support/SetUpEdits.h"
#include "support/TemporaryFolderTest.h"

namespace Kavrino
{
namespace
{

// The tables of the standard example, the report and the list of reach IDs aside.
const std::set<std::string>& tablesOfTheExample()
{
    static const std::set<std::string> tables{"elevation.txt",
                                              "discharge.txt",
                                              "maximumWaterdepth.txt",
                                              "bedslope.txt",
                                              "activeLayerPerUnitBedSurfaceD50.txt",
                                              "activeLayerPerUnitBedSurfaceD84.txt",
                                              "ABT-OverallVolume.txt",
                                              "ConfluenceFlowState.txt",
                                              "MainStem_ABT-OverallVolume.txt",
                                              "MainStem_ABT-DetailedFractional.txt"};
    return tables;
}

bool isTransportTable(const std::string& table)
{
    return table.find("ABT-") != std::string::npos;
}

std::optional<double> leadingNumber(const std::string& text)
{
    const std::string cell = text.substr(0, text.find('\t'));
    double value = 0.0;
    const std::from_chars_result read = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (cell.empty() || read.ec != std::errc() || read.ptr != cell.data() + cell.size())
    {
        return std::nullopt;
    }
    return value;
}

// A table as written: the lines before the first data line, the data lines, and what follows them.
struct Table
{
    std::vector<std::string> header;
    std::vector<std::string> dataLines;
    std::vector<std::string> after;

    explicit Table(const std::string& text)
    {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line))
        {
            if (leadingNumber(line))
            {
                dataLines.push_back(line);
            }
            else
            {
                (dataLines.empty() ? header : after).push_back(line);
            }
        }
    }

    // The data lines before the given time, a little earlier than the start written with six digits.
    std::vector<std::string> linesBefore(double seconds) const
    {
        std::vector<std::string> lines;
        for (const std::string& line : dataLines)
        {
            if (*leadingNumber(line) < seconds * (1.0 - 1e-6))
            {
                lines.push_back(line);
            }
        }
        return lines;
    }
};

std::vector<double> numbersOf(const std::string& line)
{
    std::vector<double> numbers;
    std::istringstream in(line);
    std::string cell;
    while (std::getline(in, cell, '\t'))
    {
        if (const std::optional<double> number = leadingNumber(cell))
        {
            numbers.push_back(*number);
        }
    }
    return numbers;
}

double relativeDifference(double a, double b)
{
    const double scale = std::fmax(std::fabs(a), std::fabs(b));
    return scale > 0.0 ? std::fabs(a - b) / scale : 0.0;
}

// Removes every carried total: a snapshot as the program wrote it before it carried them.
SetUpEdit withoutAccumulatedTransport()
{
    return [](pugi::xml_node model) {
        for (const pugi::xpath_node& label : model.select_nodes(".//labelledDoubles/accumulatedTransport"))
        {
            label.parent().remove_child(label.node());
        }
    };
}

class ContinuedRunTest : public TemporaryFolderTest
{
protected:
    ContinuedRunTest() : TemporaryFolderTest("ContinuedRunTest") {}

    // A copy of the standard example in the folder, to finish at the given time.
    void copyExample(const std::string& name, const std::string& finishSeconds) const
    {
        const std::filesystem::path examples(KAVRINO_EXAMPLES_DIR);
        std::filesystem::create_directories(folder / name / "Output");
        for (const char* spreadsheets : {"LongitudinalProfile", "GrainSizeDistributions", "DischargeAndOtherInputs"})
        {
            std::filesystem::copy(examples / spreadsheets, folder / name / spreadsheets,
                                  std::filesystem::copy_options::recursive);
        }
        writeSetUp(name, finishSeconds);
    }

    // The folder's StandardInput.xml: the example's, to finish at the given time.
    void writeSetUp(const std::string& name, const std::string& finishSeconds) const
    {
        std::string setUp = wholeFile(std::filesystem::path(KAVRINO_EXAMPLES_DIR) / "StandardInput.xml");
        const std::string finish = "<finishSeconds>1800</finishSeconds>";
        ASSERT_NE(setUp.find(finish), std::string::npos);
        setUp.replace(setUp.find(finish), finish.size(), "<finishSeconds>" + finishSeconds + "</finishSeconds>");
        writeFile(name + "/StandardInput.xml", setUp);
    }

    void run(const std::string& name, const std::string& setUp) const
    {
        const ProgramRun program =
            runProgram(std::filesystem::path(KAVRINO_PROGRAM_DIR) / "kavrino", {setUp}, "", folder / name);
        ASSERT_EQ(program.standardError, "") << name << " " << setUp;
        ASSERT_EQ(program.exitStatus, 0) << name << " " << setUp;
    }

    // Every table of the folder's Output, by file name.
    std::map<std::string, std::string> tablesOf(const std::string& name) const
    {
        std::map<std::string, std::string> tables;
        for (const std::string& table : tablesOfTheExample())
        {
            tables[table] = readFile(name + "/Output/" + table);
        }
        return tables;
    }

    // The snapshot of the folder's Output as the set-up of a run to 1800 s, written beside the folder's
    // set-up: a snapshot copied elsewhere still writes where its record says.
    std::string continuation(const std::string& name, const std::string& snapshot, const SetUpEdit& edit) const
    {
        writeFile(name + "/Continue.xml",
                  editedSetUp(folder / name / "Output" / snapshot,
                              allOf({overallParameter("labelledDoubles", "finishSeconds", "1800"), edit})));
        return "Continue.xml";
    }

    static double startOf(const std::filesystem::path& snapshot)
    {
        return ModelState(snapshot).overallParameters->elapsedSeconds;
    }
};

// Run to 1235 s and continued, against one run to the end: one line per scheduled time in every
// table, the lines before the start as the single run wrote them, the totals on within 1e-3; the
// first run's files whole beside them, and its report before the continued run's.
TEST_F(ContinuedRunTest, TheContinuedPairReproducesTheSingleRun)
{
    copyExample("single", "1800");
    ASSERT_NO_FATAL_FAILURE(run("single", "StandardInput.xml"));
    copyExample("pair", "1235");
    ASSERT_NO_FATAL_FAILURE(run("pair", "StandardInput.xml"));
    const std::map<std::string, std::string> firstRun = tablesOf("pair");
    const std::string firstReport = readFile("pair/Output/SimulationSetup.txt");
    const double start = startOf(folder / "pair/Output/BackupOutput0002.xml");
    ASSERT_NEAR(start, 1235.354, 1e-3);
    ASSERT_NO_FATAL_FAILURE(run("pair", continuation("pair", "BackupOutput0002.xml", [](pugi::xml_node) {})));

    const std::map<std::string, std::string> single = tablesOf("single");
    const std::map<std::string, std::string> pair = tablesOf("pair");
    for (const std::string& name : tablesOfTheExample())
    {
        SCOPED_TRACE(name);
        const Table one(single.at(name));
        const Table continued(pair.at(name));
        EXPECT_EQ(continued.header, one.header);
        EXPECT_EQ(continued.after, one.after);
        EXPECT_GE(one.linesBefore(start).size(), 3u);
        EXPECT_EQ(continued.linesBefore(start), one.linesBefore(start));
        ASSERT_EQ(continued.dataLines.size(), one.dataLines.size());
        for (std::size_t line = 0; line < one.dataLines.size(); ++line)
        {
            const std::vector<double> expected = numbersOf(one.dataLines[line]);
            const std::vector<double> actual = numbersOf(continued.dataLines[line]);
            ASSERT_EQ(actual.size(), expected.size()) << "line " << line;
            EXPECT_LE(relativeDifference(actual.front(), expected.front()), 1e-6) << "line " << line;
            for (std::size_t column = 1; isTransportTable(name) && column < expected.size(); ++column)
            {
                EXPECT_LE(relativeDifference(actual[column], expected[column]), 1e-3)
                    << "line " << line << ", column " << column << ": " << actual[column] << " against "
                    << expected[column];
            }
        }
        EXPECT_EQ(readFile("pair/Output/" + std::filesystem::path(name).stem().string() + "_BeforeRunFrom1235.354s.txt"),
                  firstRun.at(name));
    }
    const std::string report = readFile("pair/Output/SimulationSetup.txt");
    EXPECT_EQ(report.substr(0, firstReport.size()), firstReport);
    EXPECT_EQ(report.find("\n--- Continued run from elapsed seconds 1.235354e+03 ---\nSimulation-ID:\tEX-01\n"),
              firstReport.size());

    // A fresh run over the old Output starts every table afresh, as the single run did, and leaves the
    // copies alone.
    writeSetUp("pair", "1800");
    ASSERT_NO_FATAL_FAILURE(run("pair", "StandardInput.xml"));
    EXPECT_TRUE(tablesOf("pair") == single) << "a fresh run differs from the single run";
    EXPECT_EQ(readFile("pair/Output/elevation_BeforeRunFrom1235.354s.txt"), firstRun.at("elevation.txt"));
}

// Continued from a snapshot earlier than the tables' end: the lines from its start on are replaced,
// and the old files stay whole in the copies.
TEST_F(ContinuedRunTest, AContinuationFromAnEarlierSnapshotKeepsTheReplacedLinesInTheCopy)
{
    copyExample("run", "1800");
    ASSERT_NO_FATAL_FAILURE(run("run", "StandardInput.xml"));
    const std::map<std::string, std::string> first = tablesOf("run");
    const double start = startOf(folder / "run/Output/BackupOutput0001.xml");
    ASSERT_NEAR(start, 930.051, 1e-3);
    ASSERT_NO_FATAL_FAILURE(run("run", continuation("run", "BackupOutput0001.xml", [](pugi::xml_node) {})));

    const std::map<std::string, std::string> continued = tablesOf("run");
    for (const std::string& name : tablesOfTheExample())
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(readFile("run/Output/" + std::filesystem::path(name).stem().string() + "_BeforeRunFrom930.051s.txt"),
                  first.at(name));
        const Table before(first.at(name));
        const Table after(continued.at(name));
        EXPECT_EQ(after.linesBefore(start), before.linesBefore(start));
        EXPECT_EQ(after.dataLines.size(), before.dataLines.size());
    }
    // The snapshots go on with the number of the one the run started from.
    EXPECT_TRUE(std::filesystem::exists(folder / "run/Output/BackupOutput0002.xml"));
    EXPECT_FALSE(std::filesystem::exists(folder / "run/Output/BackupOutput0003.xml"));
}

// A snapshot without totals, as written before they were carried, still continues: the tables go on
// and the accumulated transport starts from 0 at its start line.
TEST_F(ContinuedRunTest, ASnapshotWithoutTotalsContinuesWithTotalsFromZero)
{
    copyExample("run", "1235");
    ASSERT_NO_FATAL_FAILURE(run("run", "StandardInput.xml"));
    const std::string snapshot = readFile("run/Output/BackupOutput0002.xml");
    ASSERT_NE(snapshot.find("<accumulatedTransport>"), std::string::npos);
    const std::string setUp = continuation("run", "BackupOutput0002.xml", withoutAccumulatedTransport());
    ASSERT_EQ(readFile("run/" + setUp).find("<accumulatedTransport>"), std::string::npos);
    ASSERT_NO_FATAL_FAILURE(run("run", setUp));

    const Table transport(readFile("run/Output/MainStem_ABT-OverallVolume.txt"));
    const double start = startOf(folder / "run/Output/BackupOutput0002.xml");
    const std::vector<std::string> kept = transport.linesBefore(start);
    ASSERT_EQ(kept.size(), 3u);
    ASSERT_EQ(transport.dataLines.size(), 6u);
    const std::vector<double> startLine = numbersOf(transport.dataLines[3]);
    EXPECT_LE(relativeDifference(startLine.front(), start), 1e-6);
    for (std::size_t column = 1; column < startLine.size(); ++column)
    {
        EXPECT_EQ(startLine[column], 0.0) << "column " << column;
    }
    EXPECT_GT(numbersOf(transport.dataLines.back())[1], 0.0);
    EXPECT_EQ(Table(readFile("run/Output/elevation.txt")).dataLines.size(), 7u);
}

} // namespace
} // namespace Kavrino
