// Stand-ins for the builders of the method tree until they exist.

#include <string>

#include "construction/KavrinoBuilders.h"
#include "engine/OverallMethods.h"
#include "engine/RiverSystemMethods.h"

namespace Kavrino
{

// The parameters are unnamed because even a complete record is not read. The text is thrown as a
// std::string, which a handler for std::exception does not catch.
std::unique_ptr<OverallMethods> KavrinoBuilders::overallMethodsBuilder(const ConstructionVariables&,
                                                                       const HighestOrderStructuresPointers&)
{
    throw std::string("The build method for OverallMethods has not been implemented yet.");
}

// Never returns an object: every call ends in the std::string thrown below, whatever the record
// holds.
std::unique_ptr<RiverSystemMethods> KavrinoBuilders::riverSystemMethodsBuilder(const ConstructionVariables&,
                                                                               const HighestOrderStructuresPointers&)
{
    throw std::string("The build method for RiverSystemMethods has not been implemented yet.");
}

} // namespace Kavrino
