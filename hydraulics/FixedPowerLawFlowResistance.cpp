/*
 * Relates flow depth, velocity, discharge and friction factor through one power of relative
 * submergence, the hydraulic radius over a scaled grain diameter. The forward calls turn depth
 * into radius, take the grain diameter of the reach, and meet in flowVelocityAtHydraulicRadius;
 * discharge is that velocity times the wetted area. The same formula is solved for the radius when
 * velocity is given, and rewritten as closed power laws when the channel allows it. Two memos in
 * the cell spare repeated calls of std::pow, so even const methods write to the cell. A change to
 * the formula has to be carried through all of these forms.
 */
#include "hydraulics/FixedPowerLawFlowResistance.h"

#include <cmath>
#include <memory>
#include <vector>

#include "state/ChannelGeometry.h"
#include "state/GeometricalChannelBehaviour.h"
#include "state/OverallParameters.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

// Delegates with an empty set, so a law built from its parameters starts with no iterated cells.
FixedPowerLawFlowResistance::FixedPowerLawFlowResistance(const FlowResistanceIterationSettings& settings,
                                                         double factor,
                                                         double grainsFactor,
                                                         double grainsPercentile,
                                                         double exponent) :
    FixedPowerLawFlowResistance(settings, factor, grainsFactor, grainsPercentile, exponent,
                                std::set<int>())
{
}

FixedPowerLawFlowResistance::FixedPowerLawFlowResistance(const FlowResistanceIterationSettings& settings,
                                                         double factor,
                                                         double grainsFactor,
                                                         double grainsPercentile,
                                                         double exponent,
                                                         const std::set<int>& iteratedCellIDs) :
    FlowResistance(settings, iteratedCellIDs),
    factor(factor),
    grainsFactor(grainsFactor),
    grainsPercentile(grainsPercentile),
    exponent(exponent)
{
}

FlowResistance* FixedPowerLawFlowResistance::createFlowResistancePointerCopy() const
{
    // The copy takes the iterated cell IDs along, which createConstructionVariables does not
    // record; a law rebuilt from the record therefore starts without them.
    return new FixedPowerLawFlowResistance(iterationSettings(), factor, grainsFactor, grainsPercentile, exponent, iteratedCellIDs.toSet());
}

ConstructionVariables FixedPowerLawFlowResistance::createConstructionVariables() const
{
    // The values stand in the order in which description() declares its parameters, and the two
    // lists have to be changed together.
    return description().description.record(iterationSettings().recordedWith({factor, grainsFactor, grainsPercentile, exponent}));
}

const DescribedRealisation<FlowResistance>& FixedPowerLawFlowResistance::description()
{
    static const DescribedRealisation<FlowResistance> described{
        lawDescription(CombinerVariables::TypesOfFlowResistance::FixedPowerLawFlowResistance,
                       {numberParameter("factor", "Factor:\t"), numberParameter("grainsFactor", "Grains factor:\t"),
                        numberParameter("grainsPercentile", "Grains percentile:\t"),
                        numberParameter("exponent", "Exponent:\t")}),
        [](const ParameterValues& values) -> std::unique_ptr<FlowResistance>
        {
            // Values are fetched by name, so these strings have to match the names declared above;
            // the order matters only for the constructor's arguments, four doubles that the
            // compiler cannot tell apart.
            return std::make_unique<FixedPowerLawFlowResistance>(FlowResistanceIterationSettings::of(values), values.number("factor"),
                                                                 values.number("grainsFactor"), values.number("grainsPercentile"),
                                                                 values.number("exponent"));
        }};
    return described;
}

double FixedPowerLawFlowResistance::getInterpolatedRepresentativeGrainDiameter(const RiverReachProperties& riverReachProperties) const
{
    return getPercentileGrainDiameterInterpolatedWithBedrock(riverReachProperties, grainsPercentile);
}

std::pair<double, double> FixedPowerLawFlowResistance::calculateDischargeAndFlowVelocityUsingFlowDepthAsInput(double maximumFlowDepth, const RiverReachProperties& riverReachProperties) const
{
    return calculateDischargeAndFlowVelocityUsingFlowDepthAsInputForGivenRepresentativeGrainDiameter(
        maximumFlowDepth, riverReachProperties, getInterpolatedRepresentativeGrainDiameter(riverReachProperties));
}

double FixedPowerLawFlowResistance::calculateFlowVelocityUsingFlowDepthAsInput(double maximumFlowDepth, const RiverReachProperties& riverReachProperties) const
{
    // The hydraulic radius before the grain diameter: the channel and the behaviour holding it lie apart
    // from the cell and miss the cache at this point of a sweep, and the search of the diameter, which
    // does not wait for them, then runs while they load instead of in front of them.
    const double hydraulicRadius = convertMaximumFlowDepthIntoHydraulicRadius(maximumFlowDepth, riverReachProperties);
    return flowVelocityAtHydraulicRadius(hydraulicRadius, riverReachProperties, getInterpolatedRepresentativeGrainDiameter(riverReachProperties), true);
}

double FixedPowerLawFlowResistance::valueHeldThroughDepthSolve(const RiverReachProperties& riverReachProperties) const
{
    // The diameter does not take the trial depth as input, so the solve can look it up once and
    // hand it back as heldValue for each trial.
    return getInterpolatedRepresentativeGrainDiameter(riverReachProperties);
}

double FixedPowerLawFlowResistance::dischargeAtFlowDepthInDepthSolve(double maximumFlowDepth, const RiverReachProperties& riverReachProperties,
                                                                     double heldValue) const
{
    // Every trial depth of the solve is new: the memo would only be searched and overwritten.
    const double flowVelocity = flowVelocityAtHydraulicRadius(convertMaximumFlowDepthIntoHydraulicRadius(maximumFlowDepth, riverReachProperties),
                                                              riverReachProperties, heldValue, false);
    return riverReachProperties.geometricalChannelBehaviour->alluviumChannel->convertMaximumFlowDepthIntoCrossSectionalArea(maximumFlowDepth)
        * flowVelocity;
}

std::pair<double, double> FixedPowerLawFlowResistance::calculateDischargeAndFlowVelocityUsingFlowDepthAsInputForGivenRepresentativeGrainDiameter(
    double maximumFlowDepth, const RiverReachProperties& riverReachProperties, double representativeGrainDiameter) const
{
    const double flowVelocity = flowVelocityAtHydraulicRadius(convertMaximumFlowDepthIntoHydraulicRadius(maximumFlowDepth, riverReachProperties),
                                                              riverReachProperties, representativeGrainDiameter, true);
    // The area is that of the same maximum depth the radius came from, so discharge and velocity
    // describe one state of the channel.
    const double discharge = riverReachProperties.geometricalChannelBehaviour->alluviumChannel->convertMaximumFlowDepthIntoCrossSectionalArea(maximumFlowDepth)
        * flowVelocity;
    return std::make_pair(discharge, flowVelocity);
}

double FixedPowerLawFlowResistance::flowVelocityAtHydraulicRadius(double hydraulicRadius,
                                                                  const RiverReachProperties& riverReachProperties,
                                                                  double representativeGrainDiameter,
                                                                  bool remembered) const
{
    // The grain factor scales the diameter: a radius of 1 m over 0.1 m grains with a factor of 2.5
    // gives a submergence of 4.
    const double relativeSubmergence = hydraulicRadius / (representativeGrainDiameter * grainsFactor);
    // Continuing with exponent 0.5, factor 5, gravity 9.81 and slope 0.01: the power is 2, the
    // shear velocity sqrt(0.0981) = 0.313, and the velocity 2 * 5 * 0.313 = 3.13 m/s. A negative
    // slope with a positive radius makes the root NaN, which runs on into the velocity and
    // discharge.
    return (remembered ? powerOfRelativeSubmergence(relativeSubmergence, riverReachProperties) : std::pow(relativeSubmergence, exponent))
        * (factor * std::sqrt(hydraulicRadius * riverReachProperties.overallParameters->gravityAcceleration
                              * riverReachProperties.regularRiverReachProperties.waterEnergyslope));
}

double FixedPowerLawFlowResistance::powerOfRelativeSubmergence(double relativeSubmergence, const RiverReachProperties& riverReachProperties) const
{
    // The memo is written although the cell comes in as const. The exponent is part of the key, so
    // a power stored before setInternalParameters changed it is not taken for the new one; factor
    // is applied outside the memo and needs no place in the key.
    RegularRiverReachProperties::SubmergencePowerMemo& memo = riverReachProperties.regularRiverReachProperties.submergencePowerMemo;
    if (const double* known = memo.find(relativeSubmergence, exponent))
    {
        return *known;
    }
    const double power = std::pow(relativeSubmergence, exponent);
    memo.store(RegularRiverReachProperties::SubmergencePowerMemo::Inputs{relativeSubmergence, exponent}, power);
    return power;
}

std::pair<double, double> FixedPowerLawFlowResistance::calculateDischargeAndFlowDepthUsingFlowVelocityAsInput(double flowVelocity, const RiverReachProperties& riverReachProperties) const
{
    const double representativeGrainDiameter = getInterpolatedRepresentativeGrainDiameter(riverReachProperties);
    // Velocity grows with R^exponent from the submergence and R^0.5 from the shear velocity, so
    // the root is 1 / (exponent + 0.5), which has no value at an exponent of -0.5. Taking 3.13
    // m/s, a scaled diameter of 0.25 m, exponent 0.5, factor 5 and slope 0.01 gives 3.13 * 0.5 /
    // (5 * 0.313) = 1, hence the radius of 1 m that the forward formula started from.
    const double hydraulicRadius = std::pow(flowVelocity * std::pow(representativeGrainDiameter * grainsFactor, exponent)
                                                / (factor * std::sqrt(riverReachProperties.regularRiverReachProperties.waterEnergyslope
                                                                      * riverReachProperties.overallParameters->gravityAcceleration)),
                                            1.0 / (exponent + 0.5));
    // The area below is a function of maximum depth, so the radius has to be converted first.
    const double maximumFlowDepth = convertHydraulicRadiusIntoMaximumFlowDepth(hydraulicRadius, riverReachProperties);
    const double discharge = flowVelocity
        * riverReachProperties.geometricalChannelBehaviour->alluviumChannel->convertMaximumFlowDepthIntoCrossSectionalArea(maximumFlowDepth);
    return std::make_pair(discharge, maximumFlowDepth);
}

double FixedPowerLawFlowResistance::returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth(double maximumFlowDepth, const RiverReachProperties& riverReachProperties) const
{
    return returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepthForGivenRepresentativeGrainDiameter(
        maximumFlowDepth, riverReachProperties, getInterpolatedRepresentativeGrainDiameter(riverReachProperties));
}

double FixedPowerLawFlowResistance::frictionFactorAtFlowDepthInDepthSolve(double maximumFlowDepth, const RiverReachProperties& riverReachProperties,
                                                                          double heldValue) const
{
    return returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepthForGivenRepresentativeGrainDiameter(maximumFlowDepth, riverReachProperties, heldValue);
}

double FixedPowerLawFlowResistance::returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepthForGivenRepresentativeGrainDiameter(
    double maximumFlowDepth, const RiverReachProperties& riverReachProperties, double representativeGrainDiameter) const
{
    // Computed directly, without the cell's memo; the local name hides the member function of the
    // same name in this scope.
    const double powerOfRelativeSubmergence = std::pow(
        convertMaximumFlowDepthIntoHydraulicRadius(maximumFlowDepth, riverReachProperties) / (representativeGrainDiameter * grainsFactor), exponent);
    const double squareRootOfEightOverF = powerOfRelativeSubmergence * factor;
    // A power of 2 and a factor of 5 give 10, so f = 8 / 100 = 0.08. Gravity and slope cancel out
    // of v / u*, so f does not depend on them.
    return 8.0 / (squareRootOfEightOverF * squareRootOfEightOverF);
}

PowerLawRelation FixedPowerLawFlowResistance::dischargeAsPowerLawFunctionOfWaterVolumeInReach(const RiverReachProperties& riverReachProperties) const
{
    // R = k A^m
    const PowerLawRelation hydraulicRadius = hydraulicRadiusAsPowerLawFunctionOfCrossSectionalArea(riverReachProperties);
    // A constant added to the radius would be raised to the exponent along with the rest, and the
    // result could no longer be written as a single power of the volume.
    if (!hydraulicRadius.isPowerLaw || hydraulicRadius.addition != 0.0)
    {
        return PowerLawRelation(false);
    }
    const double representativeGrainDiameter = getInterpolatedRepresentativeGrainDiameter(riverReachProperties);
    const double length = riverReachProperties.regularRiverReachProperties.length;
    const double k = hydraulicRadius.factor;
    const double m = hydraulicRadius.exponent;
    // With A = V / length the velocity goes with V^(m * (exponent + 0.5)), and the area in Q = A *
    // v adds the 1. For m = 0.5 and exponent 0.5 this is 1.5.
    const double resultExponent = m * (exponent + 0.5) + 1.0;
    double c;
    // Both inputs of the power form the key, so a changed length or channel exponent leads to a
    // fresh calculation.
    const RegularRiverReachProperties::LengthPowerMemo::Inputs lengthAndExponent{length, m};
    if (const double* known = riverReachProperties.regularRiverReachProperties.lengthPowerMemo.find(lengthAndExponent))
    {
        c = *known;
    }
    else
    {
        c = std::pow(length, m);
        riverReachProperties.regularRiverReachProperties.lengthPowerMemo.store(lengthAndExponent, c);
    }
    // Since R = (k / c) * V^m, k / c stands in for the radius in both the submergence and the
    // shear velocity, and the last division by length comes from A = V / length. For length 100, m
    // 0.5, k 0.5, scaled diameter 0.25, exponent 0.5, factor 5 and slope 0.01 the result is about
    // 0.001566; a volume of 400 m3 then gives 0.001566 * 8000 = 12.5 m3/s, the same as 4 m2 times
    // 3.13 m/s.
    const double resultFactor = std::pow(k / (c * grainsFactor * representativeGrainDiameter), exponent)
        * std::sqrt(riverReachProperties.regularRiverReachProperties.waterEnergyslope * riverReachProperties.overallParameters->gravityAcceleration * k / c)
        * factor / length;
    return PowerLawRelation(0.0, resultFactor, resultExponent);
}

PowerLawRelation FixedPowerLawFlowResistance::darcyWeisbachFrictionFactorFAsPowerLawFunctionOfFlowDepth(const RiverReachProperties& riverReachProperties) const
{
    // R = k h^m
    const PowerLawRelation hydraulicRadius = hydraulicRadiusAsPowerLawFunctionOfMaximumFlowDepth(riverReachProperties);
    // As for the discharge, an added constant rules out a single power.
    if (!hydraulicRadius.isPowerLaw || hydraulicRadius.addition != 0.0)
    {
        return PowerLawRelation(false);
    }
    const double representativeGrainDiameter = getInterpolatedRepresentativeGrainDiameter(riverReachProperties);
    // This is 8 / (v / u*)^2 with R = k h^m put in; the ratio is turned over because f falls as
    // submergence grows. With scaled diameter 0.25, k = 1, exponent 0.5 and factor 5 it is 8 *
    // 0.25 / 25 = 0.08, the friction factor at a depth of 1.
    const double resultFactor = 8.0 * std::pow(representativeGrainDiameter * grainsFactor / hydraulicRadius.factor, 2.0 * exponent) / (factor * factor);
    return PowerLawRelation(0.0, resultFactor, -2.0 * exponent * hydraulicRadius.exponent);
}

double FixedPowerLawFlowResistance::returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowVelocity(double, const RiverReachProperties&) const
{
    throwMethodNotImplemented("FixedPowerLawFlowResistance", "returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowVelocity");
}

FlowResistance::InternalParameters FixedPowerLawFlowResistance::getInternalParameters() const
{
    // The positions in this vector are the ones setInternalParameters reads back by index.
    return InternalParameters(CombinerVariables::TypesOfFlowResistance::FixedPowerLawFlowResistance,
                              std::vector<double>{factor, grainsFactor, grainsPercentile, exponent});
}

void FixedPowerLawFlowResistance::setInternalParameters(const InternalParameters& internalParameters)
{
    // The law type and the count of four are checked before the first assignment, so a refused set
    // leaves the present parameters whole. Iteration settings and iterated cells are not touched
    // by a new set.
    const std::vector<double>& values =
        checkedInternalParameterValues(internalParameters, CombinerVariables::TypesOfFlowResistance::FixedPowerLawFlowResistance, 4,
                                       "FixedPowerLawFlowResistance only accepts new parametersets of the size four.");
    factor = values[0];
    grainsFactor = values[1];
    grainsPercentile = values[2];
    exponent = values[3];
}

} // namespace Kavrino
