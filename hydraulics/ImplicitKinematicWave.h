#pragma once

#include "engine/FlowTypeMethods.h"

namespace Kavrino
{

class OverallMethods;

// Storage routing: each cell is a reservoir whose outflow is the flow-resistance law's power law of
// the volume it holds, Q = addition + factor * V^exponent. Over a step the inflow (the outflows its
// upstream cells have just been given) is held constant and the end volume found in closed form; the
// cell's discharge is the mean outflow over the step. The step is a fixed maximum, optionally limited
// by the Courant criterion.
class ImplicitKinematicWave : public FlowTypeMethods
{
public:
    // Keeps a non-owning pointer to the overall methods, which outlive it. Throws
    // "maximumTimeStep needs to be positive. (ImplicitKinematicWave)" for a step that is not
    // greater than 0: time would not advance.
    ImplicitKinematicWave(double maximumTimeStep, bool checkForCourantFriedrichsLewy, const OverallMethods& overallMethods);
    ~ImplicitKinematicWave() override;

    FlowTypeMethods* createFlowTypeMethodsPointerCopy() const override;
    // maximumTimeStep and checkForCourantFriedrichsLewy; the overall methods are the factory's.
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<FlowTypeMethods>& description();
    void calculateChangeRate(RiverReachProperties& cell) const override;
    void handDownChangeRate(RiverReachProperties& cell) const override;
    void updateChangeRateDependingParameters(RiverReachProperties& cell) const override;
    // maximumTimeStep; with the Courant check the smallest of it and the Courant candidates of the
    // regular cells, each reported when below the report threshold.
    double calculateTimeStep(const RiverSystemProperties& system) const override;
    // Routes the cell over the step: writes waterVolumeChange, waterVolumeChangeRate and discharge.
    // Upstream margin cells are left as they are. Throws when the law gives no power law, when its
    // factor is not finite and positive (a flat or counter water energy slope), and for an exponent
    // outside (1, 10) where the inflow differs from the power law's addition.
    void calculateChange(RiverReachProperties& cell, double timeStep) const override;
    void handDownChange(RiverReachProperties& cell) const override;
    // The depth of the changed volume.
    void applyChange(RiverReachProperties& cell) const override;
    // The velocity of the depth; the cell keeps the discharge calculateChange gave it.
    void updateOtherParameters(RiverReachProperties& cell) const override;
    // The water energy slope and the sediment slopes that read it.
    void handDownOtherParameters(RiverReachProperties& cell) const override;

    const double maximumTimeStep;
    const bool checkForCourantFriedrichsLewy;

private:
    const OverallMethods* overallMethods;
};

} // namespace Kavrino
