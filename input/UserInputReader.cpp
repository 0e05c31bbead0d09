/*
 * Gives the set-up reader interface its default behaviour as a chain of virtual calls: readSetUp
 * calls the three-argument conversion, which calls the two-argument one. A derived reader that
 * overrides only the last link therefore answers at all three entry points.
 */
#include "input/UserInputReader.h"

namespace Kavrino
{

UserInputReader::~UserInputReader() = default;

ConstructionVariables UserInputReader::readSetUp(const pugi::xml_document& document, const std::string& folder,
                                                 const std::string& setUpFile, RiverSystemRecords&) const
{
    return convertUserInputXMLIntoConstructionVariables(document, folder, setUpFile);
}

ConstructionVariables UserInputReader::convertUserInputXMLIntoConstructionVariables(const pugi::xml_document&,
                                                                                    const std::string&) const
{
    return ConstructionVariables();
}

ConstructionVariables UserInputReader::convertUserInputXMLIntoConstructionVariables(const pugi::xml_document& document,
                                                                                    const std::string& folder,
                                                                                    const std::string&) const
{
    return convertUserInputXMLIntoConstructionVariables(document, folder);
}

pugi::xml_node UserInputReader::rootOfReader(const pugi::xml_document& document,
                                             CombinerVariables::TypesOfUserInputReaders reader)
{
    const pugi::xml_node root = document.first_child();
    // The comparison is between enum values, so the root's name has to pass the mapping first. In
    // an empty document first_child gives a null node, whose name is an empty text, and the
    // mapping is called with that.
    if (CombinerVariables::stringToTypeOfUserInputReaders(
            CombinerVariables::getInternalStringCorrespondingToExternalString(root.name())) != reader)
    {
        throw std::string("Not matching type of user input reader requested.");
    }
    return root;
}

} // namespace Kavrino
