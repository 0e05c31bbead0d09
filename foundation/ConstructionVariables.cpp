/*
 * Copies, moves, assigns and prints a record of seven fields, and converts between the field kinds
 * and their texts. Both assignments build a temporary first and then go through one memberwise
 * swap, so the old contents are released together with the temporary. Printing sends finished
 * lines to std::cout; one template serves the four maps of plain values, while nested records get
 * their own loop. Text lookup uses a table filled by the opposite conversion, so both directions
 * share the same words. A failed conversion throws a std::string, which a handler for
 * std::exception does not catch.
 */
#include "foundation/ConstructionVariables.h"

#include <iostream>
#include <locale>
#include <sstream>
#include <utility>

namespace Kavrino
{

namespace
{

const char* const dashedLine = "--------------------------";
const char* const entrySeparator = "----";

// Unformatted output, so the width, fill and locale of std::cout play no part.
void writeLineToCout(const std::string& line)
{
    std::cout.write(line.data(), static_cast<std::streamsize>(line.size()));
    std::cout.put('\n');
    std::cout.flush();
}

// A fresh stream in the classic locale: numbers come out in the default form
// (six significant digits, decimal ints, bools as 1 or 0) whatever flags
// std::cout carries.
std::ostringstream makeDefaultFormatStream()
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    return stream;
}

// Writes one line per label, in the key order of the map. A label a with the doubles 1.5 and 2
// gives "a: 1.5 2;", and a label with an empty vector gives "a:;".
template <typename ValueType>
void writeSectionToCout(const char* header, const std::map<std::string, std::vector<ValueType>>& labelledValues)
{
    writeLineToCout(dashedLine);
    writeLineToCout(header);
    for (const auto& entry : labelledValues)
    {
        writeLineToCout(entrySeparator);
        std::ostringstream line = makeDefaultFormatStream();
        line << entry.first << ':';
        for (const auto& value : entry.second)
        {
            line << ' ' << value;
        }
        line << ';';
        writeLineToCout(line.str());
    }
}

}

// A fixed type, so that copying or dumping a record whose creator has not set it yet never reads an indeterminate value.
ConstructionVariables::ConstructionVariables() :
    interfaceOrCombinerType(CombinerVariables::TypesOfCombinersAndInterfaces::Kavrino)
{
}

ConstructionVariables::ConstructionVariables(const ConstructionVariables& toCopy) = default;

// The enumeration value is merely copied by a move, so the source keeps its type while its maps
// and string are handed over.
ConstructionVariables::ConstructionVariables(ConstructionVariables&& toMove) noexcept = default;

ConstructionVariables::~ConstructionVariables() = default;

// Copy first, then swap: the source may be a record nested inside the target
// (descending into a tree by assignment), which memberwise assignment would
// release while still reading from it.
ConstructionVariables& ConstructionVariables::operator=(const ConstructionVariables& toCopy)
{
    if (this != &toCopy)
    {
        // If this copy throws, the target has not been touched yet.
        ConstructionVariables copy(toCopy);
        // The old contents now sit in the local copy and die at the end of this block. A source
        // nested inside the target dies with them, so toCopy must not be read after this point.
        swap(copy);
    }
    return *this;
}

ConstructionVariables& ConstructionVariables::operator=(ConstructionVariables&& toMove) noexcept
{
    // Self-assignment would survive the detour through the temporary; the test only saves the
    // work.
    if (this != &toMove)
    {
        // Moving out first keeps a source nested inside the target alive until it has been taken over.
        ConstructionVariables taken(std::move(toMove));
        swap(taken);
    }
    return *this;
}

// Both assignments rely on this list being complete: a field added to the class but not here would
// silently keep its old value in the target. Swapping the maps exchanges their contents without
// copying entries, whatever their size.
void ConstructionVariables::swap(ConstructionVariables& other) noexcept
{
    std::swap(interfaceOrCombinerType, other.interfaceOrCombinerType);
    realisationType.swap(other.realisationType);
    labelledDoubles.swap(other.labelledDoubles);
    labelledInts.swap(other.labelledInts);
    labelledBools.swap(other.labelledBools);
    labelledObjects.swap(other.labelledObjects);
    labelledStrings.swap(other.labelledStrings);
}

// Taking the record by value means an lvalue argument is copied once, on entry, and then moved
// into the list; a caller done with its record can avoid that copy with std::move.
std::vector<ConstructionVariables> ConstructionVariables::listOf(ConstructionVariables record)
{
    std::vector<ConstructionVariables> list;
    list.push_back(std::move(record));
    return list;
}

void ConstructionVariables::printToCout() const
{
    writeLineToCout(dashedLine);
    writeLineToCout(dashedLine);
    writeLineToCout("interfaceOrCombinerType: " + CombinerVariables::typeOfCombinersAndInterfacesToString(interfaceOrCombinerType));
    writeLineToCout("realisationType: " + realisationType);
    writeSectionToCout("labelledDoubles:", labelledDoubles);
    writeSectionToCout("labelledInts:", labelledInts);
    writeSectionToCout("labelledBools:", labelledBools);
    // Nested records are named, not written.
    writeLineToCout(dashedLine);
    writeLineToCout("labelledObjects:");
    // The section template would have to stream each value, and a record has no stream output, so
    // only the labels are written here.
    for (const auto& entry : labelledObjects)
    {
        writeLineToCout(entrySeparator);
        writeLineToCout(entry.first + ";");
    }
    writeSectionToCout("labelledStrings:", labelledStrings);
    writeLineToCout(dashedLine);
    writeLineToCout(dashedLine);
}

// The switch has no default, which lets a compiler warn when a new enumerator lacks a case. The
// throw below is reached only by a value outside the enumeration, for instance from a cast.
std::string ConstructionVariables::constructionVariableTypeToString(ConstructionVariableTypes constructionVariableType)
{
    switch (constructionVariableType)
    {
        case ConstructionVariableTypes::interfaceOrCombinerType: return "interfaceOrCombinerType";
        case ConstructionVariableTypes::realisationType: return "realisationType";
        case ConstructionVariableTypes::labelledDoubles: return "labelledDoubles";
        case ConstructionVariableTypes::labelledInts: return "labelledInts";
        case ConstructionVariableTypes::labelledBools: return "labelledBools";
        case ConstructionVariableTypes::labelledObjects: return "labelledObjects";
        case ConstructionVariableTypes::labelledStrings: return "labelledStrings";
    }
    throw std::string("Invalid construction variable type");
}

// The match is exact, including case and spaces: "labelledInts" is found, "LabelledInts" throws.
ConstructionVariables::ConstructionVariableTypes ConstructionVariables::stringToConstructionVariableType(const std::string& text)
{
    const std::map<std::string, ConstructionVariableTypes>& table = mapForConstructionVariableTypes();
    const auto found = table.find(text);
    if (found == table.end())
    {
        throw std::string("String not mapped to construction variable type.");
    }
    return found->second;
}

std::map<std::string, ConstructionVariables::ConstructionVariableTypes> ConstructionVariables::createMapForConstructionVariableTypes()
{
    std::map<std::string, ConstructionVariableTypes> result;
    // A new enumerator must be added to this list by hand. If it is forgotten, its conversion to
    // text still works but the way back throws.
    for (ConstructionVariableTypes type : {ConstructionVariableTypes::interfaceOrCombinerType,
                                           ConstructionVariableTypes::realisationType,
                                           ConstructionVariableTypes::labelledDoubles,
                                           ConstructionVariableTypes::labelledInts,
                                           ConstructionVariableTypes::labelledBools,
                                           ConstructionVariableTypes::labelledObjects,
                                           ConstructionVariableTypes::labelledStrings})
    {
        result.emplace(constructionVariableTypeToString(type), type);
    }
    return result;
}

const std::map<std::string, ConstructionVariables::ConstructionVariableTypes>& ConstructionVariables::mapForConstructionVariableTypes()
{
    // A local static is initialised once, even when several threads arrive together, so later
    // calls only pay for the lookup.
    static const std::map<std::string, ConstructionVariableTypes> table = createMapForConstructionVariableTypes();
    return table;
}

}
