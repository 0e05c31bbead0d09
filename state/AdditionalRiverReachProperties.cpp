#include "state/AdditionalRiverReachProperties.h"

#include "state/AdditionalPropertyTypeCopies.h"

namespace Kavrino
{

namespace
{
std::vector<AdditionalRiverReachPropertyType*> asPointers(
    const std::vector<std::unique_ptr<AdditionalRiverReachPropertyType>>& owned)
{
    std::vector<AdditionalRiverReachPropertyType*> pointers;
    pointers.reserve(owned.size());
    for (const auto& element : owned)
        pointers.push_back(element.get());
    return pointers;
}
} // namespace

std::vector<std::unique_ptr<AdditionalRiverReachPropertyType>>
AdditionalRiverReachProperties::forConstructorsCheckAndCopySingleAdditionalRiverReachPropertyTypes(
    const std::vector<AdditionalRiverReachPropertyType*>& constitutingAdditionalRiverReachPropertyTypes)
{
    return checkForDuplicateTypesAndCopyAdditionalPropertyTypes(
        constitutingAdditionalRiverReachPropertyTypes,
        &AdditionalRiverReachPropertyType::typeOfAdditionalRiverReachPropertyAndMethod);
}

AdditionalRiverReachProperties::AdditionalRiverReachProperties(
    const std::vector<AdditionalRiverReachPropertyType*>& constitutingAdditionalRiverReachPropertyTypes)
    : constitutingAdditionalRiverReachPropertyTypes(
          forConstructorsCheckAndCopySingleAdditionalRiverReachPropertyTypes(constitutingAdditionalRiverReachPropertyTypes))
{
    indexConstitutingAdditionalRiverReachPropertyTypes();
}

AdditionalRiverReachProperties::AdditionalRiverReachProperties(const AdditionalRiverReachProperties& other)
    : constitutingAdditionalRiverReachPropertyTypes(forConstructorsCheckAndCopySingleAdditionalRiverReachPropertyTypes(
          asPointers(other.constitutingAdditionalRiverReachPropertyTypes)))
{
    indexConstitutingAdditionalRiverReachPropertyTypes();
}

void AdditionalRiverReachProperties::indexConstitutingAdditionalRiverReachPropertyTypes()
{
    for (const auto& element : constitutingAdditionalRiverReachPropertyTypes)
        additionalPropertyByType.emplace(element->typeOfAdditionalRiverReachPropertyAndMethod, element.get());
}

// Moving keeps the index valid: it points at heap elements whose ownership moves along.
AdditionalRiverReachProperties::AdditionalRiverReachProperties(AdditionalRiverReachProperties&& other) noexcept
    : additionalPropertyByType(std::move(other.additionalPropertyByType)),
      constitutingAdditionalRiverReachPropertyTypes(std::move(other.constitutingAdditionalRiverReachPropertyTypes))
{
    other.additionalPropertyByType.clear();
    other.constitutingAdditionalRiverReachPropertyTypes.clear();
}

AdditionalRiverReachProperties& AdditionalRiverReachProperties::operator=(const AdditionalRiverReachProperties& other)
{
    // Copy first, so a failing copy leaves this object as it was.
    AdditionalRiverReachProperties copy(other);
    swap(copy);
    return *this;
}

AdditionalRiverReachProperties& AdditionalRiverReachProperties::operator=(AdditionalRiverReachProperties&& other) noexcept
{
    AdditionalRiverReachProperties moved(std::move(other));
    swap(moved);
    return *this;
}

AdditionalRiverReachProperties::~AdditionalRiverReachProperties()
{
    for (auto element = constitutingAdditionalRiverReachPropertyTypes.rbegin();
         element != constitutingAdditionalRiverReachPropertyTypes.rend(); ++element)
        element->reset();
    constitutingAdditionalRiverReachPropertyTypes.clear();
    additionalPropertyByType.clear();
}

void AdditionalRiverReachProperties::swap(AdditionalRiverReachProperties& other) noexcept
{
    additionalPropertyByType.swap(other.additionalPropertyByType);
    constitutingAdditionalRiverReachPropertyTypes.swap(other.constitutingAdditionalRiverReachPropertyTypes);
}

const AdditionalRiverReachPropertyType* AdditionalRiverReachProperties::getAdditionalPropertyConstPointer(
    CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod type) const
{
    const auto found = additionalPropertyByType.find(type);
    return found == additionalPropertyByType.end() ? nullptr : found->second;
}

AdditionalRiverReachPropertyType* AdditionalRiverReachProperties::getAdditionalPropertyPointer(
    CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod type)
{
    const auto found = additionalPropertyByType.find(type);
    return found == additionalPropertyByType.end() ? nullptr : found->second;
}

std::vector<std::pair<CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod, std::vector<double>>>
AdditionalRiverReachProperties::typeSpecificGetter() const
{
    std::vector<std::pair<CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod, std::vector<double>>> result;
    result.reserve(constitutingAdditionalRiverReachPropertyTypes.size());
    for (const auto& element : constitutingAdditionalRiverReachPropertyTypes)
        result.push_back(element->typeSpecificGetter());
    return result;
}

ConstructionVariables AdditionalRiverReachProperties::createConstructionVariables() const
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::AdditionalRiverReachProperties;
    result.realisationType = "";
    std::vector<ConstructionVariables> elementRecords;
    elementRecords.reserve(constitutingAdditionalRiverReachPropertyTypes.size());
    for (const auto& element : constitutingAdditionalRiverReachPropertyTypes)
        elementRecords.push_back(element->createConstructionVariables());
    // Written also when the list is empty.
    result.labelledObjects["constitutingAdditionalRiverReachPropertyTypes"] = elementRecords;
    return result;
}

} // namespace Kavrino
