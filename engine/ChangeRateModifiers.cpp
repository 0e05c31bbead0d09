/*
 * Owns the modifier sets of a simulation by value and finds the one that belongs to a general flow
 * kind. The kinds are derived once, in the constructor, from the owned sets and in their order,
 * and a repeated kind is refused there, so a lookup has at most one match.
 * checkForGeneralFlowMethodTreatment searches the derived list, while the three lookups search the
 * sets themselves and return access through which a set can be changed.
 */
#include "engine/ChangeRateModifiers.h"

#include <algorithm>

#include "foundation/OwningLists.h"

namespace Kavrino
{

// The kinds are read from the member, not the argument, so the sets must be built first. That
// holds because they are declared first in the class; swapping the declarations would read a list
// that does not exist yet.
ChangeRateModifiers::ChangeRateModifiers(const std::vector<ChangeRateModifiersForSingleFlowMethod>& modifierSets)
    : constitutingChangeRateModifiersForSingleFlowMethods(modifierSets),
      treatedTypesOfGeneralFlowMethods(
          forConstructorsCheckAndCreateTreatedTypesOfGeneralFlowMethodsFromSingleChangeRateModifiersForSingleFlowMethod(
              constitutingChangeRateModifiersForSingleFlowMethods))
{
}

// Copies only the sets; the kinds are derived and checked anew from them.
ChangeRateModifiers::ChangeRateModifiers(const ChangeRateModifiers& other)
    : ChangeRateModifiers(other.constitutingChangeRateModifiersForSingleFlowMethods)
{
}

ChangeRateModifiers::~ChangeRateModifiers()
{
    treatedTypesOfGeneralFlowMethods.clear();
    constitutingChangeRateModifiersForSingleFlowMethods.clear();
}

std::vector<CombinerVariables::TypesOfGeneralFlowMethods>
ChangeRateModifiers::forConstructorsCheckAndCreateTreatedTypesOfGeneralFlowMethodsFromSingleChangeRateModifiersForSingleFlowMethod(
    const std::vector<ChangeRateModifiersForSingleFlowMethod>& modifierSets)
{
    std::vector<CombinerVariables::TypesOfGeneralFlowMethods> treatedKinds;
    treatedKinds.reserve(modifierSets.size());
    for (const ChangeRateModifiersForSingleFlowMethod& modifierSet : modifierSets)
        treatedKinds.push_back(modifierSet.correspondingGeneralFlowMethod);
    // Kinds A, B, A are refused here, since a lookup for A would have two candidates.
    throwOnDuplicateCombinerVariables(treatedKinds);
    return treatedKinds;
}

bool ChangeRateModifiers::checkForGeneralFlowMethodTreatment(CombinerVariables::TypesOfGeneralFlowMethods kind) const
{
    return std::find(treatedTypesOfGeneralFlowMethods.begin(), treatedTypesOfGeneralFlowMethods.end(), kind) !=
           treatedTypesOfGeneralFlowMethods.end();
}

ChangeRateModifiers::ChangeRateModifiersForSingleFlowMethodList::iterator
ChangeRateModifiers::getChangeRateModifiersCorrespondingToGeneralFlowMethodIterator(
    CombinerVariables::TypesOfGeneralFlowMethods kind)
{
    // The iterator points into this object's own list. No member adds or removes sets between
    // construction and destruction, so it stays usable as long as the object lives.
    return findSingleCombinerVariable(
        constitutingChangeRateModifiersForSingleFlowMethods.begin(), constitutingChangeRateModifiersForSingleFlowMethods.end(),
        [kind](const ChangeRateModifiersForSingleFlowMethod& modifierSet) {
            return modifierSet.correspondingGeneralFlowMethod == kind;
        },
        "In this simulation, there are no change rate modifiers for this type of general flow method.");
}

ChangeRateModifiersForSingleFlowMethod& ChangeRateModifiers::getChangeRateModifiersCorrespondingToGeneralFlowMethod(
    CombinerVariables::TypesOfGeneralFlowMethods kind)
{
    return *getChangeRateModifiersCorrespondingToGeneralFlowMethodIterator(kind);
}

ChangeRateModifiersForSingleFlowMethod* ChangeRateModifiers::getChangeRateModifiersCorrespondingToGeneralFlowMethodPointer(
    CombinerVariables::TypesOfGeneralFlowMethods kind)
{
    // Dereferencing and taking the address turns the iterator into a plain pointer to the stored
    // set, which must not be deleted or used after this object is gone.
    return &*getChangeRateModifiersCorrespondingToGeneralFlowMethodIterator(kind);
}

ConstructionVariables ChangeRateModifiers::createConstructionVariables() const
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::ChangeRateModifiers;
    std::vector<ConstructionVariables> records;
    records.reserve(constitutingChangeRateModifiersForSingleFlowMethods.size());
    for (const ChangeRateModifiersForSingleFlowMethod& modifierSet : constitutingChangeRateModifiersForSingleFlowMethods)
        records.push_back(modifierSet.createConstructionVariables());
    // The label is written even when there are no sets.
    result.labelledObjects["constitutingChangeRateModifiersForSingleFlowMethods"] = records;
    return result;
}

} // namespace Kavrino
