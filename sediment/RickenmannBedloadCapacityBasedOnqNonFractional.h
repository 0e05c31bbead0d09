#pragma once

#include "sediment/CalcBedloadCapacity.h"

namespace Kavrino
{

// Rickenmann's discharge-based law once per reach on the median diameter of the composition:
// Q_b = 3.1 / (s - 1)^1.5 (D90/D30)^0.2 (q - q_c) S^1.5 W with q_c = 0.065 (s - 1)^1.67 g^0.5 D50^1.5 S_b^-1.12,
// optionally times (D90 / Dm)^(10/9) for an armoured bed. The total is split in proportion to the
// composition, first by its volume, then by the total.
class RickenmannBedloadCapacityBasedOnqNonFractional : public CalcBedloadCapacity
{
public:
    RickenmannBedloadCapacityBasedOnqNonFractional(bool correctionForBedloadWeightAtSteepSlopes, bool takeArmourLayerIntoAccount);

    CalcBedloadCapacity* createCalcBedloadCapacityMethodPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<CalcBedloadCapacity>& description();
    // Refuses a negative total (only a negative active width gives one) with "Creating negative
    // fractional abundances".
    Grains calculate(const RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods) const override;

private:
    bool correctionForBedloadWeightAtSteepSlopes;
    bool takeArmourLayerIntoAccount;
};

} // namespace Kavrino
