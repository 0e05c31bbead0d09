#include "output/ReachPropertyTable.h"

#include <utility>

#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"

namespace Kavrino
{

ReachPropertyTable::ReachPropertyTable(CombinerVariables::TypesOfOutputMethod type,
                                       const char* regularReachPrefix,
                                       const ReachPropertyColumns::LineLayout& layout,
                                       OutputMethodSettings outputMethodSettings,
                                       ReachPropertyTableSettings tableSettings,
                                       const OverallParameters* overallParameters,
                                       const OverallMethods* overallMethods,
                                       const RiverSystemProperties* riverSystemProperties,
                                       const RiverSystemMethods* riverSystemMethods)
    : OutputMethodType(std::move(outputMethodSettings), overallParameters, overallMethods, riverSystemProperties,
                       riverSystemMethods),
      outputTimeStepLength(tableSettings.outputTimeStepLength),
      outputInitialValues(tableSettings.outputInitialValues),
      outputFile(singleOutputFileName(path, outputFiles, CombinerVariables::typeOfOutputMethodToString(type))),
      columns(std::move(tableSettings), regularReachPrefix, outputInterval, *overallParameters, *riverSystemProperties),
      layout(layout)
{
    typeOfOutputMethod = type;
    setOutputNumberFormat(textBuilder, precisionForOutput);
}

ReachPropertyTable::~ReachPropertyTable() = default;

OutputMethodSettings ReachPropertyTable::constructedOutputMethodSettings() const
{
    OutputMethodSettings settings = outputMethodSettings();
    settings.outputInterval = columns.primaryOutputInterval;
    return settings;
}

ReachPropertyTableSettings ReachPropertyTable::constructedTableSettings() const
{
    return {columns.regularRiverReachPropertiesForOutput,
            columns.reachIDsForOutput,
            outputTimeStepLength,
            outputInitialValues,
            columns.printUpstreamMargins,
            columns.printDownstreamMargin,
            columns.useSecondaryOutputInterval,
            columns.referenceCellUserCellID,
            columns.referenceProperty,
            columns.thresholdToBeExceeded,
            columns.secondaryOutputInterval};
}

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
