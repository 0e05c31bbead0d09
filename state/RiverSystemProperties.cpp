/*
 * Joins the cell network, the system-wide properties and a pointer to the overall parameters into
 * one state object, and turns the first two into a nested record. The parameters themselves stay
 * outside that record.
 */
#include "state/RiverSystemProperties.h"

#include <utility>
#include <vector>

#include "foundation/CombinerVariables.h"

namespace Kavrino
{

// The address of overallParameters is kept, so that object has to outlive the system and any copy
// of it.
RiverSystemProperties::RiverSystemProperties(RegularRiverSystemProperties regularRiverSystemProperties,
                                             AdditionalRiverSystemProperties additionalRiverSystemProperties,
                                             const OverallParameters& overallParameters)
    : regularRiverSystemProperties(std::move(regularRiverSystemProperties)),
      additionalRiverSystemProperties(std::move(additionalRiverSystemProperties)),
      overallParameters(&overallParameters)
{
}

RiverSystemProperties::RiverSystemProperties(const OverallParameters& overallParameters)
    : regularRiverSystemProperties(),
      additionalRiverSystemProperties(std::vector<AdditionalRiverSystemPropertyType*>()),
      overallParameters(&overallParameters)
{
}

RiverSystemProperties::~RiverSystemProperties() = default;

ConstructionVariables RiverSystemProperties::createConstructionVariables() const
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::RiverSystemProperties;
    // Each part is wrapped in a list under its member's name, so a reader finds it by that key.
    result.labelledObjects["regularRiverSystemProperties"] = ConstructionVariables::listOf(regularRiverSystemProperties.createConstructionVariables());
    result.labelledObjects["additionalRiverSystemProperties"] = ConstructionVariables::listOf(additionalRiverSystemProperties.createConstructionVariables());
    return result;
}

} // namespace Kavrino
