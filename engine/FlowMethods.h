#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/FlowTypeMethods.h"
#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"

namespace Kavrino
{

class RiverReachProperties;
class RiverSystemProperties;

// The ordered flow types of one simulation, at most one per general flow kind. Each per-cell
// operation visits them in list order, so within a cell the water flow acts before the sediment
// flow. The list owns copies of the flow types it was given and never changes afterwards.
class FlowMethods
{
public:
    using FlowTypeMethodsList = std::vector<std::unique_ptr<FlowTypeMethods>>;
    using FlowTypeMethodsIterator = FlowTypeMethodsList::iterator;
    using FlowTypeMethodsConstIterator = FlowTypeMethodsList::const_iterator;

    // Only an empty start value for the builders.
    FlowMethods();
    // The given flow types stay with the caller.
    explicit FlowMethods(const std::vector<FlowTypeMethods*>& flowTypes);
    // Deep; the duplicate check runs again.
    FlowMethods(const FlowMethods& other);
    FlowMethods& operator=(const FlowMethods&) = delete;
    virtual ~FlowMethods();

    // Refuses two flow types of one general kind (even of different types) before copying.
    static FlowTypeMethodsList forConstructorsCheckAndCopySingleFlowMethodsTypes(
        const std::vector<FlowTypeMethods*>& flowTypes);

    // The hooks of one cell, each passed to every flow type in list order; inline, as the sweeps call
    // them for every cell several times a step.
    void calculateChangeRates(RiverReachProperties& cell) const
    {
        forEachFlowType([&cell](const FlowTypeMethods& flowType) { flowType.calculateChangeRate(cell); });
    }
    void handDownChangeRates(RiverReachProperties& cell) const
    {
        forEachFlowType([&cell](const FlowTypeMethods& flowType) { flowType.handDownChangeRate(cell); });
    }
    void updateChangeRateDependingParameters(RiverReachProperties& cell) const
    {
        forEachFlowType([&cell](const FlowTypeMethods& flowType) { flowType.updateChangeRateDependingParameters(cell); });
    }
    void calculateChanges(RiverReachProperties& cell, double timeStep) const
    {
        forEachFlowType([&cell, timeStep](const FlowTypeMethods& flowType) { flowType.calculateChange(cell, timeStep); });
    }
    void handDownChanges(RiverReachProperties& cell) const
    {
        forEachFlowType([&cell](const FlowTypeMethods& flowType) { flowType.handDownChange(cell); });
    }
    void applyChanges(RiverReachProperties& cell) const
    {
        forEachFlowType([&cell](const FlowTypeMethods& flowType) { flowType.applyChange(cell); });
    }
    void updateOtherParameters(RiverReachProperties& cell) const
    {
        forEachFlowType([&cell](const FlowTypeMethods& flowType) { flowType.updateOtherParameters(cell); });
    }
    void handDownOtherParameters(RiverReachProperties& cell) const
    {
        forEachFlowType([&cell](const FlowTypeMethods& flowType) { flowType.handDownOtherParameters(cell); });
    }

    // The smallest admissible step of all flow types; timeStepFactor is applied by the caller.
    double calculateTimeStep(const RiverSystemProperties& system) const;

    int getNumberOfFlowMethodsTypes() const;
    // An empty list raises the standard range error.
    bool isFirstWaterFlow() const;

    FlowTypeMethodsIterator getSingleFlowMethodsTypeIterator(CombinerVariables::TypesOfFlowMethods type);
    FlowTypeMethodsConstIterator getSingleFlowMethodsTypeConstIterator(CombinerVariables::TypesOfFlowMethods type) const;
    FlowTypeMethodsIterator getSingleFlowMethodsTypeIterator(CombinerVariables::TypesOfGeneralFlowMethods kind);
    FlowTypeMethodsConstIterator getSingleFlowMethodsTypeConstIterator(CombinerVariables::TypesOfGeneralFlowMethods kind) const;

    FlowTypeMethodsIterator getBeginFlowMethodsTypeIterator();
    FlowTypeMethodsIterator getEndFlowMethodsTypeIterator();
    FlowTypeMethodsConstIterator getBeginFlowMethodsTypeConstIterator() const;
    FlowTypeMethodsConstIterator getEndFlowMethodsTypeConstIterator() const;

    // The caller owns the returned copy.
    FlowTypeMethods* createPointerCopyOfSingleFlowTypeMethods(CombinerVariables::TypesOfFlowMethods type) const;

    std::vector<CombinerVariables::TypesOfFlowMethods> getTypesOfFlowMethods() const;
    std::vector<CombinerVariables::TypesOfGeneralFlowMethods> getTypesOfGeneralFlowMethods() const;
    std::vector<std::string> getTypesOfFlowMethodsAsString() const;
    std::vector<std::string> getTypesOfGeneralFlowMethodsAsString() const;

    // The same flow types, in any order.
    bool matchingTypesOfFlowMethods(const FlowMethods& other) const;

    ConstructionVariables createConstructionVariables() const;

private:
    // Hands every flow type, in list order, to a call of one of its hooks: a plain virtual call, which
    // costs less per cell than one through a pointer to member.
    template <typename Call>
    void forEachFlowType(Call call) const
    {
        for (const std::unique_ptr<FlowTypeMethods>& flowType : constitutingFlowMethodsTypes)
            call(*flowType);
    }

    FlowTypeMethodsList constitutingFlowMethodsTypes;
};

} // namespace Kavrino
