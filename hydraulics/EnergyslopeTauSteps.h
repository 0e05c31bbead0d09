#pragma once

namespace Kavrino
{

class RiverReachProperties;

// What the two shear stresses from the sediment energy slope share: the slope they multiply with.
class EnergyslopeTauSteps
{
public:
    EnergyslopeTauSteps() = delete;

    // The cell's sediment energy slope; throws for a negative one (0 and NaN pass), naming the cell.
    // With the correction and a bed slope above 0 it is corrected for the weight of the bedload.
    static double sedimentEnergyslopeForShearStress(const RiverReachProperties& riverReachProperties,
                                                    bool correctionForBedloadWeightAtSteepSlopes);
    // depth * densityWater * gravityAcceleration * slope, with the cell's overall parameters.
    static double shearStress(double depth, double slope, const RiverReachProperties& riverReachProperties);
};

} // namespace Kavrino
