/*
 * Checks the container that passes each output call on to a list of output methods. The container
 * works on its own copies, so the logging method marks a copy with an apostrophe, and a log shared
 * by originals and copies shows who was called, in which order and with how long a list. Updates,
 * lines and finalising go on past a failing method and rethrow the first failure at the end,
 * whereas initialisation stops at once. The last group repeats this with real output classes whose
 * files cannot be written, placed beside a healthy table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "output/OutputAccumulatedBedloadTransport.h"
#include "output/OutputMethods.h"
#include "state/OverallParameters.h"
#include "support/NetworkFixtures.h"
#include "support/ReachTableSettings.h"
#include "support/TemporaryFolderTest.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

// Logs every call as "<name>.<operation>" with the size of the list it was handed.
class LoggingOutput : public OutputMethodType
{
public:
    // Throws name + "." + operation from every operation named in failingOperations.
    LoggingOutput(const OverallParameters* overallParameters, std::string name, std::vector<std::string>* log,
                  std::vector<std::string> failingOperations = {})
        : OutputMethodType({"out", {name}, true, 1.0, {}, 6}, overallParameters, nullptr, nullptr, nullptr),
          name(std::move(name)), log(log), failingOperations(std::move(failingOperations))
    {
    }
    // Writes to the log even while a test is being torn down, so the log has to be declared before
    // the outputs that point to it.
    ~LoggingOutput() override { log->push_back(name + ".deleted"); }
    OutputMethodType* createOutputMethodTypePointerCopy() const override
    {
        // Each copying adds one apostrophe: the container turns a into a', and a copy of that
        // container holds a''. The failing operations go along, because the container calls the
        // copies and not the originals.
        return new LoggingOutput(overallParameters, name + "'", log, failingOperations);
    }
    ConstructionVariables createConstructionVariables() const override
    {
        return createOutputMethodTypeBaseConstructionVariables(CombinerVariables::TypesOfOutputMethod::OutputSimulationSetup,
                                                             outputInterval);
    }
    void initialiseOutput(const OutputMethodList& all) override { note("initialise", all); }
    void update(const OutputMethodList& all) override { note("update", all); }
    void forcedWriteOutputLine(const OutputMethodList& all) override { note("line", all); }
    void finaliseOutput(const OutputMethodList& all) override { note("finalise", all); }

private:
    // Logs before it throws, so a failing call also leaves its entry. The number after the slash
    // is the length of the list handed over, which shows whether a method sees its fellows.
    void note(const std::string& operation, const OutputMethodList& all)
    {
        log->push_back(name + "." + operation + "/" + std::to_string(all.size()));
        if (std::find(failingOperations.begin(), failingOperations.end(), operation) != failingOperations.end())
        {
            // Throws a plain std::string, whose text the tests compare with what comes out of the
            // container.
            throw name + "." + operation;
        }
    }
    // Moved from the constructor's parameter after the base has taken its copy for the file name;
    // bases are initialised before members, so the base does not see an emptied string.
    std::string name;
    // Not owned, and shared between an original and its copies.
    std::vector<std::string>* log;
    std::vector<std::string> failingOperations;
};

TEST(OutputMethodsTest, EveryCallReachesEveryMethodInListOrder)
{
    std::unique_ptr<OverallParameters> parameters = NetworkFixtures::createOverallParameters();
    std::vector<std::string> log;
    {
        LoggingOutput a(parameters.get(), "a", &log);
        LoggingOutput b(parameters.get(), "a", &log); // same class and name: both kept
        OutputMethods outputs({&a, &b});
        // Drops whatever was logged while the container was being filled, so the comparison below
        // covers the calls alone.
        log.clear();
        outputs.initialiseOutput();
        outputs.update();
        outputs.writeOutputLineIfScheduled();
        outputs.forcedWriteOutputLine();
        outputs.finaliseOutput();
        // There are four line entries because these methods write at each step: two come from the
        // scheduled call and two from the forced one. Each call finishes with both methods before
        // the next begins.
        EXPECT_EQ(log, (std::vector<std::string>{"a'.initialise/2", "a'.initialise/2", "a'.update/2", "a'.update/2",
                                                 "a'.line/2", "a'.line/2", "a'.line/2", "a'.line/2", "a'.finalise/2",
                                                 "a'.finalise/2"}));
        // Cleared just before the scope ends, so that what follows in the log is the deletions.
        log.clear();
    }
    // The container deletes its copies from the last to the first, then the originals go.
    EXPECT_EQ(log, (std::vector<std::string>{"a'.deleted", "a'.deleted", "a.deleted", "a.deleted"}));
}

TEST(OutputMethodsTest, CopiesAreMadeThroughEachMethodsCopyAndRecordedInOrder)
{
    std::unique_ptr<OverallParameters> parameters = NetworkFixtures::createOverallParameters();
    std::vector<std::string> log;
    LoggingOutput a(parameters.get(), "a", &log);
    LoggingOutput b(parameters.get(), "b", &log);
    const OutputMethods outputs({&a, &b});
    // Copying the container copies its methods once more through their own virtual copy function,
    // which is why the names below carry two apostrophes.
    const OutputMethods copy(outputs);
    const ConstructionVariables record = copy.createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::OutputMethods);
    EXPECT_EQ(record.realisationType, "");
    const std::vector<ConstructionVariables>& methods = record.labelledObjects.at("constitutingOutputMethodTypes");
    // ASSERT ends the test here if the count is wrong, since the next lines index both entries.
    ASSERT_EQ(methods.size(), 2u);
    EXPECT_EQ(methods.at(0).labelledStrings.at("outputFiles"), std::vector<std::string>{"a''"});
    EXPECT_EQ(methods.at(1).labelledStrings.at("outputFiles"), std::vector<std::string>{"b''"});
    EXPECT_EQ(record.labelledObjects.size(), 1u);
}

// With no methods the calls must simply return. The record still carries its key with an empty
// list, so a reader using at() finds it.
TEST(OutputMethodsTest, AnEmptyContainerDoesNothing)
{
    OutputMethods outputs(std::vector<OutputMethodType*>{});
    outputs.initialiseOutput();
    outputs.update();
    outputs.writeOutputLineIfScheduled();
    outputs.forcedWriteOutputLine();
    outputs.finaliseOutput();
    EXPECT_TRUE(outputs.createConstructionVariables().labelledObjects.at("constitutingOutputMethodTypes").empty());
}

// A container operation and the name of the method operation it passes on.
struct FanOutCase
{
    const char* name;
    // Also names the operation that is made to fail, except for "scheduled", which the test turns
    // into "line".
    const char* operation;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*call)(OutputMethods& outputs);
};

class FanOutFailureTest : public ::testing::TestWithParam<FanOutCase>
{
};

TEST_P(FanOutFailureTest, EveryMethodIsCalledAndTheFirstFailurePassesOnUnchanged)
{
    const FanOutCase& c = GetParam();
    std::unique_ptr<OverallParameters> parameters = NetworkFixtures::createOverallParameters();
    std::vector<std::string> log;
    // The scheduled line of a method writing every step is its forced line.
    const std::string failing = c.operation == std::string("scheduled") ? "line" : c.operation;
    LoggingOutput a(parameters.get(), "a", &log);
    LoggingOutput b(parameters.get(), "b", &log, {failing});
    // The variable names run one letter ahead of the logged names from here on, as c is already
    // taken by the test case.
    LoggingOutput d(parameters.get(), "c", &log, {failing});
    LoggingOutput e(parameters.get(), "d", &log);
    OutputMethods outputs({&a, &b, &d, &e});
    log.clear();
    // Both b' and c' throw, and the text of b' comes out because it failed first; the failure of
    // c' is not reported.
    EXPECT_EQ(thrownText([&] { c.call(outputs); }), "b'." + failing);
    // The entry of d' shows that the loop goes on past both failures to the end of the list.
    EXPECT_EQ(log, (std::vector<std::string>{"a'." + failing + "/4", "b'." + failing + "/4", "c'." + failing + "/4",
                                             "d'." + failing + "/4"}));
}

// Initialisation has no case here, because it does not go on after a failure; the next test covers
// it.
INSTANTIATE_TEST_SUITE_P(
    OutputMethodsTest, FanOutFailureTest,
    ::testing::Values(FanOutCase{"Update", "update", [](OutputMethods& o) { o.update(); }},
                      FanOutCase{"ScheduledLine", "scheduled", [](OutputMethods& o) { o.writeOutputLineIfScheduled(); }},
                      FanOutCase{"ForcedLine", "line", [](OutputMethods& o) { o.forcedWriteOutputLine(); }},
                      FanOutCase{"Finalise", "finalise", [](OutputMethods& o) { o.finaliseOutput(); }}),
    [](const ::testing::TestParamInfo<FanOutCase>& info) { return std::string(info.param.name); });

TEST(OutputMethodsTest, InitialisationStopsAtTheFirstFailure)
{
    std::unique_ptr<OverallParameters> parameters = NetworkFixtures::createOverallParameters();
    std::vector<std::string> log;
    LoggingOutput a(parameters.get(), "a", &log, {"initialise"});
    LoggingOutput b(parameters.get(), "b", &log);
    OutputMethods outputs({&a, &b});
    log.clear();
    EXPECT_EQ(thrownText([&] { outputs.initialiseOutput(); }), "a'.initialise");
    // There is no entry for b': the failure leaves the container before the second method is
    // reached.
    EXPECT_EQ(log, std::vector<std::string>{"a'.initialise/2"});
}

// A method of one class writing into a folder, and the name of its (first) file there.
struct FailingMethod
{
    const char* name;
    // The method made here refers to the network, so the network has to outlive it.
    std::function<std::unique_ptr<OutputMethodType>(const NetworkFixtures::NetworkFixture&, const std::string&)> create;
    // The name as it appears on disk, used both to break the file and to build the expected
    // message. The transport output is given "abt" and adds the rest of the name itself.
    const char* fileName;
};

const std::vector<FailingMethod>& failingMethods()
{
    // Static because the test cases keep pointers to these entries, which must stay valid until
    // the last test has run. It is built at the first call, so it does not depend on the order in
    // which globals are set up.
    static const std::vector<FailingMethod> methods{
        {"ReachTable",
         [](const NetworkFixtures::NetworkFixture& network, const std::string& path) {
             return std::unique_ptr<OutputMethodType>(ReachTableSettings().createTable(network, path));
         },
         "table.txt"},
        {"VisualReachTable",
         [](const NetworkFixtures::NetworkFixture& network, const std::string& path) {
             return std::unique_ptr<OutputMethodType>(ReachTableSettings().createVisualTable(network, path));
         },
         "table.txt"},
        {"AccumulatedTransport",
         [](const NetworkFixtures::NetworkFixture& network, const std::string& path) {
             return std::unique_ptr<OutputMethodType>(std::make_unique<OutputAccumulatedBedloadTransport>(
                 std::vector<int>{}, OutputMethodSettings{path, {"abt"}, false, 100.0, {}, 2}, false,
                 network.overallParameters.get(), nullptr, network.riverSystem.get(), nullptr, true));
         },
         "abt_ABT-OverallVolume.txt"}};
    return methods;
}

enum class Breakage
{
    // The folder is never created, so the file in it cannot be opened.
    MissingFolder,
    // A folder already bears the name of the file.
    FileNameIsAFolder,
    // Initialisation succeeds, and afterwards the file is swapped for a link to /dev/full, a Linux
    // device that refuses each write as if the disk were full.
    FullDeviceAfterInitialisation
};

struct UnwritableRunCase
{
    std::string name;
    // Points into the static list of failingMethods and is not owned.
    const FailingMethod* method;
    Breakage breakage;
    // The container call that meets the broken file; initialisation comes first in every case.
    void (*call)(OutputMethods& outputs);
};

// The output methods of a run: one whose file cannot be written, and a healthy reach table.
class UnwritableRunTest : public TemporaryFolderTest, public ::testing::WithParamInterface<UnwritableRunCase>
{
protected:
    UnwritableRunTest()
        : TemporaryFolderTest("kavrino_unwritable_run"), network(NetworkFixtures::buildChainOfThreeReachesWithTwoFractions())
    {
    }
    // Held by the fixture so that it outlives the methods made in the test body.
    NetworkFixtures::NetworkFixture network;
};

TEST_P(UnwritableRunTest, TheCallEndsInTheMessageAfterTheHealthyTableHasWritten)
{
    const UnwritableRunCase& c = GetParam();
    // Separate folders are needed because a broken table and the healthy one both use the name
    // table.txt.
    std::filesystem::create_directory(folder / "healthy");
    std::filesystem::create_directory(folder / "broken");
    const std::filesystem::path brokenFolder =
        c.breakage == Breakage::MissingFolder ? folder / "missing" : folder / "broken";
    const std::filesystem::path brokenFile = brokenFolder / c.method->fileName;
    if (c.breakage == Breakage::FileNameIsAFolder)
    {
        std::filesystem::create_directory(brokenFile);
    }
    // Making the method must not fail yet, even when its folder is missing; the file is first
    // touched by initialiseOutput.
    std::unique_ptr<OutputMethodType> broken = c.method->create(network, brokenFolder.string());
    ReachTableSettings healthySettings;
    healthySettings.table.reachIDsForOutput = {1};
    std::unique_ptr<OutputMethodType> healthy = healthySettings.createTable(network, (folder / "healthy").string());
    // The broken method stands first, so a line in the healthy table proves that the container
    // went on after the failure.
    OutputMethods outputs({broken.get(), healthy.get()});
    const std::string message = "Following output file cannot be opened for writing:\n" + brokenFile.string() + "\n";

    // For a missing folder or a folder in the file's place the run ends at initialisation. The
    // healthy table is not looked at, as initialisation stops at the broken method before it.
    if (c.breakage != Breakage::FullDeviceAfterInitialisation)
    {
        EXPECT_EQ(thrownText([&] { outputs.initialiseOutput(); }), message);
        return;
    }
    outputs.initialiseOutput();
    // The file written by initialisation has to go first, since create_symlink fails on a name
    // that exists.
    std::filesystem::remove(brokenFile);
    std::filesystem::create_symlink("/dev/full", brokenFile);
    // Lies beyond the first interval of 100 s of the transport output, so that the scheduled call
    // has a line to write. It appears in the healthy table as 5.00e+02.
    network.overallParameters->elapsedSeconds = 500.0;
    // A write refused by the device is reported with the same message as a file that cannot be
    // opened.
    EXPECT_EQ(thrownText([&] { c.call(outputs); }), message);
    // Scheduled, forced and finalising calls each add exactly one line at 500 s, so one expected
    // text serves the three of them.
    EXPECT_EQ(readFile("healthy/table.txt"), "ElapsedSeconds\televation_Reach1\n5.00e+02\t1.00e+01\n");
}

std::vector<UnwritableRunCase> unwritableRunCases()
{
    std::vector<UnwritableRunCase> cases;
    const auto initialise = [](OutputMethods& o) { o.initialiseOutput(); };
    // Taken by reference, so that &method points into the static list; a loop variable held by
    // value would leave the cases with dangling pointers.
    for (const FailingMethod& method : failingMethods())
    {
        // Put in front of each case name, because GoogleTest needs the names within a suite to
        // differ: three methods with five situations each give 15 cases.
        const std::string name = method.name;
        cases.push_back({name + "_InitialisedIntoAMissingFolder", &method, Breakage::MissingFolder, initialise});
        cases.push_back({name + "_InitialisedOntoAFolder", &method, Breakage::FileNameIsAFolder, initialise});
        cases.push_back({name + "_ScheduledLineOnAFullDevice", &method, Breakage::FullDeviceAfterInitialisation,
                         [](OutputMethods& o) { o.writeOutputLineIfScheduled(); }});
        cases.push_back({name + "_ForcedLineOnAFullDevice", &method, Breakage::FullDeviceAfterInitialisation,
                         [](OutputMethods& o) { o.forcedWriteOutputLine(); }});
        cases.push_back({name + "_FinaliseOnAFullDevice", &method, Breakage::FullDeviceAfterInitialisation,
                         [](OutputMethods& o) { o.finaliseOutput(); }});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(OutputMethodsTest, UnwritableRunTest, ::testing::ValuesIn(unwritableRunCases()),
                         [](const ::testing::TestParamInfo<UnwritableRunCase>& info) { return info.param.name; });

} // namespace
} // namespace Kavrino
