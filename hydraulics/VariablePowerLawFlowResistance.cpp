/*
 * Relates discharge, velocity and depth by a flow law whose effective exponent shifts with the
 * flow depth relative to the coarse bed grains. Two separate formulas are used: one goes from
 * discharge straight to velocity and then to depth, without iteration; the other starts from a
 * depth and yields velocity, discharge or friction factor. Both rest on the 84th percentile grain
 * diameter, adjusted for bedrock, but obtain it through different helpers. The water energy slope
 * is read from the cell, so it has to be up to date before velocities are computed.
 */
#include "hydraulics/VariablePowerLawFlowResistance.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/BasicCalculations.h"
#include "hydraulics/BedrockRoughnessContribution.h"
#include "state/ChannelGeometry.h"
#include "state/GeometricalChannelBehaviour.h"
#include "state/OverallParameters.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

namespace
{

const char className[] = "VariablePowerLawFlowResistance";

} // namespace

VariablePowerLawFlowResistance::VariablePowerLawFlowResistance(const FlowResistanceIterationSettings& settings) :
    FlowResistance(settings)
{
}

VariablePowerLawFlowResistance::VariablePowerLawFlowResistance(const FlowResistanceIterationSettings& settings,
                                                               const std::set<int>& iteratedCellIDs) :
    FlowResistance(settings, iteratedCellIDs)
{
}

FlowResistance* VariablePowerLawFlowResistance::createFlowResistancePointerCopy() const
{
    // The iterated cells are passed on with the settings, so the copy starts with the same set.
    // The caller owns the returned object.
    return new VariablePowerLawFlowResistance(iterationSettings(), iteratedCellIDs.toSet());
}

ConstructionVariables VariablePowerLawFlowResistance::createConstructionVariables() const
{
    return description().description.record(iterationSettings().recordedWith({}));
}

const DescribedRealisation<FlowResistance>& VariablePowerLawFlowResistance::description()
{
    static const DescribedRealisation<FlowResistance> described{
        lawDescription(CombinerVariables::TypesOfFlowResistance::VariablePowerLawFlowResistance, {}),
        [](const ParameterValues& values) -> std::unique_ptr<FlowResistance>
        { return std::make_unique<VariablePowerLawFlowResistance>(FlowResistanceIterationSettings::of(values)); }};
    return described;
}

PowerLawRelation VariablePowerLawFlowResistance::dischargeAsPowerLawFunctionOfWaterVolumeInReach(const RiverReachProperties&) const
{
    // The exponent changes with the flow, so one coefficient and one exponent could not describe
    // this law over the whole range.
    return PowerLawRelation(false);
}

std::pair<double, double> VariablePowerLawFlowResistance::calculateFlowDepthAndFlowVelocityUsingDischargeAsInputWithoutPostprocessingChecks(double discharge, const RiverReachProperties& riverReachProperties) const
{
    // Covers zero, negative and NaN discharges. A discharge of 0 would give a velocity of 0 below,
    // and the area would become 0 / 0.
    if (!(discharge > 0.0))
    {
        return std::make_pair(0.0, 0.0);
    }
    const double dEightyfour = getDEightyfourForDischargeBasedEquation(riverReachProperties);
    const ChannelGeometry& channelGeometry = *riverReachProperties.geometricalChannelBehaviour->alluviumChannel;
    // The velocity formula needs the width before the depth is known. Where the width varies with
    // depth, the two would have to be solved together, so other channel shapes are refused.
    if (channelGeometry.typeOfChannelGeometry != CombinerVariables::TypesOfChannelGeometry::InfinitelyDeepRectangularChannel)
    {
        throw std::string("This method is not worked over yet.");
    }
    // The width of a rectangle is the same at every level; read so, it needs no copy of the parameters.
    const double flowWidth = channelGeometry.getChannelWidthAtCertainLevel(0.0);
    const double flowVelocity = calculateFlowVelocityUsingDischargeAsInputForGivenDEightyfourAndFlowWidth(discharge, riverReachProperties, dEightyfour, flowWidth);
    // Continuity gives the wetted area as discharge over velocity. For 2 m^3/s at 1.12 m/s that is
    // about 1.78 m^2, which in a 5 m wide rectangle is a depth of about 0.36 m.
    const double maximumFlowDepth = channelGeometry.convertCrossSectionalAreaIntoMaximumFlowDepth(discharge / flowVelocity);
    return std::make_pair(maximumFlowDepth, flowVelocity);
}

// Takes the percentile from the first stratum of the bed and blends it with the bedrock roughness
// by the covered share. The text is the message for a cell that lacks the needed bedrock property.
double VariablePowerLawFlowResistance::getDEightyfourForDischargeBasedEquation(const RiverReachProperties& riverReachProperties) const
{
    return BedrockRoughnessContribution::blendDiameterWithBedrockRoughnessByCoveredShare(
        riverReachProperties,
        riverReachProperties.regularRiverReachProperties.strataPerUnitBedSurface.at(0).getPercentileGrainDiameter(
            riverReachProperties.overallParameters->fractionalGrainDiameters, 84.0),
        "The AdditionalRiverReachPropertyType BedrockRoughnessEquivalentRepresentativeGrainDiameter is needed for VariablePowerLawFlowResistance.");
}

double VariablePowerLawFlowResistance::calculateFlowVelocityUsingDischargeAsInputForGivenDEightyfourAndFlowWidth(double discharge,
                                                                                                                 const RiverReachProperties& riverReachProperties,
                                                                                                                 double dEightyfour,
                                                                                                                 double flowWidth) const
{
    const double waterEnergyslope = riverReachProperties.regularRiverReachProperties.waterEnergyslope;
    // The square roots below would turn a negative slope into NaN, which would spread into depth
    // and velocity without notice; the exception names the reach instead.
    if (waterEnergyslope < 0.0)
    {
        throw BasicCalculations::messageAtPlaceOfReach(
            "At ", riverReachProperties, " occurence of negative water energyslope. (VariablePowerLawFlowResistance)");
    }
    const double gravityAcceleration = riverReachProperties.overallParameters->gravityAcceleration;
    // Discharge per unit width, made dimensionless by slope, gravity and grain size. With a slope
    // of 0.01, gravity rounded to 10, a grain of 0.1 m, a width of 5 m and 2 m^3/s, the root is
    // 0.01 and the result is 2 / 0.05 = 40.
    const double dimensionlessDischarge =
        discharge / (std::sqrt(waterEnergyslope * gravityAcceleration * std::pow(dEightyfour, 3.0)) * flowWidth);
    // The last factor bends the curve: for small dimensionless discharges velocity grows with the
    // power 0.6, for large ones with about 0.6 - 0.821 * 0.2435 = 0.4. For the value 40 above, the
    // velocity is 0.1443 * 9.15 * 0.852, or about 1.12 m/s.
    return 1.443 * std::sqrt(waterEnergyslope * gravityAcceleration * dEightyfour) * std::pow(dimensionlessDischarge, 0.6)
        * std::pow(1.0 + std::pow(dimensionlessDischarge / 43.78, 0.821), -0.2435);
}

// Joins two limits of the ratio 16.25 * submergence / denominator. In shallow flow the constant
// 42.25 dominates and the ratio tends to 2.5 * submergence; in deep flow the first term dominates
// and it tends to 6.5 * submergence^(1/6).
double VariablePowerLawFlowResistance::denominatorOfDepthBasedEquation(double relativeSubmergence)
{
    return std::sqrt(6.25 * std::pow(relativeSubmergence, 1.6666666666666667) + 42.25);
}

std::pair<double, double> VariablePowerLawFlowResistance::calculateDischargeAndFlowVelocityUsingFlowDepthAsInput(double maximumFlowDepth, const RiverReachProperties& riverReachProperties) const
{
    const double hydraulicRadius = convertMaximumFlowDepthIntoHydraulicRadius(maximumFlowDepth, riverReachProperties);
    const double shearVelocity = std::sqrt(hydraulicRadius * riverReachProperties.overallParameters->gravityAcceleration
                                           * riverReachProperties.regularRiverReachProperties.waterEnergyslope);
    const double relativeSubmergence = hydraulicRadius / getInterpolatedDEightyfour(riverReachProperties);
    // The factor after the shear velocity equals the square root of 8 / f in the friction factor
    // method below. Both expressions have to change together, or velocity and friction factor
    // would disagree for the same depth.
    const double flowVelocity = shearVelocity * 16.25 * relativeSubmergence / denominatorOfDepthBasedEquation(relativeSubmergence);
    // The area comes from the maximum depth, not from the hydraulic radius that drives the
    // velocity.
    const double discharge = riverReachProperties.geometricalChannelBehaviour->alluviumChannel->convertMaximumFlowDepthIntoCrossSectionalArea(maximumFlowDepth)
        * flowVelocity;
    return std::make_pair(discharge, flowVelocity);
}

std::pair<double, double> VariablePowerLawFlowResistance::calculateDischargeAndFlowDepthUsingFlowVelocityAsInput(double, const RiverReachProperties&) const
{
    throwMethodNotImplemented(className, "calculateDischargeAndFlowDepthUsingFlowVelocityAsInput");
}

double VariablePowerLawFlowResistance::returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth(double maximumFlowDepth, const RiverReachProperties& riverReachProperties) const
{
    return returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepthForGivenDEightyfour(maximumFlowDepth, riverReachProperties,
                                                                                      getInterpolatedDEightyfour(riverReachProperties));
}

// The grain diameter does not depend on the trial depth, so it can be determined once and reused
// throughout a depth solve.
double VariablePowerLawFlowResistance::valueHeldThroughDepthSolve(const RiverReachProperties& riverReachProperties) const
{
    return getInterpolatedDEightyfour(riverReachProperties);
}

// heldValue has to be the diameter that valueHeldThroughDepthSolve returned for the same cell. The
// result then equals that of returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth, without a
// new percentile lookup for each depth.
double VariablePowerLawFlowResistance::frictionFactorAtFlowDepthInDepthSolve(double maximumFlowDepth, const RiverReachProperties& riverReachProperties,
                                                                             double heldValue) const
{
    return returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepthForGivenDEightyfour(maximumFlowDepth, riverReachProperties, heldValue);
}

double VariablePowerLawFlowResistance::returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepthForGivenDEightyfour(
    double maximumFlowDepth, const RiverReachProperties& riverReachProperties, double dEightyfour) const
{
    // The submergence uses the hydraulic radius, so the channel walls count as well as the depth.
    const double relativeSubmergence = convertMaximumFlowDepthIntoHydraulicRadius(maximumFlowDepth, riverReachProperties) / dEightyfour;
    const double squareRootOfEightOverF = 16.25 * relativeSubmergence / denominatorOfDepthBasedEquation(relativeSubmergence);
    // Inverts velocity / shear velocity = sqrt(8 / f). A submergence of 1 gives 16.25 / sqrt(48.5)
    // = 2.33 and f of about 1.47; a submergence of 8 gives 130 / sqrt(242.25) = 8.35 and f of
    // about 0.11. Towards a depth of 0, f grows without bound.
    return 8.0 / (squareRootOfEightOverF * squareRootOfEightOverF);
}

PowerLawRelation VariablePowerLawFlowResistance::darcyWeisbachFrictionFactorFAsPowerLawFunctionOfFlowDepth(const RiverReachProperties&) const
{
    return PowerLawRelation(false);
}

double VariablePowerLawFlowResistance::returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowVelocity(double, const RiverReachProperties&) const
{
    throwMethodNotImplemented(className, "returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowVelocity");
}

FlowResistance::InternalParameters VariablePowerLawFlowResistance::getInternalParameters() const
{
    // The value list is empty because the coefficients are fixed in the formulas.
    return InternalParameters(CombinerVariables::TypesOfFlowResistance::VariablePowerLawFlowResistance, std::vector<double>());
}

void VariablePowerLawFlowResistance::setInternalParameters(const InternalParameters& internalParameters)
{
    // Nothing is stored: the call just checks that the parameters belong to this law.
    checkTypeOfInternalParameters(internalParameters, CombinerVariables::TypesOfFlowResistance::VariablePowerLawFlowResistance);
}

double VariablePowerLawFlowResistance::getInterpolatedDEightyfour(const RiverReachProperties& riverReachProperties) const
{
    // Serves the methods that start from a depth; the discharge formula uses
    // getDEightyfourForDischargeBasedEquation instead, so a change here leaves that path as it is.
    return getPercentileGrainDiameterInterpolatedWithBedrock(riverReachProperties, 84.0);
}

} // namespace Kavrino
