#pragma once

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"
#include "foundation/RealisationDescription.h"

#include <string>
#include <vector>

namespace Kavrino
{

class RiverReachProperties;
class RiverSystemProperties;

// The per-time-step contract of one flow kind (a water routing or the sediment flow). The engine
// calls the same sequence on every flow type without knowing which it drives. All operations are
// const: the per-cell ones change the cell they are given, never the flow type.
class FlowTypeMethods
{
public:
    FlowTypeMethods(CombinerVariables::TypesOfFlowMethods typeOfFlowMethods,
                    CombinerVariables::TypesOfGeneralFlowMethods typeOfGeneralFlowMethods);

    // Declared in this order on purpose: it is the order of the virtual slots.
    // The caller owns the returned copy.
    virtual FlowTypeMethods* createFlowTypeMethodsPointerCopy() const = 0;
    virtual ~FlowTypeMethods();
    virtual ConstructionVariables createConstructionVariables() const = 0;
    virtual void calculateChangeRate(RiverReachProperties& cell) const = 0;
    virtual void handDownChangeRate(RiverReachProperties& cell) const = 0;
    virtual void updateChangeRateDependingParameters(RiverReachProperties& cell) const = 0;
    // The largest time step in seconds this flow type admits for the present state.
    virtual double calculateTimeStep(const RiverSystemProperties& system) const = 0;
    virtual void calculateChange(RiverReachProperties& cell, double timeStep) const = 0;
    virtual void handDownChange(RiverReachProperties& cell) const = 0;
    virtual void applyChange(RiverReachProperties& cell) const = 0;
    virtual void updateOtherParameters(RiverReachProperties& cell) const = 0;
    virtual void handDownOtherParameters(RiverReachProperties& cell) const = 0;

    const CombinerVariables::TypesOfFlowMethods typeOfFlowMethods;
    const CombinerVariables::TypesOfGeneralFlowMethods typeOfGeneralFlowMethods;

protected:
    // The description of a water routing; missing labels name "FlowTypeMethods <routing>.".
    static RealisationDescription waterFlowDescription(CombinerVariables::TypesOfFlowMethods routing,
                                                       std::vector<ParameterDescription> parameters);

    // Copies come through createFlowTypeMethodsPointerCopy only.
    FlowTypeMethods(const FlowTypeMethods&) = default;
    FlowTypeMethods& operator=(const FlowTypeMethods&) = delete;
};

} // namespace Kavrino
