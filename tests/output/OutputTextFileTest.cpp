#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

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
                           std::filesystem::create_symlink("/dev/full", folder / "table.txt");
                           return (folder / "table.txt").string();
                       }}),
    [](const ::testing::TestParamInfo<UnwritableCase>& info) { return std::string(info.param.name); });

TEST(OutputNumberFormatTest, ScientificWithTheGivenDigitsAndDefaultNotationForNames)
{
    std::ostringstream stream;
    setOutputNumberFormat(stream, 3);
    stream << 1234.5678 << ' ' << 0.0 << ' ' << 1e-5;
    EXPECT_EQ(stream.str(), "1.235e+03 0.000e+00 1.000e-05");
    EXPECT_EQ(toDefaultFormattedString(0.002), "0.002");
    EXPECT_EQ(toDefaultFormattedString(0.00001), "1e-05");
    EXPECT_EQ(toDefaultFormattedString(0.1234567), "0.123457");
}

} // namespace
} // namespace Kavrino
