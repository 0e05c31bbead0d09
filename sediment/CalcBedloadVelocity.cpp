#include "sediment/CalcBedloadVelocity.h"

namespace Kavrino
{

CalcBedloadVelocity::~CalcBedloadVelocity() = default;

ConstructionVariables CalcBedloadVelocity::createBasicConstructionVariables(CombinerVariables::TypesOfBedloadVelocityCalculationMethod type)
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::CalcBedloadVelocity;
    result.realisationType = CombinerVariables::typeOfBedloadVelocityCalculationMethodToString(type);
    return result;
}

} // namespace Kavrino
