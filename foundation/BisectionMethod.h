/*
 * Finds a root by halving a bracket until the midpoint hits zero or half the bracket's width is
 * within the tolerance. Both ends are evaluated and handed to the shared check first; then each
 * pass costs one function call. The object adds no data of its own, so a copy is simply a new one.
 */
#pragma once

#include "foundation/NumericRootFinder.h"

#include <cmath>
#include <utility>

namespace Kavrino
{

template <typename F>
class BisectionMethod : public NumericRootFinder<F>
{
public:
    NumericRootFinder<F>* createNumericRootFinderPointerCopy() const override { return new BisectionMethod<F>(); }

    ConstructionVariables createConstructionVariables() const override
    {
        return NumericRootFinderCommon::createConstructionVariables(CombinerVariables::TypesOfNumericRootFinder::BisectionMethod);
    }

    double findRoot(const F& function, double lowerBracket, double upperBracket, double tolerance, int maximumNumberOfIterations) const override
    {
        constexpr CombinerVariables::TypesOfNumericRootFinder type = CombinerVariables::TypesOfNumericRootFinder::BisectionMethod;
        const double functionAtLower = function(lowerBracket);
        const double functionAtUpper = function(upperBracket);
        NumericRootFinderCommon::checkBracketsAndNumberOfIterations(type, functionAtLower, functionAtUpper, maximumNumberOfIterations);
        // The function is not positive at nonPositiveEnd.
        double nonPositiveEnd = lowerBracket;
        double otherEnd = upperBracket;
        // For a falling function the ends change roles, so the loop needs one sign rule for both
        // directions.
        if (functionAtLower > 0.0)
        {
            std::swap(nonPositiveEnd, otherEnd);
        }
        for (int iteration = 1; iteration <= maximumNumberOfIterations; ++iteration)
        {
            const double midpoint = (nonPositiveEnd + otherEnd) * 0.5;
            const double functionAtMidpoint = function(midpoint);
            // For x * x - 2 on 1 to 2 with tolerance 0.25, the midpoint 1.5 is followed by 1.25,
            // returned because half the width is then 0.25.
            if (functionAtMidpoint == 0.0 || tolerance >= std::fabs(nonPositiveEnd - otherEnd) * 0.5)
            {
                return midpoint;
            }
            if (functionAtMidpoint < 0.0)
            {
                nonPositiveEnd = midpoint;
            }
            else
            {
                otherEnd = midpoint;
            }
        }
        NumericRootFinderCommon::throwMaximumNumberOfIterationsExceeded(type);
    }
};

}
