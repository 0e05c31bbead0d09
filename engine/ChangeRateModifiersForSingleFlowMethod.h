#pragma once

#include <memory>
#include <vector>

#include "engine/ChangeRateModifiersType.h"
#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"

namespace Kavrino
{

class RiverReachProperties;
class RiverSystemProperties;

// The modifiers of one general flow kind, which receive the hooks of the change-rate step in
// list order. Never empty; the set owns copies of the modifiers it was given.
class ChangeRateModifiersForSingleFlowMethod
{
public:
    using ChangeRateModifiersTypeList = std::vector<std::unique_ptr<ChangeRateModifiersType>>;

    // The general kind is that of element 0; the given modifiers stay with the caller.
    explicit ChangeRateModifiersForSingleFlowMethod(const std::vector<ChangeRateModifiersType*>& modifiers);
    // Deep; the checks run again.
    ChangeRateModifiersForSingleFlowMethod(const ChangeRateModifiersForSingleFlowMethod& other);
    ChangeRateModifiersForSingleFlowMethod& operator=(const ChangeRateModifiersForSingleFlowMethod&) = delete;
    virtual ~ChangeRateModifiersForSingleFlowMethod();

    // An empty list raises the standard range error; then modifiers of another general kind and
    // two modifiers of one type are refused, in that order, before anything is copied.
    static ChangeRateModifiersTypeList forConstructorsCheckAndCopySingleChangeRateModifiersTypes(
        const std::vector<ChangeRateModifiersType*>& modifiers);

    // The hooks of one cell, passed to every modifier in list order; inline, as they run for every cell.
    void inputModification(RiverReachProperties& cell)
    {
        for (const std::unique_ptr<ChangeRateModifiersType>& modifier : constitutingChangeRateModifiersTypes)
            modifier->inputModification(cell);
    }
    void modificationBeforeUpdates(RiverReachProperties& cell)
    {
        for (const std::unique_ptr<ChangeRateModifiersType>& modifier : constitutingChangeRateModifiersTypes)
            modifier->modificationBeforeUpdates(cell);
    }
    // True when every modifier answers true; asking stops at the first false.
    bool furtherModificationIterationNecessary(const RiverReachProperties& cell) const;
    // Every cell is asked, margin cells included; true for a system without cells.
    bool furtherModificationIterationNecessary(const RiverSystemProperties& system) const;
    void finalModification(RiverReachProperties& cell)
    {
        for (const std::unique_ptr<ChangeRateModifiersType>& modifier : constitutingChangeRateModifiersTypes)
            modifier->finalModification(cell);
    }

    ConstructionVariables createConstructionVariables() const;

    const CombinerVariables::TypesOfGeneralFlowMethods correspondingGeneralFlowMethod;

private:
    ChangeRateModifiersTypeList constitutingChangeRateModifiersTypes;
};

} // namespace Kavrino
