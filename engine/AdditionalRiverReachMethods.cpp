/*
 * Owns a list of additional river reach methods in which each type value may occur once, and runs
 * them over a reach. Construction from pointers, copying and assignment all pass through
 * checkAndCopy, so the list holds its own copies and shares no element with its source. The update
 * and the type-specific action are separate passes, each in list order. Elements are released
 * through one method, used by both assignment and the destructor.
 */
#include "engine/AdditionalRiverReachMethods.h"

#include "foundation/OwningLists.h"

namespace Kavrino
{

// A vector of pointers does not convert to a vector of pointers to const, so a second vector is
// filled from the range. Only pointers are copied in this step.
std::vector<std::unique_ptr<AdditionalRiverReachMethodType>> AdditionalRiverReachMethods::forConstructorsCheckAndCopySingleAdditionalRiverReachMethodTypes(
    const std::vector<AdditionalRiverReachMethodType*>& additionalRiverReachMethodTypes)
{
    return checkAndCopy(std::vector<const AdditionalRiverReachMethodType*>(additionalRiverReachMethodTypes.begin(), additionalRiverReachMethodTypes.end()));
}

std::vector<std::unique_ptr<AdditionalRiverReachMethodType>> AdditionalRiverReachMethods::checkAndCopy(
    const std::vector<const AdditionalRiverReachMethodType*>& additionalRiverReachMethodTypes)
{
    // The first member pointer names the key that is compared for duplicates, the second the
    // virtual copy operation, which lets each element be copied as its own realisation.
    return checkForDuplicateCombinerVariablesAndCopy(additionalRiverReachMethodTypes,
                                                     &AdditionalRiverReachMethodType::typeOfAdditionalRiverReachPropertyAndMethod,
                                                     &AdditionalRiverReachMethodType::createAdditionalRiverReachMethodTypeCopy);
}

AdditionalRiverReachMethods::AdditionalRiverReachMethods() = default;

// The caller keeps ownership of the objects passed in, since the list stores copies.
AdditionalRiverReachMethods::AdditionalRiverReachMethods(const std::vector<AdditionalRiverReachMethodType*>& additionalRiverReachMethodTypes) :
    constitutingAdditionalRiverReachMethodTypes(forConstructorsCheckAndCopySingleAdditionalRiverReachMethodTypes(additionalRiverReachMethodTypes))
{
}

// The unique_ptr elements cannot be copied by default, so each object is copied anew. State an
// element has gathered goes with its copy.
AdditionalRiverReachMethods::AdditionalRiverReachMethods(const AdditionalRiverReachMethods& other) :
    constitutingAdditionalRiverReachMethodTypes(checkAndCopy(constViewOf(other.constitutingAdditionalRiverReachMethodTypes)))
{
}

AdditionalRiverReachMethods& AdditionalRiverReachMethods::operator=(const AdditionalRiverReachMethods& other)
{
    // Assigning a list to itself would only replace the elements with copies of themselves, so it
    // is skipped.
    if (this != &other)
    {
        // Copies first, so that a failure leaves this list as it was.
        std::vector<std::unique_ptr<AdditionalRiverReachMethodType>> copies = checkAndCopy(constViewOf(other.constitutingAdditionalRiverReachMethodTypes));
        // The old elements go first to last-in order before the new ones move in; the copies are
        // already complete, so the move has nothing left to build.
        releaseElements();
        constitutingAdditionalRiverReachMethodTypes = std::move(copies);
    }
    return *this;
}

AdditionalRiverReachMethods::~AdditionalRiverReachMethods()
{
    releaseElements();
}

// A vector's own destruction promises no order among its elements, so the order is set explicitly
// here.
void AdditionalRiverReachMethods::releaseElements()
{
    releaseFromLastToFirst(constitutingAdditionalRiverReachMethodTypes);
}

void AdditionalRiverReachMethods::updateAdditionalRiverReachProperties(const RegularRiverReachProperties& regularRiverReachProperties,
                                                                       const GeometricalChannelBehaviour* geometricalChannelBehaviour,
                                                                       const RegularRiverReachMethods& regularRiverReachMethods)
{
    // The elements get the same arguments one after another, so a method later in the list runs
    // after the earlier ones have updated.
    for (std::unique_ptr<AdditionalRiverReachMethodType>& element : constitutingAdditionalRiverReachMethodTypes)
    {
        element->updateAdditionalRiverReachProperty(regularRiverReachProperties, geometricalChannelBehaviour, regularRiverReachMethods);
    }
}

// The reach is passed as mutable, so an action can see what an earlier element changed in it; list
// order therefore matters.
void AdditionalRiverReachMethods::performTypeSpecificActions(RiverReachProperties& riverReachProperties, const RegularRiverReachMethods& regularRiverReachMethods)
{
    for (std::unique_ptr<AdditionalRiverReachMethodType>& element : constitutingAdditionalRiverReachMethodTypes)
    {
        element->typeSpecificAction(riverReachProperties, regularRiverReachMethods);
    }
}

ConstructionVariables AdditionalRiverReachMethods::createConstructionVariables() const
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::AdditionalRiverReachMethods;
    // Indexing creates the label even when there are no elements. An empty list is then read back
    // as empty, where an absent label would be reported as missing.
    std::vector<ConstructionVariables>& elementRecords = result.labelledObjects["constitutingAdditionalRiverReachMethodTypes"];
    for (const std::unique_ptr<AdditionalRiverReachMethodType>& element : constitutingAdditionalRiverReachMethodTypes)
    {
        elementRecords.push_back(element->createConstructionVariables());
    }
    return result;
}

// The list itself cannot be changed through this reference, but its elements can, since a const
// unique_ptr still gives mutable access. Assignment to this object deletes the elements, so
// pointers to them must not be kept across it.
const std::vector<std::unique_ptr<AdditionalRiverReachMethodType>>& AdditionalRiverReachMethods::getConstitutingAdditionalRiverReachMethodTypes() const
{
    return constitutingAdditionalRiverReachMethodTypes;
}

} // namespace Kavrino
