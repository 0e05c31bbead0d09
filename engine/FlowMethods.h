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
    void calculateChangeRates(RiverReachProperties& cell) const { forEachFlowType(&FlowTypeMethods::calculateChangeRate, cell); }
    void handDownChangeRates(RiverReachProperties& cell) const { forEachFlowType(&FlowTypeMethods::handDownChangeRate, cell); }
    void updateChangeRateDependingParameters(RiverReachProperties& cell) const { forEachFlowType(&FlowTypeMethods::updateChangeRateDependingParameters, cell); }
    void calculateChanges(RiverReachProperties& cell, double timeStep) const { forEachFlowType(&FlowTypeMethods::calculateChange, cell, timeStep); }
    void handDownChanges(RiverReachProperties& cell) const { forEachFlowType(&FlowTypeMethods::handDownChange, cell); }
    void applyChanges(RiverReachProperties& cell) const { forEachFlowType(&FlowTypeMethods::applyChange, cell); }
    void updateOtherParameters(RiverReachProperties& cell) const { forEachFlowType(&FlowTypeMethods::updateOtherParameters, cell); }
    void handDownOtherParameters(RiverReachProperties& cell) const { forEachFlowType(&FlowTypeMethods::handDownOtherParameters, cell); }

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
    // Passes one cell (and the hook's further arguments) to the hook of every flow type, in list order.
    template <typename... Arguments>
    void forEachFlowType(void (FlowTypeMethods::*hook)(RiverReachProperties&, Arguments...) const, RiverReachProperties& cell,
                         Arguments... arguments) const
    {
        for (const std::unique_ptr<FlowTypeMethods>& flowType : constitutingFlowMethodsTypes)
            ((*flowType).*hook)(cell, arguments...);
    }

    FlowTypeMethodsList constitutingFlowMethodsTypes;
};

} // namespace Kavrino
