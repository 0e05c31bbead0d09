#pragma once

#include "engine/FlowTypeMethods.h"

namespace Kavrino
{

class OverallMethods;

// Water routing in which every regular cell takes the sum of its upstream discharges in the same
// step, so a change of inflow reaches the outlet at once; depth and velocity follow from the run's
// flow-resistance law, and the proposed time step is a constant. Updates no slope: the engine does.
class UniformDischarge : public FlowTypeMethods
{
public:
    // Keeps a non-owning pointer to the overall methods, which outlive it. Throws
    // "maximumTimeStep needs to be positive. (UniformDischarge)" for a step that is not greater than 0.
    UniformDischarge(double maximumTimeStep, const OverallMethods& overallMethods);
    ~UniformDischarge() override;

    FlowTypeMethods* createFlowTypeMethodsPointerCopy() const override;
    // The overall methods are not written: the factory supplies them.
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<FlowTypeMethods>& description();
    // Sets waterVolumeChangeRate and waterVolumeChange to 0.
    void calculateChangeRate(RiverReachProperties& cell) const override;
    void handDownChangeRate(RiverReachProperties& cell) const override;
    void updateChangeRateDependingParameters(RiverReachProperties& cell) const override;
    // maximumTimeStep, whatever the flow; never reported.
    double calculateTimeStep(const RiverSystemProperties& system) const override;
    void calculateChange(RiverReachProperties& cell, double timeStep) const override;
    void handDownChange(RiverReachProperties& cell) const override;
    // The discharge becomes the sum of the upstream discharges (in stored order), waterVolumeChange the
    // new minus the old discharge (m^3/s, not times the step). Upstream margin cells keep theirs.
    void applyChange(RiverReachProperties& cell) const override;
    // Depth and velocity of the cell's discharge by the flow-resistance law, margin cells included.
    void updateOtherParameters(RiverReachProperties& cell) const override;
    void handDownOtherParameters(RiverReachProperties& cell) const override;

    const double maximumTimeStep;

private:
    const OverallMethods* overallMethods;
};

} // namespace Kavrino
