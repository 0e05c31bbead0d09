#pragma once

#include <string>

namespace Kavrino
{

class OverallParameters;
class OverallMethods;
class RiverSystemProperties;
class RiverSystemMethods;
class OutputMethods;

// Non-owning links to the five top-level objects of a simulation, handed read-only to every builder
// so that later objects can bind to earlier ones. All null at first; whoever builds the top-level
// objects (the core, the standard set-up reader) sets each as soon as its object exists.
class HighestOrderStructuresPointers
{
public:
    HighestOrderStructuresPointers() = default;
    HighestOrderStructuresPointers(const HighestOrderStructuresPointers&) = default;
    HighestOrderStructuresPointers& operator=(const HighestOrderStructuresPointers&) = default;
    // Releases nothing.
    virtual ~HighestOrderStructuresPointers();

    // For builders that bind to a top-level object: the object, or a message naming it and
    // `constructionOf` (what is being built) when it has not been built yet.
    OverallParameters& builtOverallParameters(const std::string& constructionOf) const;
    OverallMethods& builtOverallMethods(const std::string& constructionOf) const;
    RiverSystemProperties& builtRiverSystemProperties(const std::string& constructionOf) const;
    RiverSystemMethods& builtRiverSystemMethods(const std::string& constructionOf) const;

    OverallParameters* overallParameters = nullptr;
    OverallMethods* overallMethods = nullptr;
    RiverSystemProperties* riverSystemProperties = nullptr;
    RiverSystemMethods* riverSystemMethods = nullptr;
    OutputMethods* outputMethods = nullptr;
};

} // namespace Kavrino
