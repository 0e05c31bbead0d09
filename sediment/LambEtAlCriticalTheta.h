#pragma once

#include "sediment/CalcThresholdForInitiationOfBedloadMotion.h"

namespace Kavrino
{

// Slope-dependent critical Shields stress 0.15 * bedslope^0.25, never below a minimum; on a
// counter slope the minimum, optionally corrected for the weight of the bedload.
class LambEtAlCriticalTheta : public CalcThresholdForInitiationOfBedloadMotion
{
public:
    // Throws when the minimum is negative.
    LambEtAlCriticalTheta(double minimumCriticalDimensionlessShearStress, bool correctionForBedloadWeightAtSteepCounterSlopes);
    ~LambEtAlCriticalTheta() override;

    CalcThresholdForInitiationOfBedloadMotion* createCalcThresholdForInitiationOfBedloadMotionPointerCopy() const override;
    // Labels "minimumCriticalDimensionlessShearStress", "correctionForBedloadWeightAtSteepCounterSlopes".
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<CalcThresholdForInitiationOfBedloadMotion>& description();
    double calculate(const RegularRiverReachProperties& regularRiverReachProperties) const override;

private:
    double minimumCriticalDimensionlessShearStress;
    bool correctionForBedloadWeightAtSteepCounterSlopes;
};

} // namespace Kavrino
