#pragma once

#include <exception>
#include <functional>
#include <limits>
#include <memory>

#include "engine/InitialFlowState.h"
#include "foundation/ConstructionVariables.h"
#include "foundation/TimeStepReportSetting.h"

namespace Kavrino
{

class OutputMethods;
class OverallMethods;
class OverallParameters;
class RiverSystemMethods;
class RiverSystemProperties;

// One simulation: owns the five top-level objects, builds them from a set-up file and runs the
// time loop over them. Everything below is reached through the river-system methods and the output
// methods. The program entry runs exactly one simulation per process.
class KavrinoCore
{
public:
    // The banner the program prints first, also above its usage.
    static constexpr const char* programTitle =
        "Kavrino - one-dimensional simulation of bedload dynamics in mountain streams";

    // The program entry: takes the set-up path from the first argument (further ones are ignored)
    // or asks for one line on standard input, runs the simulation in the program's report setting
    // and turns its outcome into the console lines and the exit status (0 after a finished
    // simulation, 1 after any failure).
    static int runProgram(int argc, const char* const* argv, const TimeStepReportSetting& setting);
    // The same entry with `simulation` running the path in place of runSimulation.
    static int runProgram(int argc, const char* const* argv, const std::function<int(const char* path)>& simulation);

    // Builds a core for the set-up file and runs it with runBuiltSimulation. A message text that
    // leaves it has been printed on standard error; standard-library errors leave it unprinted.
    static int runSimulation(const char* path, const TimeStepReportSetting& setting);
    // The same, giving the number of time steps the loop completed (what the cost harness divides by).
    static int runSimulation(const char* path, const TimeStepReportSetting& setting, long long& numberOfTimeSteps);
    // Runs the whole simulation of a built core and destroys the core; returns 0. Before the first
    // time step come the initial updates and the output's initialisation; a failure from the
    // first-flow-type check up to the final check of the time steps gets a forced output line and
    // the output's finalisation before it passes on. A failure of that clean-up is printed on
    // standard error after the first failure (unless it repeats it), and the first failure passes on.
    static int runBuiltSimulation(std::unique_ptr<KavrinoCore> core);
    static int runBuiltSimulation(std::unique_ptr<KavrinoCore> core, long long& numberOfTimeSteps);

    // Loads the set-up file and builds the five objects from the reader's records. A river system
    // that the reader gives cell by cell is built as it comes, and its initial flow state is worked
    // out (workOutInitialFlowState) before the reader goes on with the river-system methods.
    // The overall parameters take the program's report setting.
    KavrinoCore(const char* path, const TimeStepReportSetting& setting);
    // Builds the five objects from a whole-model record through the builders, in the order overall
    // parameters, river-system properties, overall methods, river-system methods, output methods.
    KavrinoCore(const ConstructionVariables& model, const TimeStepReportSetting& setting);
    // Takes over objects built elsewhere, given in the order of building; none may be null, and
    // each must be linked to those before it as the builders link them.
    KavrinoCore(std::unique_ptr<OverallParameters> overallParameters,
                std::unique_ptr<RiverSystemProperties> riverSystemProperties,
                std::unique_ptr<OverallMethods> overallMethods,
                std::unique_ptr<RiverSystemMethods> riverSystemMethods,
                std::unique_ptr<OutputMethods> outputMethods);
    KavrinoCore(const KavrinoCore&) = delete;
    KavrinoCore& operator=(const KavrinoCore&) = delete;
    // Deletes the objects in the reverse order of building.
    virtual ~KavrinoCore();

    // The river-system calls of one time step in the loop's order, from the change rates to the
    // additional reach properties: the step length is the methods' time step times the time-step
    // factor. The checks, the clock and the output are not part of it.
    static void performRiverSystemStep(RiverSystemMethods& riverSystemMethods, OverallParameters& overallParameters);

    // Fails when the step just completed is shorter than the termination threshold, or when it did
    // not advance the elapsed time (which would otherwise repeat for ever).
    void checkForTooSmallTimeSteps() const;
    // Fails when the elapsed time is not a finite number.
    void checkForInfiniteOrNaNTimeSteps() const;

    // The whole model: type Kavrino, the records of the five objects under their names.
    ConstructionVariables createConstructionVariables() const;

    // What a run ended with: its first failure (none after a finished run) and, after a failure in
    // the protected region, the first failure of the clean-up.
    struct RunFailures
    {
        std::exception_ptr first;
        std::exception_ptr cleanUp;
    };
    // The run of runBuiltSimulation without its reports, which gives the failures back instead of
    // passing them on. The loop also ends after `maximumNumberOfTimeSteps` steps, followed by its
    // final check and the finalisation as at the finish. A core runs once.
    RunFailures run(long long maximumNumberOfTimeSteps = std::numeric_limits<long long>::max());
    // The time steps the loop has completed so far.
    long long completedTimeSteps() const { return numberOfCompletedTimeSteps; }

private:
    // Builds the river system of a reader that makes it cell by cell as its records come, and then
    // the reaches' methods as theirs come.
    class RiverSystemBuiltCellByCell;
    // The constructors' work; Record is const ConstructionVariables (read) or ConstructionVariables
    // (consumed). With a `riverSystem` that has built them, the overall parameters, the river system
    // and the overall methods are built already, and the model record is not asked for them; the
    // reach methods it has built are taken up into the river-system methods.
    template <typename Record>
    void build(Record& model, const TimeStepReportSetting& setting, RiverSystemBuiltCellByCell* riverSystem);
    // The step between building the river system and building the overall methods, for a set-up
    // that gives its cells' geometry, bed and discharge only: the slopes and the flow the river
    // system starts from (InitialFlowState) with `methods`, built from the overall methods' record
    // for the step alone; `placeOfReach` names the reach of a failure. Then the river system is
    // rebuilt from its cells' records one at a time, so that its margin cells copy the worked-out
    // reaches they border, as a river system built from the worked-out record has them.
    void workOutInitialFlowState(const OverallMethods& methods, const InitialFlowState::PlaceOfReach& placeOfReach);
    // Run stages: the initial updates and the output's initialisation; the time loop with its final
    // check (the protected region); one step of the loop.
    void initialise();
    void runProtectedRegion(long long maximumNumberOfTimeSteps);
    void performTimeStep();
    // The forced line and the finalisation after a failure in the protected region, each called
    // whatever the other did; the first failure of the two, or none.
    std::exception_ptr cleanUpOutputAfterFailure() const;

    std::unique_ptr<OverallParameters> overallParameters;
    std::unique_ptr<OverallMethods> overallMethods;
    std::unique_ptr<RiverSystemProperties> riverSystemProperties;
    std::unique_ptr<RiverSystemMethods> riverSystemMethods;
    std::unique_ptr<OutputMethods> outputMethods;
    // The elapsed seconds before the step just completed; NaN until the first step.
    double elapsedSecondsBeforeLastStep = std::numeric_limits<double>::quiet_NaN();
    long long numberOfCompletedTimeSteps = 0;
};

} // namespace Kavrino
