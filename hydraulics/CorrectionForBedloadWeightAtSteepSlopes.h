#pragma once

#include "foundation/RealisationDescription.h"
#include "state/RegularRiverReachProperties.h"

namespace Kavrino
{

// Corrections for the weight of the moving bedload on steep beds, shared by the shear stress,
// the discharge-based capacities and the thresholds of motion. Angles in radians, slopes positive
// downhill. Callers decide when a correction applies.
class CorrectionForBedloadWeightAtSteepSlopes
{
public:
    CorrectionForBedloadWeightAtSteepSlopes() = delete;

    // The flag "correctionForBedloadWeightAtSteepSlopes" of the shear stresses and discharge-based
    // capacities that apply the correction: required in a record, on unless a set-up says otherwise.
    static ParameterDescription flagParameter();

    // slope * sin(phi) / sin(phi - atan(bedslope)); the slope unchanged when the bed is as steep
    // as the angle of repose or steeper, or when a value is not a number.
    static double calculateCorrectedSedimentEnergySlope(double slope, double angleOfReposeInRadians, double bedslope);
    // The same value; the angle terms come from the cell's memo while its bed and angle stay as they are.
    // Inline: the shear stress of every cell asks several times a step, nearly always answered by the memo.
    static double calculateCorrectedSedimentEnergySlope(double slope, double angleOfReposeInRadians, double bedslope,
                                                        RegularRiverReachProperties::SteepBedTermsMemo& steepBedTermsMemo)
    {
        if (const RegularRiverReachProperties::SteepBedTerms* known = steepBedTermsMemo.find(angleOfReposeInRadians, bedslope))
        {
            return correctedSlope(slope, *known);
        }
        return correctedSlopeWithNewTerms(slope, angleOfReposeInRadians, bedslope, steepBedTermsMemo);
    }
    // theta_c * sin(atan(|bedslope|) + phi) / sin(phi): the same for a slope and its counter slope.
    static double calculateCorrectedDimensionlessCriticalShearStressAtSteepCounterSlopes(
        double dimensionlessCriticalShearStress, double angleOfReposeInRadians, double bedslope);

private:
    static double correctedSlope(double slope, const RegularRiverReachProperties::SteepBedTerms& terms)
    {
        return terms.applies ? slope * terms.sinAngleOfRepose / terms.sinAngleOfReposeLessBedAngle : slope;
    }
    // Works the terms out and keeps them in the memo.
    static double correctedSlopeWithNewTerms(double slope, double angleOfReposeInRadians, double bedslope,
                                             RegularRiverReachProperties::SteepBedTermsMemo& steepBedTermsMemo);
};

} // namespace Kavrino
