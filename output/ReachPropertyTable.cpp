/*
 * Holds what the reach-property tables have in common: building the columns from settings,
 * translating those settings to and from a record, and composing text for the output file.
 * Settings are described and read by key in static functions, turned into columns by the
 * constructor, and given back from those columns for a record or a copy. During a run, update
 * picks the interval in force and forcedWriteOutputLine writes a line. The text functions share
 * one text builder, so each text must be taken out before the next one is begun.
 */
#include "output/ReachPropertyTable.h"

#include <iterator>
#include <utility>

#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"

namespace Kavrino
{

// The two line switches are read from tableSettings before it is moved into the columns; this
// relies on the order in which the header declares the members. The columns take the base's
// outputInterval as the primary interval while it still has its configured value. The layout is
// kept by reference only.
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
    // Once is enough, because emptying the builder leaves its number format alone.
    setOutputNumberFormat(textBuilder, precisionForOutput);
}

ReachPropertyTable::~ReachPropertyTable() = default;

OutputMethodSettings ReachPropertyTable::constructedOutputMethodSettings() const
{
    OutputMethodSettings settings = outputMethodSettings();
    // With a primary interval of 3600 s and a secondary of 60 s in force, outputInterval is 60,
    // but the copy gets 3600.
    settings.outputInterval = columns.primaryOutputInterval;
    return settings;
}

ReachPropertyTableSettings ReachPropertyTable::constructedTableSettings() const
{
    // The values go by position, in the order in which ReachPropertyTableSettings declares its
    // fields. Neighbouring switches, or the threshold and the interval, would still compile if
    // swapped.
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

// The order of the parameters here must stay that of the values in recordedTableValues, which
// carry no keys of their own.
RealisationDescription ReachPropertyTable::describedTable(CombinerVariables::TypesOfOutputMethod type,
                                                          std::vector<ParameterDescription> layoutParameters)
{
    // Default-constructed, so the fallback values below are the ones the struct declares: false,
    // 0, discharge, 0.0 and 0.0.
    const ReachPropertyTableSettings placeholders;
    std::vector<ParameterDescription> parameters;
    parameters.push_back(
        textListParameter("regularRiverReachPropertiesForOutput", "").checkedBy(&checkTextOf<Property>));
    parameters.push_back(countListParameter("reachIDsForOutput", ""));
    parameters.push_back(flagParameter("outputTimeStepLength", ""));
    parameters.push_back(flagParameter("outputInitialValues", ""));
    parameters.push_back(flagParameter("printUpstreamMargins", ""));
    parameters.push_back(flagParameter("printDownstreamMargin", ""));
    // The layout's own parameters sit between the margin switches and the secondary interval, the
    // same place recordedTableValues gives their values.
    parameters.insert(parameters.end(), std::make_move_iterator(layoutParameters.begin()),
                      std::make_move_iterator(layoutParameters.end()));
    // Without the secondary interval its four values are not read, whatever the record holds: the
    // table keeps the placeholders and writes them back into its record, but never uses them.
    const std::string secondary = "useSecondaryOutputInterval";
    parameters.push_back(flagParameter(secondary, "").optional(placeholders.useSecondaryOutputInterval));
    parameters.push_back(
        countParameter("referenceCellUserCellID", "").onlyWhenFlag(secondary, placeholders.referenceCellUserCellID));
    parameters.push_back(textParameter("referenceProperty", "")
                             .onlyWhenFlag(secondary, CombinerVariables::textOf(placeholders.referenceProperty))
                             .checkedBy(&checkTextOf<Property>));
    parameters.push_back(
        numberParameter("thresholdToBeExceeded", "").onlyWhenFlag(secondary, placeholders.thresholdToBeExceeded));
    parameters.push_back(
        numberParameter("secondaryOutputInterval", "").onlyWhenFlag(secondary, placeholders.secondaryOutputInterval));
    return describedOutputMethod(type, std::move(parameters));
}

// Values are fetched by key, so the order of reading is free, but each key must match one in
// describedTable.
ReachPropertyTableSettings ReachPropertyTable::tableSettingsOf(const ParameterValues& values)
{
    ReachPropertyTableSettings settings;
    for (const std::string& text : values.texts("regularRiverReachPropertiesForOutput"))
    {
        settings.regularRiverReachPropertiesForOutput.push_back(CombinerVariables::parse<Property>(text));
    }
    settings.reachIDsForOutput = values.counts("reachIDsForOutput");
    settings.outputTimeStepLength = values.flag("outputTimeStepLength");
    settings.outputInitialValues = values.flag("outputInitialValues");
    settings.printUpstreamMargins = values.flag("printUpstreamMargins");
    settings.printDownstreamMargin = values.flag("printDownstreamMargin");
    settings.useSecondaryOutputInterval = values.flag("useSecondaryOutputInterval");
    // These four are fetched whether or not the switch is set; when it is off, the description
    // supplies the placeholders, so the property text still parses.
    settings.referenceCellUserCellID = values.count("referenceCellUserCellID");
    settings.referenceProperty = CombinerVariables::parse<Property>(values.text("referenceProperty"));
    settings.thresholdToBeExceeded = values.number("thresholdToBeExceeded");
    settings.secondaryOutputInterval = values.number("secondaryOutputInterval");
    return settings;
}

// Property values are written as the texts that tableSettingsOf parses back. The reach IDs come
// from the columns, so a table configured with none records the full list of regular reaches.
std::vector<RecordedValue> ReachPropertyTable::recordedTableValues(std::vector<RecordedValue> layoutValues) const
{
    std::vector<std::string> properties;
    for (Property property : columns.regularRiverReachPropertiesForOutput)
    {
        properties.push_back(CombinerVariables::textOf(property));
    }
    std::vector<RecordedValue> values{std::move(properties), columns.reachIDsForOutput, outputTimeStepLength,
                                      outputInitialValues, columns.printUpstreamMargins, columns.printDownstreamMargin};
    values.insert(values.end(), std::make_move_iterator(layoutValues.begin()), std::make_move_iterator(layoutValues.end()));
    values.insert(values.end(), {columns.useSecondaryOutputInterval, columns.referenceCellUserCellID,
                                 CombinerVariables::textOf(columns.referenceProperty), columns.thresholdToBeExceeded,
                                 columns.secondaryOutputInterval});
    return recordedValues(columns.primaryOutputInterval, std::move(values));
}

void ReachPropertyTable::update(const OutputMethodList&)
{
    // Without the secondary interval, outputInterval keeps its configured value. The time loop
    // updates the output methods before it asks for a scheduled line, so a change of interval
    // already counts for the step just completed.
    if (columns.useSecondaryOutputInterval)
    {
        outputInterval = columns.outputIntervalInForce();
    }
}

void ReachPropertyTable::forcedWriteOutputLine(const OutputMethodList&)
{
    // The line reaches the file only after it is complete: if composing it throws, for instance
    // for a mixture without a treated grain type, no partial line is appended.
    columns.appendDataLine(emptyTextBuilder(), *overallParameters, outputTimeStepLength, layout);
    outputFile.append(textBuilder.str());
}

// Adds to whatever the builder already holds; printGrains is the variant that starts from empty.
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
    // The start time goes through the same builder as the data lines, so its text has the number
    // format of their elapsed seconds. beginTable gets both the number and this text.
    emptyTextBuilder() << startSeconds;
    outputFile.beginTable(header, startSeconds, textBuilder.str(), closingBars);
}

std::ostringstream& ReachPropertyTable::emptyTextBuilder()
{
    // Replacing the text does not reset the stream's error state, hence the clear that follows: a
    // stream left in a failed state would ignore everything inserted later. Neither call changes
    // the precision or format flags.
    textBuilder.str("");
    textBuilder.clear();
    return textBuilder;
}

} // namespace Kavrino
