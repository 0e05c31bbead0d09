// The two options of the programs, run as a user runs them; any other first argument stays a set-up path.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ProgramRuns.h"
#include "support/TemporaryFolderTest.h"

namespace Kavrino
{
namespace
{

// Starts the built programs as child processes and compares their console text and exit status
// with text assembled here. The parameterised tests repeat the option checks for each program
// variant, while the plain fixtures run kavrino alone. Every run works in the fixture's folder,
// and the expected strings come from the same helpers, so a wording change in the programs has to
// be repeated in them. KAVRINO_VERSION and KAVRINO_DOCS_DIR must be string literals, because they
// are pasted between literals.
const std::string banner = "Kavrino - one-dimensional simulation of bedload dynamics in mountain streams\n";

std::filesystem::path program(const std::string& name)
{
    return std::filesystem::path(KAVRINO_PROGRAM_DIR) / name;
}

std::string usage(const std::string& name)
{
    // Compared character for character, including the padding, which is fixed and does not adapt
    // to the length of the name.
    return banner + "\nUsage: " + name + " SETUP.xml   runs the simulation of one set-up file\n       " + name +
           "             asks for the set-up path on the console\n       " + name +
           " --help      prints this text (also -h)\n       " + name +
           " --version   prints the version and the time-step report setting\n"
           "\n"
           "A set-up is a standard set-up (root element KAVRINO_StandardInput, spreadsheets in fixed folders\n"
           "next to it) or a snapshot in the verbatim form. The run prints \"Finished successfully...\" and\n"
           "ends with status 0, or prints the error on standard error and ends with status 1.\n"
           "\n"
           "Documentation: " KAVRINO_DOCS_DIR "/README.md\n";
}

// One program with its report setting as --version names it.
struct ProgramCase
{
    // Becomes the last part of the test's name, where GoogleTest accepts no hyphen: hence
    // KavrinoT100 beside the program kavrino-t100.
    const char* name;
    // Both the file to start and the name the program is expected to print for itself.
    const char* program;
    const char* reportSetting;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ProgramCase.
void PrintTo(const ProgramCase& programCase, std::ostream* stream)
{
    *stream << programCase.name;
}

class ProgramOptionsTest : public TemporaryFolderTest, public testing::WithParamInterface<ProgramCase>
{
protected:
    ProgramOptionsTest() : TemporaryFolderTest("ProgramOptionsTest") {}
};

TEST_P(ProgramOptionsTest, VersionNamesTheProgramTheVersionAndTheReportSetting)
{
    const ProgramRun run = runProgram(program(GetParam().program), {"--version"}, "", folder);
    // No banner here, unlike the help. For kavrino-quiet the second line reads "Time-step report:
    // none".
    EXPECT_EQ(run.standardOutput, std::string(GetParam().program) + " (Kavrino) " KAVRINO_VERSION "\n" +
                                      "Time-step report: " + GetParam().reportSetting + "\n");
    EXPECT_EQ(run.standardError, "");
    EXPECT_EQ(run.exitStatus, 0);
}

TEST_P(ProgramOptionsTest, HelpAndItsShortFormPrintTheUsage)
{
    for (const char* option : {"--help", "-h"})
    {
        const ProgramRun run = runProgram(program(GetParam().program), {option}, "", folder);
        EXPECT_EQ(run.standardOutput, usage(GetParam().program)) << option;
        EXPECT_EQ(run.standardError, "") << option;
        EXPECT_EQ(run.exitStatus, 0) << option;
    }
}

// With the empty prefix a test is called, for example,
// ProgramOptionsTest.HelpAndItsShortFormPrintTheUsage/KavrinoQuiet.
INSTANTIATE_TEST_SUITE_P(
    , ProgramOptionsTest,
    testing::Values(ProgramCase{"Kavrino", "kavrino", "candidate time steps shorter than 1 s"},
                    ProgramCase{"KavrinoT100", "kavrino-t100", "candidate time steps shorter than 100 s"},
                    ProgramCase{"KavrinoT10", "kavrino-t10", "candidate time steps shorter than 10 s"},
                    ProgramCase{"KavrinoQuiet", "kavrino-quiet", "none"}),
    [](const testing::TestParamInfo<ProgramCase>& info) { return std::string(info.param.name); });

class ProgramVersionTest : public TemporaryFolderTest
{
protected:
    ProgramVersionTest() : TemporaryFolderTest("ProgramVersionTest") {}
};

// --version and the set-up report name one version.
TEST_F(ProgramVersionTest, IsTheModelVersionOfTheSetUpReport)
{
    // A standard set-up reads spreadsheets from folders next to it, so the whole tree is copied,
    // not just StandardInput.xml.
    std::filesystem::copy(KAVRINO_EXAMPLES_DIR, folder, std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(folder / "Output");
    ASSERT_EQ(runProgram(program("kavrino"), {"StandardInput.xml"}, "", folder).exitStatus, 0);
    // The line breaks on both sides make the match a whole line; a version that merely begins with
    // the expected one would not pass.
    EXPECT_NE(readFile("Output/SimulationSetup.txt").find("\nModel version:\t" KAVRINO_VERSION "\n"), std::string::npos);
    const ProgramRun version = runProgram(program("kavrino"), {"--version"}, "", folder);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // leaves the report setting aside.
    EXPECT_EQ(version.standardOutput.rfind("kavrino (Kavrino) " KAVRINO_VERSION "\n", 0), 0u);
}

class ProgramArgumentsTest : public TemporaryFolderTest
{
protected:
    ProgramArgumentsTest() : TemporaryFolderTest("ProgramArgumentsTest") {}
};

TEST_F(ProgramArgumentsTest, TheDocumentationTheHelpNamesExists)
{
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(KAVRINO_DOCS_DIR) / "README.md"));
}

// Only the exact options are options: anything else, also an option after a path, is read as before.
TEST_F(ProgramArgumentsTest, OtherArgumentsAreSetUpPaths)
{
    // Three near misses in spelling or case, then two real options that come too late because a
    // path is already the first argument.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--helpme"}, {"-help"}, {"--Version"}, {"missing.xml", "--help"}, {"missing.xml", "--version"}})
    {
        const ProgramRun run = runProgram(program("kavrino"), arguments, "", folder);
        EXPECT_EQ(run.standardOutput, banner + "\nProcessing...\n\n") << arguments.front();
        // Only the first argument is named, joined to the working folder: "--helpme" is reported
        // as a missing file of that name in the folder.
        EXPECT_EQ(run.standardError, "The specified input file\n\"" + (folder / arguments.front()).string() +
                                         "\"\ncannot be found.\n\n\nThis is an error exit.\n")
            << arguments.front();
        EXPECT_EQ(run.exitStatus, 1) << arguments.front();
    }
}

} // namespace
} // namespace Kavrino
