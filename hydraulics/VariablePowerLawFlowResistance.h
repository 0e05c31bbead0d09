#pragma once

#include <set>
#include <utility>

#include "hydraulics/FlowResistance.h"

namespace Kavrino
{

// Variable power equations on the 84th percentile diameter of the bed surface, blended with the
// bedrock roughness where bedrock is exposed. Depth from discharge is explicit (a discharge-based
// equation, rectangular channels only); discharge and friction factor from depth use a depth-based
// equation on the hydraulic radius. The two equations are not inverses of each other.
// Gives no power laws, so the implicit kinematic wave cannot use it.
class VariablePowerLawFlowResistance : public FlowResistance
{
public:
    VariablePowerLawFlowResistance(const FlowResistanceIterationSettings& settings);
    // The copying form: starts with the given solved cells.
    VariablePowerLawFlowResistance(const FlowResistanceIterationSettings& settings,
                                   const std::set<int>& iteratedCellIDs);

    // The caller owns the returned copy.
    FlowResistance* createFlowResistancePointerCopy() const override;
    // The shared labels only.
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<FlowResistance>& description();
    // Invalid.
    PowerLawRelation dischargeAsPowerLawFunctionOfWaterVolumeInReach(const RiverReachProperties& riverReachProperties) const override;
    // (0, 0) for a discharge not greater than 0. Throws "This method is not worked over yet." for a
    // channel that is not rectangular.
    std::pair<double, double> calculateFlowDepthAndFlowVelocityUsingDischargeAsInputWithoutPostprocessingChecks(double discharge, const RiverReachProperties& riverReachProperties) const override;
    std::pair<double, double> calculateDischargeAndFlowVelocityUsingFlowDepthAsInput(double maximumFlowDepth, const RiverReachProperties& riverReachProperties) const override;
    // Not implemented: throws.
    std::pair<double, double> calculateDischargeAndFlowDepthUsingFlowVelocityAsInput(double flowVelocity, const RiverReachProperties& riverReachProperties) const override;
    double returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth(double maximumFlowDepth, const RiverReachProperties& riverReachProperties) const override;
    // The interpolated D84 of the depth-based equation.
    double valueHeldThroughDepthSolve(const RiverReachProperties& riverReachProperties) const override;
    double frictionFactorAtFlowDepthInDepthSolve(double maximumFlowDepth, const RiverReachProperties& riverReachProperties, double heldValue) const override;
    // Invalid.
    PowerLawRelation darcyWeisbachFrictionFactorFAsPowerLawFunctionOfFlowDepth(const RiverReachProperties& riverReachProperties) const override;
    // Not implemented: throws.
    double returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowVelocity(double flowVelocity, const RiverReachProperties& riverReachProperties) const override;
    // (VariablePowerLawFlowResistance, no values).
    InternalParameters getInternalParameters() const override;
    // Checks the type only: the law has no parameters of its own.
    void setInternalParameters(const InternalParameters& internalParameters) override;

    // D84 of the active layer blended with the bedrock roughness diameter, for the depth-based equation.
    double getInterpolatedDEightyfour(const RiverReachProperties& riverReachProperties) const;
    // The discharge-based equation for a given D84 and flow width. Throws for a negative water energy slope.
    double calculateFlowVelocityUsingDischargeAsInputForGivenDEightyfourAndFlowWidth(double discharge,
                                                                                     const RiverReachProperties& riverReachProperties,
                                                                                     double dEightyfour,
                                                                                     double flowWidth) const;

private:
    // D84 of the active layer blended with the bedrock roughness diameter, for the discharge-based
    // equation: needs the bedrock diameter property wherever the bed is not covered.
    double getDEightyfourForDischargeBasedEquation(const RiverReachProperties& riverReachProperties) const;
    // sqrt(6.25 x^(5/3) + 42.25) of the depth-based equation, x the relative submergence R / D84.
    static double denominatorOfDepthBasedEquation(double relativeSubmergence);
    double returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepthForGivenDEightyfour(double maximumFlowDepth,
                                                                                        const RiverReachProperties& riverReachProperties,
                                                                                        double dEightyfour) const;
};

} // namespace Kavrino
