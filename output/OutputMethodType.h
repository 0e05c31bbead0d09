#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"
#include "foundation/RealisationDescription.h"

namespace Kavrino
{

class OverallMethods;
class OverallParameters;
class RegularRiverReachProperties;
class RiverSystemMethods;
class RiverSystemProperties;

class OutputMethodType;
// The output methods of a run in configuration order, as the container owns them.
using OutputMethodList = std::vector<std::unique_ptr<OutputMethodType>>;

// What every output method is configured with, as its record and the standard reader give it:
// where it writes, when it writes a line and with how many digits.
struct OutputMethodSettings
{
    // The folder; mended to end with exactly one "/".
    std::string path;
    std::vector<std::string> outputFiles;
    bool writeLineEachTimeStep = false;
    // Seconds between lines; must be greater than 0.
    double outputInterval = 0.0;
    // Seconds, in any order.
    std::vector<double> explicitTimesForOutput;
    int precisionForOutput = 0;
};

// Base of the output methods: the settings every method shares, the non-owning view of the model,
// and the write schedule that decides after each time step whether a line is due. A copy is built
// through the realisation's constructor, so its schedule starts afresh.
class OutputMethodType
{
public:
    virtual ~OutputMethodType();

    // The caller owns the returned copy.
    virtual OutputMethodType* createOutputMethodTypePointerCopy() const = 0;
    virtual ConstructionVariables createConstructionVariables() const = 0;
    // Each receives the container's whole list of output methods.
    virtual void initialiseOutput(const OutputMethodList& outputMethods) = 0;
    virtual void update(const OutputMethodList& outputMethods) = 0;
    // A line after every step when so configured, otherwise when the schedule says one is due.
    virtual void writeOutputLineIfScheduled(const OutputMethodList& outputMethods);
    // Writes a line now; never touches the schedule.
    virtual void forcedWriteOutputLine(const OutputMethodList& outputMethods) = 0;
    virtual void finaliseOutput(const OutputMethodList& outputMethods) = 0;

    // The description of an output method: the six settings every method reads first, whose missing
    // label is "needed for the construction of an OutputMethodType", then its own parameters, whose
    // missing label names "the OutputMethodType " + its text.
    static RealisationDescription describedOutputMethod(CombinerVariables::TypesOfOutputMethod type,
                                                        std::vector<ParameterDescription> ownParameters);
    // The six settings as the values of a described output method hold them.
    static OutputMethodSettings settingsOf(const ParameterValues& values);
    // The four top-level structures an output method views; each must be built before the output
    // methods, or its construction fails naming "an OutputMethodType".
    struct BuiltModel
    {
        const OverallParameters* overallParameters;
        const OverallMethods* overallMethods;
        const RiverSystemProperties* riverSystemProperties;
        const RiverSystemMethods* riverSystemMethods;
    };
    static BuiltModel builtModel(const ParameterValues& values);

    // Backslashes become "/", and the path ends with exactly one "/".
    void makePathEndWithOneSlash();

    // path + the one name of outputFiles, the file of every output method that writes one; any
    // other number of names throws "For " + className + " exactly one (no more, no less) output
    // file name is needed.".
    static std::string singleOutputFileName(const std::string& path, const std::vector<std::string>& outputFiles,
                                            const std::string& className);

    // The regular reaches of the given user cell IDs, in their order, as the methods that write per
    // reach choose them; none given, every regular reach from upstream to downstream, whose IDs are
    // then added to the list. Throws "User cell ID not mapped to real cell ID." for an unknown reach.
    static std::vector<const RegularRiverReachProperties*> regularReachesForOutput(
        std::vector<int>& reachIDsForOutput, const RiverSystemProperties& riverSystemProperties);

    // Whether a line is due at `currentElapsedSeconds`: one interval after the last line, or at
    // the earliest explicit time still ahead (the last element of the descending list).
    static bool isDueToWriteLineWithoutUpdatingParameters(double currentElapsedSeconds,
                                                          double elapsedSecondsAtLastOutput,
                                                          double outputInterval,
                                                          const std::vector<double>& remainingExplicitTimes);
    // The same test; when a line is due, restarts the interval at the current time and drops every
    // explicit time reached. No catch-up: one line however many intervals a step passes.
    static bool isDueToWriteLine(double currentElapsedSeconds,
                                 double& elapsedSecondsAtLastOutput,
                                 double outputInterval,
                                 std::vector<double>& remainingExplicitTimes);

    CombinerVariables::TypesOfOutputMethod typeOfOutputMethod;
    const OverallParameters* overallParameters;
    const OverallMethods* overallMethods;
    const RiverSystemProperties* riverSystemProperties;
    const RiverSystemMethods* riverSystemMethods;
    std::string path;
    std::vector<std::string> outputFiles;
    int precisionForOutput;
    bool writeLineEachTimeStep;
    double outputInterval;
    // Ascending, including times already passed.
    std::vector<double> explicitTimesForOutput;
    double elapsedSecondsAtLastOutput;
    // The explicit times still ahead, descending, so that the next one is the last element.
    std::vector<double> remainingExplicitTimesForOutput;

protected:
    // Throws "Zero or negative output interval" unless the interval is greater than 0, then
    // "The precision for output cannot exceed 100 digits." for a larger precision.
    // REQUIRES: overallParameters is not null (the schedule starts at its elapsed seconds).
    OutputMethodType(OutputMethodSettings settings,
                     const OverallParameters* overallParameters,
                     const OverallMethods* overallMethods,
                     const RiverSystemProperties* riverSystemProperties,
                     const RiverSystemMethods* riverSystemMethods);
    OutputMethodType(const OutputMethodType&) = delete;
    OutputMethodType& operator=(const OutputMethodType&) = delete;

    // The settings as constructed (explicit times in ascending order), from which a copy is built.
    OutputMethodSettings outputMethodSettings() const;

    // Whether a line is due after this step: always when every step writes one (the schedule is then
    // left alone), otherwise as isDueToWriteLine decides, which advances the schedule.
    bool lineIsDueAfterThisStep();

    // Interface type, realisation text and the six keys every output method writes; the interval
    // recorded is the given one (the reach tables record the interval they were constructed with).
    ConstructionVariables createOutputMethodTypeBaseConstructionVariables(CombinerVariables::TypesOfOutputMethod type,
                                                                         double recordedOutputInterval) const;
    // The record values of a described output method: the six settings with the given interval, then
    // its own values in reading order.
    std::vector<RecordedValue> recordedValues(double recordedOutputInterval, std::vector<RecordedValue> ownValues) const;
};

} // namespace Kavrino
