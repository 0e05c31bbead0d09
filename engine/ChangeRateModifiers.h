#pragma once

#include <vector>

#include "engine/ChangeRateModifiersForSingleFlowMethod.h"
#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"

namespace Kavrino
{

// All modifier sets of a simulation, at most one per general flow kind, with the kinds they treat.
class ChangeRateModifiers
{
public:
    using ChangeRateModifiersForSingleFlowMethodList = std::vector<ChangeRateModifiersForSingleFlowMethod>;

    // Every set is copied deeply (its checks run again) before the general kinds are checked.
    explicit ChangeRateModifiers(const std::vector<ChangeRateModifiersForSingleFlowMethod>& modifierSets);
    ChangeRateModifiers(const ChangeRateModifiers& other);
    ChangeRateModifiers& operator=(const ChangeRateModifiers&) = delete;
    virtual ~ChangeRateModifiers();

    // One general kind per set, in order; two sets of one kind are refused.
    static std::vector<CombinerVariables::TypesOfGeneralFlowMethods>
    forConstructorsCheckAndCreateTreatedTypesOfGeneralFlowMethodsFromSingleChangeRateModifiersForSingleFlowMethod(
        const std::vector<ChangeRateModifiersForSingleFlowMethod>& modifierSets);

    bool checkForGeneralFlowMethodTreatment(CombinerVariables::TypesOfGeneralFlowMethods kind) const;

    ChangeRateModifiersForSingleFlowMethodList::iterator getChangeRateModifiersCorrespondingToGeneralFlowMethodIterator(
        CombinerVariables::TypesOfGeneralFlowMethods kind);
    ChangeRateModifiersForSingleFlowMethod& getChangeRateModifiersCorrespondingToGeneralFlowMethod(
        CombinerVariables::TypesOfGeneralFlowMethods kind);
    // Not owning: the set stays inside this object.
    ChangeRateModifiersForSingleFlowMethod* getChangeRateModifiersCorrespondingToGeneralFlowMethodPointer(
        CombinerVariables::TypesOfGeneralFlowMethods kind);

    ConstructionVariables createConstructionVariables() const;

private:
    ChangeRateModifiersForSingleFlowMethodList constitutingChangeRateModifiersForSingleFlowMethods;
    std::vector<CombinerVariables::TypesOfGeneralFlowMethods> treatedTypesOfGeneralFlowMethods;
};

} // namespace Kavrino
