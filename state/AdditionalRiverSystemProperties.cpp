#include "state/AdditionalRiverSystemProperties.h"

#include "state/AdditionalPropertyTypeCopies.h"

namespace Kavrino
{

namespace
{
std::vector<AdditionalRiverSystemPropertyType*> asPointers(
    const std::vector<std::unique_ptr<AdditionalRiverSystemPropertyType>>& owned)
{
    std::vector<AdditionalRiverSystemPropertyType*> pointers;
    pointers.reserve(owned.size());
    for (const auto& element : owned)
        pointers.push_back(element.get());
    return pointers;
}
} // namespace

std::vector<std::unique_ptr<AdditionalRiverSystemPropertyType>>
AdditionalRiverSystemProperties::forConstructorsCheckAndCopySingleAdditionalRiverSystemPropertyTypes(
    const std::vector<AdditionalRiverSystemPropertyType*>& constitutingAdditionalRiverSystemPropertyTypes)
{
    return checkForDuplicateTypesAndCopyAdditionalPropertyTypes(
        constitutingAdditionalRiverSystemPropertyTypes,
        &AdditionalRiverSystemPropertyType::typeOfAdditionalRiverSystemPropertyAndMethod);
}

AdditionalRiverSystemProperties::AdditionalRiverSystemProperties(
    const std::vector<AdditionalRiverSystemPropertyType*>& constitutingAdditionalRiverSystemPropertyTypes)
    : constitutingAdditionalRiverSystemPropertyTypes(
          forConstructorsCheckAndCopySingleAdditionalRiverSystemPropertyTypes(
              constitutingAdditionalRiverSystemPropertyTypes))
{
}

AdditionalRiverSystemProperties::AdditionalRiverSystemProperties(const AdditionalRiverSystemProperties& other)
    : AdditionalRiverSystemProperties(asPointers(other.constitutingAdditionalRiverSystemPropertyTypes))
{
}

AdditionalRiverSystemProperties::AdditionalRiverSystemProperties(AdditionalRiverSystemProperties&& other) noexcept
    : constitutingAdditionalRiverSystemPropertyTypes(std::move(other.constitutingAdditionalRiverSystemPropertyTypes))
{
    other.constitutingAdditionalRiverSystemPropertyTypes.clear();
}

AdditionalRiverSystemProperties& AdditionalRiverSystemProperties::operator=(const AdditionalRiverSystemProperties& other)
{
    // Copy first, so a failing copy leaves this object as it was.
    AdditionalRiverSystemProperties copy(other);
    constitutingAdditionalRiverSystemPropertyTypes.swap(copy.constitutingAdditionalRiverSystemPropertyTypes);
    return *this;
}

AdditionalRiverSystemProperties& AdditionalRiverSystemProperties::operator=(
    AdditionalRiverSystemProperties&& other) noexcept
{
    AdditionalRiverSystemProperties moved(std::move(other));
    constitutingAdditionalRiverSystemPropertyTypes.swap(moved.constitutingAdditionalRiverSystemPropertyTypes);
    return *this;
}

AdditionalRiverSystemProperties::~AdditionalRiverSystemProperties()
{
    for (auto element = constitutingAdditionalRiverSystemPropertyTypes.rbegin();
         element != constitutingAdditionalRiverSystemPropertyTypes.rend(); ++element)
        element->reset();
    constitutingAdditionalRiverSystemPropertyTypes.clear();
}

std::vector<std::pair<CombinerVariables::TypesOfAdditionalRiverSystemPropertyAndMethod, std::vector<double>>>
AdditionalRiverSystemProperties::typeSpecificGetter() const
{
    std::vector<std::pair<CombinerVariables::TypesOfAdditionalRiverSystemPropertyAndMethod, std::vector<double>>>
        result;
    result.reserve(constitutingAdditionalRiverSystemPropertyTypes.size());
    for (const auto& element : constitutingAdditionalRiverSystemPropertyTypes)
        result.push_back(element->typeSpecificGetter());
    return result;
}

ConstructionVariables AdditionalRiverSystemProperties::createConstructionVariables() const
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::AdditionalRiverSystemProperties;
    result.realisationType = "";
    std::vector<ConstructionVariables> elementRecords;
    elementRecords.reserve(constitutingAdditionalRiverSystemPropertyTypes.size());
    for (const auto& element : constitutingAdditionalRiverSystemPropertyTypes)
        elementRecords.push_back(element->createConstructionVariables());
    // Written also when the list is empty.
    result.labelledObjects["constitutingAdditionalRiverSystemPropertyTypes"] = elementRecords;
    return result;
}

} // namespace Kavrino
