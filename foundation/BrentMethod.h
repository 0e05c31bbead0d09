/*
 * Searches a bracket for a root, keeping three points with their function values between passes.
 * Each pass first restores the bracket and puts the smaller function value in best, then tests for
 * the end, and only then chooses and takes a step. That order matters, because the step formulas
 * rely on best and contrapoint enclosing the root.
 */
#pragma once

#include "foundation/NumericRootFinder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kavrino
{

template <typename F>
class BrentMethod : public NumericRootFinder<F>
{
public:
    NumericRootFinder<F>* createNumericRootFinderPointerCopy() const override { return new BrentMethod<F>(); }

    ConstructionVariables createConstructionVariables() const override
    {
        return NumericRootFinderCommon::createConstructionVariables(CombinerVariables::TypesOfNumericRootFinder::BrentMethod);
    }

    // Inverse quadratic interpolation or secant steps, falling back to bisection whenever
    // the interpolated step is not safely inside the bracket or shrinks too slowly.
    double findRoot(const F& function, double lowerBracket, double upperBracket, double tolerance, int maximumNumberOfIterations) const override
    {
        constexpr CombinerVariables::TypesOfNumericRootFinder type = CombinerVariables::TypesOfNumericRootFinder::BrentMethod;
        const double functionAtLower = function(lowerBracket);
        const double functionAtUpper = function(upperBracket);
        NumericRootFinderCommon::checkBracketsAndNumberOfIterations(type, functionAtLower, functionAtUpper, maximumNumberOfIterations);
        // A root at the lower end needs no test here: the first pass swaps it into best and
        // returns it.
        if (functionAtUpper == 0.0 || tolerance >= std::fabs(upperBracket - lowerBracket))
        {
            return upperBracket;
        }

        // best: the current estimate; contrapoint: the end of the bracket around the root
        // opposite to best; previous: the estimate before best.
        double previous = lowerBracket;
        double functionAtPrevious = functionAtLower;
        double best = upperBracket;
        double functionAtBest = functionAtUpper;
        double contrapoint = previous;
        double functionAtContrapoint = functionAtPrevious;
        double step = best - previous;
        double stepBeforeLast = step;

        for (int iteration = 0;; ++iteration)
        {
            // Best has crossed to contrapoint's side, so the root now lies between best and
            // previous, which becomes the new contrapoint.
            if ((functionAtBest > 0.0 && functionAtContrapoint > 0.0) || (functionAtBest < 0.0 && functionAtContrapoint < 0.0))
            {
                contrapoint = previous;
                functionAtContrapoint = functionAtPrevious;
                step = best - previous;
                stepBeforeLast = step;
            }
            if (std::fabs(functionAtContrapoint) < std::fabs(functionAtBest))
            {
                previous = best;
                best = contrapoint;
                contrapoint = previous;
                functionAtPrevious = functionAtBest;
                functionAtBest = functionAtContrapoint;
                functionAtContrapoint = functionAtPrevious;
            }
            // The rounding term lets a zero tolerance end as well.
            const double convergenceTolerance = 2.0 * std::numeric_limits<double>::epsilon() * std::fabs(best) + 0.5 * tolerance;
            // Signed: it points from best towards contrapoint.
            const double halfWidth = 0.5 * (contrapoint - best);
            if (std::fabs(halfWidth) <= convergenceTolerance || functionAtBest == 0.0)
            {
                return best;
            }
            // Tested after convergence, so the estimate from the last permitted step still gets
            // its chance.
            if (iteration == maximumNumberOfIterations)
            {
                NumericRootFinderCommon::throwMaximumNumberOfIterationsExceeded(type);
            }

            if (std::fabs(stepBeforeLast) >= convergenceTolerance && std::fabs(functionAtPrevious) > std::fabs(functionAtBest))
            {
                const double s = functionAtBest / functionAtPrevious;
                double p;
                double q;
                // Only two distinct points are known, so this is a secant step. For x * x - 2 on 1
                // to 2, best is 1 and s is -0.5, giving p = -0.5, q = 1.5 and a step of 0.333.
                if (previous == contrapoint)
                {
                    p = 2.0 * halfWidth * s;
                    q = 1.0 - s;
                }
                else
                {
                    const double qa = functionAtPrevious / functionAtContrapoint;
                    const double r = functionAtBest / functionAtContrapoint;
                    p = s * (2.0 * halfWidth * qa * (qa - r) - (best - previous) * (r - 1.0));
                    q = (qa - 1.0) * (r - 1.0) * (s - 1.0);
                }
                // The step wanted is -p / q; moving the sign into q lets the limits below compare
                // with a p that is not negative.
                if (p > 0.0)
                {
                    q = -q;
                }
                p = std::fabs(p);
                const double limitInsideBracket = 3.0 * halfWidth * q - std::fabs(convergenceTolerance * q);
                const double limitBySlowShrinking = std::fabs(stepBeforeLast * q);
                // Accepts a step below three quarters of the way to contrapoint and below half the
                // step before last. With q equal to 0 both limits are 0, so the division is not
                // reached.
                if (2.0 * p < std::min(limitInsideBracket, limitBySlowShrinking))
                {
                    stepBeforeLast = step;
                    step = p / q;
                }
                else
                {
                    step = halfWidth;
                    stepBeforeLast = step;
                }
            }
            else
            {
                step = halfWidth;
                stepBeforeLast = step;
            }

            previous = best;
            functionAtPrevious = functionAtBest;
            if (std::fabs(step) > convergenceTolerance)
            {
                best += step;
            }
            else
            {
                // A minimum move towards contrapoint keeps best from standing still.
                best += (halfWidth > 0.0) ? convergenceTolerance : -convergenceTolerance;
            }
            functionAtBest = function(best);
        }
    }
};

}
