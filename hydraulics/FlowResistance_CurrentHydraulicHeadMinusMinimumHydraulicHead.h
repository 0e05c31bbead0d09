#pragma once

#include "foundation/NumericRootFinder.h"

namespace Kavrino
{

class ChannelGeometry;

struct MinimumHydraulicHeadParameters
{
    double minimumHydraulicHead;
    double elevation;
    double discharge;
    double gravityAcceleration;
    const ChannelGeometry* channelGeometry; // not owned
};

// Bernoulli head of the discharge at maximum flow depth h minus the minimum head.
// No guard for h not greater than 0.
class FlowResistance_CurrentHydraulicHeadMinusMinimumHydraulicHead
{
public:
    using ParameterRecord = MinimumHydraulicHeadParameters;
    using BoundFunction = BoundFunctionObject<FlowResistance_CurrentHydraulicHeadMinusMinimumHydraulicHead>;

    double operator()(double maximumFlowDepth, const ParameterRecord& parameters) const;
};

} // namespace Kavrino
