#pragma once

#include "foundation/ConstructionVariables.h"

namespace Kavrino
{

class RegularRiverReachProperties;

// Critical dimensionless shear stress (critical Shields stress) above which the bed material of a
// reach starts to move.
class CalcThresholdForInitiationOfBedloadMotion
{
public:
    virtual ~CalcThresholdForInitiationOfBedloadMotion();

    // The caller owns the returned copy, which carries any state the method keeps between calls.
    virtual CalcThresholdForInitiationOfBedloadMotion* createCalcThresholdForInitiationOfBedloadMotionPointerCopy() const = 0;
    virtual ConstructionVariables createConstructionVariables() const = 0;
    // Read-only towards callers; a method may still advance internal state (a random history) per call.
    virtual double calculate(const RegularRiverReachProperties& regularRiverReachProperties) const = 0;

protected:
    CalcThresholdForInitiationOfBedloadMotion() = default;
    CalcThresholdForInitiationOfBedloadMotion(const CalcThresholdForInitiationOfBedloadMotion&) = default;
    CalcThresholdForInitiationOfBedloadMotion& operator=(const CalcThresholdForInitiationOfBedloadMotion&) = default;

    // A record of this interface for the realisation, without labels.
    static ConstructionVariables createBasicConstructionVariables(
        CombinerVariables::TypesOfCalculationMethodForBedloadMotionInitiationThreshold type);
};

} // namespace Kavrino
