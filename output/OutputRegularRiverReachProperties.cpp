#include "output/OutputRegularRiverReachProperties.h"

#include <cstddef>
#include <utility>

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
    : ReachPropertyTable(CombinerVariables::TypesOfOutputMethod::OutputRegularRiverReachProperties, "Reach", tableLayout(),
                         std::move(regularRiverReachPropertiesForOutput), std::move(reachIDsForOutput),
                         outputTimeStepLength, outputInitialValues, printUpstreamMargins, printDownstreamMargin,
                         std::move(path), std::move(outputFiles), writeLineEachTimeStep, outputInterval,
                         explicitTimesForOutput, precisionForOutput, useSecondaryOutputInterval, referenceCellUserCellID,
                         referenceProperty, thresholdToBeExceeded, secondaryOutputInterval, overallParameters,
                         overallMethods, riverSystemProperties, riverSystemMethods)
{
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

void OutputRegularRiverReachProperties::initialiseOutput(const OutputMethodList& outputMethods)
{
    const int numberOfLayers = columns.numberOfLayersOfFirstColumnGroup();
    const std::vector<std::string> diameterTexts = toDefaultFormattedStrings(columns.fractionalGrainDiameters);
    const std::vector<std::string> grainTypeTexts = columns.treatedGrainTypeTexts();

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
    beginFile(header, false);
    if (outputInitialValues)
    {
        forcedWriteOutputLine(outputMethods);
    }
}

void OutputRegularRiverReachProperties::finaliseOutput(const OutputMethodList& outputMethods)
{
    if (!writeLineEachTimeStep)
    {
        forcedWriteOutputLine(outputMethods);
    }
}

} // namespace Kavrino
