/*
 * Turns the plain links to top-level objects into references for builders, failing at once when a
 * link is still null. The four accessors differ only in the link and the name they pass to
 * builtOrThrow, which does the check and words the message.
 */
#include "engine/HighestOrderStructuresPointers.h"

namespace Kavrino
{

namespace
{

// The pointer is only compared and dereferenced to a reference, so forward declarations of the
// object classes are enough here.
template <typename TopLevelObject>
TopLevelObject& builtOrThrow(TopLevelObject* object, const char* name, const std::string& constructionOf)
{
    // A builder called out of order would otherwise bind its object to nothing and fail much later.
    if (object == nullptr)
    {
        // A std::string is thrown, so a handler for std::exception does not catch it.
        throw std::string("The top-level object ") + name + " is needed for the construction of " + constructionOf +
            ", but it has not been built yet.";
    }
    return *object;
}

} // namespace

HighestOrderStructuresPointers::~HighestOrderStructuresPointers() = default;

OverallParameters& HighestOrderStructuresPointers::builtOverallParameters(const std::string& constructionOf) const
{
    return builtOrThrow(overallParameters, "overallParameters", constructionOf);
}

OverallMethods& HighestOrderStructuresPointers::builtOverallMethods(const std::string& constructionOf) const
{
    return builtOrThrow(overallMethods, "overallMethods", constructionOf);
}

RiverSystemProperties& HighestOrderStructuresPointers::builtRiverSystemProperties(const std::string& constructionOf) const
{
    return builtOrThrow(riverSystemProperties, "riverSystemProperties", constructionOf);
}

RiverSystemMethods& HighestOrderStructuresPointers::builtRiverSystemMethods(const std::string& constructionOf) const
{
    return builtOrThrow(riverSystemMethods, "riverSystemMethods", constructionOf);
}

} // namespace Kavrino
