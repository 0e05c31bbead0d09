#pragma once

#include <string>

#include <pugixml.hpp>

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"

namespace Kavrino
{

class RiverSystemRecords;

// A set-up reader: turns one parsed set-up document into the whole-model record (labelledObjects
// "overallParameters", "riverSystemProperties", "overallMethods", "riverSystemMethods",
// "outputMethods"). Readers hold no data and have no copy operation; the reader factory creates
// one and the caller deletes it through this interface.
class UserInputReader
{
public:
    virtual ~UserInputReader();

    virtual ConstructionVariables createConstructionVariables() const = 0;
    // `folder`: the folder of the set-up file, forward slashes, no trailing slash. The interface's
    // own body returns an empty record. Fails by throwing a message text.
    virtual ConstructionVariables convertUserInputXMLIntoConstructionVariables(const pugi::xml_document& document,
                                                                              const std::string& folder) const;
    // The same for a document read from the file `setUpFile`, which a reader's messages and
    // warnings may name. The interface's own body ignores the file.
    virtual ConstructionVariables convertUserInputXMLIntoConstructionVariables(const pugi::xml_document& document,
                                                                              const std::string& folder,
                                                                              const std::string& setUpFile) const;
    // The set-up's records as the simulation builds it: the whole-model record, but for a reader
    // that makes the river system cell by cell the record has no "riverSystemProperties" and the
    // river system goes to `riverSystem` while it is read. The interface's own body gives the
    // whole record of convertUserInputXMLIntoConstructionVariables and leaves `riverSystem` alone.
    virtual ConstructionVariables readSetUp(const pugi::xml_document& document, const std::string& folder,
                                            const std::string& setUpFile, RiverSystemRecords& riverSystem) const;

protected:
    UserInputReader() = default;
    UserInputReader(const UserInputReader&) = delete;
    UserInputReader& operator=(const UserInputReader&) = delete;

    // The document's first node, whose name less its first eight characters must name `reader`:
    // an unknown name fails with the mapping's message, another reader's with "Not matching type of
    // user input reader requested.".
    static pugi::xml_node rootOfReader(const pugi::xml_document& document,
                                       CombinerVariables::TypesOfUserInputReaders reader);
};

} // namespace Kavrino
