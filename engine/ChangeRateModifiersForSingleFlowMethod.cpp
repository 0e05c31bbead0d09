/*
 * Owns a non-empty list of modifiers that all serve one general flow method, the one named by the
 * first of them. Construction checks for an empty list, then for a differing flow method, then for
 * a repeated modifier type, and only then are copies made. A further iteration needs full
 * agreement: the question for a system goes to every cell, and for each cell to the modifiers in
 * turn until one says no.
 */
#include "engine/ChangeRateModifiersForSingleFlowMethod.h"

#include <stdexcept>
#include <string>

#include "foundation/OwningLists.h"
#include "state/RiverReachProperties.h"
#include "state/RiverSystemProperties.h"

namespace Kavrino
{

namespace
{

// An empty set is refused with the range error's short text, which the program entry prints.
const ChangeRateModifiersType* firstModifier(const std::vector<ChangeRateModifiersType*>& modifiers)
{
    // Calling front() on an empty vector is undefined, so the test has to come first.
    if (modifiers.empty())
        throw std::out_of_range("vector::_M_range_check");
    return modifiers.front();
}

} // namespace

// Both initialisers go through firstModifier, so an empty list is refused whichever member is
// initialised first.
ChangeRateModifiersForSingleFlowMethod::ChangeRateModifiersForSingleFlowMethod(
    const std::vector<ChangeRateModifiersType*>& modifiers)
    : correspondingGeneralFlowMethod(firstModifier(modifiers)->correspondingGeneralFlowMethod),
      constitutingChangeRateModifiersTypes(forConstructorsCheckAndCopySingleChangeRateModifiersTypes(modifiers))
{
}

// The flow method is taken again from the first modifier of the other set, and the checks and deep
// copies are repeated.
ChangeRateModifiersForSingleFlowMethod::ChangeRateModifiersForSingleFlowMethod(
    const ChangeRateModifiersForSingleFlowMethod& other)
    : ChangeRateModifiersForSingleFlowMethod(viewOf(other.constitutingChangeRateModifiersTypes))
{
}

ChangeRateModifiersForSingleFlowMethod::~ChangeRateModifiersForSingleFlowMethod()
{
    releaseFromLastToFirst(constitutingChangeRateModifiersTypes);
}

ChangeRateModifiersForSingleFlowMethod::ChangeRateModifiersTypeList
ChangeRateModifiersForSingleFlowMethod::forConstructorsCheckAndCopySingleChangeRateModifiersTypes(
    const std::vector<ChangeRateModifiersType*>& modifiers)
{
    // The first modifier sets the standard for the rest. A mismatch is thrown as a std::string,
    // which a handler for std::exception does not catch.
    const CombinerVariables::TypesOfGeneralFlowMethods generalKind = firstModifier(modifiers)->correspondingGeneralFlowMethod;
    for (const ChangeRateModifiersType* modifier : modifiers)
        if (modifier->correspondingGeneralFlowMethod != generalKind)
            throw std::string("Construction of modifiers set with non-corresponding General Flow Methods");
    return checkForDuplicateCombinerVariablesAndCopy(modifiers, &ChangeRateModifiersType::typeOfChangeRateModifiers,
                                                     &ChangeRateModifiersType::createChangeRateModifiersTypePointerCopy);
}

// Stops at the first modifier that needs no further iteration, so the later ones are not asked for
// this cell.
bool ChangeRateModifiersForSingleFlowMethod::furtherModificationIterationNecessary(const RiverReachProperties& cell) const
{
    for (const std::unique_ptr<ChangeRateModifiersType>& modifier : constitutingChangeRateModifiersTypes)
        if (!modifier->furtherModificationIterationNecessary(cell))
            return false;
    return true;
}

bool ChangeRateModifiersForSingleFlowMethod::furtherModificationIterationNecessary(const RiverSystemProperties& system) const
{
    // Starts true, so a system without cells yields true. The call stands to the left of the && so
    // that it still runs once the result is false; answers of false and then true give false.
    bool necessary = true;
    // No short cut over the cells: every cell is asked.
    for (const RiverReachProperties& cell : system.regularRiverSystemProperties.cellProperties)
        necessary = furtherModificationIterationNecessary(cell) && necessary;
    return necessary;
}

ConstructionVariables ChangeRateModifiersForSingleFlowMethod::createConstructionVariables() const
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::ChangeRateModifiersForSingleFlowMethod;
    std::vector<ConstructionVariables> records;
    records.reserve(constitutingChangeRateModifiersTypes.size());
    for (const std::unique_ptr<ChangeRateModifiersType>& modifier : constitutingChangeRateModifiersTypes)
        records.push_back(modifier->createConstructionVariables());
    result.labelledObjects["constitutingChangeRateModifiersTypes"] = records;
    return result;
}

} // namespace Kavrino
