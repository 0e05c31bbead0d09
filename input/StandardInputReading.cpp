#include "input/StandardInputReading.h"

#include <utility>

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
    std::vector<ConstructionVariables> list;
    list.push_back(std::move(nested));
    record.labelledObjects[name] = std::move(list);
}

std::string nodeNeededFor(const std::string& node, const std::string& forWhat)
{
    return "The node " + node + " is needed for the " + forWhat + " in StandardInput.";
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

} // namespace StandardInputReading

} // namespace Kavrino
