/*
 * Rebuilds a tree of construction records from an XML document by recursive descent. Once the root
 * has been checked, its first child is read as a record: the name of each child element selects a
 * member, and readSection fills the labelled maps with an item reader suited to the value type.
 * Items under labelledObjects are records themselves and go through the same function one level
 * deeper. A failure leaves by an exception, so the caller gets a whole record or none.
 */
#include "input/VerbatimTranslationFromXMLToConstructionVariables.h"

#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "foundation/CombinerVariables.h"
#include "foundation/StringTools.h"
#include "input/ElementValueReading.h"

namespace Kavrino
{

namespace
{

using MemberKinds = ConstructionVariables::ConstructionVariableTypes;

// A whole model nests its records some ten levels deep. Records are read, built and destroyed
// recursively, so a hand-edited file nesting thousands of them would exhaust the stack; it is
// refused with a message instead.
constexpr int maximumRecordNesting = 100;

// Every child node of a section is a label, every child node of a label an item; a label replaces
// whatever list the map held under it.
template <typename Value, typename ReadItems>
void readSection(std::map<std::string, std::vector<Value>>& labelled, const pugi::xml_node& section,
                 ReadItems readItems)
{
    for (pugi::xml_node label : section.children())
    {
        // A label without items is still entered in the map, so it stays distinguishable from a
        // label that is absent.
        labelled[label.name()] = readItems(label);
    }
}

std::vector<std::string> itemTexts(const pugi::xml_node& label)
{
    std::vector<std::string> texts;
    for (pugi::xml_node item : label.children())
    {
        texts.push_back(ElementValueReading::trimmedText(item));
    }
    return texts;
}

// All numbers of a label go through one stream.
template <typename Number>
std::vector<Number> itemNumbers(const pugi::xml_node& label)
{
    return ElementValueReading::leadingNumbersFromTexts<Number>(itemTexts(label));
}

// Each item is converted by itself, so the list has exactly one value per item, in document order.
std::vector<bool> itemBools(const pugi::xml_node& label)
{
    std::vector<bool> values;
    for (pugi::xml_node item : label.children())
    {
        values.push_back(StringTools::stringToBool(ElementValueReading::trimmedText(item)));
    }
    return values;
}

} // namespace

VerbatimTranslationFromXMLToConstructionVariables::~VerbatimTranslationFromXMLToConstructionVariables() = default;

ConstructionVariables VerbatimTranslationFromXMLToConstructionVariables::createConstructionVariables() const
{
    // Only the two type members are set, because the reader holds no data to record; the labelled
    // maps stay as a new record has them.
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::UserInputReader;
    result.realisationType = CombinerVariables::typeOfUserInputReadersToString(
        CombinerVariables::TypesOfUserInputReaders::VerbatimTranslationFromXMLToConstructionVariables);
    return result;
}

ConstructionVariables VerbatimTranslationFromXMLToConstructionVariables::convertUserInputXMLIntoConstructionVariables(
    const pugi::xml_document& document, const std::string&) const
{
    const pugi::xml_node root = rootOfReader(
        document, CombinerVariables::TypesOfUserInputReaders::VerbatimTranslationFromXMLToConstructionVariables);
    // If the root has no child, this passes a null node, which has no children itself; the result
    // is then a record without any entries read, not a failure.
    return convertXMLNodeToConstructionVariables(root.first_child());
}

ConstructionVariables VerbatimTranslationFromXMLToConstructionVariables::convertXMLNodeToConstructionVariables(
    const pugi::xml_node& node) const
{
    return convertNestedXMLNode(node, 1);
}

ConstructionVariables VerbatimTranslationFromXMLToConstructionVariables::convertNestedXMLNode(const pugi::xml_node& node,
                                                                                            int nesting) const
{
    // Tested before anything of the record is read, so the recursion stops before it goes deeper.
    // Level 100 still passes, as 100 > 100 is false; level 101 is refused.
    if (nesting > maximumRecordNesting)
    {
        throw "The XML input nests construction variables deeper than " + std::to_string(maximumRecordNesting) +
            " levels.";
    }
    ConstructionVariables record;
    // An element without a realisationType child thus gives an empty text, whatever a new record
    // starts with.
    record.realisationType = "";
    for (pugi::xml_node member : node.children())
    {
        // There is no default branch, so a member kind added to the enum without a case here would
        // be skipped silently.
        switch (ConstructionVariables::stringToConstructionVariableType(member.name()))
        {
        case MemberKinds::interfaceOrCombinerType:
            record.interfaceOrCombinerType =
                CombinerVariables::stringToTypeOfCombinersAndInterfaces(ElementValueReading::trimmedText(member));
            break;
        case MemberKinds::realisationType:
            record.realisationType = ElementValueReading::trimmedText(member);
            break;
        case MemberKinds::labelledDoubles:
            readSection(record.labelledDoubles, member, itemNumbers<double>);
            break;
        case MemberKinds::labelledInts:
            readSection(record.labelledInts, member, itemNumbers<int>);
            break;
        case MemberKinds::labelledBools:
            readSection(record.labelledBools, member, itemBools);
            break;
        case MemberKinds::labelledObjects:
            readSection(record.labelledObjects, member, [this, nesting](const pugi::xml_node& label) {
                std::vector<ConstructionVariables> nested;
                for (pugi::xml_node item : label.children())
                {
                    // The level is passed by value, so siblings share one level and only depth
                    // counts: all items of a record at level 3 are read at level 4, however many
                    // there are.
                    nested.push_back(convertNestedXMLNode(item, nesting + 1));
                }
                return nested;
            });
            break;
        case MemberKinds::labelledStrings:
            readSection(record.labelledStrings, member, itemTexts);
            break;
        }
    }
    return record;
}

} // namespace Kavrino
