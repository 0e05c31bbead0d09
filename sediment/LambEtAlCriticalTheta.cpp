/*
 * Computes a critical shear stress that grows with the bed slope and has a lower bound. calculate
 * splits on the sign of the slope: level and falling beds take the larger of the power law and the
 * minimum, while counter slopes start from the minimum, which may then be corrected with the angle
 * of repose. The constructor guards the minimum, and copies and factory-made objects pass through
 * the same check.
 */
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
    // Zero is accepted and leaves the power law alone in charge on falling beds.
    if (minimumCriticalDimensionlessShearStress < 0.0)
    {
        // The thrown type is std::string, so a handler for std::exception does not catch it.
        throw std::string("Negative values are not allowed for minimumCriticalDimensionlessShearStress in LambEtAlCriticalTheta.");
    }
}

LambEtAlCriticalTheta::~LambEtAlCriticalTheta() = default;

CalcThresholdForInitiationOfBedloadMotion* LambEtAlCriticalTheta::createCalcThresholdForInitiationOfBedloadMotionPointerCopy() const
{
    return new LambEtAlCriticalTheta(minimumCriticalDimensionlessShearStress, correctionForBedloadWeightAtSteepCounterSlopes);
}

// The flag goes first, matching the place thresholdDescription gives it in the reading order.
ConstructionVariables LambEtAlCriticalTheta::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record(
        {correctionForBedloadWeightAtSteepCounterSlopes, minimumCriticalDimensionlessShearStress});
}

const DescribedRealisation<CalcThresholdForInitiationOfBedloadMotion>& LambEtAlCriticalTheta::description()
{
    using Type = CombinerVariables::TypesOfCalculationMethodForBedloadMotionInitiationThreshold;
    // Built once, on the first call. A negative minimum is not caught here but when the factory
    // runs the constructor.
    static const DescribedRealisation<CalcThresholdForInitiationOfBedloadMotion> described{
        thresholdDescription(Type::LambEtAlCriticalTheta,
                             {numberParameter("minimumCriticalDimensionlessShearStress",
                                              "Minimum critical dimensionless shear stress:\t")}),
        [](const ParameterValues& values) -> std::unique_ptr<CalcThresholdForInitiationOfBedloadMotion>
        {
            return std::make_unique<LambEtAlCriticalTheta>(
                values.number("minimumCriticalDimensionlessShearStress"),
                values.flag("correctionForBedloadWeightAtSteepCounterSlopes"));
        }};
    return described;
}

double LambEtAlCriticalTheta::calculate(const RegularRiverReachProperties& regularRiverReachProperties) const
{
    const double bedslope = regularRiverReachProperties.bedslope;
    // Keeps negative slopes away from std::pow, which gives no number for a negative base with the
    // exponent 0.25.
    if (bedslope >= 0.0)
    {
        // A slope of 0.01 gives 0.15 * 0.316, about 0.047. On a level bed the result is 0, so the
        // minimum applies.
        const double slopeDependentThreshold = 0.15 * std::pow(bedslope, 0.25);
        // With a minimum of 0.045 the power law takes over above a slope of 0.0081, as 0.0081^0.25
        // is 0.3 and 0.15 * 0.3 is 0.045.
        return (slopeDependentThreshold > minimumCriticalDimensionlessShearStress) ? slopeDependentThreshold
                                                                                   : minimumCriticalDimensionlessShearStress;
    }
    // Counter slope (or a slope that is not a number).
    if (correctionForBedloadWeightAtSteepCounterSlopes)
    {
        // The minimum serves as the uncorrected value, since the power law has no result for this
        // slope.
        return CorrectionForBedloadWeightAtSteepSlopes::calculateCorrectedDimensionlessCriticalShearStressAtSteepCounterSlopes(
            minimumCriticalDimensionlessShearStress, regularRiverReachProperties.overallParameters->angleOfReposeInRadians,
            bedslope);
    }
    // Without the correction the steepness of a counter slope plays no part.
    return minimumCriticalDimensionlessShearStress;
}

} // namespace Kavrino
