#include "foundation/SecantMethod.h"

#include "foundation/BasicCalculations_EquilibriumFlowDepthForGivenFroudeAndDischargeReturnsZero.h"

namespace Kavrino
{

// Compiled once here for the system's own depth search.
template class SecantMethod<BasicCalculations_EquilibriumFlowDepthForGivenFroudeAndDischargeReturnsZero::BoundFunction>;

}
