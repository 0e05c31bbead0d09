/*
 * Turns the selected reach properties into a plain tab-separated table with a single header line
 * whose column names spell out property, reach, layer, grain type and diameter. The base class
 * ReachPropertyTable selects the columns and writes the value lines; the code here supplies the
 * separators, the header and the points at which an extra line is forced. initialiseOutput has to
 * run first, since it starts the file that later lines are added to. description() and
 * createConstructionVariables() form a pair: one builds an object from recorded values, the other
 * records them.
 */
#include "output/OutputRegularRiverReachProperties.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace Kavrino
{

namespace
{

const ReachPropertyColumns::LineLayout& tableLayout()
{
    // Each separator is one tab and the line ends in a bare newline, which matches the header,
    // where one tab stands before each column name after the first.
    static const ReachPropertyColumns::LineLayout layout{"\t", "\t", "\t", "\t", "\t", "\n"};
    return layout;
}

} // namespace

OutputRegularRiverReachProperties::OutputRegularRiverReachProperties(OutputMethodSettings outputMethodSettings,
                                                                     ReachPropertyTableSettings tableSettings,
                                                                     const OverallParameters* overallParameters,
                                                                     const OverallMethods* overallMethods,
                                                                     const RiverSystemProperties* riverSystemProperties,
                                                                     const RiverSystemMethods* riverSystemMethods)
    : ReachPropertyTable(CombinerVariables::TypesOfOutputMethod::OutputRegularRiverReachProperties, "Reach", tableLayout(),
                         std::move(outputMethodSettings), std::move(tableSettings), overallParameters, overallMethods,
                         riverSystemProperties, riverSystemMethods)
{
}

OutputRegularRiverReachProperties::~OutputRegularRiverReachProperties() = default;

OutputMethodType* OutputRegularRiverReachProperties::createOutputMethodTypePointerCopy() const
{
    return new OutputRegularRiverReachProperties(constructedOutputMethodSettings(), constructedTableSettings(),
                                                 overallParameters, overallMethods, riverSystemProperties,
                                                 riverSystemMethods);
}

ConstructionVariables OutputRegularRiverReachProperties::createConstructionVariables() const
{
    // The empty list says that this table adds no value of its own; it has to agree with the empty
    // list given to describedTable in description().
    return description().description.record(recordedTableValues({}));
}

const DescribedRealisation<OutputMethodType>& OutputRegularRiverReachProperties::description()
{
    static const DescribedRealisation<OutputMethodType> described{
        describedTable(CombinerVariables::TypesOfOutputMethod::OutputRegularRiverReachProperties, {}),
        [](const ParameterValues& values) -> std::unique_ptr<OutputMethodType>
        {
            const BuiltModel model = builtModel(values);
            return std::make_unique<OutputRegularRiverReachProperties>(
                settingsOf(values), tableSettingsOf(values), model.overallParameters, model.overallMethods,
                model.riverSystemProperties, model.riverSystemMethods);
        }};
    return described;
}

void OutputRegularRiverReachProperties::initialiseOutput(const OutputMethodList& outputMethods)
{
    // Taken once and used for each reach, so the header counts on all reaches having as many
    // layers as the first column group.
    const int numberOfLayers = columns.numberOfLayersOfFirstColumnGroup();
    const std::vector<std::string> diameterTexts = toDefaultFormattedStrings(columns.fractionalGrainDiameters);
    const std::vector<std::string> grainTypeTexts = columns.treatedGrainTypeTexts();

    std::string header = "ElapsedSeconds";
    if (outputTimeStepLength)
    {
        header += "\tCurrentTimeStepLength[sec]";
    }
    // The nesting of property, reach, layer, grain type and diameter fixes the column order that
    // the value lines must share. With 2 reaches, 3 layers, 2 grain types and 4 diameters a strata
    // property takes 2 * 3 * 2 * 4 = 48 columns, a Grains one 16 and a Double one 2.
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
    // Comes after beginFile, which may truncate the file and would wipe out a line written
    // earlier.
    if (outputInitialValues)
    {
        forcedWriteOutputLine(outputMethods);
    }
}

void OutputRegularRiverReachProperties::finaliseOutput(const OutputMethodList& outputMethods)
{
    // With a line at each time step the final state is already in the table, and a forced one
    // would repeat it.
    if (!writeLineEachTimeStep)
    {
        forcedWriteOutputLine(outputMethods);
    }
}

} // namespace Kavrino
