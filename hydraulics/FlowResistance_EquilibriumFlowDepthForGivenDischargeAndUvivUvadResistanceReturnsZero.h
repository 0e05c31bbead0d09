#pragma once

#include "foundation/NumericRootFinder.h"

namespace Kavrino
{

class FlowResistance;
class RiverReachProperties;

struct EquilibriumFlowDepthParameters
{
    double discharge;
    const RiverReachProperties* riverReachProperties; // not owned
    const FlowResistance* flowResistance;             // not owned
};

// Zero at the maximum flow depth h at which the law carries exactly the given discharge:
// Q minus the discharge of the law at h. No guard for h not greater than 0.
class FlowResistance_EquilibriumFlowDepthForGivenDischargeAndUvivUvadResistanceReturnsZero
{
public:
    using ParameterRecord = EquilibriumFlowDepthParameters;
    // The function of h alone that the root finders and bracket searches evaluate.
    using BoundFunction = BoundFunctionObject<FlowResistance_EquilibriumFlowDepthForGivenDischargeAndUvivUvadResistanceReturnsZero>;

    double operator()(double maximumFlowDepth, const ParameterRecord& parameters) const;
};

} // namespace Kavrino
