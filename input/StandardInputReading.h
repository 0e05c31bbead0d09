#pragma once

#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"

namespace Kavrino
{

// Small tools shared by the sections of the standard set-up reader: element lookup and the values
// of single elements, record making, the spreadsheet folders and file names below the base folder,
// and the spreadsheet column lookup with its message.
namespace StandardInputReading
{

// Column header -> the column's cell texts, as the spreadsheet reader delivers them.
using Spreadsheet = std::map<std::string, std::vector<std::string>>;

// ----- Elements -----

// The first child ELEMENT of that name; a null parent has none.
pugi::xml_node childElement(pugi::xml_node parent, const std::string& name);

// The value of one element by the value readers' rules, for settings that are not stored as they
// are read. A null element gives the default; so does a numeric element whose text is empty.
// Instantiated for double and int.
template <typename Number>
Number numberOfElement(pugi::xml_node element, Number defaultValue);
// Fails for any text but the six bool texts, the empty one included.
bool boolOfElement(pugi::xml_node element, bool defaultValue);
std::string textOfElement(pugi::xml_node element, const std::string& defaultValue);

// The same for the first child element of that name.
template <typename Number>
Number numberOfChild(pugi::xml_node parent, const std::string& name, Number defaultValue)
{
    return numberOfElement(childElement(parent, name), defaultValue);
}
bool boolOfChild(pugi::xml_node parent, const std::string& name, bool defaultValue);
std::string textOfChild(pugi::xml_node parent, const std::string& name, const std::string& defaultValue);

// Read and stored under `name` like their value readers, but `message` is thrown when the element
// is absent; they return the stored value.
double requiredDouble(ConstructionVariables& record, pugi::xml_node parent, const std::string& name,
                      double defaultValue, const std::string& message);
int requiredInt(ConstructionVariables& record, pugi::xml_node parent, const std::string& name, int defaultValue,
                const std::string& message);
bool requiredBool(ConstructionVariables& record, pugi::xml_node parent, const std::string& name, bool defaultValue,
                  const std::string& message);

// The text of the strategy element's "realisationType" child, or `defaultText` when there is none
// (a null strategy element included).
std::string realisationText(pugi::xml_node strategy, const std::string& defaultText);
// The same, but the child must exist: "The node realisationType is needed for the <forWhat> in StandardInput."
std::string requiredRealisationText(pugi::xml_node strategy, const std::string& forWhat);

// ----- Records -----

ConstructionVariables strategyRecord(CombinerVariables::TypesOfCombinersAndInterfaces interfaceType,
                                     std::string realisation);
// Files one record under the label, replacing whatever the label held.
void storeNested(ConstructionVariables& record, const std::string& name, ConstructionVariables nested);

// "The node <node> is needed for the <forWhat> in StandardInput."
std::string nodeNeededFor(const std::string& node, const std::string& forWhat);

// ----- Folders and files below the base folder -----

extern const char* const longitudinalProfileFolder;
extern const char* const grainSizeDistributionsFolder;
extern const char* const dischargeAndOtherInputsFolder;
extern const char* const outputFolder;

// Backslashes become '/', and the folder ends with exactly one '/'.
std::string normalisedFolder(std::string folder);
// "Branch" + the ID as the spreadsheets write it + kind + ".txt", such as "Branch3Profile.txt".
std::string branchFileName(const std::string& branchID, const std::string& kind);
std::string branchFileName(int branchID, const std::string& kind);

// ----- Spreadsheet columns -----

// The column of that header, or the message thrown.
const std::vector<std::string>& requiredColumn(const Spreadsheet& spreadsheet, const std::string& header,
                                               const std::string& message);
// Every cell read as a number (whitespace removed; no number reads as 0).
std::vector<double> requiredDoubleColumn(const Spreadsheet& spreadsheet, const std::string& header,
                                         const std::string& message);
std::vector<int> requiredIntColumn(const Spreadsheet& spreadsheet, const std::string& header,
                                   const std::string& message);
// Null when the spreadsheet has no column of that header.
const std::vector<std::string>* optionalColumn(const Spreadsheet& spreadsheet, const std::string& header);

// Fails unless a distribution's fraction diameters are exactly the model's (a NaN never equals).
void requireModelFractionDiameters(const std::vector<double>& diameters, const std::vector<double>& model);

} // namespace StandardInputReading

} // namespace Kavrino
