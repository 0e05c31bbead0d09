#pragma once

#include <memory>

#include "foundation/ConstructionVariables.h"
#include "sediment/CalcThresholdForInitiationOfBedloadMotion.h"

namespace Kavrino
{

// Doubles of the strategies that the capacity formulas own.

// One critical dimensionless shear stress for every reach. Counts its calls in a counter shared
// with its copies, so that calls made on the copy a formula keeps can be counted from outside.
// Its record: realisationType "CountingCalcThreshold", labelledDoubles "value".
class CountingCalcThreshold : public CalcThresholdForInitiationOfBedloadMotion
{
public:
    explicit CountingCalcThreshold(double value, std::shared_ptr<int> calls = std::make_shared<int>(0));

    CalcThresholdForInitiationOfBedloadMotion* createCalcThresholdForInitiationOfBedloadMotionPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    double calculate(const RegularRiverReachProperties& regularRiverReachProperties) const override;

    int numberOfCalls() const { return *calls; }

    const double value;

private:
    std::shared_ptr<int> calls;
};

} // namespace Kavrino
