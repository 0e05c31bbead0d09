#include "output/ReachPropertyTable.h"

#include <utility>

#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"

namespace Kavrino
{

ReachPropertyTable::ReachPropertyTable(CombinerVariables::TypesOfOutputMethod type,
                                       const char* regularReachPrefix,
                                       const ReachPropertyColumns::LineLayout& layout,
                                       std::vector<Property> regularRiverReachPropertiesForOutput,
                                       std::vector<int> reachIDsForOutput,
                                       bool outputTimeStepLength,
                                       bool outputInitialValues,
                                       bool printUpstreamMargins,
                                       bool printDownstreamMargin,
                                       std::string path,
                                       std::vector<std::string> outputFiles,
                                       bool writeLineEachTimeStep,
                                       double outputInterval,
                                       const std::vector<double>& explicitTimesForOutput,
                                       int precisionForOutput,
                                       bool useSecondaryOutputInterval,
                                       int referenceCellUserCellID,
                                       Property referenceProperty,
                                       double thresholdToBeExceeded,
                                       double secondaryOutputInterval,
                                       const OverallParameters* overallParameters,
                                       const OverallMethods* overallMethods,
                                       const RiverSystemProperties* riverSystemProperties,
                                       const RiverSystemMethods* riverSystemMethods)
    : OutputMethodType(std::move(path), std::move(outputFiles), writeLineEachTimeStep, outputInterval,
                       explicitTimesForOutput, precisionForOutput, overallParameters, overallMethods,
                       riverSystemProperties, riverSystemMethods),
      outputTimeStepLength(outputTimeStepLength),
      outputInitialValues(outputInitialValues),
      outputFile(singleOutputFileName(this->path, this->outputFiles, CombinerVariables::typeOfOutputMethodToString(type))),
      columns(std::move(regularRiverReachPropertiesForOutput), std::move(reachIDsForOutput), printUpstreamMargins,
              printDownstreamMargin, regularReachPrefix, useSecondaryOutputInterval, referenceCellUserCellID,
              referenceProperty, thresholdToBeExceeded, secondaryOutputInterval, outputInterval, *overallParameters,
              *riverSystemProperties),
      layout(layout)
{
    typeOfOutputMethod = type;
    setOutputNumberFormat(textBuilder, precisionForOutput);
}

ReachPropertyTable::~ReachPropertyTable() = default;

ConstructionVariables ReachPropertyTable::createConstructionVariables() const
{
    ConstructionVariables result =
        createOutputMethodTypeBaseConstructionVariables(typeOfOutputMethod, columns.primaryOutputInterval);
    columns.addToConstructionVariables(result);
    result.labelledBools["outputTimeStepLength"] = {outputTimeStepLength};
    result.labelledBools["outputInitialValues"] = {outputInitialValues};
    return result;
}

void ReachPropertyTable::update(const OutputMethodList&)
{
    if (columns.useSecondaryOutputInterval)
    {
        outputInterval = columns.outputIntervalInForce();
    }
}

void ReachPropertyTable::forcedWriteOutputLine(const OutputMethodList&)
{
    columns.appendDataLine(emptyTextBuilder(), *overallParameters, outputTimeStepLength, layout);
    outputFile.append(textBuilder.str());
}

void ReachPropertyTable::appendGrainstoOStringStream(const Grains& grains)
{
    columns.appendGrains(textBuilder, grains, layout);
}

std::string ReachPropertyTable::printGrains(const Grains& grains)
{
    emptyTextBuilder();
    appendGrainstoOStringStream(grains);
    return textBuilder.str();
}

std::string ReachPropertyTable::printStrata(const std::vector<Grains>& strata)
{
    columns.appendStrata(emptyTextBuilder(), strata, layout);
    return textBuilder.str();
}

std::string ReachPropertyTable::printGrainsProperty(const RegularRiverReachProperties* cell, Property property)
{
    columns.appendGrainsProperty(emptyTextBuilder(), cell, property, layout);
    return textBuilder.str();
}

void ReachPropertyTable::beginFile(const std::string& header, bool closingBars)
{
    const double startSeconds = overallParameters->elapsedSeconds;
    emptyTextBuilder() << startSeconds;
    outputFile.beginTable(header, startSeconds, textBuilder.str(), closingBars);
}

std::ostringstream& ReachPropertyTable::emptyTextBuilder()
{
    textBuilder.str("");
    textBuilder.clear();
    return textBuilder;
}

} // namespace Kavrino
