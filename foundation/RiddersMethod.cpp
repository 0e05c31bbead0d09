#include "foundation/RiddersMethod.h"

#include "foundation/BasicCalculations_EquilibriumFlowDepthForGivenFroudeAndDischargeReturnsZero.h"

namespace Kavrino
{

// Compiled once here for the system's own depth search.
template class RiddersMethod<BasicCalculations_EquilibriumFlowDepthForGivenFroudeAndDischargeReturnsZero::BoundFunction>;

}
