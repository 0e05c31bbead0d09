#pragma once

#include "engine/FlowTypeMethods.h"

namespace Kavrino
{

class OverallMethods;

// Explicit storage routing: over a step each regular cell gains its inflow minus its outflow, both as
// they stood at the start of the step; depth, discharge and velocity then follow from the
// flow-resistance law for the new depth. The step is limited by the Courant criterion and by not
// letting any cell lose more than three quarters of its water.
class ExplicitKinematicWave : public FlowTypeMethods
{
public:
    // Keeps a non-owning pointer to the overall methods, which outlive it.
    explicit ExplicitKinematicWave(const OverallMethods& overallMethods);
    ~ExplicitKinematicWave() override;

    FlowTypeMethods* createFlowTypeMethodsPointerCopy() const override;
    // No labels; the overall methods are the factory's.
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<FlowTypeMethods>& description();
    // waterVolumeChangeRate = inflow from the upstream cells minus the cell's discharge; margin cells are left alone.
    void calculateChangeRate(RiverReachProperties& cell) const override;
    void handDownChangeRate(RiverReachProperties& cell) const override;
    void updateChangeRateDependingParameters(RiverReachProperties& cell) const override;
    // The smallest candidate of the regular cells: for a cell losing water the time to lose three
    // quarters of it, then its Courant step; each reported when below the report threshold. Infinite
    // for a system without regular cells, which nothing limits.
    double calculateTimeStep(const RiverSystemProperties& system) const override;
    // waterVolumeChange = waterVolumeChangeRate * timeStep, on every cell.
    void calculateChange(RiverReachProperties& cell, double timeStep) const override;
    void handDownChange(RiverReachProperties& cell) const override;
    // The depth of the changed volume.
    void applyChange(RiverReachProperties& cell) const override;
    // Discharge and velocity of the depth by the flow-resistance law; upstream margin cells keep theirs.
    // Throws, naming the reach, when they are not finite (a counter water energy slope), rather than
    // let the NaN run downstream.
    void updateOtherParameters(RiverReachProperties& cell) const override;
    // The water energy slope and the sediment slopes that read it.
    void handDownOtherParameters(RiverReachProperties& cell) const override;

private:
    const OverallMethods* overallMethods;
};

} // namespace Kavrino
