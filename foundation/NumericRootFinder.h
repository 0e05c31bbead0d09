#pragma once

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"

namespace Kavrino
{

// Root finder over a function object F that maps one double to one double. Templated on F
// so that every evaluation calls the function object directly; findRoot never allocates.
template <typename F>
class NumericRootFinder
{
public:
    virtual ~NumericRootFinder() = default;

    // The caller owns the returned copy and deletes it through this interface.
    virtual NumericRootFinder<F>* createNumericRootFinderPointerCopy() const = 0;
    virtual ConstructionVariables createConstructionVariables() const = 0;
    // A root between the brackets, known to within the absolute tolerance.
    virtual double findRoot(const F& function, double lowerBracket, double upperBracket, double tolerance, int maximumNumberOfIterations) const = 0;
    // The same root, for a caller that holds the function's values at the brackets already (a bracket
    // search ends with both): a realisation that starts from them evaluates neither again.
    virtual double findRootFromValuesAtBrackets(const F& function, double lowerBracket, double upperBracket, double functionAtLower,
                                                double functionAtUpper, double tolerance, int maximumNumberOfIterations) const
    {
        static_cast<void>(functionAtLower);
        static_cast<void>(functionAtUpper);
        return findRoot(function, lowerBracket, upperBracket, tolerance, maximumNumberOfIterations);
    }

protected:
    NumericRootFinder() = default;
    NumericRootFinder(const NumericRootFinder&) = default;
    NumericRootFinder& operator=(const NumericRootFinder&) = default;
};

// Binds the parameter record of a two-argument function object (argument, record) as its
// second argument, so that root finders and bracket searches see a function of one double.
template <typename TwoArgumentFunctionObject>
class BoundFunctionObject
{
public:
    using ParameterRecord = typename TwoArgumentFunctionObject::ParameterRecord;

    explicit BoundFunctionObject(const ParameterRecord& parameterRecord, const TwoArgumentFunctionObject& function = TwoArgumentFunctionObject()) :
        function(function),
        parameterRecord(parameterRecord)
    {
    }

    double operator()(double argument) const { return function(argument, parameterRecord); }

    const ParameterRecord& getParameterRecord() const { return parameterRecord; }

private:
    TwoArgumentFunctionObject function;
    ParameterRecord parameterRecord;
};

// Parts shared by all realisations; they do not depend on the function object.
namespace NumericRootFinderCommon
{
    ConstructionVariables createConstructionVariables(CombinerVariables::TypesOfNumericRootFinder typeOfNumericRootFinder);
    // "<class name>: Root must be bracketed by the input brackets."
    [[noreturn]] void throwRootMustBeBracketed(CombinerVariables::TypesOfNumericRootFinder typeOfNumericRootFinder);
    // "<class name>: Maximum number of iterations exceeded."
    [[noreturn]] void throwMaximumNumberOfIterationsExceeded(CombinerVariables::TypesOfNumericRootFinder typeOfNumericRootFinder);

    // Only a positive product fails: a zero or NaN product passes.
    inline bool bracketsFailSignTest(double functionAtLower, double functionAtUpper)
    {
        return functionAtLower * functionAtUpper > 0.0;
    }

    // The common pre-checks, in this order: the bracket sign test, then a positive iteration count.
    inline void checkBracketsAndNumberOfIterations(CombinerVariables::TypesOfNumericRootFinder typeOfNumericRootFinder,
                                                   double functionAtLower, double functionAtUpper, int maximumNumberOfIterations)
    {
        if (bracketsFailSignTest(functionAtLower, functionAtUpper))
        {
            throwRootMustBeBracketed(typeOfNumericRootFinder);
        }
        if (maximumNumberOfIterations <= 0)
        {
            throwMaximumNumberOfIterationsExceeded(typeOfNumericRootFinder);
        }
    }
}

}
