#include "input/StandardInputReading.h"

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
    return text.empty() ? defaultValue : ElementValueReading::numberFromText<Number>(text);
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

const std::vector<std::string>& requiredColumn(const Spreadsheet& spreadsheet, const std::string& header,
                                               const std::string& message)
{
    const Spreadsheet::const_iterator column = spreadsheet.find(header);
    if (column == spreadsheet.end())
    {
        throw message;
    }
    return column->second;
}

std::vector<double> requiredDoubleColumn(const Spreadsheet& spreadsheet, const std::string& header,
                                         const std::string& message)
{
    return ElementValueReading::numbersFromTexts<double>(requiredColumn(spreadsheet, header, message));
}

std::vector<int> requiredIntColumn(const Spreadsheet& spreadsheet, const std::string& header,
                                   const std::string& message)
{
    return ElementValueReading::numbersFromTexts<int>(requiredColumn(spreadsheet, header, message));
}

const std::vector<std::string>* optionalColumn(const Spreadsheet& spreadsheet, const std::string& header)
{
    const Spreadsheet::const_iterator column = spreadsheet.find(header);
    return column == spreadsheet.end() ? nullptr : &column->second;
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
