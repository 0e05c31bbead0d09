/*
 * Computes the residual whose zero is the depth sought, taking area and mean depth from the
 * geometry the parameters point to, so that pointer must be set before a call.
 */
#include "foundation/BasicCalculations_EquilibriumFlowDepthForGivenFroudeAndDischargeReturnsZero.h"

#include "state/ChannelGeometry.h"

#include <cmath>
#include <limits>

namespace Kavrino
{

double BasicCalculations_EquilibriumFlowDepthForGivenFroudeAndDischargeReturnsZero::operator()(double maximumFlowDepth, const ParameterRecord& parameters) const
{
    // The negated comparison also catches a NaN depth, which a test for not above 0 would let
    // through.
    if (!(maximumFlowDepth > 0.0))
    {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const double crossSectionalArea = parameters.channelGeometry->convertMaximumFlowDepthIntoCrossSectionalArea(maximumFlowDepth);
    const double meanFlowDepth = parameters.channelGeometry->convertMaximumFlowDepthIntoMeanFlowDepth(maximumFlowDepth);
    return parameters.froudeNumber - parameters.discharge / (crossSectionalArea * std::sqrt(parameters.gravityAcceleration * meanFlowDepth));
}

}
