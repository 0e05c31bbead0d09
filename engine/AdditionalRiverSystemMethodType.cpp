/*
 * Binds a system-wide method to its type value and, where there is one, to the property it works
 * on; a derived class picks the constructor that fits.
 */
#include "engine/AdditionalRiverSystemMethodType.h"

#include "state/AdditionalRiverSystemPropertyType.h"

namespace Kavrino
{

// The property is read here for its type value, so the pointer must not be null.
AdditionalRiverSystemMethodType::AdditionalRiverSystemMethodType(const AdditionalRiverSystemPropertyType* additionalRiverSystemPropertyType)
    : additionalRiverSystemPropertyType(additionalRiverSystemPropertyType),
      typeOfAdditionalRiverSystemPropertyAndMethod(additionalRiverSystemPropertyType->typeOfAdditionalRiverSystemPropertyAndMethod)
{
}

AdditionalRiverSystemMethodType::AdditionalRiverSystemMethodType(
    CombinerVariables::TypesOfAdditionalRiverSystemPropertyAndMethod typeOfAdditionalRiverSystemPropertyAndMethod)
    : additionalRiverSystemPropertyType(nullptr),
      typeOfAdditionalRiverSystemPropertyAndMethod(typeOfAdditionalRiverSystemPropertyAndMethod)
{
}

AdditionalRiverSystemMethodType::~AdditionalRiverSystemMethodType() {}

} // namespace Kavrino
