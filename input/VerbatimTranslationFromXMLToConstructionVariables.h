#pragma once

#include <string>

#include "foundation/ConstructionVariables.h"
#include "input/UserInputReader.h"

namespace pugi
{
class xml_node;
}

namespace Kavrino
{

// Reads an XML snapshot, the verbatim XML form of a construction-record tree, back as the set-up
// of a new run. Accepts more than the snapshot writer produces: the root's first eight characters
// are not looked at, the root's first child is the record element whatever its name, member
// elements may come in any order, be missing or repeat (the later wins; a repeated section adds
// to the same map and a repeated label replaces its list), item elements may have any name, and
// whitespace is removed from every text, also inside it. Holds no data; failures are thrown as
// message texts.
class VerbatimTranslationFromXMLToConstructionVariables : public UserInputReader
{
public:
    VerbatimTranslationFromXMLToConstructionVariables() = default;
    ~VerbatimTranslationFromXMLToConstructionVariables() override;

    // Interface UserInputReader, realisation VerbatimTranslationFromXMLToConstructionVariables.
    ConstructionVariables createConstructionVariables() const override;
    // The record of the root's first child. A root that names another reader fails with "Not
    // matching type of user input reader requested."; `folder` plays no part.
    ConstructionVariables convertUserInputXMLIntoConstructionVariables(const pugi::xml_document& document,
                                                                      const std::string& folder) const override;
    // One record element and its nested records. A record without an interfaceOrCombinerType
    // element keeps the default type of a new record. Records nested more than 100 levels deep (the
    // element itself is level 1) fail with "The XML input nests construction variables deeper than
    // 100 levels.".
    ConstructionVariables convertXMLNodeToConstructionVariables(const pugi::xml_node& node) const;

private:
    // `nesting`: the record's level, counted from 1.
    ConstructionVariables convertNestedXMLNode(const pugi::xml_node& node, int nesting) const;
};

} // namespace Kavrino
