#pragma once

#include <set>
#include <utility>

#include "hydraulics/FlowResistance.h"

namespace Kavrino
{

// A fixed power law of relative submergence:
//   v / u* = sqrt(8 / f) = factor * (R / (grainsFactor * D))^exponent, u* = sqrt(g R S),
// D the grainsPercentile diameter of the bed surface blended with the bedrock roughness where
// bedrock is exposed. Being a pure power law it also gives discharge as a power law of the water
// volume in a reach, which the implicit kinematic wave needs.
class FixedPowerLawFlowResistance : public FlowResistance
{
public:
    FixedPowerLawFlowResistance(const FlowResistanceIterationSettings& settings,
                                double factor,
                                double grainsFactor,
                                double grainsPercentile,
                                double exponent);
    // The copying form: starts with the given solved cells.
    FixedPowerLawFlowResistance(const FlowResistanceIterationSettings& settings,
                                double factor,
                                double grainsFactor,
                                double grainsPercentile,
                                double exponent,
                                const std::set<int>& iteratedCellIDs);

    // The caller owns the returned copy.
    FlowResistance* createFlowResistancePointerCopy() const override;
    // The shared labels, then the doubles factor, grainsFactor, grainsPercentile and exponent.
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<FlowResistance>& description();
    // Invalid when the hydraulic radius of the channel is no pure power law of the area.
    PowerLawRelation dischargeAsPowerLawFunctionOfWaterVolumeInReach(const RiverReachProperties& riverReachProperties) const override;
    std::pair<double, double> calculateDischargeAndFlowVelocityUsingFlowDepthAsInput(double maximumFlowDepth, const RiverReachProperties& riverReachProperties) const override;
    double calculateFlowVelocityUsingFlowDepthAsInput(double maximumFlowDepth, const RiverReachProperties& riverReachProperties) const override;
    // The representative grain diameter of the reach.
    double valueHeldThroughDepthSolve(const RiverReachProperties& riverReachProperties) const override;
    double dischargeAtFlowDepthInDepthSolve(double maximumFlowDepth, const RiverReachProperties& riverReachProperties, double heldValue) const override;
    double frictionFactorAtFlowDepthInDepthSolve(double maximumFlowDepth, const RiverReachProperties& riverReachProperties, double heldValue) const override;
    std::pair<double, double> calculateDischargeAndFlowDepthUsingFlowVelocityAsInput(double flowVelocity, const RiverReachProperties& riverReachProperties) const override;
    double returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth(double maximumFlowDepth, const RiverReachProperties& riverReachProperties) const override;
    // Invalid when the hydraulic radius of the channel is no pure power law of the depth.
    PowerLawRelation darcyWeisbachFrictionFactorFAsPowerLawFunctionOfFlowDepth(const RiverReachProperties& riverReachProperties) const override;
    // Not implemented: throws.
    double returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowVelocity(double flowVelocity, const RiverReachProperties& riverReachProperties) const override;
    // (FixedPowerLawFlowResistance, [factor, grainsFactor, grainsPercentile, exponent]).
    InternalParameters getInternalParameters() const override;
    // Takes four values in the order of getInternalParameters.
    void setInternalParameters(const InternalParameters& internalParameters) override;

    // The grainsPercentile diameter of the active layer blended with the bedrock roughness diameter.
    double getInterpolatedRepresentativeGrainDiameter(const RiverReachProperties& riverReachProperties) const;

private:
    // (relativeSubmergence)^exponent, kept in the cell's memo.
    double powerOfRelativeSubmergence(double relativeSubmergence, const RiverReachProperties& riverReachProperties) const;
    // The velocity at the hydraulic radius of the depth asked for; remembered: the power of the relative
    // submergence goes through the cell's memo.
    double flowVelocityAtHydraulicRadius(double hydraulicRadius, const RiverReachProperties& riverReachProperties,
                                         double representativeGrainDiameter, bool remembered) const;
    std::pair<double, double> calculateDischargeAndFlowVelocityUsingFlowDepthAsInputForGivenRepresentativeGrainDiameter(
        double maximumFlowDepth, const RiverReachProperties& riverReachProperties, double representativeGrainDiameter) const;
    double returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepthForGivenRepresentativeGrainDiameter(
        double maximumFlowDepth, const RiverReachProperties& riverReachProperties, double representativeGrainDiameter) const;

    double factor;
    double grainsFactor;
    double grainsPercentile;
    double exponent;
};

} // namespace Kavrino
