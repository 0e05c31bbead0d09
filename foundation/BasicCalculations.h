#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "foundation/BasicCalculations_EquilibriumFlowDepthForGivenFroudeAndDischargeReturnsZero.h"
#include "foundation/NumericRootFinder.h"

namespace Kavrino
{

class ChannelGeometry;
class RegularRiverReachProperties;
class RiverReachProperties;

// Free hydraulic formulas shared by several laws. All quantities in SI units.
class BasicCalculations
{
public:
    BasicCalculations() = delete;

    // flowVelocity / sqrt(first * third): gravity and mean flow depth enter only as their product.
    static double calculateFroude(double first, double flowVelocity, double third);
    // froudeNumber * sqrt(second * third): mean flow depth and gravity enter only as their product.
    static double calculateFlowVelocityForGivenFroudeAndMeanFlowDepth(double froudeNumber, double second, double third);
    static double hydraulicHeadBernoulliEquation(double elevation, double flowDepth, double flowVelocity, double gravityAcceleration);
    static double hydraulicHeadBernoulliEquationKineticComponent(double flowVelocity, double gravityAcceleration);
    // Throws unless the kinetic head (head minus water level) is positive.
    static double calculateFlowVelocityForGivenHydraulicHeadAndWaterLevel(double hydraulicHead, double elevation, double flowDepth, double gravityAcceleration);

    // Formulas on one cell; densities and gravity come from the overall parameters the cell points to.
    // Froude number with the mean flow depth of the alluvium channel.
    static double calculateFroude(const RiverReachProperties& riverReachProperties);
    static double calculateHydraulicRadiusFromDimensionlessShearStress(double dimensionlessShearStress, double grainDiameter, double slope, const RiverReachProperties& riverReachProperties);
    static double calculateDimensionlessShearStress(double grainDiameter, const RegularRiverReachProperties& regularRiverReachProperties);
    // One value per fractional grain diameter, in fraction order.
    static std::vector<double> calculateDimensionlessShearStress(const RegularRiverReachProperties& regularRiverReachProperties);
    // sqrt(f / (8 g)), deliberately without the hydraulic-radius factor.
    static double convertDarcyWeisbachFrictionFactorFIntoManningsN(double frictionFactor, const RiverReachProperties& riverReachProperties);
    static double hydraulicHeadBernoulliEquation(const RiverReachProperties& riverReachProperties);
    static double hydraulicHeadBernoulliEquationKineticComponent(const RiverReachProperties& riverReachProperties);
    // How messages name a cell: "downstream margin", "upstream margin at reach " and the user cell ID
    // of the reach it feeds, or "reach " and the cell's user cell ID. The stream should hold the classic locale.
    static void writePlaceOfReach(std::ostream& stream, const RiverReachProperties& riverReachProperties);
    // before, the place of the reach as above and after, in the classic locale: a message for a reach.
    static std::string messageAtPlaceOfReach(const char* before, const RiverReachProperties& riverReachProperties, const char* after);
    // Q / (W sqrt(g S D^3)), D the given percentile of the active layer; throws for a negative slope.
    static double calculateDimensionlessDischargePerUnitFlowWidth(const RiverReachProperties& riverReachProperties, double waterEnergyslope, double flowWidth, double percentile);
    // The maximum flow depth at which the discharge has the given Froude number: closed form for pure
    // power-law geometries (the root finder is then not touched), otherwise bracket search and root finder.
    static double calculateMaximumFlowDepthForGivenFroudeAndDischarge(double froudeNumber, double discharge, double gravityAcceleration,
                                                                      const ChannelGeometry* channelGeometry, double expectedFlowDepth,
                                                                      double tolerance, int maximumNumberOfIterations,
                                                                      const NumericRootFinder<BasicCalculations_EquilibriumFlowDepthForGivenFroudeAndDischargeReturnsZero::BoundFunction>* rootFinder);

    // Widens (x0/2^k, x0*2^k) until the sign changes at one end; fails when both ends change together.
    template <typename F>
    static std::pair<double, double> findPositiveBracketsStartingFromExpectedValue(const F& function, double expectedValue, int maximumNumberOfIterations);
    // The flow-resistance depth search: when both ends change together the lower pair is taken.
    template <typename F>
    static std::pair<double, double> findPositiveBracketsStartingFromExpectedValueWithoutAmbiguityCheck(const F& function, double expectedValue, int maximumNumberOfIterations);
    // Brackets together with the function's values there, which the search has worked out on its way.
    struct EvaluatedBrackets
    {
        double lower;
        double upper;
        double functionAtLower;
        double functionAtUpper;
    };
    // The same search and brackets, with their values for a root finder to start from.
    template <typename F>
    static EvaluatedBrackets findEvaluatedPositiveBracketsStartingFromExpectedValueWithoutAmbiguityCheck(const F& function, double expectedValue,
                                                                                                         int maximumNumberOfIterations);
    // Doubles the argument from the boundary until the sign changes.
    template <typename F>
    static std::pair<double, double> findPositiveBracketsStartingFromBoundary(const F& function, double boundaryValue, int maximumNumberOfIterations);

private:
    // +1 above zero, -1 below zero, 0 for zero and NaN.
    static int signOfValue(double value) { return (value > 0.0) ? 1 : ((value < 0.0) ? -1 : 0); }

    template <typename F>
    static EvaluatedBrackets widenBracketsAroundExpectedValue(const F& function, double expectedValue, int maximumNumberOfIterations, bool failOnAmbiguity);
};

template <typename F>
BasicCalculations::EvaluatedBrackets BasicCalculations::widenBracketsAroundExpectedValue(const F& function, double expectedValue,
                                                                                        int maximumNumberOfIterations, bool failOnAmbiguity)
{
    const double startValue = function(expectedValue);
    const int startSign = signOfValue(startValue);
    if (maximumNumberOfIterations <= 0)
    {
        throw std::string("BasicCalculations::findPositiveBracketsStartingFromExpectedValue: Maximum number of iterations exceeded.");
    }
    double previousLower = expectedValue;
    double previousUpper = expectedValue;
    double previousLowerValue = startValue;
    double previousUpperValue = startValue;
    int previousLowerSign = startSign;
    for (int iteration = 1; iteration <= maximumNumberOfIterations; ++iteration)
    {
        const double lower = previousLower * 0.5;
        const double upper = previousUpper * 2.0;
        const double lowerValue = function(lower);
        const double upperValue = function(upper);
        const int lowerSign = signOfValue(lowerValue);
        const int upperSign = signOfValue(upperValue);
        if (lowerSign == upperSign && lowerSign == previousLowerSign)
        {
            previousLower = lower;
            previousUpper = upper;
            previousLowerValue = lowerValue;
            previousUpperValue = upperValue;
            previousLowerSign = lowerSign;
        }
        else if (lowerSign == upperSign && failOnAmbiguity)
        {
            throw std::string("BasicCalculations::findPositiveBracketsStartingFromExpectedValue: Ambiguous result.");
        }
        else if (lowerSign != previousLowerSign)
        {
            return EvaluatedBrackets{lower, previousLower, lowerValue, previousLowerValue};
        }
        else
        {
            return EvaluatedBrackets{previousUpper, upper, previousUpperValue, upperValue};
        }
    }
    throw std::string("BasicCalculations::findPositiveBracketsStartingFromExpectedValue: Maximum number of iterations exceeded.");
}

template <typename F>
std::pair<double, double> BasicCalculations::findPositiveBracketsStartingFromExpectedValue(const F& function, double expectedValue, int maximumNumberOfIterations)
{
    const EvaluatedBrackets brackets = widenBracketsAroundExpectedValue(function, expectedValue, maximumNumberOfIterations, true);
    return std::make_pair(brackets.lower, brackets.upper);
}

template <typename F>
std::pair<double, double> BasicCalculations::findPositiveBracketsStartingFromExpectedValueWithoutAmbiguityCheck(const F& function, double expectedValue, int maximumNumberOfIterations)
{
    const EvaluatedBrackets brackets = widenBracketsAroundExpectedValue(function, expectedValue, maximumNumberOfIterations, false);
    return std::make_pair(brackets.lower, brackets.upper);
}

template <typename F>
BasicCalculations::EvaluatedBrackets BasicCalculations::findEvaluatedPositiveBracketsStartingFromExpectedValueWithoutAmbiguityCheck(
    const F& function, double expectedValue, int maximumNumberOfIterations)
{
    return widenBracketsAroundExpectedValue(function, expectedValue, maximumNumberOfIterations, false);
}

template <typename F>
std::pair<double, double> BasicCalculations::findPositiveBracketsStartingFromBoundary(const F& function, double boundaryValue, int maximumNumberOfIterations)
{
    int previousSign = signOfValue(function(boundaryValue));
    if (maximumNumberOfIterations < 1)
    {
        throw std::string("BasicCalculations::findPositiveBracketsStartingFromBoundary: Maximum number of iterations exceeded.");
    }
    double previous = boundaryValue;
    for (int iteration = 1; iteration <= maximumNumberOfIterations; ++iteration)
    {
        const double current = 2.0 * previous;
        const int currentSign = signOfValue(function(current));
        if (currentSign != previousSign)
        {
            return std::make_pair(previous, current);
        }
        previousSign = currentSign;
        previous = current;
    }
    throw std::string("BasicCalculations::findPositiveBracketsStartingFromBoundary: Maximum number of iterations exceeded.");
}

}
