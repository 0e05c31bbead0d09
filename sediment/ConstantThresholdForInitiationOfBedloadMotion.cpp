/*
 * Gives one critical value for all reaches and changes it just where the bed rises downstream and
 * the correction is switched on. The two settings come in through the constructor or the factory,
 * and calculate picks between the plain constant and the corrected one. It keeps no state between
 * calls, so equal input gives equal results.
 */
#include "sediment/ConstantThresholdForInitiationOfBedloadMotion.h"

#include <vector>

#include "hydraulics/CorrectionForBedloadWeightAtSteepSlopes.h"
#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"

namespace Kavrino
{

// The threshold comes first here, whereas the description reads the flag first.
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

// The flag leads because thresholdDescription places it before the own parameters; swapping the
// two values would record each under the wrong label.
ConstructionVariables ConstantThresholdForInitiationOfBedloadMotion::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record({correctionForBedloadWeightAtSteepCounterSlopes, constantThreshold});
}

const DescribedRealisation<CalcThresholdForInitiationOfBedloadMotion>&
ConstantThresholdForInitiationOfBedloadMotion::description()
{
    using Type = CombinerVariables::TypesOfCalculationMethodForBedloadMotionInitiationThreshold;
    // Only the own parameter is listed, as thresholdDescription adds the flag itself.
    static const DescribedRealisation<CalcThresholdForInitiationOfBedloadMotion> described{
        thresholdDescription(Type::ConstantThresholdForInitiationOfBedloadMotion,
                             {numberParameter("constantThreshold", "Constant threshold:\t")}),
        [](const ParameterValues& values) -> std::unique_ptr<CalcThresholdForInitiationOfBedloadMotion>
        {
            // Values are fetched by label, so the argument order of the constructor may differ
            // from the reading order.
            return std::make_unique<ConstantThresholdForInitiationOfBedloadMotion>(
                values.number("constantThreshold"), values.flag("correctionForBedloadWeightAtSteepCounterSlopes"));
        }};
    return described;
}

double ConstantThresholdForInitiationOfBedloadMotion::calculate(const RegularRiverReachProperties& regularRiverReachProperties) const
{
    // The comparison is strict: a level bed (0.0) and a slope that is not a number both get the
    // plain constant.
    if (correctionForBedloadWeightAtSteepCounterSlopes && regularRiverReachProperties.bedslope < 0.0)
    {
        // The one path that dereferences overallParameters, for the angle of repose; the slope is
        // passed on with its negative sign.
        return CorrectionForBedloadWeightAtSteepSlopes::calculateCorrectedDimensionlessCriticalShearStressAtSteepCounterSlopes(
            constantThreshold, regularRiverReachProperties.overallParameters->angleOfReposeInRadians,
            regularRiverReachProperties.bedslope);
    }
    return constantThreshold;
}

} // namespace Kavrino
