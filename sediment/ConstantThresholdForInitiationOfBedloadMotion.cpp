#include "sediment/ConstantThresholdForInitiationOfBedloadMotion.h"

#include <vector>

#include "hydraulics/CorrectionForBedloadWeightAtSteepSlopes.h"
#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"

namespace Kavrino
{

ConstantThresholdForInitiationOfBedloadMotion::ConstantThresholdForInitiationOfBedloadMotion(
    double constantThreshold, bool correctionForBedloadWeightAtSteepCounterSlopes)
    : constantThreshold(constantThreshold),
      correctionForBedloadWeightAtSteepCounterSlopes(correctionForBedloadWeightAtSteepCounterSlopes)
{
}

ConstantThresholdForInitiationOfBedloadMotion::~ConstantThresholdForInitiationOfBedloadMotion() = default;

CalcThresholdForInitiationOfBedloadMotion*
ConstantThresholdForInitiationOfBedloadMotion::createCalcThresholdForInitiationOfBedloadMotionPointerCopy() const
{
    return new ConstantThresholdForInitiationOfBedloadMotion(constantThreshold, correctionForBedloadWeightAtSteepCounterSlopes);
}

ConstructionVariables ConstantThresholdForInitiationOfBedloadMotion::createConstructionVariables() const
{
    ConstructionVariables result = createBasicConstructionVariables(
        CombinerVariables::TypesOfCalculationMethodForBedloadMotionInitiationThreshold::ConstantThresholdForInitiationOfBedloadMotion);
    result.labelledDoubles["constantThreshold"] = std::vector<double>(1, constantThreshold);
    result.labelledBools["correctionForBedloadWeightAtSteepCounterSlopes"] =
        std::vector<bool>(1, correctionForBedloadWeightAtSteepCounterSlopes);
    return result;
}

double ConstantThresholdForInitiationOfBedloadMotion::calculate(const RegularRiverReachProperties& regularRiverReachProperties) const
{
    if (correctionForBedloadWeightAtSteepCounterSlopes && regularRiverReachProperties.bedslope < 0.0)
    {
        return CorrectionForBedloadWeightAtSteepSlopes::calculateCorrectedDimensionlessCriticalShearStressAtSteepCounterSlopes(
            constantThreshold, regularRiverReachProperties.overallParameters->angleOfReposeInRadians,
            regularRiverReachProperties.bedslope);
    }
    return constantThreshold;
}

} // namespace Kavrino
