/*
 * Runs small simulations of a chain of three reaches through the core and checks the order of the
 * output calls, the elapsed times they see, the text on standard error and what is thrown or
 * returned. A test adjusts a Setting, buildCore turns it into a complete core, and run or
 * runUnreported drives that core and gathers what the recording doubles wrote to a shared call
 * log. The log has to be cleared after building, because temporary doubles log their destruction
 * there too. Expected calls are written as pairs of operation and time, which calls expands into
 * log entries. The last group hands small functions to the program entry in place of the
 * simulation and checks the exit status and the printed text for each kind of exception.
 */
#include "program/KavrinoCore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <limits>
#include <locale>
#include <memory>
#include <new>
#include <stdexcept>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/FlowMethods.h"
#include "engine/OverallMethods.h"
#include "engine/RiverReachMethods.h"
#include "engine/RiverSystemMethods.h"
#include "output/OutputMethods.h"
#include "sediment/BedloadFlowMethods.h"
#include "sediment/ChengBedloadCapacity.h"
#include "sediment/ConstantThresholdForInitiationOfBedloadMotion.h"
#include "sediment/PowerLawHidingFunction.h"
#include "sediment/SedimentFlowMethods.h"
#include "state/RegularRiverReachProperties.h"
#include "state/RiverReachProperties.h"
#include "state/RiverSystemProperties.h"
#include "support/EngineDoubles.h"
#include "support/FlowDoubles.h"
#include "support/NetworkFixtures.h"
#include "support/NetworkMethods.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

// Used as an input to settings and cases. Times that become NaN are compared as the text "nan" in
// log entries, since NaN equals nothing, not even itself.
const double nan = std::numeric_limits<double>::quiet_NaN();

// Logs each call of the engine as "Output <operation> <elapsed seconds>" and throws the failure
// text from the operations named.
class RecordingOutputMethod : public OutputMethodType
{
public:
    // Parameters and members share their names: inside the parentheses of the initialiser list the
    // parameter is meant, so the members take over the moved values. The raw pointers go to the
    // base class and are read during later calls, so the parameters and the river system must
    // outlive this object.
    RecordingOutputMethod(const OverallParameters* overallParameters, const RiverSystemProperties* riverSystemProperties,
                          std::shared_ptr<CallLog> log, std::vector<std::string> failingOperations, std::string failureText)
        : OutputMethodType({"out", {"recording"}, false, 1.0, {}, 6}, overallParameters, nullptr, riverSystemProperties,
                           nullptr),
          log(std::move(log)), failingOperations(std::move(failingOperations)), failureText(std::move(failureText))
    {
    }
    // An original and its copies log the same entry, so a test that wants to see the end of the
    // core's own copy has to clear the log once the core is built.
    ~RecordingOutputMethod() override { log->record("Output destroyed"); }

    OutputMethodType* createOutputMethodTypePointerCopy() const override
    {
        // The copy holds the same log through the shared pointer, so what it records inside the
        // core reaches the test.
        return new RecordingOutputMethod(overallParameters, riverSystemProperties, log, failingOperations, failureText);
    }
    ConstructionVariables createConstructionVariables() const override
    {
        // The record test checks that the model's record has an OutputMethods part, but does not
        // look at this type inside it.
        return createOutputMethodTypeBaseConstructionVariables(CombinerVariables::TypesOfOutputMethod::OutputSimulationSetup,
                                                             outputInterval);
    }
    // Also logs "Margin <bed slope> <water energy slope>" of the downstream margin cell.
    void initialiseOutput(const OutputMethodList&) override
    {
        const RegularRiverReachProperties& margin =
            riverSystemProperties->regularRiverSystemProperties.cellProperties.back().regularRiverReachProperties;
        // std::to_string writes six decimals, so 0.03 becomes "0.030000". The entry is made before
        // note, so it is there even when initialiseOutput is told to fail.
        log->record("Margin " + std::to_string(margin.bedslope) + " " + std::to_string(margin.waterEnergyslope));
        note("initialiseOutput");
    }
    void update(const OutputMethodList&) override { note("update"); }
    void writeOutputLineIfScheduled(const OutputMethodList&) override { note("writeOutputLineIfScheduled"); }
    void forcedWriteOutputLine(const OutputMethodList&) override { note("forcedWriteOutputLine"); }
    void finaliseOutput(const OutputMethodList&) override { note("finaliseOutput"); }

private:
    // Records first and fails afterwards, so an operation that throws still appears among the
    // calls. A failure needs the full operation name to match, and it is thrown as a std::string,
    // not as a std::exception.
    void note(const std::string& operation)
    {
        std::ostringstream entry;
        // The classic locale keeps digit grouping and decimal commas out of the entries. With the
        // stream's default six significant digits 30 is written as "30" and 1e9 as "1e+09", the
        // forms used in the expected calls.
        entry.imbue(std::locale::classic());
        entry << "Output " << operation << ' ' << overallParameters->elapsedSeconds;
        log->record(entry.str());
        for (const std::string& failing : failingOperations)
        {
            if (failing == operation)
            {
                throw failureText;
            }
        }
    }

    std::shared_ptr<CallLog> log;
    std::vector<std::string> failingOperations;
    std::string failureText;
};

// What a test changes of a small simulation: the chain of three reaches, a recording water flow
// and one recording output method.
struct Setting
{
    // Compared with the threshold before the first step, but not the length of that step: with 10
    // here and 30 admissible the first update is at 30.
    double initialTimeStep = 10.0;
    double admissibleTimeStep = 30.0;
    double threshold = 1e-10;
    double elapsedSeconds = 0.0;
    double finishSeconds = 100.0;
    // NaN or infinity here makes the step, and through it the elapsed time, NaN or infinite, which
    // is how the failure cases reach the final check.
    double timeStepFactor = 1.0;
    bool updateOutputMethodsAfterInitialisation = false;
    // Leaves out the water flow, so that the sediment flow is the first flow type and the core
    // refuses to go on.
    bool sedimentFlowOnly = false;
    // Cells 0 (margin of reach 1), reaches 1 to 3, 4 (downstream margin); every step sets them to 0.01.
    std::vector<double> bedslopes{0.02, 0.02, 0.02, 0.02, 0.03};
    std::string failingFlowOperation;
    std::vector<std::string> failingOutputOperations;
    std::string outputFailureText = "output fails";
};

struct Outcome
{
    std::string thrown;
    std::string standardError;
    // Stays -1 when the run throws, which sets it apart from the 0 of a finished run.
    int returned = -1;
    // Written by reference during the run; -1 distinguishes a count that was not written from the
    // 0 of a run without steps.
    long long timeSteps = -1;
    std::vector<std::string> outputCalls;
    std::vector<std::string> log;
};

// Builds the whole model from local doubles and hands their addresses on. The locals end with this
// function, and the output method logs "Output destroyed" as it goes, so callers clear the log
// before they run the core.
std::unique_ptr<KavrinoCore> buildCore(const Setting& setting, const std::shared_ptr<CallLog>& log)
{
    NetworkFixtures::NetworkFixture network = NetworkFixtures::buildChainOfThreeReaches();
    OverallParameters& parameters = *network.overallParameters;
    parameters.currentTimeStepLengthInSeconds = setting.initialTimeStep;
    parameters.timeStepThresholdForTerminatingSimulation = setting.threshold;
    parameters.elapsedSeconds = setting.elapsedSeconds;
    parameters.finishSeconds = setting.finishSeconds;
    parameters.timeStepFactor = setting.timeStepFactor;
    parameters.updateRegularPropertiesAfterInitialisation = false;
    parameters.updateAdditionalRiverReachPropertiesAfterInitialisation = false;
    parameters.updateOutputMethodsAfterInitialisation = setting.updateOutputMethodsAfterInitialisation;
    for (int cell = 0; cell < 5; ++cell)
    {
        // at() throws if a setting gives fewer than five slopes, so a short list cannot leave a
        // cell with the fixture's value unnoticed.
        network.cell(cell).regularRiverReachProperties.bedslope = setting.bedslopes.at(static_cast<std::size_t>(cell));
    }

    // One gradient for all cells means that the slopes are equal after a step. A too-small step
    // found later is therefore reported for the first cell, the margin of reach 1.
    const FixedValueCalcGradient slope(0.01);
    const FixedValueFlowResistance flowResistance(0.1);
    const FixedValueCalcBedloadVelocity bedloadVelocity(0.5);
    auto overallMethods = std::make_unique<OverallMethods>(&slope, &slope, &slope, &flowResistance, &bedloadVelocity);
    // No shear stress: the bedload flow moves nothing and never limits the step.
    const FixedValueCalcTau tau(0.0);
    const FixedValueCalcActiveWidth width(3.0);
    const std::vector<RiverReachMethods> reachMethods =
        NetworkMethods::reachMethodsOf(network, {1, 2, 3}, *overallMethods, tau, width);
    const auto flow = std::make_unique<RecordingWaterFlowType>(
        log, setting.admissibleTimeStep, CombinerVariables::TypesOfFlowMethods::ExplicitKinematicWave, "Water",
        setting.failingFlowOperation);
    const ConstantThresholdForInitiationOfBedloadMotion threshold(0.05, false);
    const PowerLawHidingFunction hiding(50.0, -0.8);
    const ChengBedloadCapacity capacity(&threshold, &hiding, false);
    BedloadFlowMethods bedload(0.5, false, 0.1, *overallMethods, &capacity);
    SedimentFlowMethods sediment({&bedload}, false);
    std::vector<FlowTypeMethods*> flowTypes{&sediment};
    if (!setting.sedimentFlowOnly)
    {
        // The position matters: with the water flow anywhere but first the core throws "WaterFlow
        // is not highest order FlowMethod!!".
        flowTypes.insert(flowTypes.begin(), flow.get());
    }
    std::unique_ptr<RiverSystemMethods> riverSystemMethods =
        NetworkMethods::riverSystemMethodsOf(network, reachMethods, FlowMethods(flowTypes), *overallMethods);

    // Takes the plain addresses before the owners are moved into the core below. Moving an owning
    // pointer leaves the object where it is, so the addresses stay valid, whereas get() after the
    // move would no longer give the river system.
    RecordingOutputMethod output(&parameters, network.riverSystem.get(), log, setting.failingOutputOperations,
                                 setting.outputFailureText);
    auto outputMethods = std::make_unique<OutputMethods>(std::vector<OutputMethodType*>{&output});

    auto core = std::make_unique<KavrinoCore>(std::move(network.overallParameters), std::move(network.riverSystem),
                                              std::move(overallMethods), std::move(riverSystemMethods),
                                              std::move(outputMethods));
    return core;
}

// Covers the reporting path: runBuiltSimulation takes the core over, and its end is already in the
// log when the log is read. An exception is caught by thrownText and kept as text, so the calls
// made before it can still be checked.
Outcome run(const Setting& setting)
{
    auto log = std::make_shared<CallLog>();
    Outcome outcome;
    std::unique_ptr<KavrinoCore> core = buildCore(setting, log);
    // Drops what the temporary doubles of buildCore logged; otherwise an extra "Output destroyed"
    // would stand before the first call.
    log->clear();
    testing::internal::CaptureStderr();
    outcome.thrown =
        thrownText([&] { outcome.returned = KavrinoCore::runBuiltSimulation(std::move(core), outcome.timeSteps); });
    outcome.standardError = testing::internal::GetCapturedStderr();
    outcome.outputCalls = log->by("Output");
    outcome.log = log->entries;
    return outcome;
}

// Splits the text at white space and reads two words at a time: "update 30 finaliseOutput 30"
// gives "Output update 30", "Output finaliseOutput 30" and then "Output destroyed". Times stay
// text, so "nan" and "1e+09" need no conversion. A last operation without a time would be dropped.
std::vector<std::string> calls(const std::string& operationsAndTimes)
{
    std::vector<std::string> result;
    std::istringstream list(operationsAndTimes);
    std::string operation, time;
    while (list >> operation >> time)
    {
        result.push_back("Output " + operation + " " + time);
    }
    result.push_back("Output destroyed");
    return result;
}

// With steps of 30 and a finish of 100 the loop still starts a step at 90 and ends at 120; a
// shortened last step would show 100 instead.
TEST(KavrinoCoreTest, StepsUntilTheFinishIsPassedWithoutShorteningTheLastStep)
{
    const Outcome outcome = run(Setting());
    EXPECT_EQ(outcome.thrown, nothingThrown);
    EXPECT_EQ(outcome.returned, 0);
    EXPECT_EQ(outcome.standardError, "");
    EXPECT_EQ(outcome.outputCalls, calls("initialiseOutput 0 "
                                         "update 30 writeOutputLineIfScheduled 30 update 60 writeOutputLineIfScheduled 60 "
                                         "update 90 writeOutputLineIfScheduled 90 update 120 writeOutputLineIfScheduled 120 "
                                         "finaliseOutput 120"));
    // Every step asks the flow types once. Before the loop the downstream margin takes its bed slope
    // as its water energy slope.
    const CallLog log{outcome.log};
    EXPECT_EQ(log.of("calculateTimeStep").size(), 4u);
    EXPECT_EQ(outcome.timeSteps, 4);
    EXPECT_EQ(log.by("Margin"), std::vector<std::string>{"Margin 0.030000 0.030000"});
    // The output methods go before the river-system methods that hold the flow types.
    EXPECT_EQ(log.entries.at(log.entries.size() - 2), "Output destroyed");
    EXPECT_EQ(log.entries.back(), "Water destroyed");
}

TEST(KavrinoCoreTest, RecordOfTheWholeModelHoldsTheFiveObjectsUnderTheirNames)
{
    // The model is built but not run, so the log is of no interest and the doubles keep it alive
    // by themselves.
    const std::unique_ptr<KavrinoCore> core = buildCore(Setting(), std::make_shared<CallLog>());
    const ConstructionVariables record = core->createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::Kavrino);
    EXPECT_EQ(record.realisationType, "");
    EXPECT_TRUE(record.labelledDoubles.empty() && record.labelledInts.empty() && record.labelledBools.empty() &&
                record.labelledStrings.empty());
    using Type = CombinerVariables::TypesOfCombinersAndInterfaces;
    // The list has to follow the order in which labelledObjects is walked, as the loop below
    // compares entry by entry.
    const std::vector<std::pair<std::string, Type>> parts{{"outputMethods", Type::OutputMethods},
                                                          {"overallMethods", Type::OverallMethods},
                                                          {"overallParameters", Type::OverallParameters},
                                                          {"riverSystemMethods", Type::RiverSystemMethods},
                                                          {"riverSystemProperties", Type::RiverSystemProperties}};
    // Ends the test when the sizes differ, so that the loop does not move the iterator past the
    // last entry.
    ASSERT_EQ(record.labelledObjects.size(), parts.size());
    auto entry = record.labelledObjects.begin();
    for (const auto& [label, type] : parts)
    {
        EXPECT_EQ(entry->first, label);
        // An assertion rather than an expectation, because front() on the next line needs an
        // element.
        ASSERT_EQ(entry->second.size(), 1u) << label;
        EXPECT_EQ(entry->second.front().interfaceOrCombinerType, type) << label;
        ++entry;
    }
}

TEST(KavrinoCoreTest, UpdatesTheOutputBeforeItsInitialisationWhenAsked)
{
    Setting setting;
    setting.updateOutputMethodsAfterInitialisation = true;
    // One step of 30 reaches this finish exactly, and no further step follows: an elapsed time
    // equal to the finish ends the loop.
    setting.finishSeconds = 30.0;
    EXPECT_EQ(run(setting).outputCalls,
              calls("update 0 initialiseOutput 0 update 30 writeOutputLineIfScheduled 30 finaliseOutput 30"));
}

struct NoStepCase
{
    // Becomes part of the test's name, for which GoogleTest wants unique names of letters and
    // digits. The same holds for the other case types.
    const char* name;
    double elapsedSeconds;
    double finishSeconds;
};

class KavrinoCoreNoStepTest : public testing::TestWithParam<NoStepCase>
{
};

// The loop is not entered when the finish is at or before the start, nor when it is NaN, as no
// time compares as less than NaN. Such a run counts as finished: it returns 0 and throws nothing.
TEST_P(KavrinoCoreNoStepTest, InitialisesAndFinalisesTheOutputOnly)
{
    Setting setting;
    setting.elapsedSeconds = GetParam().elapsedSeconds;
    setting.finishSeconds = GetParam().finishSeconds;
    const Outcome outcome = run(setting);
    EXPECT_EQ(outcome.thrown, nothingThrown);
    EXPECT_EQ(outcome.returned, 0);
    std::ostringstream elapsed;
    elapsed << GetParam().elapsedSeconds;
    EXPECT_EQ(outcome.outputCalls, calls("initialiseOutput " + elapsed.str() + " finaliseOutput " + elapsed.str()));
    EXPECT_TRUE(CallLog{outcome.log}.of("calculateTimeStep").empty());
    EXPECT_EQ(outcome.timeSteps, 0);
}

INSTANTIATE_TEST_SUITE_P(, KavrinoCoreNoStepTest,
                         testing::Values(NoStepCase{"FinishEqualsStart", 50.0, 50.0},
                                         NoStepCase{"FinishBeforeStart", 50.0, 10.0},
                                         NoStepCase{"FinishNotANumber", 50.0, nan}),
                         [](const testing::TestParamInfo<NoStepCase>& info) { return std::string(info.param.name); });

// A failure: the message, which is also the one line on standard error, and the output's calls.
struct FailureCase
{
    const char* name;
    Setting setting;
    const char* message;
    // Written as for calls, which adds the destruction itself, so each case also checks that the
    // output method is destroyed after the failure.
    const char* outputCalls;
};

class KavrinoCoreFailureTest : public testing::TestWithParam<FailureCase>
{
};

TEST_P(KavrinoCoreFailureTest, PrintsTheMessageOnceAndCleansUpWhereItArose)
{
    // The same message must arrive twice, as the thrown text and as a line on standard error.
    const Outcome outcome = run(GetParam().setting);
    EXPECT_EQ(outcome.thrown, GetParam().message);
    EXPECT_EQ(outcome.standardError, std::string(GetParam().message) + "\n");
    EXPECT_EQ(outcome.outputCalls, calls(GetParam().outputCalls));
}

// Lets a case state its changes to the default setting inside the list of values. The lambdas must
// not capture anything, since only then do they convert to a plain function pointer.
Setting with(void (*change)(Setting&))
{
    Setting setting;
    change(setting);
    return setting;
}

// A failure in the loop is followed by a forced output line and the finalisation, both at the
// elapsed time reached. Calls at time 0 without an update mean that the failing step did not
// advance the time.
INSTANTIATE_TEST_SUITE_P(
    , KavrinoCoreFailureTest,
    testing::Values(
        FailureCase{"FlowFailsInAStep", with([](Setting& s) { s.failingFlowOperation = "calculateChangeRate"; }),
                    "Water fails in calculateChangeRate",
                    "initialiseOutput 0 forcedWriteOutputLine 0 finaliseOutput 0"},
        FailureCase{"FirstFlowTypeNotWater", with([](Setting& s) { s.sedimentFlowOnly = true; }),
                    "WaterFlow is not highest order FlowMethod!!",
                    "initialiseOutput 0 forcedWriteOutputLine 0 finaliseOutput 0"},
        // The step's changes and output come first; the loop ends and the final check fails.
        FailureCase{"StepNotANumber", with([](Setting& s) { s.timeStepFactor = nan; }),
                    "Infinite or not defined time step.",
                    "initialiseOutput 0 update nan writeOutputLineIfScheduled nan forcedWriteOutputLine nan "
                    "finaliseOutput nan"},
        FailureCase{"StepInfinite", with([](Setting& s) { s.timeStepFactor = std::numeric_limits<double>::infinity(); }),
                    "Infinite or not defined time step.",
                    "initialiseOutput 0 update inf writeOutputLineIfScheduled inf forcedWriteOutputLine inf "
                    "finaliseOutput inf"},
        // Found at the start of the step after the short one.
        FailureCase{"StepBelowThreshold", with([](Setting& s) { s.threshold = 1.0; s.admissibleTimeStep = 0.5; }),
                    "Time step of 0.5 seconds smaller than threshold of 1 seconds. Potentially zero bed slope in margin at cell 1.",
                    "initialiseOutput 0 update 0.5 writeOutputLineIfScheduled 0.5 forcedWriteOutputLine 0.5 "
                    "finaliseOutput 0.5"},
        FailureCase{"InitialStepBelowThreshold", with([](Setting& s) { s.threshold = 20.0; }),
                    "Time step of 10 seconds smaller than threshold of 20 seconds. Potentially zero bed slope in margin at cell 1.",
                    "initialiseOutput 0 forcedWriteOutputLine 0 finaliseOutput 0"},
        // Without a positive threshold these would repeat for ever.
        FailureCase{"ZeroStepWithZeroThreshold", with([](Setting& s) { s.threshold = 0.0; s.admissibleTimeStep = 0.0; }),
                    "Time step of 0 seconds does not advance the elapsed time of 0 seconds.",
                    "initialiseOutput 0 update 0 writeOutputLineIfScheduled 0 forcedWriteOutputLine 0 finaliseOutput 0"},
        FailureCase{"StepLostInTheElapsedTime",
                    with([](Setting& s) {
                        // A step of 1e-8 is not below 0, so the threshold lets it pass and the
                        // check for a standing clock has to find it.
                        s.threshold = 0.0;
                        s.admissibleTimeStep = 1e-8;
                        // Doubles near 1e9 lie about 1.2e-7 apart, so 1e9 + 1e-8 rounds back to
                        // 1e9 and the elapsed time stands still.
                        s.elapsedSeconds = 1e9;
                        s.finishSeconds = 2e9;
                    }),
                    "Time step of 1e-08 seconds does not advance the elapsed time of 1e+09 seconds.",
                    "initialiseOutput 1e+09 update 1e+09 writeOutputLineIfScheduled 1e+09 forcedWriteOutputLine 1e+09 "
                    "finaliseOutput 1e+09"},
        // Before the protected region and after it: no forced line, no second finalisation.
        FailureCase{"OutputFailsInItsInitialisation",
                    with([](Setting& s) { s.failingOutputOperations = {"initialiseOutput"}; }), "output fails",
                    "initialiseOutput 0"},
        FailureCase{"OutputFailsInItsFinalisation", with([](Setting& s) {
                        // A single step reaches the finish, so the failure comes from the regular
                        // finalisation and not from the clean-up after a failed step.
                        s.finishSeconds = 30.0;
                        s.failingOutputOperations = {"finaliseOutput"};
                    }),
                    "output fails", "initialiseOutput 0 update 30 writeOutputLineIfScheduled 30 finaliseOutput 30"},
        // The clean-up fails again with the same text, which is printed once.
        FailureCase{"OutputFailsInTheLoopAndAgainInTheCleanUp", with([](Setting& s) {
                        // The first name fails inside the loop, the other two in the clean-up. The
                        // finalisation is still called after the forced line has failed.
                        s.failingOutputOperations = {"writeOutputLineIfScheduled", "forcedWriteOutputLine",
                                                     "finaliseOutput"};
                    }),
                    "output fails",
                    "initialiseOutput 0 update 30 writeOutputLineIfScheduled 30 forcedWriteOutputLine 30 "
                    "finaliseOutput 30"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(KavrinoCoreTest, AFailingCleanUpIsReportedAfterTheFailureThatPassesOn)
{
    Setting setting;
    setting.failingFlowOperation = "calculateChange";
    setting.failingOutputOperations = {"forcedWriteOutputLine"};
    // Differs from the flow's message, so both are printed. The text ends with a line break of its
    // own and printing adds another, hence the empty line at the end of the expected output.
    setting.outputFailureText = "Following output file cannot be opened for writing:\nout/recording\n";
    const Outcome outcome = run(setting);
    EXPECT_EQ(outcome.thrown, "Water fails in calculateChange");
    EXPECT_EQ(outcome.standardError,
              "Water fails in calculateChange\nFollowing output file cannot be opened for writing:\nout/recording\n\n");
    // The finalisation still runs.
    EXPECT_EQ(outcome.outputCalls, calls("initialiseOutput 0 forcedWriteOutputLine 0 finaliseOutput 0"));
}

// The run without its reports, as the fuzz targets take it: a step limit ends the loop as the finish
// would, and the failures come back instead of being printed and thrown.
struct UnreportedRun
{
    // Holds the failure that ended the run and the one from its clean-up as exception pointers; an
    // empty pointer means that there was none.
    KavrinoCore::RunFailures failures;
    std::string standardError;
    std::vector<std::string> outputCalls;
};

// Calls run on the core directly, so the core stays with this function and nothing is rethrown
// here. Standard error is captured to show that the run prints nothing itself.
UnreportedRun runUnreported(const Setting& setting, long long maximumNumberOfTimeSteps)
{
    auto log = std::make_shared<CallLog>();
    std::unique_ptr<KavrinoCore> core = buildCore(setting, log);
    log->clear();
    UnreportedRun outcome;
    testing::internal::CaptureStderr();
    outcome.failures = core->run(maximumNumberOfTimeSteps);
    outcome.standardError = testing::internal::GetCapturedStderr();
    // The core has to go before the log is read, or the "Output destroyed" that calls expects
    // would be missing.
    core.reset();
    outcome.outputCalls = log->by("Output");
    return outcome;
}

TEST(KavrinoCoreTest, AStepLimitEndsTheLoopAsTheFinishWould)
{
    // Two steps of 30 stop at 60, well before the finish of 100. The output is finalised without a
    // forced line, so the limit does not count as a failure.
    const UnreportedRun outcome = runUnreported(Setting(), 2);
    EXPECT_FALSE(outcome.failures.first);
    EXPECT_FALSE(outcome.failures.cleanUp);
    EXPECT_EQ(outcome.standardError, "");
    EXPECT_EQ(outcome.outputCalls, calls("initialiseOutput 0 update 30 writeOutputLineIfScheduled 30 "
                                         "update 60 writeOutputLineIfScheduled 60 finaliseOutput 60"));
}

TEST(KavrinoCoreTest, AnUnreportedRunGivesBackTheFailureAndThatOfTheCleanUp)
{
    Setting setting;
    setting.failingFlowOperation = "calculateChange";
    setting.failingOutputOperations = {"forcedWriteOutputLine"};
    const UnreportedRun outcome = runUnreported(setting, 2);
    // Rethrowing inside thrownText turns the stored exception back into its text.
    EXPECT_EQ(thrownText([&] { std::rethrow_exception(outcome.failures.first); }), "Water fails in calculateChange");
    EXPECT_EQ(thrownText([&] { std::rethrow_exception(outcome.failures.cleanUp); }), "output fails");
    EXPECT_EQ(outcome.standardError, "");
    EXPECT_EQ(outcome.outputCalls, calls("initialiseOutput 0 forcedWriteOutputLine 0 finaliseOutput 0"));
}

// The too-small-step message names the first cell with the smallest bed slope; margin cells by the
// reach they border. Cells: 0 (margin of reach 1), reaches 1 to 3, 4 (downstream margin).
struct NamedCellCase
{
    const char* name;
    std::vector<double> bedslopes;
    const char* namedCell;
};

class KavrinoCoreNamedCellTest : public testing::TestWithParam<NamedCellCase>
{
};

TEST_P(KavrinoCoreNamedCellTest, TooSmallStepNamesTheCellWithTheSmallestBedSlope)
{
    Setting setting;
    // Below the threshold of 0.5 from the start, so the run fails before its first step, while the
    // slopes are still those of the case; a step would have made them equal.
    setting.initialTimeStep = 0.25;
    setting.threshold = 0.5;
    setting.bedslopes = GetParam().bedslopes;
    EXPECT_EQ(run(setting).thrown, std::string("Time step of 0.25 seconds smaller than threshold of 0.5 seconds. "
                                               "Potentially zero bed slope in ") +
                                       GetParam().namedCell + ".");
}

// The smallest value wins even if it is negative, and of equal ones the first: 0.005 in cells 2
// and 3 names cell 2. NaN does not compare as smaller, so it is passed over; with five NaN slopes
// the message falls back to "cell 0", without the word margin.
INSTANTIATE_TEST_SUITE_P(
    , KavrinoCoreNamedCellTest,
    testing::Values(NamedCellCase{"Reach", {0.02, 0.02, 0.001, 0.02, 0.02}, "cell 2"},
                    NamedCellCase{"UpstreamMargin", {0.0, 0.02, 0.02, 0.02, 0.02}, "margin at cell 1"},
                    NamedCellCase{"DownstreamMargin", {0.02, 0.02, 0.02, 0.02, -0.01}, "margin at cell 3"},
                    NamedCellCase{"FirstOfEqualMinima", {0.02, 0.02, 0.005, 0.005, 0.02}, "cell 2"},
                    NamedCellCase{"NotANumberNeverWins", {nan, nan, 0.03, nan, nan}, "cell 2"},
                    NamedCellCase{"AllNotANumber", {nan, nan, nan, nan, nan}, "cell 0"}),
    [](const testing::TestParamInfo<NamedCellCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Kavrino

namespace Kavrino
{
namespace
{

// The entry with a stand-in for the simulation: the three kinds of failure are told apart.
std::string pathGiven;

struct EntryCase
{
    const char* name;
    // A plain function pointer, so the lambdas cannot capture and leave the path in the namespace
    // variable pathGiven. Those that just throw need their written return type int, as they would
    // otherwise return void and not convert.
    int (*simulation)(const char* path);
    int exitStatus;
    const char* standardError;
};

class KavrinoEntryTest : public testing::TestWithParam<EntryCase>
{
};

TEST_P(KavrinoEntryTest, TurnsTheOutcomeIntoTheLastLinesAndTheStatus)
{
    // The second argument is the path and must arrive whole, blank included; the third must change
    // nothing.
    const char* const argv[] = {"kavrino", "set up.xml", "ignored"};
    // The variable outlives a test, so without this a path left by an earlier case could hide that
    // the simulation was not called.
    pathGiven.clear();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = KavrinoCore::runProgram(3, argv, GetParam().simulation);
    const std::string standardError = testing::internal::GetCapturedStderr();
    // Both captures end before the first expectation, so that GoogleTest's own failure messages
    // are not swallowed.
    const std::string standardOutput = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, GetParam().exitStatus);
    EXPECT_EQ(pathGiven, "set up.xml");
    EXPECT_EQ(standardError, GetParam().standardError);
    // The heading and "Processing..." come out in failing cases too; the closing line depends on
    // the status.
    EXPECT_EQ(standardOutput, "Kavrino - one-dimensional simulation of bedload dynamics in mountain streams\n\nProcessing...\n\n" +
                                  std::string(GetParam().exitStatus == 0 ? "Finished successfully...\n" : ""));
}

// std::out_of_range is itself a std::exception, so its separate wording shows that it is handled
// ahead of the general case. A thrown string gets no text of its own, because the simulation has
// printed it already, and a value such as 42 has no message to print.
INSTANTIATE_TEST_SUITE_P(
    , KavrinoEntryTest,
    testing::Values(EntryCase{"Finished", [](const char* path) { pathGiven = path; return 0; }, 0, ""},
                    // Printed by the simulation where it left it.
                    EntryCase{"MessageText",
                              [](const char* path) -> int { pathGiven = path; throw std::string("printed already"); }, 1,
                              "\n\nThis is an error exit.\n"},
                    EntryCase{"RangeError",
                              [](const char* path) -> int { pathGiven = path; throw std::out_of_range("vector::_M_range_check"); },
                              1, "Out of Range error: vector::_M_range_check\n\n\nThis is an error exit.\n"},
                    EntryCase{"ExhaustedMemory", [](const char* path) -> int { pathGiven = path; throw std::bad_alloc(); }, 1,
                              "Exception: std::bad_alloc\n\n\nThis is an error exit.\n"},
                    EntryCase{"OtherStandardError",
                              [](const char* path) -> int { pathGiven = path; throw std::runtime_error("no such thing"); }, 1,
                              "Exception: no such thing\n\n\nThis is an error exit.\n"},
                    EntryCase{"AnythingElse", [](const char* path) -> int { pathGiven = path; throw 42; }, 1,
                              "\n\nThis is an error exit.\n"}),
    [](const testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Kavrino
