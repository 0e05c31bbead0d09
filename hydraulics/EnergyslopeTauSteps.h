#pragma once

#include "hydraulics/CorrectionForBedloadWeightAtSteepSlopes.h"
#include "state/OverallParameters.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

// What the two shear stresses from the sediment energy slope share: the slope they multiply with.
// Both run for every cell several times a step, hence inline.
class EnergyslopeTauSteps
{
public:
    EnergyslopeTauSteps() = delete;

    // The cell's sediment energy slope; throws for a negative one (0 and NaN pass), naming the cell.
    // With the correction and a bed slope above 0 it is corrected for the weight of the bedload.
    static double sedimentEnergyslopeForShearStress(const RiverReachProperties& riverReachProperties,
                                                    bool correctionForBedloadWeightAtSteepSlopes)
    {
        const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
        const double slope = regular.sedimentEnergyslope;
        if (slope < 0.0)
        {
            throwNegativeSlope(riverReachProperties);
        }
        if (correctionForBedloadWeightAtSteepSlopes && regular.bedslope > 0.0)
        {
            return CorrectionForBedloadWeightAtSteepSlopes::calculateCorrectedSedimentEnergySlope(
                slope, riverReachProperties.overallParameters->angleOfReposeInRadians, regular.bedslope, regular.steepBedTermsMemo);
        }
        return slope;
    }
    // depth * densityWater * gravityAcceleration * slope, with the cell's overall parameters.
    static double shearStress(double depth, double slope, const RiverReachProperties& riverReachProperties)
    {
        const OverallParameters& overallParameters = *riverReachProperties.overallParameters;
        return depth * overallParameters.densityWater * overallParameters.gravityAcceleration * slope;
    }

private:
    [[noreturn]] static void throwNegativeSlope(const RiverReachProperties& riverReachProperties);
};

} // namespace Kavrino
