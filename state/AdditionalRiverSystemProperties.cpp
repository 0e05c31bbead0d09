/*
 * Keeps the optional properties of a whole river system in one owning list, copied from the given
 * elements after a check for duplicate types. There is no lookup map here, so copying, moving and
 * swapping concern the list alone. Both reports go through it in the order given at construction.
 */
#include "state/AdditionalRiverSystemProperties.h"

#include "foundation/OwningLists.h"
#include "state/AdditionalPropertyTypeRecords.h"

namespace Kavrino
{

std::vector<std::unique_ptr<AdditionalRiverSystemPropertyType>>
AdditionalRiverSystemProperties::forConstructorsCheckAndCopySingleAdditionalRiverSystemPropertyTypes(
    const std::vector<AdditionalRiverSystemPropertyType*>& constitutingAdditionalRiverSystemPropertyTypes)
{
    // Type values are compared before copying starts, so a refused list leaves no copies behind.
    return checkForDuplicateCombinerVariablesAndCopy(
        constitutingAdditionalRiverSystemPropertyTypes,
        &AdditionalRiverSystemPropertyType::typeOfAdditionalRiverSystemPropertyAndMethod,
        &AdditionalRiverSystemPropertyType::createAdditionalRiverPropertyAndMethodTypePointerCopy);
}

AdditionalRiverSystemProperties::AdditionalRiverSystemProperties(
    const std::vector<AdditionalRiverSystemPropertyType*>& constitutingAdditionalRiverSystemPropertyTypes)
    : constitutingAdditionalRiverSystemPropertyTypes(
          forConstructorsCheckAndCopySingleAdditionalRiverSystemPropertyTypes(
              constitutingAdditionalRiverSystemPropertyTypes))
{
}

// Delegates to the ordinary constructor through a list of plain pointers, so a copy passes the
// same check and holds its own elements.
AdditionalRiverSystemProperties::AdditionalRiverSystemProperties(const AdditionalRiverSystemProperties& other)
    : AdditionalRiverSystemProperties(viewOf(other.constitutingAdditionalRiverSystemPropertyTypes))
{
}

AdditionalRiverSystemProperties::AdditionalRiverSystemProperties(AdditionalRiverSystemProperties&& other) noexcept
    : constitutingAdditionalRiverSystemPropertyTypes(std::move(other.constitutingAdditionalRiverSystemPropertyTypes))
{
    // Leaves the source empty but usable: it can be reported, assigned to or destroyed.
    other.constitutingAdditionalRiverSystemPropertyTypes.clear();
}

AdditionalRiverSystemProperties& AdditionalRiverSystemProperties::operator=(const AdditionalRiverSystemProperties& other)
{
    // Copy first, so a failing copy leaves this object as it was.
    AdditionalRiverSystemProperties copy(other);
    // After the swap the local object holds the former elements and destroys them on return.
    // Assigning an object to itself only replaces its elements by equal copies.
    constitutingAdditionalRiverSystemPropertyTypes.swap(copy.constitutingAdditionalRiverSystemPropertyTypes);
    return *this;
}

AdditionalRiverSystemProperties& AdditionalRiverSystemProperties::operator=(
    AdditionalRiverSystemProperties&& other) noexcept
{
    // The local object takes over the contents first, so moving an object onto itself gives them
    // back in the swap.
    AdditionalRiverSystemProperties moved(std::move(other));
    constitutingAdditionalRiverSystemPropertyTypes.swap(moved.constitutingAdditionalRiverSystemPropertyTypes);
    return *this;
}

AdditionalRiverSystemProperties::~AdditionalRiverSystemProperties()
{
    // Spelled out because a vector's own destructor promises no order for its elements.
    releaseFromLastToFirst(constitutingAdditionalRiverSystemPropertyTypes);
}

std::vector<std::pair<CombinerVariables::TypesOfAdditionalRiverSystemPropertyAndMethod, std::vector<double>>>
AdditionalRiverSystemProperties::typeSpecificGetter() const
{
    // Gives one pair of type and values per element, and an empty vector when there are none.
    return typeSpecificGettersOfAdditionalPropertyTypes(constitutingAdditionalRiverSystemPropertyTypes);
}

ConstructionVariables AdditionalRiverSystemProperties::createConstructionVariables() const
{
    // The label is part of the record, so code that reads records has to use the same text.
    return recordOfAdditionalPropertyTypes(CombinerVariables::TypesOfCombinersAndInterfaces::AdditionalRiverSystemProperties,
                                           "constitutingAdditionalRiverSystemPropertyTypes",
                                           constitutingAdditionalRiverSystemPropertyTypes);
}

} // namespace Kavrino
