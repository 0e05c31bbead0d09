/*
 * Builds and throws the message for a negative sediment energy slope, out of line from the inline
 * steps.
 */
#include "hydraulics/EnergyslopeTauSteps.h"

#include <string>

#include "foundation/BasicCalculations.h"

namespace Kavrino
{

void EnergyslopeTauSteps::throwNegativeSlope(const RiverReachProperties& riverReachProperties)
{
    throw BasicCalculations::messageAtPlaceOfReach(
        "At ", riverReachProperties, " occurence of negative energyslope for sediment considerations.");
}

} // namespace Kavrino
