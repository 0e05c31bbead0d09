/*
 * Defines the constructor that fixes the type tag for the object's lifetime and the virtual
 * destructor that lets owners delete realisations through the base.
 */
#include "state/AdditionalRiverSystemPropertyType.h"

namespace Kavrino
{

AdditionalRiverSystemPropertyType::AdditionalRiverSystemPropertyType(
    CombinerVariables::TypesOfAdditionalRiverSystemPropertyAndMethod typeOfAdditionalRiverSystemPropertyAndMethod)
    : typeOfAdditionalRiverSystemPropertyAndMethod(typeOfAdditionalRiverSystemPropertyAndMethod)
{
}

AdditionalRiverSystemPropertyType::~AdditionalRiverSystemPropertyType() = default;

} // namespace Kavrino
