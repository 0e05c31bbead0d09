/*
 * Implements what the output methods share: checking their settings, choosing reaches, deciding
 * when a line is due, and turning settings into a record and back. The constructor starts the
 * write schedule at the model's elapsed seconds, so these must already hold the starting time.
 * After a step, writeOutputLineIfScheduled asks lineIsDueAfterThisStep and, if a line is due,
 * calls the realisation's forcedWriteOutputLine. Unless every step writes a line, that question
 * also advances elapsedSecondsAtLastOutput and remainingExplicitTimesForOutput, so it should be
 * asked once per step.
 */
#include "output/OutputMethodType.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "engine/HighestOrderStructuresPointers.h"
#include "foundation/CellIDConversions.h"
#include "foundation/StringTools.h"
#include "state/OverallParameters.h"
#include "state/RiverSystemProperties.h"

namespace Kavrino
{

namespace
{

constexpr int maximumPrecisionForOutput = 100;

// What every output method's record holds first, in reading order.
const std::vector<ParameterDescription>& settingsParameters()
{
    // Built once and shared, so callers that add parameters must work on a copy. The order here
    // has to stay the order of recordedValues, which supplies its values without labels, and the
    // labels have to stay those that settingsOf looks up.
    static const std::vector<ParameterDescription> parameters = []
    {
        const std::string words = "an OutputMethodType";
        std::vector<ParameterDescription> settings;
        settings.push_back(textParameter("path", "").missing(words));
        settings.push_back(textListParameter("outputFiles", "").missing(words));
        settings.push_back(flagParameter("writeLineEachTimeStep", "").missing(words));
        settings.push_back(numberParameter("outputInterval", "").missing(words));
        settings.push_back(numberListParameter("explicitTimesForOutput", "").missing(words));
        settings.push_back(countParameter("precisionForOutput", "").missing(words));
        return settings;
    }();
    return parameters;
}

} // namespace

OutputMethodType::OutputMethodType(OutputMethodSettings settings,
                                   const OverallParameters* overallParameters,
                                   const OverallMethods* overallMethods,
                                   const RiverSystemProperties* riverSystemProperties,
                                   const RiverSystemMethods* riverSystemMethods)
    : typeOfOutputMethod(CombinerVariables::TypesOfOutputMethod::OutputVerbatimTranslationOfConstructionVariablesToXML),
      overallParameters(overallParameters),
      overallMethods(overallMethods),
      riverSystemProperties(riverSystemProperties),
      riverSystemMethods(riverSystemMethods),
      path(std::move(settings.path)),
      outputFiles(std::move(settings.outputFiles)),
      precisionForOutput(settings.precisionForOutput),
      writeLineEachTimeStep(settings.writeLineEachTimeStep),
      outputInterval(settings.outputInterval),
      explicitTimesForOutput(std::move(settings.explicitTimesForOutput)),
      elapsedSecondsAtLastOutput(0.0)
{
    // Written so that a NaN interval is refused too.
    if (!(outputInterval > 0.0))
    {
        // The thrown object is a std::string, here and in the other checks of this file, so a
        // handler for std::exception does not catch it.
        throw std::string("Zero or negative output interval");
    }
    // The standard library formats a number in a stack buffer as long as its precision: a precision
    // of millions of digits would overflow the stack, while some twenty digits already show every
    // double exactly.
    if (precisionForOutput > maximumPrecisionForOutput)
    {
        throw "The precision for output cannot exceed " + std::to_string(maximumPrecisionForOutput) + " digits.";
    }
    makePathEndWithOneSlash();
    std::sort(this->explicitTimesForOutput.begin(), this->explicitTimesForOutput.end());
    // Reversed so that the next time can be taken off the end cheaply: times given as 30, 10, 20
    // are sorted to 10, 20, 30 and kept here as 30, 20, 10.
    remainingExplicitTimesForOutput.assign(this->explicitTimesForOutput.rbegin(), this->explicitTimesForOutput.rend());
    elapsedSecondsAtLastOutput = overallParameters->elapsedSeconds;
    // A run that starts or continues at 10 s drops the explicit time 10 as well as earlier ones,
    // leaving 30, 20. Without this, times already behind the start would make a line due after the
    // very first step.
    while (!remainingExplicitTimesForOutput.empty() &&
           remainingExplicitTimesForOutput.back() <= elapsedSecondsAtLastOutput)
    {
        remainingExplicitTimesForOutput.pop_back();
    }
}

OutputMethodType::~OutputMethodType() = default;

RealisationDescription OutputMethodType::describedOutputMethod(CombinerVariables::TypesOfOutputMethod type,
                                                               std::vector<ParameterDescription> ownParameters)
{
    // Copies the shared list before the realisation's own parameters are appended; appending to
    // the original would leak them into every other output method's description.
    std::vector<ParameterDescription> parameters = settingsParameters();
    parameters.insert(parameters.end(), std::make_move_iterator(ownParameters.begin()),
                      std::make_move_iterator(ownParameters.end()));
    const std::string text = CombinerVariables::typeOfOutputMethodToString(type);
    return RealisationDescription(CombinerVariables::TypesOfCombinersAndInterfaces::OutputMethodType, text,
                                  "the OutputMethodType " + text, std::move(parameters));
}

OutputMethodSettings OutputMethodType::settingsOf(const ParameterValues& values)
{
    // The braces fill OutputMethodSettings by position, so this order must follow the declaration
    // order of its members.
    return {values.text("path"),
            values.texts("outputFiles"),
            values.flag("writeLineEachTimeStep"),
            values.number("outputInterval"),
            values.numbers("explicitTimesForOutput"),
            values.count("precisionForOutput")};
}

OutputMethodType::BuiltModel OutputMethodType::builtModel(const ParameterValues& values)
{
    const char* const constructionOf = "an OutputMethodType";
    const HighestOrderStructuresPointers& built = values.built();
    // Keeps only the addresses of the structures, so the built model has to outlive the output
    // method that views it. The braces are evaluated from left to right, which asks for the
    // overall parameters first.
    return {&built.builtOverallParameters(constructionOf), &built.builtOverallMethods(constructionOf),
            &built.builtRiverSystemProperties(constructionOf), &built.builtRiverSystemMethods(constructionOf)};
}

OutputMethodSettings OutputMethodType::outputMethodSettings() const
{
    // Hands on the full list of explicit times, not just the remaining ones; the constructor of a
    // copy drops the passed ones again by its own starting time.
    return {path, outputFiles, writeLineEachTimeStep, outputInterval, explicitTimesForOutput, precisionForOutput};
}

void OutputMethodType::makePathEndWithOneSlash()
{
    // Runs before the ending is settled, so that a path ending in a backslash already ends in a
    // slash by then.
    StringTools::ensureForwardSlashes(path);
    StringTools::makeStringEndWithOneSlash(path);
}

std::string OutputMethodType::singleOutputFileName(const std::string& path, const std::vector<std::string>& outputFiles,
                                                  const std::string& className)
{
    if (outputFiles.size() != 1)
    {
        throw "For " + className + " exactly one (no more, no less) output file name is needed.";
    }
    return path + outputFiles.front();
}

std::vector<const RegularRiverReachProperties*> OutputMethodType::regularReachesForOutput(
    std::vector<int>& reachIDsForOutput, const RiverSystemProperties& riverSystemProperties)
{
    const RegularRiverSystemProperties& network = riverSystemProperties.regularRiverSystemProperties;
    std::vector<const RegularRiverReachProperties*> reaches;
    if (reachIDsForOutput.empty())
    {
        for (const RiverReachProperties& cell : network.cellProperties)
        {
            // Margin cells at either end are left out; only cells that are neither upstream nor
            // downstream margin count as regular reaches.
            if (!cell.upstreamMarginCell && !cell.downstreamMarginCell)
            {
                // Fills the caller's list in step with the pointers, so that index i means the
                // same reach in both afterwards.
                reachIDsForOutput.push_back(
                    CellIDConversions::getUserCellIDcorrespondingToRealCellID(cell.internalCellID, network.cellIDMap));
                reaches.push_back(&cell.regularRiverReachProperties);
            }
        }
        return reaches;
    }
    // Here the list is only read: a reach named twice gives two equal pointers, and no check is
    // made for margin cells.
    for (int userCellID : reachIDsForOutput)
    {
        const int realCellID = CellIDConversions::getRealCellIDcorrespondingToUserCellID(userCellID, network.cellIDMap);
        // The pointer leads into the vector of cells, so it stays valid only as long as that
        // vector is neither resized nor destroyed.
        reaches.push_back(&network.cellProperties.at(static_cast<std::size_t>(realCellID)).regularRiverReachProperties);
    }
    return reaches;
}

bool OutputMethodType::isDueToWriteLineWithoutUpdatingParameters(double currentElapsedSeconds,
                                                                 double elapsedSecondsAtLastOutput,
                                                                 double outputInterval,
                                                                 const std::vector<double>& remainingExplicitTimes)
{
    // With the last line at 100 s and an interval of 60 s, a step ending at 175 s is due because
    // 175 is at least 160.
    if (currentElapsedSeconds >= elapsedSecondsAtLastOutput + outputInterval)
    {
        return true;
    }
    // Looking at the last element is enough, since the list is descending and its last element is
    // the smallest time.
    return !remainingExplicitTimes.empty() && currentElapsedSeconds >= remainingExplicitTimes.back();
}

bool OutputMethodType::isDueToWriteLine(double currentElapsedSeconds,
                                        double& elapsedSecondsAtLastOutput,
                                        double outputInterval,
                                        std::vector<double>& remainingExplicitTimes)
{
    if (!isDueToWriteLineWithoutUpdatingParameters(currentElapsedSeconds, elapsedSecondsAtLastOutput, outputInterval,
                                                   remainingExplicitTimes))
    {
        return false;
    }
    // The interval restarts at the time reached, not at the time planned: after a line at 175 s
    // instead of 160 s, the next falls due at 235 s, not 220 s. A line caused by an explicit time
    // restarts it too.
    elapsedSecondsAtLastOutput = currentElapsedSeconds;
    // One step may pass several explicit times. With 30, 20, 10 remaining and 25 s reached, 10 and
    // 20 are dropped and share the one line, and 30 stays.
    while (!remainingExplicitTimes.empty() && remainingExplicitTimes.back() <= currentElapsedSeconds)
    {
        remainingExplicitTimes.pop_back();
    }
    return true;
}

bool OutputMethodType::lineIsDueAfterThisStep()
{
    // The short circuit skips isDueToWriteLine when every step writes a line, so the schedule
    // members then keep their starting values.
    return writeLineEachTimeStep || isDueToWriteLine(overallParameters->elapsedSeconds, elapsedSecondsAtLastOutput,
                                                     outputInterval, remainingExplicitTimesForOutput);
}

void OutputMethodType::writeOutputLineIfScheduled(const OutputMethodList& outputMethods)
{
    if (lineIsDueAfterThisStep())
    {
        forcedWriteOutputLine(outputMethods);
    }
}

ConstructionVariables OutputMethodType::createOutputMethodTypeBaseConstructionVariables(
    CombinerVariables::TypesOfOutputMethod type, double recordedOutputInterval) const
{
    // Both lists of own entries are empty, so description and values each hold exactly the six
    // settings and match one to one.
    return describedOutputMethod(type, {}).record(recordedValues(recordedOutputInterval, {}));
}

std::vector<RecordedValue> OutputMethodType::recordedValues(double recordedOutputInterval,
                                                            std::vector<RecordedValue> ownValues) const
{
    // Values carry no labels here and are matched by position, so a setting added or moved must
    // change in settingsParameters at the same place. The realisation's own values follow in the
    // order of its own parameters.
    std::vector<RecordedValue> values{path, outputFiles, writeLineEachTimeStep, recordedOutputInterval,
                                      explicitTimesForOutput, precisionForOutput};
    values.insert(values.end(), std::make_move_iterator(ownValues.begin()), std::make_move_iterator(ownValues.end()));
    return values;
}

} // namespace Kavrino
