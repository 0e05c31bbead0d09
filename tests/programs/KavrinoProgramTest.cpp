// The built programs as a user runs them: what they print on which output, and how they end.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "support/ProgramRuns.h"
#include "support/SetUpEdits.h"
#include "support/TemporaryFolderTest.h"

namespace Kavrino
{
namespace
{

const std::string banner = "Kavrino - one-dimensional simulation of bedload dynamics in mountain streams\n";
const std::string prompt = "Please enter an input file including its path:\n";
const std::string processing = "\nProcessing...\n\n";
const std::string finished = "Finished successfully...\n";
const std::string errorExit = "\n\nThis is an error exit.\n";

std::filesystem::path program(const char* name)
{
    return std::filesystem::path(KAVRINO_PROGRAM_DIR) / name;
}

// The example set-up, changed in place of its whole-model record element.
std::string exampleWith(const SetUpEdit& change)
{
    return editedSetUp(std::string(KAVRINO_EXAMPLES_DIR) + "/ConfluenceSetup.xml", change);
}

std::string shortRun()
{
    return exampleWith(overallParameter("labelledDoubles", "finishSeconds", "600"));
}

// One run of a table of cases: a set-up file (none when its content is empty), the arguments or the
// line on standard input, and what must come out.
struct ProgramCase
{
    const char* name;
    std::string setUpFile;
    std::function<std::string()> setUp;
    std::vector<std::string> arguments;
    std::string standardInput;
    // Standard error; "<folder>" stands for the absolute working folder.
    std::string standardError;
    int exitStatus;
};

void PrintTo(const ProgramCase& programCase, std::ostream* stream)
{
    *stream << programCase.name;
}

class KavrinoProgramTest : public TemporaryFolderTest, public testing::WithParamInterface<ProgramCase>
{
protected:
    KavrinoProgramTest() : TemporaryFolderTest("KavrinoProgramTest") {}

    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        std::filesystem::create_directories(folder / "Output");
    }

    std::string withFolder(std::string text) const
    {
        const std::string placeholder = "<folder>";
        for (std::string::size_type at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder))
        {
            text.replace(at, placeholder.size(), folder.string());
        }
        return text;
    }
};

TEST_P(KavrinoProgramTest, PrintsItsLinesAndEndsWithItsStatus)
{
    const ProgramCase& programCase = GetParam();
    if (programCase.setUp)
    {
        std::filesystem::create_directories((folder / programCase.setUpFile).parent_path());
        writeFile(programCase.setUpFile, programCase.setUp());
    }
    const ProgramRun run = runProgram(program("kavrino"), programCase.arguments, programCase.standardInput, folder);
    const std::string expectedOutput = banner + (programCase.arguments.empty() ? prompt : "") + processing +
                                       (programCase.exitStatus == 0 ? finished : "");
    EXPECT_EQ(run.standardOutput, expectedOutput);
    EXPECT_EQ(run.standardError, withFolder(programCase.standardError));
    EXPECT_EQ(run.exitStatus, programCase.exitStatus);
}

std::string notFound(const std::string& path)
{
    return "The specified input file\n\"<folder>/" + path + "\"\ncannot be found.\n" + errorExit;
}

std::string failedWith(const std::string& message)
{
    return message + "\n" + errorExit;
}

std::function<std::string()> text(const std::string& content)
{
    return [content] { return content; };
}

const std::string parseErrorSetUp = "<KAVRINO_StandardInput><overallParameters></KAVRINO_StandardInput>";

INSTANTIATE_TEST_SUITE_P(
    , KavrinoProgramTest,
    testing::Values(
        ProgramCase{"Success", "setup.xml", &shortRun, {"setup.xml"}, "", "", 0},
        // A finish not after the start: no step, the output is initialised and finalised.
        ProgramCase{"NoStepAtAll", "setup.xml",
                    [] { return exampleWith(overallParameter("labelledDoubles", "finishSeconds", "0")); },
                    {"setup.xml", "further", "arguments"}, "", "", 0},
        // A relative path is looked for in absolute form.
        ProgramCase{"MissingFile", "", nullptr, {"runs/setup.xml"}, "", notFound("runs/setup.xml"), 1},
        ProgramCase{"ParseError", "setup.xml", text(parseErrorSetUp), {"setup.xml"}, "",
                    failedWith("XML parse error: Start-end tags mismatch"), 1},
        ProgramCase{"UnknownReader", "setup.xml", text("<?xml version=\"1.0\"?>\n<KAVRINO_SpreadsheetInput/>\n"),
                    {"setup.xml"}, "", failedWith("String \"SpreadsheetInput\" not mapped to type of user input readers."), 1},
        ProgramCase{"NoTopLevelRecord", "setup.xml",
                    text("<KAVRINO_VerbatimTranslationFromXMLToConstructionVariables><kavrino/>"
                         "</KAVRINO_VerbatimTranslationFromXMLToConstructionVariables>"),
                    {"setup.xml"}, "",
                    failedWith("The variable overallParameters is needed for the construction of a Kavrino simulation set-up."), 1},
        // Looked for after the other four have been built.
        ProgramCase{"NoOutputMethodsRecord", "setup.xml",
                    [] {
                        return exampleWith([](pugi::xml_node model)
                                           { model.child("labelledObjects").remove_child("outputMethods"); });
                    },
                    {"setup.xml"}, "",
                    failedWith("The variable outputMethods is needed for the construction of a Kavrino simulation set-up."), 1},
        ProgramCase{"EmptyTopLevelList", "setup.xml",
                    [] {
                        return exampleWith([](pugi::xml_node model)
                                           { model.child("labelledObjects").child("overallParameters").remove_child("ObjectVectorItem"); });
                    },
                    {"setup.xml"}, "", "Out of Range error: vector::_M_range_check\n" + errorExit, 1},
        // The set-up's own step of 1 s is compared first.
        ProgramCase{"StepBelowThreshold", "setup.xml",
                    [] { return exampleWith(overallParameter("labelledDoubles", "timeStepThresholdForTerminatingSimulation", "1e6")); },
                    {"setup.xml"}, "",
                    failedWith("Time step of 1 seconds smaller than threshold of 1e+06 seconds. Potentially zero bed slope in "
                               "cell 6."),
                    1},
        // The set-up form cannot carry a NaN (it reads as 0), but a factor beyond the range reads as the
        // largest double, which makes the first step infinite.
        ProgramCase{"StepInfinite", "setup.xml",
                    [] { return exampleWith(overallParameter("labelledDoubles", "timeStepFactor", "1e400")); }, {"setup.xml"}, "",
                    failedWith("Infinite or not defined time step."), 1},
        // One whole line from standard input, blanks kept, the carriage return of a CRLF line dropped.
        ProgramCase{"PathFromStandardInput", " my set-up.xml", &shortRun, {}, " my set-up.xml\r\nsecond line\n", "", 0},
        ProgramCase{"PathFromStandardInputKeepsInnerCarriageReturns", "setup.xml", &shortRun, {}, "setup.xml\r\r\n",
                    notFound("setup.xml\r"), 1},
        ProgramCase{"NoLineOnStandardInput", "", nullptr, {}, "", failedWith("The following partial path is invalid:\n\n"), 1}),
    [](const testing::TestParamInfo<ProgramCase>& info) { return std::string(info.param.name); });

class KavrinoOutputFolderTest : public TemporaryFolderTest
{
protected:
    KavrinoOutputFolderTest() : TemporaryFolderTest("KavrinoOutputFolderTest") {}
};

// Before the first step: no forced line, and the first output method that fails ends the run.
TEST_F(KavrinoOutputFolderTest, AMissingOutputFolderEndsTheRunBeforeTheFirstStep)
{
    writeFile("setup.xml", shortRun());
    const ProgramRun run = runProgram(program("kavrino"), {"setup.xml"}, "", folder);
    EXPECT_EQ(run.standardOutput, banner + processing);
    EXPECT_EQ(run.standardError,
              failedWith("Following output file cannot be opened for writing:\nOutput/ReachProperties.txt\n"));
    EXPECT_EQ(run.exitStatus, 1);
}

// The infinite step is completed and written like any other; the failure then adds the forced line
// and the finalisation's line.
TEST_F(KavrinoOutputFolderTest, AnInfiniteStepIsWrittenThenForcedAndFinalised)
{
    std::filesystem::create_directories(folder / "Output");
    writeFile("setup.xml", exampleWith(overallParameter("labelledDoubles", "timeStepFactor", "1e400")));
    const ProgramRun run = runProgram(program("kavrino"), {"setup.xml"}, "", folder);
    EXPECT_EQ(run.standardError, failedWith("Infinite or not defined time step."));
    std::istringstream table(readFile("Output/Transport_ABT-OverallVolume.txt"));
    std::vector<std::string> firstColumn;
    for (std::string line; std::getline(table, line);)
    {
        firstColumn.push_back(line.substr(0, line.find('\t')));
    }
    EXPECT_EQ(firstColumn, (std::vector<std::string>{"ElapsedSeconds", "inf", "inf", "inf"}));
}

class KavrinoVariantsTest : public TemporaryFolderTest
{
protected:
    KavrinoVariantsTest() : TemporaryFolderTest("KavrinoVariantsTest") {}
};

// Where a file name begins as given, the first line of the file begins so.
const std::vector<std::pair<std::string, std::string>> headerOfEachOutput{
    {"ReachProperties.txt", "ElapsedSeconds\t"},
    {"ReachPropertiesToRead.txt", "Reach Property\t"},
    {"Transport_ABT-OverallVolume.txt", "ElapsedSeconds\tAccumulatedBedloadTransportOverallVolume_Reach"},
    {"Transport_ABT-DetailedFractional.txt", "ElapsedSeconds\tAccumulatedBedloadTransport_Reach"},
    {"SimulationSetup.txt", "Simulation-ID:\t"},
    {"Snapshot", "<?xml version=\"1.0\"?>"}};

// The report counters of the time steps, which the quiet program does not keep.
const char* const reportCounters[] = {"maximumNumberOfTimeStepOutputs", "numberOfTimeStepOutputs"};

// The output files of a run by name, as far as the four programs must write them alike: the set-up
// report without the start time, the snapshots without the report counters, which must be there
// unless the program keeps none.
std::map<std::string, std::string> comparableOutputs(const std::filesystem::path& outputFolder, bool keepsCounters)
{
    std::map<std::string, std::string> outputs;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(outputFolder))
    {
        const std::string name = entry.path().filename().string();
        std::string text = wholeFile(entry.path());
        if (name == "SimulationSetup.txt")
        {
            const std::string::size_type line = text.find("\nSimulation started at:\t");
            if (line != std::string::npos)
            {
                text.erase(line + 1, text.find('\n', line + 1) - line);
            }
        }
        else if (entry.path().extension() == ".xml")
        {
            pugi::xml_document snapshot;
            EXPECT_TRUE(snapshot.load_string(text.c_str())) << name;
            pugi::xml_node ints = snapshot.first_child()
                                      .child("kavrino")
                                      .child("labelledObjects")
                                      .child("overallParameters")
                                      .child("ObjectVectorItem")
                                      .child("labelledInts");
            for (const char* counter : reportCounters)
            {
                EXPECT_EQ(static_cast<bool>(ints.child(counter)), keepsCounters) << name << " " << counter;
                ints.remove_child(counter);
            }
            std::ostringstream saved;
            snapshot.save(saved, "\t", pugi::format_indent);
            text = saved.str();
        }
        outputs[name] = text;
    }
    return outputs;
}

// The four programs run the same simulation; only the reports of short candidate steps differ, on
// the console and in the counters of the snapshots. The example's sediment steps are about a minute
// long: kavrino-t100 reports every one and stops at its thousandth report, after about eight hours.
TEST_F(KavrinoVariantsTest, DifferOnlyInTheirTimeStepReports)
{
    writeFile("setup.xml", exampleWith(overallParameter("labelledDoubles", "finishSeconds", "21600")));
    std::map<std::string, std::string> outputsOfTheMainProgram;
    for (const char* name : {"kavrino", "kavrino-t100", "kavrino-t10", "kavrino-quiet"})
    {
        SCOPED_TRACE(name);
        const std::filesystem::path runFolder = folder / name;
        std::filesystem::create_directories(runFolder / "Output");
        const ProgramRun run = runProgram(program(name), {"../setup.xml"}, "", runFolder);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.standardError, "");
        const bool reports = run.standardOutput.find("\nTime step of ") != std::string::npos;
        EXPECT_EQ(reports, std::string(name) == "kavrino-t100");
        const std::map<std::string, std::string> outputs =
            comparableOutputs(runFolder / "Output", std::string(name) != "kavrino-quiet");
        if (outputsOfTheMainProgram.empty())
        {
            outputsOfTheMainProgram = outputs;
            // Four tables, the report and a snapshot at the start and after each of five hours.
            EXPECT_EQ(outputs.size(), 5u + 6u);
            for (const auto& [file, content] : outputs)
            {
                SCOPED_TRACE(file);
                const auto header = std::find_if(headerOfEachOutput.begin(), headerOfEachOutput.end(),
                                                 [&](const auto& entry) { return file.rfind(entry.first, 0) == 0; });
                ASSERT_NE(header, headerOfEachOutput.end());
                EXPECT_EQ(content.substr(0, header->second.size()), header->second);
            }
            continue;
        }
        ASSERT_EQ(outputs.size(), outputsOfTheMainProgram.size());
        for (const auto& [file, content] : outputsOfTheMainProgram)
        {
            EXPECT_TRUE(outputs.count(file) == 1 && outputs.at(file) == content) << file << " differs";
        }
    }

    // A snapshot of the main program, counters and all, continues in the quiet one.
    const std::filesystem::path continued = folder / "continued";
    std::filesystem::create_directories(continued / "Output");
    const ProgramRun run = runProgram(program("kavrino-quiet"), {"../kavrino/Output/Snapshot0003.xml"}, "", continued);
    EXPECT_EQ(run.standardError, "");
    EXPECT_EQ(run.standardOutput, banner + processing + finished);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(comparableOutputs(continued / "Output", false).count("Snapshot0005.xml"), 1u);
}

} // namespace
} // namespace Kavrino
