#include "state/AdditionalRiverReachPropertyType.h"

namespace Kavrino
{

AdditionalRiverReachPropertyType::AdditionalRiverReachPropertyType(
    CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod typeOfAdditionalRiverReachPropertyAndMethod)
    : typeOfAdditionalRiverReachPropertyAndMethod(typeOfAdditionalRiverReachPropertyAndMethod)
{
}

AdditionalRiverReachPropertyType::~AdditionalRiverReachPropertyType() = default;

} // namespace Kavrino
