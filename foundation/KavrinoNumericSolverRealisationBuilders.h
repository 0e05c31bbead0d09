#pragma once

#include <string>

#include "foundation/BisectionMethod.h"
#include "foundation/BrentMethod.h"
#include "foundation/CombinerVariables.h"
#include "foundation/FalsePositionMethod.h"
#include "foundation/NumericRootFinder.h"
#include "foundation/RiddersMethod.h"
#include "foundation/SecantMethod.h"

namespace Kavrino
{

// Creates the root finder of a given type over the function object F; reads no record.
template <typename F>
class KavrinoNumericSolverRealisationBuilders
{
public:
    virtual ~KavrinoNumericSolverRealisationBuilders() = default;

    // The caller owns the result.
    NumericRootFinder<F>* numericRootFinderBuilder(CombinerVariables::TypesOfNumericRootFinder typeOfNumericRootFinder) const
    {
        switch (typeOfNumericRootFinder)
        {
        case CombinerVariables::TypesOfNumericRootFinder::BisectionMethod:
            return new BisectionMethod<F>();
        case CombinerVariables::TypesOfNumericRootFinder::SecantMethod:
            return new SecantMethod<F>();
        case CombinerVariables::TypesOfNumericRootFinder::FalsePositionMethod:
            return new FalsePositionMethod<F>();
        case CombinerVariables::TypesOfNumericRootFinder::RiddersMethod:
            return new RiddersMethod<F>();
        case CombinerVariables::TypesOfNumericRootFinder::BrentMethod:
            return new BrentMethod<F>();
        }
        // Values outside the enumeration, e.g. converted from a plain int.
        throw std::string("Invalid Numeric Root Finder Type");
    }
};

} // namespace Kavrino
