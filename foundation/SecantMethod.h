/*
 * Finds a root by following the straight line through the last two points to its zero, again and
 * again. The two bracket ends supply the first two points; afterwards the newest point replaces
 * the older one whatever its sign, so the iterates may leave the bracket. The search ends at an
 * exact zero or when the last step is within the tolerance.
 */
#pragma once

#include "foundation/NumericRootFinder.h"

#include <cmath>

namespace Kavrino
{

template <typename F>
class SecantMethod : public NumericRootFinder<F>
{
public:
    NumericRootFinder<F>* createNumericRootFinderPointerCopy() const override { return new SecantMethod<F>(); }

    ConstructionVariables createConstructionVariables() const override
    {
        return NumericRootFinderCommon::createConstructionVariables(CombinerVariables::TypesOfNumericRootFinder::SecantMethod);
    }

    // The secant does not need a bracket, but the bracket test applies as for the other methods.
    double findRoot(const F& function, double lowerBracket, double upperBracket, double tolerance, int maximumNumberOfIterations) const override
    {
        constexpr CombinerVariables::TypesOfNumericRootFinder type = CombinerVariables::TypesOfNumericRootFinder::SecantMethod;
        const double functionAtLower = function(lowerBracket);
        const double functionAtUpper = function(upperBracket);
        // Both ends are evaluated before this check because it needs their values.
        NumericRootFinderCommon::checkBracketsAndNumberOfIterations(type, functionAtLower, functionAtUpper, maximumNumberOfIterations);
        // Start from the end with the smaller absolute value (the upper one on ties).
        double estimate = upperBracket;
        double functionAtEstimate = functionAtUpper;
        double previous = lowerBracket;
        double functionAtPrevious = functionAtLower;
        if (std::fabs(functionAtUpper) > std::fabs(functionAtLower))
        {
            estimate = lowerBracket;
            functionAtEstimate = functionAtLower;
            previous = upperBracket;
            functionAtPrevious = functionAtUpper;
        }
        for (int iteration = 1; iteration <= maximumNumberOfIterations; ++iteration)
        {
            // Example: x*x - 2 on [1, 2] starts from estimate 1 (value -1) with previous 2 (value
            // 2). The step is (2 - 1) * -1 / (-1 - 2) = 0.333, so next is 1.333.
            const double step = (previous - estimate) * functionAtEstimate / (functionAtEstimate - functionAtPrevious);
            const double next = estimate + step;
            const double functionAtNext = function(next);
            // The tolerance limits the last change of the argument, not the function value.
            if (functionAtNext == 0.0 || tolerance >= std::fabs(step))
            {
                return next;
            }
            // The old estimate must move to previous before it is overwritten, otherwise both
            // points would coincide.
            previous = estimate;
            functionAtPrevious = functionAtEstimate;
            estimate = next;
            functionAtEstimate = functionAtNext;
        }
        NumericRootFinderCommon::throwMaximumNumberOfIterationsExceeded(type);
    }
};

}
