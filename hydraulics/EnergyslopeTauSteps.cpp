#include "hydraulics/EnergyslopeTauSteps.h"

#include <string>

#include "foundation/BasicCalculations.h"
#include "hydraulics/CorrectionForBedloadWeightAtSteepSlopes.h"
#include "state/OverallParameters.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

double EnergyslopeTauSteps::sedimentEnergyslopeForShearStress(const RiverReachProperties& riverReachProperties,
                                                              bool correctionForBedloadWeightAtSteepSlopes)
{
    const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
    const double slope = regular.sedimentEnergyslope;
    if (slope < 0.0)
    {
        throw BasicCalculations::messageAtPlaceOfReach(
            "At ", riverReachProperties, " occurence of negative energyslope for sediment considerations.");
    }
    if (correctionForBedloadWeightAtSteepSlopes && regular.bedslope > 0.0)
    {
        return CorrectionForBedloadWeightAtSteepSlopes::calculateCorrectedSedimentEnergySlope(
            slope, riverReachProperties.overallParameters->angleOfReposeInRadians, regular.bedslope, regular.steepBedTermsMemo);
    }
    return slope;
}

double EnergyslopeTauSteps::shearStress(double depth, double slope, const RiverReachProperties& riverReachProperties)
{
    const OverallParameters& overallParameters = *riverReachProperties.overallParameters;
    return depth * overallParameters.densityWater * overallParameters.gravityAcceleration * slope;
}

} // namespace Kavrino
