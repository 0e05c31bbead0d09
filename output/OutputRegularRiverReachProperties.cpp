#include "output/OutputRegularRiverReachProperties.h"

#include <utility>

#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"

namespace Kavrino
{

namespace
{

const ReachPropertyColumns::LineLayout& tableLayout()
{
    static const ReachPropertyColumns::LineLayout layout{"\t", "\t", "\t", "\t", "\t", "\n"};
    return layout;
}

} // namespace

OutputRegularRiverReachProperties::OutputRegularRiverReachProperties(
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
      outputFile(singleOutputFileName(this->path, this->outputFiles, "OutputRegularRiverReachProperties")),
      columns(std::move(regularRiverReachPropertiesForOutput), std::move(reachIDsForOutput), printUpstreamMargins,
              printDownstreamMargin, "Reach", useSecondaryOutputInterval, referenceCellUserCellID, referenceProperty,
              thresholdToBeExceeded, secondaryOutputInterval, outputInterval, *overallParameters,
              *riverSystemProperties)
{
    typeOfOutputMethod = CombinerVariables::TypesOfOutputMethod::OutputRegularRiverReachProperties;
    setOutputNumberFormat(textBuilder, precisionForOutput);
}

OutputRegularRiverReachProperties::~OutputRegularRiverReachProperties() = default;

OutputMethodType* OutputRegularRiverReachProperties::createOutputMethodTypePointerCopy() const
{
    // The primary interval, not the one in force: a copy made while the secondary interval holds
    // would otherwise lose the configured interval for good.
    return new OutputRegularRiverReachProperties(
        columns.regularRiverReachPropertiesForOutput, columns.reachIDsForOutput, outputTimeStepLength,
        outputInitialValues, columns.printUpstreamMargins, columns.printDownstreamMargin, path, outputFiles,
        writeLineEachTimeStep, columns.primaryOutputInterval, explicitTimesForOutput, precisionForOutput,
        columns.useSecondaryOutputInterval, columns.referenceCellUserCellID, columns.referenceProperty,
        columns.thresholdToBeExceeded, columns.secondaryOutputInterval, overallParameters, overallMethods,
        riverSystemProperties, riverSystemMethods);
}

ConstructionVariables OutputRegularRiverReachProperties::createConstructionVariables() const
{
    ConstructionVariables result = createOutputMethodTypeBaseConstructionVariables(
        CombinerVariables::TypesOfOutputMethod::OutputRegularRiverReachProperties, columns.primaryOutputInterval);
    columns.addToConstructionVariables(result);
    result.labelledBools["outputTimeStepLength"] = {outputTimeStepLength};
    result.labelledBools["outputInitialValues"] = {outputInitialValues};
    return result;
}

void OutputRegularRiverReachProperties::initialiseOutput(const OutputMethodList& outputMethods)
{
    const int numberOfLayers = columns.numberOfLayersOfFirstColumnGroup();
    std::vector<std::string> diameterTexts;
    diameterTexts.reserve(columns.fractionalGrainDiameters.size());
    for (double diameter : columns.fractionalGrainDiameters)
    {
        diameterTexts.push_back(toDefaultFormattedString(diameter));
    }
    std::vector<std::string> grainTypeTexts;
    for (CombinerVariables::TypesOfGrains type : columns.treatedGrainTypes)
    {
        grainTypeTexts.push_back(CombinerVariables::typeOfGrainsToString(type));
    }

    std::string header = "ElapsedSeconds";
    if (outputTimeStepLength)
    {
        header += "\tCurrentTimeStepLength[sec]";
    }
    for (std::size_t p = 0; p < columns.regularRiverReachPropertiesForOutput.size(); ++p)
    {
        const std::string property =
            CombinerVariables::typeOfRegularRiverReachPropertiesToString(columns.regularRiverReachPropertiesForOutput[p]);
        for (const std::string& group : columns.reachNamesForOutput)
        {
            const std::string groupColumn = "\t" + property + "_" + group;
            switch (columns.valueKinds[p])
            {
            case ReachPropertyColumns::ValueKind::Double:
                header += groupColumn;
                break;
            case ReachPropertyColumns::ValueKind::Grains:
                for (const std::string& grainType : grainTypeTexts)
                    for (const std::string& diameter : diameterTexts)
                        header += groupColumn + "_" + grainType + "_Fraction" + diameter + "m";
                break;
            case ReachPropertyColumns::ValueKind::Strata:
                for (int layer = 0; layer < numberOfLayers; ++layer)
                    for (const std::string& grainType : grainTypeTexts)
                        for (const std::string& diameter : diameterTexts)
                            header += groupColumn + "_Layer" + std::to_string(layer) + "_" + grainType + "_Fraction" +
                                      diameter + "m";
                break;
            }
        }
    }
    header += "\n";
    outputFile.replaceContent(header);
    if (outputInitialValues)
    {
        forcedWriteOutputLine(outputMethods);
    }
}

void OutputRegularRiverReachProperties::update(const OutputMethodList&)
{
    if (columns.useSecondaryOutputInterval)
    {
        outputInterval = columns.outputIntervalInForce();
    }
}

void OutputRegularRiverReachProperties::forcedWriteOutputLine(const OutputMethodList&)
{
    textBuilder.str("");
    textBuilder.clear();
    columns.appendDataLine(textBuilder, *overallParameters, outputTimeStepLength, tableLayout());
    outputFile.append(textBuilder.str());
}

void OutputRegularRiverReachProperties::finaliseOutput(const OutputMethodList& outputMethods)
{
    if (!writeLineEachTimeStep)
    {
        forcedWriteOutputLine(outputMethods);
    }
}

void OutputRegularRiverReachProperties::appendGrainstoOStringStream(const Grains& grains)
{
    columns.appendGrains(textBuilder, grains, tableLayout());
}

std::string OutputRegularRiverReachProperties::printGrains(const Grains& grains)
{
    textBuilder.str("");
    textBuilder.clear();
    appendGrainstoOStringStream(grains);
    return textBuilder.str();
}

std::string OutputRegularRiverReachProperties::printStrata(const std::vector<Grains>& strata)
{
    textBuilder.str("");
    textBuilder.clear();
    columns.appendStrata(textBuilder, strata, tableLayout());
    return textBuilder.str();
}

std::string OutputRegularRiverReachProperties::printGrainsProperty(const RegularRiverReachProperties* cell,
                                                                   Property property)
{
    textBuilder.str("");
    textBuilder.clear();
    columns.appendGrainsProperty(textBuilder, cell, property, tableLayout());
    return textBuilder.str();
}

} // namespace Kavrino
