#include "sediment/CalcThresholdForInitiationOfBedloadMotion.h"

namespace Kavrino
{

CalcThresholdForInitiationOfBedloadMotion::~CalcThresholdForInitiationOfBedloadMotion() = default;

ConstructionVariables CalcThresholdForInitiationOfBedloadMotion::createBasicConstructionVariables(
    CombinerVariables::TypesOfCalculationMethodForBedloadMotionInitiationThreshold type)
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::CalcThresholdForInitiationOfBedloadMotion;
    result.realisationType = CombinerVariables::typeOfCalculationMethodForBedloadMotionInitiationThresholdToString(type);
    return result;
}

} // namespace Kavrino
