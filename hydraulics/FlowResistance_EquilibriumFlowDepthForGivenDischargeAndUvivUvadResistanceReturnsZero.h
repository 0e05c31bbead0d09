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
    // The law's valueHeldThroughDepthSolve of the reach, worked out once per solve.
    double heldValue;
};

// Zero at the maximum flow depth h at which the law carries exactly the given discharge:
// Q minus the discharge of the law at h (its dischargeAtFlowDepthInDepthSolve with the held value).
// No guard for h not greater than 0.
class FlowResistance_EquilibriumFlowDepthForGivenDischargeAndUvivUvadResistanceReturnsZero
{
public:
    using ParameterRecord = EquilibriumFlowDepthParameters;
    // The function of h alone that the root finders and bracket searches evaluate.
    using BoundFunction = BoundFunctionObject<FlowResistance_EquilibriumFlowDepthForGivenDischargeAndUvivUvadResistanceReturnsZero>;

    double operator()(double maximumFlowDepth, const ParameterRecord& parameters) const;
};

} // namespace Kavrino
