#include "state/AdditionalRiverSystemProperties.h"

#include "state/AdditionalPropertyTypeCopies.h"

namespace Kavrino
{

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
    : AdditionalRiverSystemProperties(pointersToAdditionalPropertyTypes(other.constitutingAdditionalRiverSystemPropertyTypes))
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
    return typeSpecificGettersOfAdditionalPropertyTypes(constitutingAdditionalRiverSystemPropertyTypes);
}

ConstructionVariables AdditionalRiverSystemProperties::createConstructionVariables() const
{
    return recordOfAdditionalPropertyTypes(CombinerVariables::TypesOfCombinersAndInterfaces::AdditionalRiverSystemProperties,
                                           "constitutingAdditionalRiverSystemPropertyTypes",
                                           constitutingAdditionalRiverSystemPropertyTypes);
}

} // namespace Kavrino
