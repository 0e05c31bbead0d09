#pragma once

#include "foundation/NumericRootFinder.h"

namespace Kavrino
{

class ChannelGeometry;

// Zero where the discharge flows with the given Froude number at maximum flow depth h:
// Fr - Q / (A(h) * sqrt(g * hMean(h))), and NaN for h not greater than 0.
class BasicCalculations_EquilibriumFlowDepthForGivenFroudeAndDischargeReturnsZero
{
public:
    struct ParameterRecord
    {
        double froudeNumber;
        double discharge;
        double gravityAcceleration;
        const ChannelGeometry* channelGeometry; // not owned
    };

    // The function of h alone that the root finders and bracket searches evaluate.
    using BoundFunction = BoundFunctionObject<BasicCalculations_EquilibriumFlowDepthForGivenFroudeAndDischargeReturnsZero>;

    double operator()(double maximumFlowDepth, const ParameterRecord& parameters) const;
};

}
