#pragma once

#include <string>

#include "foundation/ConstructionVariables.h"

namespace pugi
{
class xml_document;
}

namespace Kavrino
{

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

protected:
    UserInputReader() = default;
    UserInputReader(const UserInputReader&) = delete;
    UserInputReader& operator=(const UserInputReader&) = delete;
};

} // namespace Kavrino
