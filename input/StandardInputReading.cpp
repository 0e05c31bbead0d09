#include "input/StandardInputReading.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "foundation/StringTools.h"
#include "input/ElementValueReading.h"
#include "input/StandardInput.h"

namespace Kavrino
{

namespace StandardInputReading
{

pugi::xml_node childElement(pugi::xml_node parent, const std::string& name)
{
    for (pugi::xml_node child : parent.children(name.c_str()))
    {
        if (child.type() == pugi::node_element)
        {
            ElementValueReading::markConsulted(child);
            return child;
        }
    }
    return pugi::xml_node();
}

template <typename Number>
Number numberOfElement(pugi::xml_node element, Number defaultValue)
{
    if (!element)
    {
        return defaultValue;
    }
    const std::string text = ElementValueReading::trimmedText(element);
    return text.empty() ? defaultValue : ElementValueReading::numberOfElementText<Number>(element, text);
}

template double numberOfElement<double>(pugi::xml_node, double);
template int numberOfElement<int>(pugi::xml_node, int);

bool boolOfElement(pugi::xml_node element, bool defaultValue)
{
    return element ? StringTools::stringToBool(ElementValueReading::trimmedText(element)) : defaultValue;
}

std::string textOfElement(pugi::xml_node element, const std::string& defaultValue)
{
    return element ? ElementValueReading::trimmedText(element) : defaultValue;
}

bool boolOfChild(pugi::xml_node parent, const std::string& name, bool defaultValue)
{
    return boolOfElement(childElement(parent, name), defaultValue);
}

std::string textOfChild(pugi::xml_node parent, const std::string& name, const std::string& defaultValue)
{
    return textOfElement(childElement(parent, name), defaultValue);
}

double requiredDouble(ConstructionVariables& record, pugi::xml_node parent, const std::string& name,
                      double defaultValue, const std::string& message)
{
    if (!StandardInput::addDoubleToConstructionVariables(record, parent, name, defaultValue))
    {
        throw message;
    }
    return record.labelledDoubles.at(name).front();
}

int requiredInt(ConstructionVariables& record, pugi::xml_node parent, const std::string& name, int defaultValue,
                const std::string& message)
{
    if (!StandardInput::addIntToConstructionVariables(record, parent, name, defaultValue))
    {
        throw message;
    }
    return record.labelledInts.at(name).front();
}

bool requiredBool(ConstructionVariables& record, pugi::xml_node parent, const std::string& name, bool defaultValue,
                  const std::string& message)
{
    if (!StandardInput::addBoolToConstructionVariables(record, parent, name, defaultValue))
    {
        throw message;
    }
    return record.labelledBools.at(name).front();
}

std::string realisationText(pugi::xml_node strategy, const std::string& defaultText)
{
    return textOfChild(strategy, "realisationType", defaultText);
}

std::string requiredRealisationText(pugi::xml_node strategy, const std::string& forWhat)
{
    const pugi::xml_node realisation = childElement(strategy, "realisationType");
    if (!realisation)
    {
        throw nodeNeededFor("realisationType", forWhat);
    }
    return ElementValueReading::trimmedText(realisation);
}

ConstructionVariables strategyRecord(CombinerVariables::TypesOfCombinersAndInterfaces interfaceType,
                                     std::string realisation)
{
    ConstructionVariables record;
    record.interfaceOrCombinerType = interfaceType;
    record.realisationType = std::move(realisation);
    return record;
}

void storeNested(ConstructionVariables& record, const std::string& name, ConstructionVariables nested)
{
    record.labelledObjects[name] = ConstructionVariables::listOf(std::move(nested));
}

std::string nodeNeededFor(const std::string& node, const std::string& forWhat)
{
    return "The node " + node + " is needed for the " + forWhat + " in StandardInput.";
}

const char* const longitudinalProfileFolder = "LongitudinalProfile/";
const char* const grainSizeDistributionsFolder = "GrainSizeDistributions/";
const char* const dischargeAndOtherInputsFolder = "DischargeAndOtherInputs/";
const char* const outputFolder = "Output/";

std::string normalisedFolder(std::string folder)
{
    StringTools::ensureForwardSlashes(folder);
    StringTools::makeStringEndWithOneSlash(folder);
    return folder;
}

std::string branchFileName(const std::string& branchID, const std::string& kind)
{
    return "Branch" + branchID + kind + ".txt";
}

std::string branchFileName(int branchID, const std::string& kind)
{
    return branchFileName(std::to_string(branchID), kind);
}

Spreadsheet readSpreadsheet(const std::string& path)
{
    return StringTools::readTabDelimitedSpreadsheet(path);
}

const std::vector<std::string>& requiredColumn(const Spreadsheet& spreadsheet, const std::string& header,
                                               const std::string& message)
{
    const std::map<std::string, std::vector<std::string>>::const_iterator column = spreadsheet.columns.find(header);
    if (column == spreadsheet.columns.end())
    {
        // Where the column is missing, as "Following file cannot be found:" names its file.
        throw message + "\n" + spreadsheet.path + "\n";
    }
    return column->second;
}

std::vector<double> requiredDoubleColumn(const Spreadsheet& spreadsheet, const std::string& header,
                                         const std::string& message)
{
    requiredColumn(spreadsheet, header, message);
    return numbersOfColumn<double>(spreadsheet, header);
}

std::vector<int> requiredIntColumn(const Spreadsheet& spreadsheet, const std::string& header,
                                   const std::string& message)
{
    requiredColumn(spreadsheet, header, message);
    return numbersOfColumn<int>(spreadsheet, header);
}

const std::vector<std::string>* optionalColumn(const Spreadsheet& spreadsheet, const std::string& header)
{
    const std::map<std::string, std::vector<std::string>>::const_iterator column = spreadsheet.columns.find(header);
    return column == spreadsheet.columns.end() ? nullptr : &column->second;
}

int lineOfCell(const Spreadsheet& spreadsheet, const std::string& header, std::size_t index)
{
    // A header given twice holds its cells row by row, one per column of that name.
    const std::size_t cellsPerRow = spreadsheet.rowLines.empty()
                                        ? 1
                                        : std::max<std::size_t>(1, spreadsheet.columns.at(header).size() /
                                                                       spreadsheet.rowLines.size());
    return spreadsheet.rowLines.at(index / cellsPerRow);
}

std::string cellMessage(const Spreadsheet& spreadsheet, const std::string& header, std::size_t index,
                        const std::string& problem)
{
    return "The cell \"" + spreadsheet.columns.at(header).at(index) + "\" in column " + header + ", line " +
           std::to_string(lineOfCell(spreadsheet, header, index)) + ", " + problem + ", in the following file:\n" +
           spreadsheet.path + "\n";
}

template <typename Number>
Number numberOfCell(const Spreadsheet& spreadsheet, const std::string& header, std::size_t index)
{
    const std::string& text = spreadsheet.columns.at(header).at(index);
    Number value = Number();
    bool isNumber = false;
    if constexpr (std::is_same_v<Number, double>)
    {
        isNumber = StringTools::textToDouble(text, value);
    }
    else
    {
        isNumber = StringTools::textToInt(text, value);
    }
    if (!isNumber)
    {
        throw cellMessage(spreadsheet, header, index, "is not a number");
    }
    return value;
}

template <typename Number>
std::vector<Number> numbersOfColumn(const Spreadsheet& spreadsheet, const std::string& header)
{
    const std::vector<std::string>& cells = spreadsheet.columns.at(header);
    std::vector<Number> values;
    values.reserve(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        values.push_back(numberOfCell<Number>(spreadsheet, header, i));
    }
    return values;
}

template double numberOfCell<double>(const Spreadsheet&, const std::string&, std::size_t);
template int numberOfCell<int>(const Spreadsheet&, const std::string&, std::size_t);
template std::vector<double> numbersOfColumn<double>(const Spreadsheet&, const std::string&);
template std::vector<int> numbersOfColumn<int>(const Spreadsheet&, const std::string&);

bool meets(double value, ValueRequirement requirement)
{
    switch (requirement)
    {
    case ValueRequirement::NotNegative:
        return value >= 0.0;
    case ValueRequirement::Positive:
        return value > 0.0;
    case ValueRequirement::Fraction:
        return value >= 0.0 && value < 1.0;
    }
    return false;
}

std::string requirementText(ValueRequirement requirement)
{
    switch (requirement)
    {
    case ValueRequirement::NotNegative:
        return "needs to be zero or more";
    case ValueRequirement::Positive:
        return "needs to be more than zero";
    case ValueRequirement::Fraction:
        return "needs to be at least 0 and less than 1";
    }
    return "";
}

void requireOfColumn(const Spreadsheet& spreadsheet, const std::string& header, const std::vector<double>& values,
                     ValueRequirement requirement)
{
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        if (!meets(values[i], requirement))
        {
            throw cellMessage(spreadsheet, header, i, requirementText(requirement));
        }
    }
}

void requireOfChild(pugi::xml_node parent, const std::string& name, double value, ValueRequirement requirement)
{
    const pugi::xml_node element = childElement(parent, name);
    if (element && !meets(value, requirement))
    {
        throw ElementValueReading::elementMessage(element, "which " + requirementText(requirement));
    }
}

void requireModelFractionDiameters(const std::vector<double>& diameters, const std::vector<double>& model)
{
    if (diameters.size() != model.size())
    {
        throw std::string("The number of treated grain sizes needs to be the same in all corresponding spreadsheets.");
    }
    for (std::size_t i = 0; i < diameters.size(); ++i)
    {
        if (!(diameters[i] == model[i]))
        {
            throw std::string("The treated grain sizes need to be exactly the same in all corresponding spreadsheets.");
        }
    }
}

} // namespace StandardInputReading

} // namespace Kavrino
