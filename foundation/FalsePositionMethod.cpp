#include "foundation/FalsePositionMethod.h"

#include "foundation/BasicCalculations_EquilibriumFlowDepthForGivenFroudeAndDischargeReturnsZero.h"

namespace Kavrino
{

// Compiled once here for the system's own depth search.
template class FalsePositionMethod<BasicCalculations_EquilibriumFlowDepthForGivenFroudeAndDischargeReturnsZero::BoundFunction>;

}
