#include "foundation/BrentMethod.h"

#include "foundation/BasicCalculations_EquilibriumFlowDepthForGivenFroudeAndDischargeReturnsZero.h"

namespace Kavrino
{

// Compiled once here for the system's own depth search.
template class BrentMethod<BasicCalculations_EquilibriumFlowDepthForGivenFroudeAndDischargeReturnsZero::BoundFunction>;

}
