#include "output/OutputMethodType.h"

#include <algorithm>
#include <string>
#include <utility>

#include "foundation/CellIDConversions.h"
#include "foundation/StringTools.h"
#include "state/OverallParameters.h"
#include "state/RiverSystemProperties.h"

namespace Kavrino
{

namespace
{

constexpr int maximumPrecisionForOutput = 100;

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
    remainingExplicitTimesForOutput.assign(this->explicitTimesForOutput.rbegin(), this->explicitTimesForOutput.rend());
    elapsedSecondsAtLastOutput = overallParameters->elapsedSeconds;
    while (!remainingExplicitTimesForOutput.empty() &&
           remainingExplicitTimesForOutput.back() <= elapsedSecondsAtLastOutput)
    {
        remainingExplicitTimesForOutput.pop_back();
    }
}

OutputMethodType::~OutputMethodType() = default;

OutputMethodSettings OutputMethodType::outputMethodSettings() const
{
    return {path, outputFiles, writeLineEachTimeStep, outputInterval, explicitTimesForOutput, precisionForOutput};
}

void OutputMethodType::makePathEndWithOneSlash()
{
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
            if (!cell.upstreamMarginCell && !cell.downstreamMarginCell)
            {
                reachIDsForOutput.push_back(
                    CellIDConversions::getUserCellIDcorrespondingToRealCellID(cell.internalCellID, network.cellIDMap));
                reaches.push_back(&cell.regularRiverReachProperties);
            }
        }
        return reaches;
    }
    for (int userCellID : reachIDsForOutput)
    {
        const int realCellID = CellIDConversions::getRealCellIDcorrespondingToUserCellID(userCellID, network.cellIDMap);
        reaches.push_back(&network.cellProperties.at(static_cast<std::size_t>(realCellID)).regularRiverReachProperties);
    }
    return reaches;
}

bool OutputMethodType::isDueToWriteLineWithoutUpdatingParameters(double currentElapsedSeconds,
                                                                 double elapsedSecondsAtLastOutput,
                                                                 double outputInterval,
                                                                 const std::vector<double>& remainingExplicitTimes)
{
    if (currentElapsedSeconds >= elapsedSecondsAtLastOutput + outputInterval)
    {
        return true;
    }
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
    elapsedSecondsAtLastOutput = currentElapsedSeconds;
    while (!remainingExplicitTimes.empty() && remainingExplicitTimes.back() <= currentElapsedSeconds)
    {
        remainingExplicitTimes.pop_back();
    }
    return true;
}

bool OutputMethodType::lineIsDueAfterThisStep()
{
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
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::OutputMethodType;
    result.realisationType = CombinerVariables::typeOfOutputMethodToString(type);
    result.labelledStrings["path"] = {path};
    result.labelledStrings["outputFiles"] = outputFiles;
    result.labelledBools["writeLineEachTimeStep"] = {writeLineEachTimeStep};
    result.labelledDoubles["outputInterval"] = {recordedOutputInterval};
    result.labelledDoubles["explicitTimesForOutput"] = explicitTimesForOutput;
    result.labelledInts["precisionForOutput"] = {precisionForOutput};
    return result;
}

} // namespace Kavrino
