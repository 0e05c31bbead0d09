#pragma once

#include "sediment/CalcThresholdForInitiationOfBedloadMotion.h"

namespace Kavrino
{

// One critical Shields stress everywhere, optionally corrected for the weight of the bedload on
// counter slopes.
class ConstantThresholdForInitiationOfBedloadMotion : public CalcThresholdForInitiationOfBedloadMotion
{
public:
    ConstantThresholdForInitiationOfBedloadMotion(double constantThreshold, bool correctionForBedloadWeightAtSteepCounterSlopes);
    ~ConstantThresholdForInitiationOfBedloadMotion() override;

    CalcThresholdForInitiationOfBedloadMotion* createCalcThresholdForInitiationOfBedloadMotionPointerCopy() const override;
    // Labels "constantThreshold", "correctionForBedloadWeightAtSteepCounterSlopes".
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<CalcThresholdForInitiationOfBedloadMotion>& description();
    double calculate(const RegularRiverReachProperties& regularRiverReachProperties) const override;

private:
    double constantThreshold;
    bool correctionForBedloadWeightAtSteepCounterSlopes;
};

} // namespace Kavrino
