#include "engine/AdditionalRiverReachMethodType.h"

#include "state/AdditionalRiverReachPropertyType.h"

namespace Kavrino
{

AdditionalRiverReachMethodType::AdditionalRiverReachMethodType(CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod typeOfAdditionalRiverReachPropertyAndMethod) :
    additionalRiverReachPropertyType(nullptr),
    typeOfAdditionalRiverReachPropertyAndMethod(typeOfAdditionalRiverReachPropertyAndMethod)
{
}

AdditionalRiverReachMethodType::AdditionalRiverReachMethodType(const AdditionalRiverReachPropertyType* additionalRiverReachPropertyType) :
    additionalRiverReachPropertyType(additionalRiverReachPropertyType),
    typeOfAdditionalRiverReachPropertyAndMethod(additionalRiverReachPropertyType->typeOfAdditionalRiverReachPropertyAndMethod)
{
}

AdditionalRiverReachMethodType::~AdditionalRiverReachMethodType() = default;

} // namespace Kavrino
