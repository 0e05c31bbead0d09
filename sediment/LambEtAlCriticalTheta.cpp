#include "sediment/LambEtAlCriticalTheta.h"

#include <cmath>
#include <string>
#include <vector>

#include "hydraulics/CorrectionForBedloadWeightAtSteepSlopes.h"
#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"

namespace Kavrino
{

LambEtAlCriticalTheta::LambEtAlCriticalTheta(double minimumCriticalDimensionlessShearStress,
                                             bool correctionForBedloadWeightAtSteepCounterSlopes)
    : minimumCriticalDimensionlessShearStress(minimumCriticalDimensionlessShearStress),
      correctionForBedloadWeightAtSteepCounterSlopes(correctionForBedloadWeightAtSteepCounterSlopes)
{
    if (minimumCriticalDimensionlessShearStress < 0.0)
    {
        throw std::string("Negative values are not allowed for minimumCriticalDimensionlessShearStress in LambEtAlCriticalTheta.");
    }
}

LambEtAlCriticalTheta::~LambEtAlCriticalTheta() = default;

CalcThresholdForInitiationOfBedloadMotion* LambEtAlCriticalTheta::createCalcThresholdForInitiationOfBedloadMotionPointerCopy() const
{
    return new LambEtAlCriticalTheta(minimumCriticalDimensionlessShearStress, correctionForBedloadWeightAtSteepCounterSlopes);
}

ConstructionVariables LambEtAlCriticalTheta::createConstructionVariables() const
{
    ConstructionVariables result = createBasicConstructionVariables(
        CombinerVariables::TypesOfCalculationMethodForBedloadMotionInitiationThreshold::LambEtAlCriticalTheta);
    result.labelledDoubles["minimumCriticalDimensionlessShearStress"] = std::vector<double>(1, minimumCriticalDimensionlessShearStress);
    result.labelledBools["correctionForBedloadWeightAtSteepCounterSlopes"] =
        std::vector<bool>(1, correctionForBedloadWeightAtSteepCounterSlopes);
    return result;
}

double LambEtAlCriticalTheta::calculate(const RegularRiverReachProperties& regularRiverReachProperties) const
{
    const double bedslope = regularRiverReachProperties.bedslope;
    if (bedslope >= 0.0)
    {
        const double slopeDependentThreshold = 0.15 * std::pow(bedslope, 0.25);
        return (slopeDependentThreshold > minimumCriticalDimensionlessShearStress) ? slopeDependentThreshold
                                                                                   : minimumCriticalDimensionlessShearStress;
    }
    // Counter slope (or a slope that is not a number).
    if (correctionForBedloadWeightAtSteepCounterSlopes)
    {
        return CorrectionForBedloadWeightAtSteepSlopes::calculateCorrectedDimensionlessCriticalShearStressAtSteepCounterSlopes(
            minimumCriticalDimensionlessShearStress, regularRiverReachProperties.overallParameters->angleOfReposeInRadians,
            bedslope);
    }
    return minimumCriticalDimensionlessShearStress;
}

} // namespace Kavrino
