/*
 * Finds a root by repeatedly drawing a straight line through two end points and evaluating the
 * function where that line crosses zero. The ends are first sorted by the sign of their function
 * values, and each estimate then replaces the end on its own side, which keeps the root enclosed.
 * The search holds no state between calls.
 */
#pragma once

#include "foundation/NumericRootFinder.h"

#include <cmath>

namespace Kavrino
{

template <typename F>
class FalsePositionMethod : public NumericRootFinder<F>
{
public:
    // The object comes from new as a raw pointer, so its release falls to the caller.
    NumericRootFinder<F>* createNumericRootFinderPointerCopy() const override { return new FalsePositionMethod<F>(); }

    ConstructionVariables createConstructionVariables() const override
    {
        return NumericRootFinderCommon::createConstructionVariables(CombinerVariables::TypesOfNumericRootFinder::FalsePositionMethod);
    }

    double findRoot(const F& function, double lowerBracket, double upperBracket, double tolerance, int maximumNumberOfIterations) const override
    {
        constexpr CombinerVariables::TypesOfNumericRootFinder type = CombinerVariables::TypesOfNumericRootFinder::FalsePositionMethod;
        const double functionAtLower = function(lowerBracket);
        const double functionAtUpper = function(upperBracket);
        NumericRootFinderCommon::checkBracketsAndNumberOfIterations(type, functionAtLower, functionAtUpper, maximumNumberOfIterations);
        // The function is not positive at the low point.
        double lowPoint = lowerBracket;
        double functionAtLowPoint = functionAtLower;
        double highPoint = upperBracket;
        double functionAtHighPoint = functionAtUpper;
        // Low and high refer to the sign of the function, not to position: for a falling function
        // lowPoint is the larger argument. The signed difference in the estimate handles both
        // orders.
        if (functionAtLower > 0.0)
        {
            lowPoint = upperBracket;
            functionAtLowPoint = functionAtUpper;
            highPoint = lowerBracket;
            functionAtHighPoint = functionAtLower;
        }
        for (int iteration = 1; iteration <= maximumNumberOfIterations; ++iteration)
        {
            // For x*x - 2 between 1 and 2 the end values are -1 and 2, giving 1 + 1 * -1 / -3 =
            // 1.333; the next estimate is 1.4. The division needs the two end values to differ.
            const double estimate = lowPoint + (highPoint - lowPoint) * functionAtLowPoint / (functionAtLowPoint - functionAtHighPoint);
            const double functionAtEstimate = function(estimate);
            double movement;
            if (functionAtEstimate < 0.0)
            {
                movement = lowPoint - estimate;
                lowPoint = estimate;
                functionAtLowPoint = functionAtEstimate;
            }
            else
            {
                movement = highPoint - estimate;
                highPoint = estimate;
                functionAtHighPoint = functionAtEstimate;
            }
            // The tolerance bounds how far the replaced end moved, not the function value or the
            // remaining width of the bracket.
            if (functionAtEstimate == 0.0 || tolerance >= std::fabs(movement))
            {
                return estimate;
            }
        }
        NumericRootFinderCommon::throwMaximumNumberOfIterationsExceeded(type);
    }
};

}
