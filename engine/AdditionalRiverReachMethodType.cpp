/*
 * Sets up the base part of a method acting on a river reach: its type value and, where given, its
 * paired property. The type is either named by the realisation or read from the property. Both
 * members are const and so stay fixed for the object's life.
 */
#include "engine/AdditionalRiverReachMethodType.h"

#include <memory>
#include <string>

#include "state/AdditionalRiverReachPropertyType.h"

namespace Kavrino
{

AdditionalRiverReachMethodType::AdditionalRiverReachMethodType(CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod typeOfAdditionalRiverReachPropertyAndMethod) :
    additionalRiverReachPropertyType(nullptr),
    typeOfAdditionalRiverReachPropertyAndMethod(typeOfAdditionalRiverReachPropertyAndMethod)
{
}

// The property must not be null, because its type value is read here, and it must outlive this
// object, which keeps the bare pointer.
AdditionalRiverReachMethodType::AdditionalRiverReachMethodType(const AdditionalRiverReachPropertyType* additionalRiverReachPropertyType) :
    additionalRiverReachPropertyType(additionalRiverReachPropertyType),
    typeOfAdditionalRiverReachPropertyAndMethod(additionalRiverReachPropertyType->typeOfAdditionalRiverReachPropertyAndMethod)
{
}

AdditionalRiverReachMethodType::~AdditionalRiverReachMethodType() = default;

const DescribedRealisation<AdditionalRiverReachMethodType>& AdditionalRiverReachMethodType::scourChainDescription()
{
    // ScourChain can be described like other realisations; only running its build function throws.
    static const DescribedRealisation<AdditionalRiverReachMethodType> described{
        describedRealisation(CombinerVariables::TypesOfCombinersAndInterfaces::AdditionalRiverReachMethodType,
                             CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod::ScourChain, {}),
        [](const ParameterValues&) -> std::unique_ptr<AdditionalRiverReachMethodType>
        { throw std::string("The build method for ScourChainMethods has not been implemented yet."); }};
    return described;
}

} // namespace Kavrino
