/*
 * Feeds a root search on depth with the discharge held fixed, so each trial depth gets its own
 * velocity, discharge over wetted area, before the head is formed.
 */
#include "hydraulics/FlowResistance_CurrentHydraulicHeadMinusMinimumHydraulicHead.h"

#include "foundation/BasicCalculations.h"
#include "state/ChannelGeometry.h"

namespace Kavrino
{

double FlowResistance_CurrentHydraulicHeadMinusMinimumHydraulicHead::operator()(double maximumFlowDepth, const ParameterRecord& parameters) const
{
    const double flowVelocity = parameters.discharge / parameters.channelGeometry->convertMaximumFlowDepthIntoCrossSectionalArea(maximumFlowDepth);
    // Positive where the head at this depth exceeds the minimum, negative where it falls short.
    return BasicCalculations::hydraulicHeadBernoulliEquation(parameters.elevation, maximumFlowDepth, flowVelocity, parameters.gravityAcceleration)
        - parameters.minimumHydraulicHead;
}

} // namespace Kavrino
