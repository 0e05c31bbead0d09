/*
 * Keeps a cell's optional properties in an owning list and looks them up through a map of plain
 * pointers into that list. Construction first checks and copies the given elements, then builds
 * the map from the copies. List and map have to change together: assignment builds a complete
 * second object and swaps both, and moving empties both in the source. The reports walk the list,
 * so they keep the order given at construction.
 */
#include "state/AdditionalRiverReachProperties.h"

#include "foundation/OwningLists.h"
#include "state/AdditionalPropertyTypeRecords.h"

namespace Kavrino
{

std::vector<std::unique_ptr<AdditionalRiverReachPropertyType>>
AdditionalRiverReachProperties::forConstructorsCheckAndCopySingleAdditionalRiverReachPropertyTypes(
    const std::vector<AdditionalRiverReachPropertyType*>& constitutingAdditionalRiverReachPropertyTypes)
{
    // One element per type is what the map relies on. The field and the copy method are passed as
    // member pointers, so the helper needs no knowledge of this element type.
    return checkForDuplicateCombinerVariablesAndCopy(
        constitutingAdditionalRiverReachPropertyTypes,
        &AdditionalRiverReachPropertyType::typeOfAdditionalRiverReachPropertyAndMethod,
        &AdditionalRiverReachPropertyType::createAdditionalRiverPropertyAndMethodTypePointerCopy);
}

AdditionalRiverReachProperties::AdditionalRiverReachProperties(
    const std::vector<AdditionalRiverReachPropertyType*>& constitutingAdditionalRiverReachPropertyTypes)
    : constitutingAdditionalRiverReachPropertyTypes(
          forConstructorsCheckAndCopySingleAdditionalRiverReachPropertyTypes(constitutingAdditionalRiverReachPropertyTypes))
{
    // In this body the plain name means the parameter, the caller's own objects. The separate
    // method sees the member, so the map points at the copies.
    indexConstitutingAdditionalRiverReachPropertyTypes();
}

AdditionalRiverReachProperties::AdditionalRiverReachProperties(const AdditionalRiverReachProperties& other)
    : constitutingAdditionalRiverReachPropertyTypes(forConstructorsCheckAndCopySingleAdditionalRiverReachPropertyTypes(
          viewOf(other.constitutingAdditionalRiverReachPropertyTypes)))
{
    // The map is rebuilt because the other object's map points at elements that object owns.
    indexConstitutingAdditionalRiverReachPropertyTypes();
}

void AdditionalRiverReachProperties::indexConstitutingAdditionalRiverReachPropertyTypes()
{
    // emplace() keeps an existing entry, so a second element of the same type would be owned but
    // never found. Elements must not be null.
    for (const auto& element : constitutingAdditionalRiverReachPropertyTypes)
        additionalPropertyByType.emplace(element->typeOfAdditionalRiverReachPropertyAndMethod, element.get());
}

// Moving keeps the index valid: it points at heap elements whose ownership moves along.
AdditionalRiverReachProperties::AdditionalRiverReachProperties(AdditionalRiverReachProperties&& other) noexcept
    : additionalPropertyByType(std::move(other.additionalPropertyByType)),
      constitutingAdditionalRiverReachPropertyTypes(std::move(other.constitutingAdditionalRiverReachPropertyTypes))
{
    // A moved-from map may still hold entries; clearing it keeps the source from finding elements
    // it no longer owns.
    other.additionalPropertyByType.clear();
    other.constitutingAdditionalRiverReachPropertyTypes.clear();
}

AdditionalRiverReachProperties& AdditionalRiverReachProperties::operator=(const AdditionalRiverReachProperties& other)
{
    // Copy first, so a failing copy leaves this object as it was.
    AdditionalRiverReachProperties copy(other);
    // The former elements go to the local object and are destroyed with it on return.
    swap(copy);
    return *this;
}

AdditionalRiverReachProperties& AdditionalRiverReachProperties::operator=(AdditionalRiverReachProperties&& other) noexcept
{
    // Going through a local object also makes self-assignment harmless: the contents move out and
    // are swapped back in.
    AdditionalRiverReachProperties moved(std::move(other));
    swap(moved);
    return *this;
}

AdditionalRiverReachProperties::~AdditionalRiverReachProperties()
{
    // The order in which a vector destroys its elements is not fixed by the language, so the
    // release is done explicitly.
    releaseFromLastToFirst(constitutingAdditionalRiverReachPropertyTypes);
    // After the release the map's pointers no longer lead to living objects.
    additionalPropertyByType.clear();
}

void AdditionalRiverReachProperties::swap(AdditionalRiverReachProperties& other) noexcept
{
    // Swapping containers leaves the elements where they are, so each map still fits the list that
    // travels with it.
    additionalPropertyByType.swap(other.additionalPropertyByType);
    constitutingAdditionalRiverReachPropertyTypes.swap(other.constitutingAdditionalRiverReachPropertyTypes);
}

const AdditionalRiverReachPropertyType* AdditionalRiverReachProperties::getAdditionalPropertyConstPointer(
    CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod type) const
{
    // find() leaves the map unchanged for an unknown type, whereas operator[] would add a null
    // entry.
    const auto found = additionalPropertyByType.find(type);
    return found == additionalPropertyByType.end() ? nullptr : found->second;
}

AdditionalRiverReachPropertyType* AdditionalRiverReachProperties::getAdditionalPropertyPointer(
    CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod type)
{
    // The container keeps ownership; the pointer must not be deleted or used after the element is
    // destroyed.
    const auto found = additionalPropertyByType.find(type);
    return found == additionalPropertyByType.end() ? nullptr : found->second;
}

std::vector<std::pair<CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod, std::vector<double>>>
AdditionalRiverReachProperties::typeSpecificGetter() const
{
    return typeSpecificGettersOfAdditionalPropertyTypes(constitutingAdditionalRiverReachPropertyTypes);
}

ConstructionVariables AdditionalRiverReachProperties::createConstructionVariables() const
{
    return recordOfAdditionalPropertyTypes(CombinerVariables::TypesOfCombinersAndInterfaces::AdditionalRiverReachProperties,
                                           "constitutingAdditionalRiverReachPropertyTypes",
                                           constitutingAdditionalRiverReachPropertyTypes);
}

} // namespace Kavrino
