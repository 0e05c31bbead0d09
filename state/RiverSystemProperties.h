#pragma once

#include "foundation/ConstructionVariables.h"
#include "state/AdditionalRiverSystemProperties.h"
#include "state/RegularRiverSystemProperties.h"

namespace Kavrino
{

class OverallParameters;

// The complete model state: the cell network, the system-wide optional properties and the
// simulation's overall parameters (not owned).
class RiverSystemProperties
{
public:
    // Both parts are taken over into the members, whose cells are linked to the members' own vector and map.
    RiverSystemProperties(RegularRiverSystemProperties regularRiverSystemProperties,
                          AdditionalRiverSystemProperties additionalRiverSystemProperties,
                          const OverallParameters& overallParameters);
    // An empty system.
    explicit RiverSystemProperties(const OverallParameters& overallParameters);
    RiverSystemProperties(const RiverSystemProperties&) = default;
    // A system is never assigned: its cells are pointed at from elsewhere.
    RiverSystemProperties& operator=(const RiverSystemProperties&) = delete;
    virtual ~RiverSystemProperties();

    ConstructionVariables createConstructionVariables() const;

    RegularRiverSystemProperties regularRiverSystemProperties;
    AdditionalRiverSystemProperties additionalRiverSystemProperties;
    const OverallParameters* overallParameters;
};

} // namespace Kavrino
