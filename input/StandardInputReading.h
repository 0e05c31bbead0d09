#pragma once

#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"

namespace Kavrino
{

// Small tools shared by the sections of the standard set-up reader: element lookup, record making
// and the spreadsheet column lookup with its message.
namespace StandardInputReading
{

// Column header -> the column's cell texts, as the spreadsheet reader delivers them.
using Spreadsheet = std::map<std::string, std::vector<std::string>>;

// The first child ELEMENT of that name; a null parent has none.
pugi::xml_node childElement(pugi::xml_node parent, const std::string& name);

ConstructionVariables strategyRecord(CombinerVariables::TypesOfCombinersAndInterfaces interfaceType,
                                     std::string realisation);
// Files one record under the label, replacing whatever the label held.
void storeNested(ConstructionVariables& record, const std::string& name, ConstructionVariables nested);

// "The node <node> is needed for the <forWhat> in StandardInput."
std::string nodeNeededFor(const std::string& node, const std::string& forWhat);

// The column of that header, or the message thrown.
const std::vector<std::string>& requiredColumn(const Spreadsheet& spreadsheet, const std::string& header,
                                               const std::string& message);

} // namespace StandardInputReading

} // namespace Kavrino
