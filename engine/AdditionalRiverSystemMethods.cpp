/*
 * Keeps an ordered list of system-wide methods as its own deep copies and hands each update,
 * action and record request on to them in list order. Both constructors go through one
 * check-and-copy step, so a finished object holds at most one method per type. The elements share
 * no data through this class, but they act on the same river system, so list order can matter in
 * the action pass.
 */
#include "engine/AdditionalRiverSystemMethods.h"

#include "foundation/OwningLists.h"

namespace Kavrino
{

AdditionalRiverSystemMethods::AdditionalRiverSystemMethods(
    const std::vector<AdditionalRiverSystemMethodType*>& constitutingAdditionalRiverSystemMethodTypes)
    : constitutingAdditionalRiverSystemMethodTypes(
          forConstructorsCheckAndCopySingleAdditionalRiverSystemMethodTypes(constitutingAdditionalRiverSystemMethodTypes))
{
}

// An owned list cannot be copied element by element, so the other object's methods are cloned
// through a view of plain pointers, with the duplicate check run again.
AdditionalRiverSystemMethods::AdditionalRiverSystemMethods(const AdditionalRiverSystemMethods& other)
    : constitutingAdditionalRiverSystemMethodTypes(
          forConstructorsCheckAndCopySingleAdditionalRiverSystemMethodTypes(viewOf(other.constitutingAdditionalRiverSystemMethodTypes)))
{
}

AdditionalRiverSystemMethods::~AdditionalRiverSystemMethods()
{
    // A vector does not promise the order in which it destroys its elements, so the order is set
    // here.
    releaseFromLastToFirst(constitutingAdditionalRiverSystemMethodTypes);
}

AdditionalRiverSystemMethods::AdditionalRiverSystemMethodTypes
AdditionalRiverSystemMethods::forConstructorsCheckAndCopySingleAdditionalRiverSystemMethodTypes(
    const std::vector<AdditionalRiverSystemMethodType*>& constitutingAdditionalRiverSystemMethodTypes)
{
    // The two member pointers tell the shared helper which field is the key and which function
    // clones an element. The clone function is virtual, so every copy keeps its concrete class.
    return checkForDuplicateCombinerVariablesAndCopy(constitutingAdditionalRiverSystemMethodTypes,
                                                     &AdditionalRiverSystemMethodType::typeOfAdditionalRiverSystemPropertyAndMethod,
                                                     &AdditionalRiverSystemMethodType::createAdditionalRiverSystemMethodTypeCopy);
}

void AdditionalRiverSystemMethods::updateAdditionalRiverSystemProperties(const RegularRiverSystemProperties& regularRiverSystemProperties,
                                                                         const OverallParameters& overallParameters,
                                                                         const RegularRiverSystemMethods& regularRiverSystemMethods)
{
    // An exception from one element leaves the loop: the later elements are not called, and what
    // the earlier ones did stays.
    for (const std::unique_ptr<AdditionalRiverSystemMethodType>& method : constitutingAdditionalRiverSystemMethodTypes)
        method->updateAdditionalRiverSystemProperty(regularRiverSystemProperties, overallParameters, regularRiverSystemMethods);
}

void AdditionalRiverSystemMethods::performAdditionalRiverSystemActions(RiverSystemProperties& riverSystemProperties,
                                                                       const RegularRiverSystemMethods& regularRiverSystemMethods)
{
    for (const std::unique_ptr<AdditionalRiverSystemMethodType>& method : constitutingAdditionalRiverSystemMethodTypes)
        method->typeSpecificAction(riverSystemProperties, regularRiverSystemMethods);
}

ConstructionVariables AdditionalRiverSystemMethods::createConstructionVariables() const
{
    ConstructionVariables record;
    record.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::AdditionalRiverSystemMethods;
    // Written also when empty.
    std::vector<ConstructionVariables>& methods = record.labelledObjects["constitutingAdditionalRiverSystemMethodTypes"];
    // Appends straight into the record through the reference, so the list order is also the order
    // in the record.
    for (const std::unique_ptr<AdditionalRiverSystemMethodType>& method : constitutingAdditionalRiverSystemMethodTypes)
        methods.push_back(method->createConstructionVariables());
    return record;
}

} // namespace Kavrino
