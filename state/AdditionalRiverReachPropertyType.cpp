/*
 * Fixes an optional property's type value at construction and describes the one type that cannot
 * be built. The value serves as the lookup key in the cell's container, so it must not change
 * during the object's life.
 */
#include "state/AdditionalRiverReachPropertyType.h"

#include <memory>
#include <string>

namespace Kavrino
{

AdditionalRiverReachPropertyType::AdditionalRiverReachPropertyType(
    CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod typeOfAdditionalRiverReachPropertyAndMethod)
    : typeOfAdditionalRiverReachPropertyAndMethod(typeOfAdditionalRiverReachPropertyAndMethod)
{
}

AdditionalRiverReachPropertyType::~AdditionalRiverReachPropertyType() = default;

const DescribedRealisation<AdditionalRiverReachPropertyType>& AdditionalRiverReachPropertyType::scourChainDescription()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    using Type = CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod;
    static const DescribedRealisation<AdditionalRiverReachPropertyType> described{
        describedRealisation(Interfaces::AdditionalRiverReachPropertyType, Type::ScourChain, {}),
        [](const ParameterValues&) -> std::unique_ptr<AdditionalRiverReachPropertyType>
        { throw std::string("The build method for ScourChainProperties has not been implemented yet."); }};
    return described;
}

} // namespace Kavrino
