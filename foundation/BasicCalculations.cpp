/*
 * Evaluates hydraulic formulas for Froude number, hydraulic head, shear stress, friction and
 * discharge, and finds the flow depth that belongs to a given Froude number. Nothing is stored
 * between calls. Some functions take plain numbers; others take a cell, read its state and overall
 * parameters, and in several cases pass these on to the plain versions. The pointers held by a
 * cell must therefore be set before such a call. Refused input is reported by throwing a
 * std::string, with the cell's place in the text where a cell is at hand.
 */
#include "foundation/BasicCalculations.h"

#include <cmath>
#include <locale>
#include <sstream>

#include "foundation/CellIDConversions.h"
#include "foundation/PowerLawRelation.h"
#include "state/ChannelGeometry.h"
#include "state/GeometricalChannelBehaviour.h"
#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

// Margin cells have no user cell ID of their own.
void BasicCalculations::writePlaceOfReach(std::ostream& stream, const RiverReachProperties& riverReachProperties)
{
    // The downstream flag is tested first, so it decides the name if both margin flags are set.
    if (riverReachProperties.downstreamMarginCell)
    {
        stream << "downstream margin";
    }
    else if (riverReachProperties.upstreamMarginCell)
    {
        // Looks up the downstream neighbour's ID, since the margin cell has none to show.
        stream << "upstream margin at reach "
               << CellIDConversions::getUserCellIDcorrespondingToRealCellID(riverReachProperties.internalDownstreamCellID, *riverReachProperties.cellIDMap);
    }
    else
    {
        stream << "reach " << CellIDConversions::getUserCellIDcorrespondingToRealCellID(riverReachProperties.internalCellID, *riverReachProperties.cellIDMap);
    }
}

std::string BasicCalculations::messageAtPlaceOfReach(const char* before, const RiverReachProperties& riverReachProperties, const char* after)
{
    std::ostringstream message;
    // A new stream starts with the global locale, which may group digits; the classic locale
    // writes 1234 without a separator.
    message.imbue(std::locale::classic());
    message << before;
    writePlaceOfReach(message, riverReachProperties);
    message << after;
    return message.str();
}

double BasicCalculations::calculateFroude(double first, double flowVelocity, double third)
{
    // With a product of 4 and a velocity of 1 the result is 0.5. A zero product gives infinity, or
    // NaN if the velocity is zero too.
    return flowVelocity / std::sqrt(first * third);
}

double BasicCalculations::calculateFlowVelocityForGivenFroudeAndMeanFlowDepth(double froudeNumber, double second, double third)
{
    // Solves calculateFroude for the velocity: 0.5 * sqrt(4) gives back 1.
    return froudeNumber * std::sqrt(second * third);
}

double BasicCalculations::hydraulicHeadBernoulliEquation(double elevation, double flowDepth, double flowVelocity, double gravityAcceleration)
{
    // Water level plus velocity head v^2 / (2g). Elevation 100, depth 2, velocity 3 and gravity 10
    // give 102 + 0.45 = 102.45.
    return (elevation + flowDepth) + flowVelocity * (0.5 * flowVelocity) / gravityAcceleration;
}

double BasicCalculations::hydraulicHeadBernoulliEquationKineticComponent(double flowVelocity, double gravityAcceleration)
{
    return flowVelocity * (0.5 * flowVelocity) / gravityAcceleration;
}

double BasicCalculations::calculateFlowVelocityForGivenHydraulicHeadAndWaterLevel(double hydraulicHead, double elevation, double flowDepth, double gravityAcceleration)
{
    // Undoes the Bernoulli sum: head 102.45 less depth 2 and elevation 100 leaves 0.45, and with
    // gravity 10 the velocity is sqrt(9) = 3. A kinetic head of exactly zero is refused as well.
    const double kineticHead = hydraulicHead - flowDepth - elevation;
    // Written as a positive test so that NaN fails too.
    if (!(kineticHead > 0.0))
    {
        throw std::string("Occurence of negative kinetic hydraulic head. (BasicCalculations::calculateFlowVelocityForGivenHydraulicHeadAndWaterLevel)");
    }
    return std::sqrt(2.0 * gravityAcceleration * kineticHead);
}

double BasicCalculations::calculateFroude(const RiverReachProperties& riverReachProperties)
{
    const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
    // The cell stores the maximum depth, while the Froude number here uses the mean depth, so the
    // channel geometry has to convert it first.
    const double meanFlowDepth = riverReachProperties.geometricalChannelBehaviour->alluviumChannel->convertMaximumFlowDepthIntoMeanFlowDepth(regular.maximumWaterdepth);
    return calculateFroude(riverReachProperties.overallParameters->gravityAcceleration, regular.flowVelocity, meanFlowDepth);
}

double BasicCalculations::calculateHydraulicRadiusFromDimensionlessShearStress(double dimensionlessShearStress, double grainDiameter, double slope, const RiverReachProperties& riverReachProperties)
{
    const OverallParameters& overall = *riverReachProperties.overallParameters;
    // Solves the depth-slope form of the dimensionless shear stress for the radius. Densities 2650
    // and 1000, stress 0.05, diameter 0.1 and slope 0.01 give 1.65 * 0.05 * 0.1 / 0.01 = 0.825.
    // The slope is not checked and must not be zero.
    return (overall.densitySediment / overall.densityWater - 1.0) * dimensionlessShearStress * grainDiameter / slope;
}

double BasicCalculations::calculateDimensionlessShearStress(double grainDiameter, const RegularRiverReachProperties& regularRiverReachProperties)
{
    const OverallParameters& overall = *regularRiverReachProperties.overallParameters;
    // Bed shear stress over the submerged weight per unit area of a grain. Densities 2650 and
    // 1000, gravity 10 and diameter 0.1 give a divisor of 1650, so a stress of 82.5 yields 0.05.
    return regularRiverReachProperties.bedShearStress / ((overall.densitySediment - overall.densityWater) * overall.gravityAcceleration * grainDiameter);
}

std::vector<double> BasicCalculations::calculateDimensionlessShearStress(const RegularRiverReachProperties& regularRiverReachProperties)
{
    const OverallParameters& overall = *regularRiverReachProperties.overallParameters;
    // The part common to all fractions is worked out once. Dividing in two steps may round
    // differently from the single-diameter version, so the two should not be compared for exact
    // equality.
    const double stressOverSubmergedWeight = regularRiverReachProperties.bedShearStress / ((overall.densitySediment - overall.densityWater) * overall.gravityAcceleration);
    std::vector<double> result;
    result.reserve(overall.fractionalGrainDiameters.size());
    for (double diameter : overall.fractionalGrainDiameters)
    {
        result.push_back(stressOverSubmergedWeight / diameter);
    }
    return result;
}

double BasicCalculations::convertDarcyWeisbachFrictionFactorFIntoManningsN(double frictionFactor, const RiverReachProperties& riverReachProperties)
{
    // A negative friction factor gives NaN rather than an exception.
    return std::sqrt(frictionFactor / (8.0 * riverReachProperties.overallParameters->gravityAcceleration));
}

double BasicCalculations::hydraulicHeadBernoulliEquation(const RiverReachProperties& riverReachProperties)
{
    const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
    // Uses the maximum depth, not the mean, because elevation plus maximum depth is the water
    // level.
    return hydraulicHeadBernoulliEquation(regular.elevation, regular.maximumWaterdepth, regular.flowVelocity, riverReachProperties.overallParameters->gravityAcceleration);
}

double BasicCalculations::hydraulicHeadBernoulliEquationKineticComponent(const RiverReachProperties& riverReachProperties)
{
    return hydraulicHeadBernoulliEquationKineticComponent(riverReachProperties.regularRiverReachProperties.flowVelocity, riverReachProperties.overallParameters->gravityAcceleration);
}

double BasicCalculations::calculateDimensionlessDischargePerUnitFlowWidth(const RiverReachProperties& riverReachProperties, double waterEnergyslope, double flowWidth, double percentile)
{
    // A slope of zero passes this test and makes the divisor below zero.
    if (waterEnergyslope < 0.0)
    {
        throw messageAtPlaceOfReach("At ", riverReachProperties, " occurence of negative water energyslope. (BasicCalculations)");
    }
    const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
    const OverallParameters& overall = *riverReachProperties.overallParameters;
    // Reads the uppermost entry of the strata; at(0) throws std::out_of_range if there is none.
    const double diameter = regular.strataPerUnitBedSurface.at(0).getPercentileGrainDiameter(overall.fractionalGrainDiameters, percentile);
    // Discharge 2, width 4, gravity 10, slope 0.01 and diameter 0.1 give sqrt(0.0001) = 0.01 and
    // so 2 / 0.04 = 50.
    return regular.discharge / (flowWidth * std::sqrt(overall.gravityAcceleration * waterEnergyslope * (diameter * diameter * diameter)));
}

double BasicCalculations::calculateMaximumFlowDepthForGivenFroudeAndDischarge(double froudeNumber, double discharge, double gravityAcceleration,
                                                                              const ChannelGeometry* channelGeometry, double expectedFlowDepth,
                                                                              double tolerance, int maximumNumberOfIterations,
                                                                              const NumericRootFinder<BasicCalculations_EquilibriumFlowDepthForGivenFroudeAndDischargeReturnsZero::BoundFunction>* rootFinder)
{
    // Written as a positive test so that NaN fails too.
    if (!(froudeNumber > 0.0))
    {
        throw std::string("BasicCalculations::calculateMaximumFlowDepthForGivenFroudeAndDischarge is not defined for non-positive Froude numbers.");
    }
    // If area is a * h^p and mean depth is c * h^q, the discharge Fr * area * sqrt(g * mean depth)
    // is itself a single power of h and can be inverted directly. An added constant in either
    // relation rules this out.
    const PowerLawRelation area = channelGeometry->crossSectionalAreaAsPowerLawFunctionOfMaximumFlowDepth();
    const PowerLawRelation meanDepth = channelGeometry->meanFlowDepthAsPowerLawFunctionOfMaximumFlowDepth();
    // Negated equalities, so that a NaN factor or exponent still takes the closed form.
    if (area.isPowerLaw && meanDepth.isPowerLaw && area.addition == 0.0 && meanDepth.addition == 0.0
        && !(area.factor == 0.0) && meanDepth.factor > 0.0 && !(area.exponent == -0.5 * meanDepth.exponent))
    {
        // Inverts Q = Fr * a * sqrt(g * c) * h^(p + q/2); the condition above keeps that exponent
        // from being zero. For a channel 10 wide with p = q = c = 1, Fr = 1 and g = 10, a
        // discharge of 253 gives about 8^(2/3) = 4.
        return std::pow(discharge / (froudeNumber * area.factor * std::sqrt(gravityAcceleration * meanDepth.factor)),
                        1.0 / (area.exponent + 0.5 * meanDepth.exponent));
    }
    const BasicCalculations_EquilibriumFlowDepthForGivenFroudeAndDischargeReturnsZero::BoundFunction function(
        BasicCalculations_EquilibriumFlowDepthForGivenFroudeAndDischargeReturnsZero::ParameterRecord{froudeNumber, discharge, gravityAcceleration, channelGeometry});
    // The expected depth must be positive, since halving and doubling zero never leaves zero.
    // Starting from 1.5 with the root at 5, the pairs are (0.75, 3) and (0.375, 6); the sign
    // changes at the upper end, so (3, 6) is returned.
    const std::pair<double, double> brackets = findPositiveBracketsStartingFromExpectedValue(function, expectedFlowDepth, maximumNumberOfIterations);
    // The iteration limit applies to the bracket search and to the root finder separately. The
    // root finder is dereferenced only here, so it may be null when the closed form applies.
    return rootFinder->findRoot(function, brackets.first, brackets.second, tolerance, maximumNumberOfIterations);
}

}
