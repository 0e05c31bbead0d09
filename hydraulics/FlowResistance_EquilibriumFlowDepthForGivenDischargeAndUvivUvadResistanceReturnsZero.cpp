/*
 * Supplies the residual for a depth search: positive while the law carries less than the wanted
 * discharge, negative once it carries more (10 wanted, 8 carried gives 2).
 */
#include "hydraulics/FlowResistance_EquilibriumFlowDepthForGivenDischargeAndUvivUvadResistanceReturnsZero.h"

#include "hydraulics/FlowResistance.h"

namespace Kavrino
{

double FlowResistance_EquilibriumFlowDepthForGivenDischargeAndUvivUvadResistanceReturnsZero::operator()(double maximumFlowDepth, const ParameterRecord& parameters) const
{
    return parameters.discharge
        - parameters.flowResistance->dischargeAtFlowDepthInDepthSolve(maximumFlowDepth, *parameters.riverReachProperties, parameters.heldValue);
}

} // namespace Kavrino
