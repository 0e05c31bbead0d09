#pragma once

#include <vector>

#include "foundation/ConstructionVariables.h"
#include "foundation/RealisationDescription.h"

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

    // The description of a threshold: every threshold reads
    // "correctionForBedloadWeightAtSteepCounterSlopes" before its own parameters and reports it after
    // them. Missing labels name "the CalcThresholdForInitiationOfBedloadMotion <threshold>.".
    static RealisationDescription thresholdDescription(
        CombinerVariables::TypesOfCalculationMethodForBedloadMotionInitiationThreshold threshold,
        std::vector<ParameterDescription> ownParameters);
};

} // namespace Kavrino
