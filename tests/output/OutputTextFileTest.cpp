/*
 * Checks OutputTextFile against real files in a temporary folder, and two number-formatting
 * functions that need no file. The parameterised suites hand a table of cases to one test body,
 * which first brings the folder into the wanted state, then calls the file object and compares the
 * outcome with the case. The later tests follow beginTable, which keeps the usable head of an
 * earlier run's table and can set the old content aside in a copy. They also pin down how that
 * copy is named and what remains when it cannot be written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "output/OutputTextFile.h"
#include "support/TemporaryFolderTest.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

class OutputTextFileTest : public TemporaryFolderTest
{
protected:
    OutputTextFileTest() : TemporaryFolderTest("kavrino_text_file") {}
};

TEST_F(OutputTextFileTest, ReplacingTruncatesAndAppendingAddsTheWholeText)
{
    const OutputTextFile file((folder / "table.txt").string());
    // The longer text goes in first: if the second call overwrote without truncating, the tail of
    // the old text would still follow the new header.
    file.replaceContent("old header\nold line\n");
    file.replaceContent("header\n");
    file.append("line 1\n");
    file.append("line 2\n");
    EXPECT_EQ(readFile("table.txt"), "header\nline 1\nline 2\n");
}

// Where a file cannot be written: set up inside the temporary folder, returning the file name.
struct UnwritableCase
{
    const char* name;
    // A plain function pointer, so the lambdas in the case table cannot capture anything. The
    // table is built before a fixture exists, which is why the test body passes the folder in
    // later.
    std::string (*prepare)(const std::filesystem::path& folder);
};

class UnwritableFileTest : public OutputTextFileTest, public ::testing::WithParamInterface<UnwritableCase>
{
};

TEST_P(UnwritableFileTest, EveryWriteEndsInTheMessageNamingTheFile)
{
    const std::string fileName = GetParam().prepare(folder);
    const OutputTextFile file(fileName);
    const std::string message = "Following output file cannot be opened for writing:\n" + fileName + "\n";
    // The two throwing calls must give the same text, while the try variants report the same
    // failure as false and let no exception out.
    EXPECT_EQ(thrownText([&] { file.replaceContent("header\n"); }), message);
    EXPECT_EQ(thrownText([&] { file.append("line\n"); }), message);
    EXPECT_FALSE(file.tryReplaceContent("header\n"));
    EXPECT_FALSE(file.tryAppend("line\n"));
}

INSTANTIATE_TEST_SUITE_P(
    OutputTextFileTest, UnwritableFileTest,
    ::testing::Values(
        UnwritableCase{"MissingFolder",
                       [](const std::filesystem::path& folder) { return (folder / "missing" / "table.txt").string(); }},
        UnwritableCase{"FileNameIsAFolder",
                       [](const std::filesystem::path& folder) {
                           std::filesystem::create_directory(folder / "table.txt");
                           return (folder / "table.txt").string();
                       }},
        UnwritableCase{"FullDevice",
                       [](const std::filesystem::path& folder) {
                           // Opening /dev/full succeeds and writing to it fails for lack of space.
                           // With buffered output that shows up no earlier than the flush, so a
                           // check made just after opening would miss this case.
                           std::filesystem::create_symlink("/dev/full", folder / "table.txt");
                           return (folder / "table.txt").string();
                       }}),
    [](const ::testing::TestParamInfo<UnwritableCase>& info) { return std::string(info.param.name); });

TEST(OutputNumberFormatTest, ScientificWithTheGivenDigitsAndDefaultNotationForNames)
{
    std::ostringstream stream;
    setOutputNumberFormat(stream, 3);
    // The format set once has to hold for each number that follows. Three digits after the point
    // turn 1234.5678 into 1.235e+03, and zero gets the same form.
    stream << 1234.5678 << ' ' << 0.0 << ' ' << 1e-5;
    EXPECT_EQ(stream.str(), "1.235e+03 0.000e+00 1.000e-05");
    EXPECT_EQ(toDefaultFormattedString(0.002), "0.002");
    EXPECT_EQ(toDefaultFormattedString(0.00001), "1e-05");
    // Default notation keeps six significant digits, so 0.1234567 ends in 57. It changes to an
    // exponent below 1e-4, hence 0.002 stays plain and 0.00001 becomes 1e-05.
    EXPECT_EQ(toDefaultFormattedString(0.1234567), "0.123457");
}

// A table begun by a run over the file an earlier run left: what stays in the file and what the copy
// of the old file beside it holds (no copy: empty). The run starts at 30 s, written 3.0e+01.
struct BeginTableCase
{
    const char* name;
    double startSeconds;
    bool closingBars;
    // Null means that no file exists before the call, which differs from an empty file.
    const char* oldFile;
    // The full content expected after the call, header included.
    const char* kept;
    // The expected return value of beginTable: true when the old header matched and the table goes
    // on, even if some of its lines were dropped.
    bool continued;
    bool copied;
};

class BeginTableTest : public OutputTextFileTest, public ::testing::WithParamInterface<BeginTableCase>
{
};

TEST_P(BeginTableTest, KeepsTheLinesBeforeTheStartAndCopiesTheOldFileWhenItDropsOne)
{
    const BeginTableCase& c = GetParam();
    const OutputTextFile file((folder / "table.txt").string());
    if (c.oldFile != nullptr)
    {
        writeFile("table.txt", c.oldFile);
    }
    // The start is passed as a number and as the text it has in the table. The case with 30.0001 s
    // keeps the text 3.0e+01, and a line bearing that text counts as the start's line.
    const bool continued = file.beginTable("Seconds\tA\n", c.startSeconds, "3.0e+01", c.closingBars);
    EXPECT_EQ(readFile("table.txt"), c.kept);
    EXPECT_EQ(continued, c.continued);
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
    {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives no fixed order, so the names are sorted before comparison.
    std::sort(names.begin(), names.end());
    if (c.copied)
    {
        // The time in the copy's name has three decimals, so 30.0 and 30.0001 both give 30.000 and
        // one expected name serves every case.
        EXPECT_EQ(names, (std::vector<std::string>{"table.txt", "table_BeforeRunFrom30.000s.txt"}));
        EXPECT_EQ(readFile("table_BeforeRunFrom30.000s.txt"), c.oldFile);
    }
    else
    {
        EXPECT_EQ(names, std::vector<std::string>{"table.txt"});
    }
}

INSTANTIATE_TEST_SUITE_P(
    OutputTextFileTest, BeginTableTest,
    ::testing::Values(
        BeginTableCase{"AFreshRunReplacesTheFile", 0.0, false, "Seconds\tA\n1.0e+01\t1\n", "Seconds\tA\n", false, false},
        BeginTableCase{"NoFileGetsTheHeader", 30.0, false, nullptr, "Seconds\tA\n", false, false},
        BeginTableCase{"AnotherHeaderStartsAfresh", 30.0, false, "Seconds\tB\n1.0e+01\t1\n", "Seconds\tA\n", false, false},
        BeginTableCase{"LinesBeforeTheStartStayWithoutCopy", 30.0, false, "Seconds\tA\n1.0e+01\t1\n2.9e+01\t2\n",
                       "Seconds\tA\n1.0e+01\t1\n2.9e+01\t2\n", true, false},
        BeginTableCase{"LinesFromTheStartOnGoToTheCopy", 30.0, false,
                       "Seconds\tA\n1.0e+01\t1\n3.0e+01\t2\n3.0e+01\t2\n4.0e+01\t3\n", "Seconds\tA\n1.0e+01\t1\n", true,
                       true},
        // 30.0001 s is written as the start itself, so its line is the start's line.
        BeginTableCase{"ALineWrittenAsTheStartIsReplaced", 30.0001, false, "Seconds\tA\n1.0e+01\t1\n3.0e+01\t2\n",
                       "Seconds\tA\n1.0e+01\t1\n", true, true},
        BeginTableCase{"ALineThatIsNoDataLineEndsTheKeptPart", 30.0, false,
                       "Seconds\tA\n1.0e+01\t1\nnoise\n2.0e+01\t2\n", "Seconds\tA\n1.0e+01\t1\n", true, true},
        BeginTableCase{"ALastLineCutShortGoesToTheCopy", 30.0, false, "Seconds\tA\n1.0e+01\t1\n2.0e+01\t2",
                       "Seconds\tA\n1.0e+01\t1\n", true, true},
        BeginTableCase{"TheClosingBarAfterTheKeptLinesGoesWithoutCopy", 30.0, true,
                       "Seconds\tA\n1.0e+01\t1\n====\n", "Seconds\tA\n1.0e+01\t1\n", true, false},
        BeginTableCase{"AClosingBarBetweenKeptLinesStays", 30.0, true,
                       "Seconds\tA\n1.0e+01\t1\n====\n2.0e+01\t2\n3.0e+01\t3\n====\n",
                       "Seconds\tA\n1.0e+01\t1\n====\n2.0e+01\t2\n", true, true},
        BeginTableCase{"WithoutClosingBarsABarIsNoDataLine", 30.0, false, "Seconds\tA\n1.0e+01\t1\n====\n",
                       "Seconds\tA\n1.0e+01\t1\n", true, true}),
    [](const ::testing::TestParamInfo<BeginTableCase>& info) { return std::string(info.param.name); });

TEST_F(OutputTextFileTest, ACopyOfTheSameStartDoesNotReplaceAnEarlierOne)
{
    const OutputTextFile file((folder / "table.txt").string());
    writeFile("table.txt", "Seconds\n1.0e+01\n3.0e+01\n");
    writeFile("table_BeforeRunFrom30.000s.txt", "earlier copy");
    ASSERT_TRUE(file.beginTable("Seconds\n", 30.0, "3.0e+01", false));
    EXPECT_EQ(readFile("table_BeforeRunFrom30.000s.txt"), "earlier copy");
    EXPECT_EQ(readFile("table_BeforeRunFrom30.000s_2.txt"), "Seconds\n1.0e+01\n3.0e+01\n");
    // The plain name and _2 are both taken by now, so the next free name is _3: the result depends
    // on what is on disk at the time of the call.
    EXPECT_EQ(file.copyNameBeforeRunFrom(30.0), (folder / "table_BeforeRunFrom30.000s_3.txt").string());
    // Without an extension the suffix goes at the very end, and 1235.35444 is rounded to three
    // decimals.
    EXPECT_EQ(OutputTextFile("out/data").copyNameBeforeRunFrom(1235.35444), "out/data_BeforeRunFrom1235.354s");
}

TEST_F(OutputTextFileTest, ACopyThatCannotBeWrittenLeavesTheOldFileAsItWas)
{
    const OutputTextFile file((folder / "table.txt").string());
    writeFile("table.txt", "Seconds\n1.0e+01\n3.0e+01\n");
    // The link's target lies in a folder that does not exist, so opening the copy through it
    // fails.
    std::filesystem::create_symlink(folder / "missing" / "copy.txt", folder / "table_BeforeRunFrom30.000s.txt");
    // The dangling link does not count as an existing file name, so the copy is to be written through it.
    EXPECT_EQ(thrownText([&] { file.beginTable("Seconds\n", 30.0, "3.0e+01", false); }),
              "Following output file cannot be opened for writing:\n" +
                  (folder / "table_BeforeRunFrom30.000s.txt").string() + "\n");
    EXPECT_EQ(readFile("table.txt"), "Seconds\n1.0e+01\n3.0e+01\n");
}

} // namespace
} // namespace Kavrino
