/*
 * Writes a text report of how a simulation is set up: run details first, then one block or more
 * for each chosen interface. initialiseOutput does all the writing; the other output calls do
 * nothing. A block is made by asking the method object in use for its ConstructionVariables record
 * and printing that record by the parameter descriptions in RealisationRegistry, which supply
 * captions, order and conditions. Nested strategies go back through the same record writers, one
 * tab deeper. The messages thrown here are std::string objects, not std::exception ones.
 */
#include "output/OutputSimulationSetup.h"

#include <filesystem>
#include <locale>
#include <map>
#include <memory>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/RealisationRegistry.h"
#include "engine/FlowMethods.h"
#include "engine/FlowTypeMethods.h"
#include "engine/OverallMethods.h"
#include "engine/RegularRiverReachMethods.h"
#include "engine/RiverSystemMethods.h"
#include "foundation/RealisationDescription.h"
#include "foundation/StringTools.h"
#include "hydraulics/CalcGradient.h"
#include "hydraulics/CalcTau.h"
#include "hydraulics/FlowResistance.h"
#include "output/OutputTextFile.h"
#include "sediment/BedloadFlowMethods.h"
#include "sediment/CalcActiveWidth.h"
#include "sediment/CalcBedloadCapacity.h"
#include "sediment/SedimentFlowMethods.h"
#include "state/OverallParameters.h"
#include "state/RiverReachProperties.h"
#include "state/RiverSystemProperties.h"
#include "state/StrataSorting.h"

namespace Kavrino
{

namespace
{

using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;

// Given to the base class as output interval and recorded like that of other output methods, but
// it times nothing here because update() is empty.
constexpr double fixedOutputInterval = 444.4;
// The build has to define KAVRINO_VERSION as a string literal; without it this code does not
// compile.
constexpr const char* modelVersion = KAVRINO_VERSION;

// Only makes the text; the callers throw it as a std::string, which a handler for std::exception
// does not catch.
std::string notTreated(const std::string& realisationType)
{
    return realisationType + " is not treated in OutputSimulationSetup.";
}

// Called by each record writer before it writes anything, so a record of another interface adds no
// line to the report.
void requireInterface(const ConstructionVariables& record, Interfaces expected, const char* writer)
{
    if (record.interfaceOrCombinerType != expected)
    {
        throw std::string("Not matching type of interface. (OutputSimulationSetup::") + writer + ")";
    }
}

// The lines of one record at one depth: each the depth's tabs, a label, the value and "\n". A value
// is element 0 of the record's entry; a record without the entry is refused with its name.
class RecordLines
{
public:
    // Building the object already writes the first line. It keeps references to the stream, the
    // record and the report, which have to outlive it.
    RecordLines(std::ostream& stream, const ConstructionVariables& record, int depth, const OutputSimulationSetup& report)
        : stream(stream), record(record), depth(depth), report(report)
    {
        line("Realisation type:\t") << record.realisationType << '\n';
    }

    void title(const char* text) { line(text) << '\n'; }
    // The label goes out before the value is looked up, since << evaluates its left side first; a
    // missing entry thus throws with the label already in the stream. The same holds for intValue
    // and stringValue.
    void doubleValue(const char* label, const char* key) { line(label) << first(record.labelledDoubles, key) << '\n'; }
    void intValue(const char* label, const char* key) { line(label) << first(record.labelledInts, key) << '\n'; }
    void stringValue(const char* label, const char* key) { line(label) << first(record.labelledStrings, key) << '\n'; }
    // Returns the value, on which further lines may depend.
    bool boolValue(const char* label, const char* key)
    {
        // Looked up before the label is written, so a missing flag leaves no half line behind.
        const bool value = first(record.labelledBools, key);
        line(label) << report.boolToString(value) << '\n';
        return value;
    }
    // The label, then a blank and the value for each element.
    void doubleList(const char* label, const char* key)
    {
        line(label);
        // Uses entry() and not first(), so an empty list is allowed and gives the label alone;
        // only a missing one throws.
        for (double value : entry(record.labelledDoubles, key))
        {
            stream << ' ' << value;
        }
        stream << '\n';
    }
    // The title at this depth; the caller writes the nested record one tab deeper.
    const ConstructionVariables& nested(const char* titleText, const char* key)
    {
        // The reference returned below points into the outer record and is good only as long as
        // that record lives.
        title(titleText);
        return first(record.labelledObjects, key);
    }
    int nestedDepth() const { return depth + 1; }

private:
    // Starts a line and hands the stream back, so that the value can be chained on; at depth 0
    // there are no tabs.
    std::ostream& line(const char* label)
    {
        for (int tab = 0; tab < depth; ++tab)
        {
            stream << '\t';
        }
        return stream << label;
    }

    template <typename Value>
    const std::vector<Value>& entry(const std::map<std::string, std::vector<Value>>& entries, const char* key) const
    {
        const auto found = entries.find(key);
        if (found == entries.end())
        {
            throw std::string("The variable ") + key + " is missing in the record of " + record.realisationType +
                " for OutputSimulationSetup.";
        }
        return found->second;
    }

    // A reference into the record; a value for the bools, whose list holds no bool objects.
    template <typename Value>
    typename std::vector<Value>::const_reference first(const std::map<std::string, std::vector<Value>>& entries,
                                                       const char* key) const
    {
        const std::vector<Value>& values = entry(entries, key);
        // An entry with an empty list is reported just like a missing one, because front() of an
        // empty vector is undefined.
        if (values.empty())
        {
            throw std::string("The variable ") + key + " is missing in the record of " + record.realisationType +
                " for OutputSimulationSetup.";
        }
        return values.front();
    }

    std::ostream& stream;
    const ConstructionVariables& record;
    const int depth;
    const OutputSimulationSetup& report;
};

// The writer of a nested strategy, chosen by the interface its description names.
void addStrategyToFileStream(std::ostream& stream, const ConstructionVariables& record, Interfaces strategy, int depth,
                             const OutputSimulationSetup& report)
{
    // Closes a recursion: the called writer checks the record and comes back to
    // addDescribedLines(), which may meet further strategies. An interface that is to be nested
    // needs a case here as well as a writer.
    switch (strategy)
    {
    case Interfaces::CalcThresholdForInitiationOfBedloadMotion:
        report.addCalcThresholdForInitiationOfBedloadMotionToFileStream(stream, record, depth);
        return;
    case Interfaces::CalcHidingFactors:
        report.addCalcHidingFactorsToFileStream(stream, record, depth);
        return;
    case Interfaces::CalcGradient:
        report.addCalcGradientToFileStream(stream, record, depth);
        return;
    case Interfaces::FlowResistance:
        report.addFlowResistanceToFileStream(stream, record, depth);
        return;
    default:
        throw "The selected interface " + CombinerVariables::textOf(strategy) + " is not treated in OutputSimulationSetup.";
    }
}

// The lines of a described realisation: its parameters in the description's report order, those
// that depend on a flag only when it has their value, nested strategies by their own writers.
void addDescribedLines(std::ostream& stream, const ConstructionVariables& record, int depth,
                       const OutputSimulationSetup& report)
{
    // Looked up by interface and realisation together; a null result means that the registry has
    // no description for the pair.
    const RealisationDescription* description =
        RealisationRegistry::find(record.interfaceOrCombinerType, record.realisationType);
    // Built before the null check, so even for an undescribed realisation the type line is in the
    // stream when the exception leaves.
    RecordLines lines(stream, record, depth, report);
    if (description == nullptr)
    {
        throw notTreated(record.realisationType);
    }
    // Values of the flags written so far, by label. A flag has to come before the parameters that
    // depend on it and must not itself be skipped, since at() throws std::out_of_range for a label
    // that is not yet in the map.
    std::map<std::string, bool> flags;
    for (const ParameterDescription* parameter : description->parametersInReportOrder())
    {
        // onlyWhen takes precedence; reportOnlyWhen counts only if that is empty.
        const std::string& condition = parameter->onlyWhen.empty() ? parameter->reportOnlyWhen : parameter->onlyWhen;
        // A parameter is left out if its condition flag is false or its "unless" flag is true.
        // With both named, condition true and "unless" false is the one combination that prints
        // it. An empty name puts no restriction.
        if ((!condition.empty() && !flags.at(condition)) ||
            (!parameter->reportOnlyUnless.empty() && flags.at(parameter->reportOnlyUnless)))
        {
            continue;
        }
        // Without a captionFlag the normal caption is used; with one, a false flag switches to the
        // other wording for the same value.
        const bool otherCaption = !parameter->captionFlag.empty() && !flags.at(parameter->captionFlag);
        const char* caption = otherCaption ? parameter->captionWhenFlagIsFalse.c_str() : parameter->caption.c_str();
        const char* label = parameter->label.c_str();
        switch (parameter->kind)
        {
        case ParameterKind::Flag:
            // Printed under the caption but remembered under the label, the name by which
            // conditions refer to it.
            flags[parameter->label] = lines.boolValue(caption, label);
            break;
        case ParameterKind::Count:
            lines.intValue(caption, label);
            break;
        case ParameterKind::Number:
            lines.doubleValue(caption, label);
            break;
        case ParameterKind::Text:
            lines.stringValue(caption, label);
            break;
        case ParameterKind::NumberList:
            lines.doubleList(caption, label);
            break;
        case ParameterKind::CountList:
        case ParameterKind::TextList:
            // No reported realisation has one: the report has no lines for it.
            throw notTreated(record.realisationType);
        case ParameterKind::Strategy:
        {
            const ConstructionVariables& nested = lines.nested(caption, label);
            // The interface comes from the description and not from the nested record; the chosen
            // writer then refuses a record that does not match.
            addStrategyToFileStream(stream, nested, parameter->strategyInterface, lines.nestedDepth(), report);
            break;
        }
        case ParameterKind::StrategyList:
            // No reported realisation has one: the report has no lines for it.
            throw notTreated(record.realisationType);
        }
    }
}

} // namespace

// For a report by the running program itself. The delegated constructor completes first with 0, ""
// and 0 as date, and the body then puts in the real one.
OutputSimulationSetup::OutputSimulationSetup(
    const std::vector<CombinerVariables::TypesOfCombinersAndInterfaces>& setupPropertiesForOutput,
    bool printSimulationID,
    const std::string& simulationID,
    bool printSimulationName,
    const std::string& simulationName,
    bool printStartingTime,
    bool printModelVersion,
    std::string path,
    std::vector<std::string> outputFiles,
    int precisionForOutput,
    const OverallParameters* overallParameters,
    const OverallMethods* overallMethods,
    const RiverSystemProperties* riverSystemProperties,
    const RiverSystemMethods* riverSystemMethods)
    : OutputSimulationSetup(setupPropertiesForOutput, printSimulationID, simulationID, printSimulationName,
                            simulationName, printStartingTime, printModelVersion, 0, "", 0, std::move(path),
                            std::move(outputFiles), precisionForOutput, overallParameters, overallMethods,
                            riverSystemProperties, riverSystemMethods)
{
    // The date on which this file was compiled, so always that of the running program.
    CompilationDate date = compilationDateFromText(__DATE__);
    compilationYear = date.year;
    compilationMonth = std::move(date.month);
    compilationDay = date.day;
}

// Takes the date from the caller, which lets a copy keep the date of its original.
OutputSimulationSetup::OutputSimulationSetup(
    const std::vector<CombinerVariables::TypesOfCombinersAndInterfaces>& setupPropertiesForOutput,
    bool printSimulationID,
    const std::string& simulationID,
    bool printSimulationName,
    const std::string& simulationName,
    bool printStartingTime,
    bool printModelVersion,
    int compilationYear,
    const std::string& compilationMonth,
    int compilationDay,
    std::string path,
    std::vector<std::string> outputFiles,
    int precisionForOutput,
    const OverallParameters* overallParameters,
    const OverallMethods* overallMethods,
    const RiverSystemProperties* riverSystemProperties,
    const RiverSystemMethods* riverSystemMethods)
    : OutputMethodType({std::move(path), std::move(outputFiles), false, fixedOutputInterval, {}, precisionForOutput},
                       overallParameters, overallMethods, riverSystemProperties, riverSystemMethods),
      setupPropertiesForOutput(setupPropertiesForOutput),
      printSimulationID(printSimulationID),
      simulationID(simulationID),
      printSimulationName(printSimulationName),
      simulationName(simulationName),
      printStartingTime(printStartingTime),
      printModelVersion(printModelVersion),
      compilationYear(compilationYear),
      compilationMonth(compilationMonth),
      compilationDay(compilationDay),
      localTimeOfWriting(&OutputSimulationSetup::currentLocalTime)
{
    // Set in the body because the base constructor is not told the type.
    typeOfOutputMethod = CombinerVariables::TypesOfOutputMethod::OutputSimulationSetup;
}

OutputSimulationSetup::~OutputSimulationSetup() = default;

OutputMethodType* OutputSimulationSetup::createOutputMethodTypePointerCopy() const
{
    // Uses the constructor with the date. localTimeOfWriting is not passed on: the copy starts
    // with currentLocalTime() even if the original had another clock set.
    return new OutputSimulationSetup(setupPropertiesForOutput, printSimulationID, simulationID, printSimulationName,
                                     simulationName, printStartingTime, printModelVersion, compilationYear,
                                     compilationMonth, compilationDay, path, outputFiles, precisionForOutput,
                                     overallParameters, overallMethods, riverSystemProperties, riverSystemMethods);
}

ConstructionVariables OutputSimulationSetup::createConstructionVariables() const
{
    std::vector<std::string> interfaceTexts;
    for (Interfaces entry : setupPropertiesForOutput)
    {
        // Stored as text, not as an enum number; description() turns it back with parse().
        interfaceTexts.push_back(CombinerVariables::typeOfCombinersAndInterfacesToString(entry));
    }
    // One value per parameter, in reading order.
    return description().description.record(
        recordedValues(outputInterval, {std::move(interfaceTexts), printSimulationID, simulationID, printSimulationName,
                                        simulationName, printStartingTime, printModelVersion, compilationYear,
                                        compilationMonth, compilationDay}));
}

// The report is written once and keeps a schedule of its own: the three schedule values are read
// like those of every output method but not passed on. The compilation date in its record is never
// read; a report states the build date of the program that writes it.
const DescribedRealisation<OutputMethodType>& OutputSimulationSetup::description()
{
    // Made on the first call and shared afterwards. The parameters stand in the same order as the
    // values in createConstructionVariables(), so a new one has to be put at the same place in
    // both.
    static const DescribedRealisation<OutputMethodType> described{
        describedOutputMethod(
            CombinerVariables::TypesOfOutputMethod::OutputSimulationSetup,
            {textListParameter("setupPropertiesForOutput", "").checkedBy(&checkTextOf<Interfaces>),
             flagParameter("printSimulationID", ""),
             textParameter("simulationID", "").onlyWhenFlag("printSimulationID", std::string()),
             flagParameter("printSimulationName", ""),
             textParameter("simulationName", "").onlyWhenFlag("printSimulationName", std::string()),
             flagParameter("printStartingTime", ""), flagParameter("printModelVersion", ""),
             countParameter("compilationYear", "").onlyWritten(), textParameter("compilationMonth", "").onlyWritten(),
             countParameter("compilationDay", "").onlyWritten()}),
        [](const ParameterValues& values) -> std::unique_ptr<OutputMethodType>
        {
            std::vector<Interfaces> setupPropertiesForOutput;
            for (const std::string& text : values.texts("setupPropertiesForOutput"))
            {
                setupPropertiesForOutput.push_back(CombinerVariables::parse<Interfaces>(text));
            }
            OutputMethodSettings settings = settingsOf(values);
            const BuiltModel model = builtModel(values);
            // Picks the constructor without a date, so the object gets the date compiled into this
            // program.
            return std::make_unique<OutputSimulationSetup>(
                setupPropertiesForOutput, values.flag("printSimulationID"), values.text("simulationID"),
                values.flag("printSimulationName"), values.text("simulationName"), values.flag("printStartingTime"),
                values.flag("printModelVersion"), std::move(settings.path), std::move(settings.outputFiles),
                settings.precisionForOutput, model.overallParameters, model.overallMethods, model.riverSystemProperties,
                model.riverSystemMethods);
        }};
    return described;
}

// Writes the run details, then the blocks in the order of setupPropertiesForOutput; an entry
// listed twice is written twice.
void OutputSimulationSetup::initialiseOutput(const OutputMethodList&)
{
    const OutputTextFile file(singleOutputFileName(path, outputFiles, "OutputSimulationSetup"));

    std::ostringstream text;
    // Set once for the whole report: emptying the stream later with str() replaces its text but
    // keeps the number format.
    setOutputNumberFormat(text, precisionForOutput);
    // A continued run keeps the report of the run it continues.
    std::error_code noReport;
    const double startSeconds = overallParameters->elapsedSeconds;
    // Only a start after 0 s with the report file present counts as continued: 0 s, or 3600 s
    // without the file, gives a new report. The error_code overload makes a failing file check
    // count as false instead of throwing.
    const bool continued = startSeconds > 0.0 && std::filesystem::is_regular_file(file.getFileName(), noReport);
    if (continued)
    {
        text << "\n--- Continued run from elapsed seconds " << startSeconds << " ---\n";
    }
    if (printSimulationID)
    {
        text << "Simulation-ID:\t" << simulationID << '\n';
    }
    if (printSimulationName)
    {
        text << "Simulation name:\t" << simulationName << '\n';
    }
    // The clock is read only here, at the time the report is written, not when the object is
    // built.
    if (printStartingTime)
    {
        text << "Simulation started at:\t" << startingTimeText(localTimeOfWriting()) << '\n';
    }
    if (printModelVersion)
    {
        text << "Model version:\t" << modelVersion << '\n';
        text << "Compilation date:\t" << compilationYear << '-' << compilationMonth << '-' << compilationDay << '\n';
    }
    // Truncates also when there is nothing to say, so no report of an earlier run is left standing
    // unless this run continues it.
    if (continued)
    {
        file.append(text.str());
    }
    else
    {
        file.replaceContent(text.str());
    }

    // Each block reaches the file whole; a failing one adds what it wrote before the failure.
    for (Interfaces entry : setupPropertiesForOutput)
    {
        text.str(std::string());
        try
        {
            addBlockToFileStream(text, entry);
        }
        catch (...)
        {
            // The result of this append is not looked at, so the caller gets the original
            // exception from the bare throw.
            file.tryAppend(text.str());
            throw;
        }
        file.append(text.str());
    }
}

// The setup is described once at the start, so time steps add nothing to the report.
void OutputSimulationSetup::update(const OutputMethodList&)
{
}

void OutputSimulationSetup::forcedWriteOutputLine(const OutputMethodList&)
{
}

// Nothing is left to close: each block was appended in full during initialiseOutput().
void OutputSimulationSetup::finaliseOutput(const OutputMethodList&)
{
}

std::string OutputSimulationSetup::boolToString(bool value) const
{
    return StringTools::boolTo_string(value);
}

void OutputSimulationSetup::addBlockToFileStream(std::ostream& stream, Interfaces entry) const
{
    // The blank line goes in front of each block and is also written when the entry is then
    // refused.
    stream << '\n';
    switch (entry)
    {
    case Interfaces::StrataSorting:
        stream << "Strata sorting method (at first reach):\n";
        addStrataSortingToFileStream(stream, 1);
        return;
    // One entry yields three blocks, as bed, water energy and sediment energy slope each have a
    // calculation method of their own.
    case Interfaces::CalcGradient:
        stream << "Bed slope calculation method:\n";
        addCalcGradientToFileStream(stream, TypesOfUseForCalcGradient::bedSlopeUse, 1);
        stream << "\nWater energy slope calculation method:\n";
        addCalcGradientToFileStream(stream, TypesOfUseForCalcGradient::waterEnergySlopeUse, 1);
        stream << "\nSediment energy slope calculation method:\n";
        addCalcGradientToFileStream(stream, TypesOfUseForCalcGradient::sedimentEnergySlopeUse, 1);
        return;
    case Interfaces::FlowResistance:
        stream << "Flow resistance:\n";
        addFlowResistanceToFileStream(stream, 1);
        return;
    case Interfaces::CalcBedloadCapacity:
        stream << "Bedload capacity calculation method:\n";
        addCalcBedloadCapacityToFileStream(stream, 1);
        return;
    case Interfaces::CalcTau:
        stream << "Bed shear stress calculation method:\n";
        addCalcTauToFileStream(stream, 1);
        return;
    case Interfaces::CalcActiveWidth:
        stream << "Active width calculation method:\n";
        addCalcActiveWidthToFileStream(stream, 1);
        return;
    // Hiding factors and motion thresholds end up here too: they have writers, but appear in the
    // report as nested strategies of another realisation.
    default:
        throw "The selected interface " + CombinerVariables::typeOfCombinersAndInterfacesToString(entry) +
            " is not treated in OutputSimulationSetup.";
    }
}

// Fetching writers --------------------------------------------------------------------------------

void OutputSimulationSetup::addStrataSortingToFileStream(std::ostream& stream, int depth) const
{
    // The upstream margin cell in front of the first headwater reach carries a copy of that reach's sorting.
    const RiverReachProperties& firstCell = riverSystemProperties->regularRiverSystemProperties.cellProperties.at(0);
    // The temporary record lives until the end of this statement and so outlasts the references
    // that RecordLines keeps to it. Without cells, at(0) above has already thrown
    // std::out_of_range.
    addStrataSortingToFileStream(stream, firstCell.strataSorting->createConstructionVariables(), depth);
}

void OutputSimulationSetup::addCalcGradientToFileStream(std::ostream& stream, TypesOfUseForCalcGradient use,
                                                        int depth) const
{
    // Set by each known use; an unknown one throws before the pointer is followed.
    const CalcGradient* gradient = nullptr;
    switch (use)
    {
    case TypesOfUseForCalcGradient::bedSlopeUse:
        gradient = overallMethods->bedSlopeCalculationMethod.get();
        break;
    case TypesOfUseForCalcGradient::waterEnergySlopeUse:
        gradient = overallMethods->waterEnergySlopeCalculationMethod.get();
        break;
    case TypesOfUseForCalcGradient::sedimentEnergySlopeUse:
        gradient = overallMethods->sedimentEnergySlopeCalculationMethod.get();
        break;
    default:
        throw std::string("Unknown type of use for CalcGradient.");
    }
    addCalcGradientToFileStream(stream, gradient->createConstructionVariables(), depth);
}

// Only fetches the record; the overload that takes one does the printing and also serves nested
// records.
void OutputSimulationSetup::addFlowResistanceToFileStream(std::ostream& stream, int depth) const
{
    addFlowResistanceToFileStream(stream, overallMethods->flowResistance->createConstructionVariables(), depth);
}

void OutputSimulationSetup::addCalcBedloadCapacityToFileStream(std::ostream& stream, int depth) const
{
    // Through copies, whose operations name a flow type or sediment kind the simulation lacks.
    const std::unique_ptr<const FlowTypeMethods> flowType(
        riverSystemMethods->regularRiverSystemMethods.flowMethods.createPointerCopyOfSingleFlowTypeMethods(
            CombinerVariables::TypesOfFlowMethods::SedimentFlowMethods));
    // Not owned: it points into flowType, which has to stay alive while it is used. The cast gives
    // null for a missing object as well as for one of another type.
    const SedimentFlowMethods* sedimentFlow = dynamic_cast<const SedimentFlowMethods*>(flowType.get());
    if (sedimentFlow == nullptr)
    {
        throw std::string("Action on not matching types of flow methods");
    }
    const std::unique_ptr<const SedimentFlowTypeMethods> kind(sedimentFlow->createPointerCopyOfSingleSedimentFlowTypeMethods(
        CombinerVariables::TypesOfSedimentFlowMethods::BedloadFlowMethods));
    const BedloadFlowMethods* bedload = dynamic_cast<const BedloadFlowMethods*>(kind.get());
    if (bedload == nullptr)
    {
        throw std::string("Action on not matching types of sediment flow methods");
    }
    // The three owned copies are freed in reverse order at the end, also when a writer throws.
    const std::unique_ptr<const CalcBedloadCapacity> capacity(
        bedload->bedLoadCapacityCalculationMethod->createCalcBedloadCapacityMethodPointerCopy());
    addCalcBedloadCapacityToFileStream(stream, capacity->createConstructionVariables(), depth);
}

void OutputSimulationSetup::addCalcTauToFileStream(std::ostream& stream, int depth) const
{
    // Reads the first reach alone; a later reach with another method would not show in the report.
    // Without reaches at(0) throws std::out_of_range.
    const RegularRiverReachMethods& firstReach =
        riverSystemMethods->regularRiverSystemMethods.riverReachMethods.at(0).regularRiverReachMethods;
    addCalcTauToFileStream(stream, firstReach.tauCalculationMethod->createConstructionVariables(), depth);
}

void OutputSimulationSetup::addCalcActiveWidthToFileStream(std::ostream& stream, int depth) const
{
    // As for the bed shear stress, the first reach stands for the whole system.
    const RegularRiverReachMethods& firstReach =
        riverSystemMethods->regularRiverSystemMethods.riverReachMethods.at(0).regularRiverReachMethods;
    addCalcActiveWidthToFileStream(stream, firstReach.activeWidthCalculationMethod->createConstructionVariables(),
                                   depth);
}

// Writers of a record -----------------------------------------------------------------------------

void OutputSimulationSetup::addStrataSortingToFileStream(std::ostream& stream, const ConstructionVariables& record,
                                                         int depth) const
{
    // The check comes before the first output. What is printed afterwards follows the registered
    // description, so a new realisation of this interface needs no change here as long as its
    // parameter kinds are treated.
    requireInterface(record, Interfaces::StrataSorting, "addStrataSortingToFileStream");
    addDescribedLines(stream, record, depth, *this);
}

void OutputSimulationSetup::addCalcGradientToFileStream(std::ostream& stream, const ConstructionVariables& record,
                                                        int depth) const
{
    // Reached at depth 1 as a block of its own and deeper as a strategy nested in another
    // realisation.
    requireInterface(record, Interfaces::CalcGradient, "addCalcGradientToFileStream");
    addDescribedLines(stream, record, depth, *this);
}

void OutputSimulationSetup::addFlowResistanceToFileStream(std::ostream& stream, const ConstructionVariables& record,
                                                          int depth) const
{
    requireInterface(record, Interfaces::FlowResistance, "addFlowResistanceToFileStream");
    addDescribedLines(stream, record, depth, *this);
}

void OutputSimulationSetup::addCalcBedloadCapacityToFileStream(std::ostream& stream,
                                                               const ConstructionVariables& record, int depth) const
{
    requireInterface(record, Interfaces::CalcBedloadCapacity, "addCalcBedloadCapacityToFileStream");
    addDescribedLines(stream, record, depth, *this);
}

void OutputSimulationSetup::addCalcHidingFactorsToFileStream(std::ostream& stream, const ConstructionVariables& record,
                                                             int depth) const
{
    // initialiseOutput reaches this writer through addStrategyToFileStream(), with the depth of
    // the enclosing record plus one, so its lines are indented under the strategy's title.
    requireInterface(record, Interfaces::CalcHidingFactors, "addCalcHidingFactorsToFileStream");
    addDescribedLines(stream, record, depth, *this);
}

void OutputSimulationSetup::addCalcThresholdForInitiationOfBedloadMotionToFileStream(
    std::ostream& stream, const ConstructionVariables& record, int depth) const
{
    requireInterface(record, Interfaces::CalcThresholdForInitiationOfBedloadMotion,
                     "addCalcThresholdForInitiationOfBedloadMotionToFileStream");
    addDescribedLines(stream, record, depth, *this);
}

void OutputSimulationSetup::addCalcTauToFileStream(std::ostream& stream, const ConstructionVariables& record,
                                                   int depth) const
{
    requireInterface(record, Interfaces::CalcTau, "addCalcTauToFileStream");
    addDescribedLines(stream, record, depth, *this);
}

void OutputSimulationSetup::addCalcActiveWidthToFileStream(std::ostream& stream, const ConstructionVariables& record,
                                                           int depth) const
{
    requireInterface(record, Interfaces::CalcActiveWidth, "addCalcActiveWidthToFileStream");
    addDescribedLines(stream, record, depth, *this);
}

// Dates and times ---------------------------------------------------------------------------------

OutputSimulationSetup::CompilationDate OutputSimulationSetup::compilationDateFromText(std::string dateText)
{
    // A one-digit day in __DATE__ is padded with a blank, as in "Mar  5". With the two blanks
    // reduced to one, the pieces split at blanks are month, day and year for each day of the
    // month.
    StringTools::removeAdjacentDuplicatesOfCertainCharacter(dateText, ' ');
    const std::vector<std::string> pieces = StringTools::splitString(dateText, ' ');
    // The classic locale keeps the reading independent of the global one; text that is not a
    // number gives 0, not an exception.
    const auto readInt = [](const std::string& text) {
        std::istringstream stream(text);
        stream.imbue(std::locale::classic());
        int value = 0;
        stream >> value;
        return value;
    };
    // The pieces come as month, day, year and are returned as year, month, day; at() throws if
    // there are fewer than three.
    return CompilationDate{readInt(pieces.at(2)), pieces.at(0), readInt(pieces.at(1))};
}

std::string OutputSimulationSetup::startingTimeText(const std::tm& localTime)
{
    std::ostringstream text;
    // Keeps the digit grouping of a global locale out of the year, which might otherwise appear as
    // "2,000".
    text.imbue(std::locale::classic());
    // tm_year counts from 1900 and tm_mon from 0, so 100 and 0 stand for the year 2000 and month
    // 1.
    text << localTime.tm_year + 1900 << '-' << StringTools::monthIntToString(localTime.tm_mon + 1) << '-'
         << localTime.tm_mday << ' ' << localTime.tm_hour << ':' << localTime.tm_min;
    return text.str();
}

std::tm OutputSimulationSetup::currentLocalTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own struct, unlike localtime(), whose shared buffer another call could
    // overwrite.
    localtime_r(&now, &local);
    return local;
}

} // namespace Kavrino
