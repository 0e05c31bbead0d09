#pragma once

#include "sediment/CalcBedloadCapacity.h"

namespace Kavrino
{

// Recking's (2010) law once per reach on D84, with r = D84 / D50 and the bed slope S:
// thetaC84 = (1.32 S + 0.037) r^-0.93, L = 12.53 r^(4.445 sqrt(S)) thetaC84^1.605,
// Phi = 14 theta84^2.45 above L, else 0.0005 r^(-18 sqrt(S)) (theta84 / thetaC84)^6.5;
// Q = Phi sqrt((s - 1) g D84^3) W, split in proportion to the composition by Q / V.
class ReckingBedloadCapacityNonFractional : public CalcBedloadCapacity
{
public:
    ReckingBedloadCapacityNonFractional() = default;

    CalcBedloadCapacity* createCalcBedloadCapacityMethodPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<CalcBedloadCapacity>& description();
    // Refuses a negative bed slope of the reach (and of every upstream reach it evaluates) before
    // reading anything else, naming the reach; refuses a negative active width with "Creating
    // negative fractional abundances".
    Grains calculate(const RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods) const override;
};

} // namespace Kavrino
