/*
 * Finds a root of a function inside a bracket by repeatedly halving it and correcting the midpoint
 * with a square-root formula. findRoot evaluates both ends and hands over to
 * findRootFromValuesAtBrackets, which a caller that already knows these values can call directly.
 * Each pass shrinks the bracket around the sign change until two answers or the two ends lie
 * within the tolerance. The object holds no state of its own; failures leave as exceptions.
 */
#pragma once

#include "foundation/NumericRootFinder.h"

#include <cmath>
#include <limits>
#include <string>

namespace Kavrino
{

template <typename F>
class RiddersMethod : public NumericRootFinder<F>
{
public:
    NumericRootFinder<F>* createNumericRootFinderPointerCopy() const override { return new RiddersMethod<F>(); }

    ConstructionVariables createConstructionVariables() const override
    {
        return NumericRootFinderCommon::createConstructionVariables(CombinerVariables::TypesOfNumericRootFinder::RiddersMethod);
    }

    double findRoot(const F& function, double lowerBracket, double upperBracket, double tolerance, int maximumNumberOfIterations) const override
    {
        const double functionAtLower = function(lowerBracket);
        const double functionAtUpper = function(upperBracket);
        return RiddersMethod::findRootFromValuesAtBrackets(function, lowerBracket, upperBracket, functionAtLower, functionAtUpper, tolerance,
                                                           maximumNumberOfIterations);
    }

    double findRootFromValuesAtBrackets(const F& function, double lowerBracket, double upperBracket, double functionAtLowerBracket,
                                        double functionAtUpperBracket, double tolerance, int maximumNumberOfIterations) const override
    {
        constexpr CombinerVariables::TypesOfNumericRootFinder type = CombinerVariables::TypesOfNumericRootFinder::RiddersMethod;
        double functionAtLower = functionAtLowerBracket;
        double functionAtUpper = functionAtUpperBracket;
        const double bracketProduct = functionAtLower * functionAtUpper;
        // The product is zero when an end is itself a root, and this is settled before the
        // iteration limit is looked at, so such an end is returned even with a limit of 0.
        if (bracketProduct >= 0.0)
        {
            if (bracketProduct > 0.0)
            {
                NumericRootFinderCommon::throwRootMustBeBracketed(type);
            }
            if (functionAtLower == 0.0)
            {
                return lowerBracket;
            }
            if (functionAtUpper == 0.0)
            {
                return upperBracket;
            }
            // An underflowing product of non-zero values: go on iterating.
        }
        if (maximumNumberOfIterations <= 0)
        {
            NumericRootFinderCommon::throwMaximumNumberOfIterationsExceeded(type);
        }
        double lower = lowerBracket;
        double upper = upperBracket;
        double previousAnswer = std::numeric_limits<double>::quiet_NaN();
        for (int iteration = 1; iteration <= maximumNumberOfIterations; ++iteration)
        {
            const double midpoint = (upper + lower) * 0.5;
            const double functionAtMidpoint = function(midpoint);
            // With values of opposite sign at the ends the product is negative, so the radicand is
            // a sum of two non-negative terms. It can only be 0 here when both underflow or
            // vanish.
            const double root = std::sqrt(functionAtMidpoint * functionAtMidpoint - functionAtLower * functionAtUpper);
            if (root == 0.0)
            {
                return midpoint;
            }
            const double direction = (functionAtLower > functionAtUpper) ? 1.0 : ((functionAtLower < functionAtUpper) ? -1.0 : 0.0);
            // Example: x*x - 2 on [0, 2] has end values -2 and 2, midpoint 1 and value -1 there.
            // The root term is sqrt(1 + 4) = 2.236 and the direction -1, so the answer is 1 + 1 /
            // 2.236 = 1.447.
            const double answer = midpoint + direction * (midpoint - lower) * functionAtMidpoint / root;
            // Comparing with the NaN of the first pass is never true.
            if (tolerance >= std::fabs(answer - previousAnswer))
            {
                return answer;
            }
            const double functionAtAnswer = function(answer);
            if (functionAtAnswer == 0.0)
            {
                return answer;
            }
            // The sign change lies between midpoint and answer, the tightest choice: the example
            // goes on with [1, 1.447]. The answer may lie below the midpoint, so lower can exceed
            // upper from here on; the width test therefore takes the absolute value.
            if (functionAtAnswer * functionAtMidpoint < 0.0)
            {
                lower = midpoint;
                functionAtLower = functionAtMidpoint;
                upper = answer;
                functionAtUpper = functionAtAnswer;
            }
            else if (functionAtAnswer * functionAtLower > 0.0)
            {
                lower = answer;
                functionAtLower = functionAtAnswer;
            }
            else if (functionAtAnswer * functionAtUpper > 0.0)
            {
                upper = answer;
                functionAtUpper = functionAtAnswer;
            }
            else
            {
                // A NaN at the answer fails all of the comparisons above and ends here.
                throw std::string("RiddersMethod: This point should never be reached.");
            }
            if (tolerance >= std::fabs(lower - upper))
            {
                return answer;
            }
            previousAnswer = answer;
        }
        NumericRootFinderCommon::throwMaximumNumberOfIterationsExceeded(type);
    }
};

}
