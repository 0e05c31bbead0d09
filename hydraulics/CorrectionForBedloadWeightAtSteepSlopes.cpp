#include "hydraulics/CorrectionForBedloadWeightAtSteepSlopes.h"

#include <cmath>

namespace Kavrino
{

double CorrectionForBedloadWeightAtSteepSlopes::calculateCorrectedSedimentEnergySlope(double slope,
                                                                                      double angleOfReposeInRadians,
                                                                                      double bedslope)
{
    const double bedAngle = std::atan(bedslope);
    // Written as a comparison that NaN fails, so a value that is not a number keeps the slope.
    if (angleOfReposeInRadians - bedAngle > 0.0)
    {
        return slope * std::sin(angleOfReposeInRadians) / std::sin(angleOfReposeInRadians - bedAngle);
    }
    return slope;
}

double CorrectionForBedloadWeightAtSteepSlopes::calculateCorrectedDimensionlessCriticalShearStressAtSteepCounterSlopes(
    double dimensionlessCriticalShearStress, double angleOfReposeInRadians, double bedslope)
{
    return dimensionlessCriticalShearStress * std::sin(std::atan(std::fabs(bedslope)) + angleOfReposeInRadians) /
           std::sin(angleOfReposeInRadians);
}

} // namespace Kavrino
