#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "foundation/KavrinoNumericSolverRealisationBuilders.h"
#include "foundation/BasicCalculations_EquilibriumFlowDepthForGivenFroudeAndDischargeReturnsZero.h"
#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"
#include "foundation/NumericRootFinder.h"
#include "foundation/PowerLawRelation.h"
#include "foundation/RealisationDescription.h"
#include "hydraulics/BedrockRoughnessContribution.h"
#include "hydraulics/FlowResistance_CurrentHydraulicHeadMinusMinimumHydraulicHead.h"
#include "hydraulics/FlowResistance_EquilibriumFlowDepthForGivenDischargeAndUvivUvadResistanceReturnsZero.h"
#include "hydraulics/ReusableCellIDSet.h"
#include "state/ChannelGeometry.h"
#include "state/GeometricalChannelBehaviour.h"
#include "state/OverallParameters.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

class RiverReachProperties;

// The settings every flow-resistance law is configured with, in the order of its constructors: how
// a depth is solved for (from a starting depth in m, until the accuracy or the maximum number of
// iterations, with the root finder) and how it is post-processed (the Froude cap and the minimum
// hydraulic slope).
struct FlowResistanceIterationSettings
{
    double startingValueForIteration;
    double accuracyForTerminatingIteration;
    int maximumNumberOfIterations;
    bool useApproximationsForHydraulicRadius;
    double maximumFroudeNumber;
    double minimumHydraulicSlope;
    CombinerVariables::TypesOfNumericRootFinder typeOfNumericRootFinder;

    // The seven as every law's record gives them, before the law's own values: their missing labels
    // name "FlowResistance.", the approximation flag is off unless given.
    static std::vector<ParameterDescription> parameters();
    // The settings of the values read under those parameters.
    static FlowResistanceIterationSettings of(const ParameterValues& values);
    // The record values of the seven in their reading order, then the law's own.
    std::vector<RecordedValue> recordedWith(std::vector<RecordedValue> ownValues) const;
};

// The flow-resistance law relating discharge, maximum flow depth and mean flow velocity of a
// reach. One object is shared by all cells; only the realisations construct the base.
class FlowResistance
{
public:
    using FlowDepthFunction = FlowResistance_EquilibriumFlowDepthForGivenDischargeAndUvivUvadResistanceReturnsZero::BoundFunction;
    using FroudeFlowDepthFunction = BasicCalculations_EquilibriumFlowDepthForGivenFroudeAndDischargeReturnsZero::BoundFunction;
    using HydraulicHeadFunction = FlowResistance_CurrentHydraulicHeadMinusMinimumHydraulicHead::BoundFunction;
    using InternalParameters = std::pair<CombinerVariables::TypesOfFlowResistance, std::vector<double>>;

    FlowResistance(const FlowResistance&) = delete;
    FlowResistance& operator=(const FlowResistance&) = delete;
    virtual ~FlowResistance();

    // The caller owns the returned copy.
    virtual FlowResistance* createFlowResistancePointerCopy() const = 0;
    virtual ConstructionVariables createConstructionVariables() const = 0;
    // Q = addition + factor * V^exponent, V the water volume of the reach.
    virtual PowerLawRelation dischargeAsPowerLawFunctionOfWaterVolumeInReach(const RiverReachProperties& riverReachProperties) const = 0;
    // (maximum flow depth, flow velocity) solved by the law alone, before the Froude cap and the
    // minimum hydraulic slope. The base solves the law's depth-to-discharge relation for the depth.
    virtual std::pair<double, double> calculateFlowDepthAndFlowVelocityUsingDischargeAsInputWithoutPostprocessingChecks(double discharge, const RiverReachProperties& riverReachProperties) const;
    // (maximum flow depth, flow velocity); (0, 0) for a discharge not greater than 0.
    virtual std::pair<double, double> calculateFlowDepthAndFlowVelocityUsingDischargeAsInput(double discharge, const RiverReachProperties& riverReachProperties) const;
    // (discharge, flow velocity); the base uses Darcy-Weisbach with the friction factor of the depth.
    virtual std::pair<double, double> calculateDischargeAndFlowVelocityUsingFlowDepthAsInput(double maximumFlowDepth, const RiverReachProperties& riverReachProperties) const;
    // The flow velocity of calculateDischargeAndFlowVelocityUsingFlowDepthAsInput, the same to the bit, for a
    // caller that keeps its own discharge; the base asks for the pair.
    virtual double calculateFlowVelocityUsingFlowDepthAsInput(double maximumFlowDepth, const RiverReachProperties& riverReachProperties) const;
    // (discharge, maximum flow depth); the base uses Darcy-Weisbach with the friction factor of the velocity.
    virtual std::pair<double, double> calculateDischargeAndFlowDepthUsingFlowVelocityAsInput(double flowVelocity, const RiverReachProperties& riverReachProperties) const;
    virtual double returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth(double maximumFlowDepth, const RiverReachProperties& riverReachProperties) const = 0;
    virtual PowerLawRelation darcyWeisbachFrictionFactorFAsPowerLawFunctionOfFlowDepth(const RiverReachProperties& riverReachProperties) const = 0;
    virtual double returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowVelocity(double flowVelocity, const RiverReachProperties& riverReachProperties) const = 0;
    virtual InternalParameters getInternalParameters() const = 0;
    virtual void setInternalParameters(const InternalParameters& internalParameters) = 0;
    // A depth solve evaluates the law at many depths of a reach that does not change meanwhile. What
    // the law's discharge and friction factor at a depth take from the reach alone (a representative
    // grain diameter, a friction factor) is worked out once per solve here, side effects included;
    // the base holds nothing (NaN).
    virtual double valueHeldThroughDepthSolve(const RiverReachProperties& riverReachProperties) const;
    // The discharge of calculateDischargeAndFlowVelocityUsingFlowDepthAsInput, the same to the bit, from
    // the held value; the base asks calculateDischargeAndFlowVelocityUsingFlowDepthAsInput itself.
    virtual double dischargeAtFlowDepthInDepthSolve(double maximumFlowDepth, const RiverReachProperties& riverReachProperties, double heldValue) const;
    // The same for the friction factor of returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth; the
    // base asks returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth itself.
    virtual double frictionFactorAtFlowDepthInDepthSolve(double maximumFlowDepth, const RiverReachProperties& riverReachProperties, double heldValue) const;

    // Hydraulic-radius conversions of the reach's alluvium channel, approximated when so configured.
    // Inline: every velocity and every trial depth of a solve asks for it.
    double convertMaximumFlowDepthIntoHydraulicRadius(double maximumFlowDepth, const RiverReachProperties& riverReachProperties) const
    {
        const ChannelGeometry& channelGeometry = *riverReachProperties.geometricalChannelBehaviour->alluviumChannel;
        return useApproximationsForHydraulicRadius ? channelGeometry.convertMaximumFlowDepthIntoHydraulicRadiusUsingApproximations(maximumFlowDepth)
                                                   : channelGeometry.convertMaximumFlowDepthIntoHydraulicRadius(maximumFlowDepth);
    }
    double convertHydraulicRadiusIntoMaximumFlowDepth(double hydraulicRadius, const RiverReachProperties& riverReachProperties) const;
    double getHydraulicRadiusForActiveWidth(double maximumFlowDepth, double activeWidth, const RiverReachProperties& riverReachProperties) const;
    PowerLawRelation hydraulicRadiusAsPowerLawFunctionOfCrossSectionalArea(const RiverReachProperties& riverReachProperties) const;
    PowerLawRelation hydraulicRadiusAsPowerLawFunctionOfMaximumFlowDepth(const RiverReachProperties& riverReachProperties) const;

    std::pair<double, double> calculateDischargeAndFlowVelocityUsingFlowDepthAsInputBasedOnDarcyWeisbachFrictionFactor(double maximumFlowDepth, const RiverReachProperties& riverReachProperties, double darcyWeisbachFrictionFactorF) const;
    std::pair<double, double> calculateDischargeAndFlowDepthUsingFlowVelocityAsInputBasedOnDarcyWeisbachFrictionFactor(double flowVelocity, const RiverReachProperties& riverReachProperties, double darcyWeisbachFrictionFactorF) const;

    // Friction slopes f v^2 / (8 g R).
    double returnlocalFrictionSlopeNotUsingLocalFlowDepth(double maximumFlowDepth, const RiverReachProperties& riverReachProperties) const;
    // The same, the friction factor from the law's valueHeldThroughDepthSolve of the reach.
    double returnlocalFrictionSlopeNotUsingLocalFlowDepth(double maximumFlowDepth, const RiverReachProperties& riverReachProperties,
                                                          double heldValue) const;
    double returnlocalFrictionSlopeNotUsingLocalFlowVelocity(double flowVelocity, const RiverReachProperties& riverReachProperties) const;
    double returnlocalFrictionSlope(const RiverReachProperties& riverReachProperties) const;

    // The first solve of a cell starts from its downstream cell's depth, later ones from its own;
    // records the cell as solved. A depth that is not finite and positive (a dry cell, or a dry
    // downstream cell) gives startingValueForIteration: halving and doubling 0 never brackets a root.
    double getStartingFlowDepthForIteration(const RiverReachProperties& riverReachProperties) const;

    // Applies the Froude cap and keeps the hydraulic head a minimum slope above the downstream cell's.
    std::pair<double, double> getFlowDepthAndVelocityEnsuringMinimumHydraulicSlope(std::pair<double, double> flowDepthAndVelocity,
                                                                                   double discharge,
                                                                                   double flowDepthAtMaximumFroudeNumber,
                                                                                   double gravityAcceleration,
                                                                                   const RiverReachProperties& riverReachProperties) const;

protected:
    explicit FlowResistance(const FlowResistanceIterationSettings& settings);
    // The copying form of the realisations' copy operations.
    FlowResistance(const FlowResistanceIterationSettings& settings,
                   const std::set<int>& iteratedCellIDs);

    // The settings as constructed, from which the realisations' copies are built.
    FlowResistanceIterationSettings iterationSettings() const;

    // The description of a law: the seven settings, then its own parameters, whose missing labels
    // name "the FlowResistance <law>.".
    static RealisationDescription lawDescription(CombinerVariables::TypesOfFlowResistance law,
                                                 std::vector<ParameterDescription> ownParameters);
    // The record of the seven settings alone under the law's text, to which a law adds its own labels.
    ConstructionVariables createFlowResistanceBaseConstructionVariables(CombinerVariables::TypesOfFlowResistance typeOfFlowResistance) const;

    // Throws "The method <className>::<operationName> has not been implemented yet.".
    [[noreturn]] static void throwMethodNotImplemented(const char* className, const char* operationName);
    // Throws "Action on not matching types of flow resistance" unless the parameters are of the given type.
    static void checkTypeOfInternalParameters(const InternalParameters& internalParameters, CombinerVariables::TypesOfFlowResistance typeOfFlowResistance);
    // The values of the parameters after checkTypeOfInternalParameters; throws sizeMessage unless
    // there are numberOfValues of them.
    static const std::vector<double>& checkedInternalParameterValues(const InternalParameters& internalParameters,
                                                                     CombinerVariables::TypesOfFlowResistance typeOfFlowResistance,
                                                                     std::size_t numberOfValues, const char* sizeMessage);
    // The given percentile diameter of the active layer, blended with the bedrock roughness diameter
    // by the share of exposed bedrock; the bedrock diameter alone when the active layer gives none.
    // The bedrock diameter property is needed only where bedrock is exposed. Inline: the laws ask for it
    // at every velocity of every cell.
    static double getPercentileGrainDiameterInterpolatedWithBedrock(const RiverReachProperties& riverReachProperties, double percentile)
    {
        return BedrockRoughnessContribution::blendDiameterWithBedrockRoughness(
            riverReachProperties, riverReachProperties.regularRiverReachProperties.strataPerUnitBedSurface.at(0).getPercentileGrainDiameter(
                                      riverReachProperties.overallParameters->fractionalGrainDiameters, percentile));
    }

    double startingValueForIteration;
    double accuracyForTerminatingIteration;
    int maximumNumberOfIterations;
    bool useApproximationsForHydraulicRadius;
    // Changed by const depth solving: the cells whose depth this object has solved. Copies take it as a
    // std::set (toSet()).
    mutable ReusableCellIDSet iteratedCellIDs;
    CombinerVariables::TypesOfNumericRootFinder typeOfNumericRootFinder;
    KavrinoNumericSolverRealisationBuilders<FlowDepthFunction> flowDepthRootFinderBuilder;
    std::unique_ptr<NumericRootFinder<FlowDepthFunction>> flowDepthRootFinder;
    KavrinoNumericSolverRealisationBuilders<FroudeFlowDepthFunction> froudeFlowDepthRootFinderBuilder;
    std::unique_ptr<NumericRootFinder<FroudeFlowDepthFunction>> froudeFlowDepthRootFinder;
    KavrinoNumericSolverRealisationBuilders<HydraulicHeadFunction> hydraulicHeadRootFinderBuilder;
    std::unique_ptr<NumericRootFinder<HydraulicHeadFunction>> hydraulicHeadRootFinder;
    double maximumFroudeNumber;
    double minimumHydraulicSlope;

private:
    // The flow depth at the maximum Froude number for the discharge through the cell's alluvium channel,
    // kept in the cell with its inputs.
    double flowDepthAtMaximumFroudeNumber(double discharge, double gravityAcceleration, const ChannelGeometry& channelGeometry,
                                          const RiverReachProperties& riverReachProperties) const;

    // Never 0, and no other object's: stands for the settings above, which never change, in the cells' memos.
    const std::uint64_t identity;
};

} // namespace Kavrino
