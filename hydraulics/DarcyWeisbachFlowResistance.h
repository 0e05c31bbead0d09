#pragma once

#include <set>
#include <utility>

#include "hydraulics/FlowResistance.h"

namespace Kavrino
{

// A Darcy-Weisbach friction factor that depends neither on depth nor on velocity but on the share
// of exposed bedrock: the gravel-bed and the bedrock factor blended by the bedrock roughness
// contribution. Everything else is the interface's Darcy-Weisbach form.
class DarcyWeisbachFlowResistance : public FlowResistance
{
public:
    DarcyWeisbachFlowResistance(const FlowResistanceIterationSettings& settings,
                                double darcyWeisbachFrictionFactorForBedrock,
                                double darcyWeisbachFrictionFactorForGravelbed);
    // The copying form: starts with the given solved cells.
    DarcyWeisbachFlowResistance(const FlowResistanceIterationSettings& settings,
                                double darcyWeisbachFrictionFactorForBedrock,
                                double darcyWeisbachFrictionFactorForGravelbed,
                                const std::set<int>& iteratedCellIDs);

    // The caller owns the returned copy.
    FlowResistance* createFlowResistancePointerCopy() const override;
    // The shared labels, then the doubles darcyWeisbachFrictionFactorForBedrock and darcyWeisbachFrictionFactorForGravelbed.
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<FlowResistance>& description();
    // Invalid when the hydraulic radius of the channel is no pure power law of the area.
    PowerLawRelation dischargeAsPowerLawFunctionOfWaterVolumeInReach(const RiverReachProperties& riverReachProperties) const override;
    // The interpolated friction factor of the reach, which no depth changes.
    double valueHeldThroughDepthSolve(const RiverReachProperties& riverReachProperties) const override;
    double dischargeAtFlowDepthInDepthSolve(double maximumFlowDepth, const RiverReachProperties& riverReachProperties, double heldValue) const override;
    double frictionFactorAtFlowDepthInDepthSolve(double maximumFlowDepth, const RiverReachProperties& riverReachProperties, double heldValue) const override;
    double returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth(double maximumFlowDepth, const RiverReachProperties& riverReachProperties) const override;
    // The constant friction factor of the reach.
    PowerLawRelation darcyWeisbachFrictionFactorFAsPowerLawFunctionOfFlowDepth(const RiverReachProperties& riverReachProperties) const override;
    double returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowVelocity(double flowVelocity, const RiverReachProperties& riverReachProperties) const override;
    // (DarcyWeisbachFlowResistance, [gravel-bed factor, bedrock factor]): gravel bed first, unlike
    // the constructor and the record.
    InternalParameters getInternalParameters() const override;
    // Takes two values in the order of getInternalParameters.
    void setInternalParameters(const InternalParameters& internalParameters) override;

    // (1 - c) fGravelbed + c fBedrock, c the bedrock roughness contribution of the reach.
    double getInterpolatedFrictionFactor(const RiverReachProperties& riverReachProperties) const;
    // Q = factor V^exponent for the given sqrt(8 / f); invalid when the hydraulic radius of the
    // channel is no pure power law of the area.
    PowerLawRelation dischargeAsPowerLawFunctionOfWaterVolumeInReachForGivenSquareRootEightOverDarcyWeisbachFrictionFactor(const RiverReachProperties& riverReachProperties,
                                                                                                                        double squareRootOfEightOverF) const;

private:
    double darcyWeisbachFrictionFactorForBedrock;
    double darcyWeisbachFrictionFactorForGravelbed;
};

} // namespace Kavrino
