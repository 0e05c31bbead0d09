#pragma once

#include <memory>
#include <string>

#include "input/UserInputReader.h"

namespace Kavrino
{

// Chooses the set-up reader from the XML root element; it stands with the readers, so that the
// builders below them need not know them.
class UserInputReaderFactory
{
public:
    // The set-up reader named by an XML root element: its first eight characters (the length of
    // "KAVRINO_") are dropped unread, the rest must be a reader's text exactly.
    static std::unique_ptr<UserInputReader> userInputReaderBuilder(std::string rootElementName);
};

} // namespace Kavrino
