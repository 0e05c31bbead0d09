#include "input/UserInputReader.h"

namespace Kavrino
{

UserInputReader::~UserInputReader() = default;

ConstructionVariables UserInputReader::convertUserInputXMLIntoConstructionVariables(const pugi::xml_document&,
                                                                                    const std::string&) const
{
    return ConstructionVariables();
}

} // namespace Kavrino
