#pragma once

#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"
#include "foundation/StringTools.h"

namespace Kavrino
{

// Small tools shared by the sections of the standard set-up reader: element lookup and the values
// of single elements, record making, the spreadsheet folders and file names below the base folder,
// and the spreadsheet column lookup with its message.
namespace StandardInputReading
{

// Column header -> the column's cell texts, with the file and the line of each row, as the
// spreadsheet reader delivers them.
using Spreadsheet = TabDelimitedSpreadsheet;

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

Spreadsheet readSpreadsheet(const std::string& path);

// The column of that header; without one, the message is thrown followed by "\n", the file's path
// and "\n".
const std::vector<std::string>& requiredColumn(const Spreadsheet& spreadsheet, const std::string& header,
                                               const std::string& message);
// Every cell read as a number, by the number rule of StringTools::textToDouble and textToInt.
std::vector<double> requiredDoubleColumn(const Spreadsheet& spreadsheet, const std::string& header,
                                         const std::string& message);
std::vector<int> requiredIntColumn(const Spreadsheet& spreadsheet, const std::string& header,
                                   const std::string& message);
// Null when the spreadsheet has no column of that header.
const std::vector<std::string>* optionalColumn(const Spreadsheet& spreadsheet, const std::string& header);

// The cells of a column that exists, and the cell at `index` of it, as numbers. A cell that is no
// number fails with cellMessage(..., "is not a number"). Instantiated for double and int.
template <typename Number>
std::vector<Number> numbersOfColumn(const Spreadsheet& spreadsheet, const std::string& header);
template <typename Number>
Number numberOfCell(const Spreadsheet& spreadsheet, const std::string& header, std::size_t index);
// "The cell "<text>" in column <header>, line <line>, <problem>, in the following file:\n<path>\n"
std::string cellMessage(const Spreadsheet& spreadsheet, const std::string& header, std::size_t index,
                        const std::string& problem);

// ----- Physical values -----

// What a value must be.
enum class ValueRequirement
{
    NotNegative,
    Positive,
    // At least 0 and below 1.
    Fraction
};
bool meets(double value, ValueRequirement requirement);
// "needs to be zero or more", "needs to be more than zero", "needs to be at least 0 and less than 1"
std::string requirementText(ValueRequirement requirement);
// Fails with cellMessage for the first value of the column (one per cell) that misses the requirement.
void requireOfColumn(const Spreadsheet& spreadsheet, const std::string& header, const std::vector<double>& values,
                     ValueRequirement requirement);
// Fails with the element's message when the child element exists and `value` misses the requirement.
void requireOfChild(pugi::xml_node parent, const std::string& name, double value, ValueRequirement requirement);

// Fails unless a distribution's fraction diameters are exactly the model's (a NaN never equals).
void requireModelFractionDiameters(const std::vector<double>& diameters, const std::vector<double>& model);

} // namespace StandardInputReading

} // namespace Kavrino
