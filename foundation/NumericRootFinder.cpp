/*
 * Builds the records and failure texts that root finders share, outside the templates because none
 * of it depends on the function object.
 */
#include "foundation/NumericRootFinder.h"

#include <string>

namespace Kavrino
{
namespace NumericRootFinderCommon
{

ConstructionVariables createConstructionVariables(CombinerVariables::TypesOfNumericRootFinder typeOfNumericRootFinder)
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::NumericRootFinder;
    result.realisationType = CombinerVariables::typeOfNumericRootFinderToString(typeOfNumericRootFinder);
    return result;
}

void throwRootMustBeBracketed(CombinerVariables::TypesOfNumericRootFinder typeOfNumericRootFinder)
{
    // The std::string operand makes the thrown object a std::string, so a handler for
    // std::exception does not catch it; the same holds for the iteration failure below.
    throw CombinerVariables::typeOfNumericRootFinderToString(typeOfNumericRootFinder) + std::string(": Root must be bracketed by the input brackets.");
}

void throwMaximumNumberOfIterationsExceeded(CombinerVariables::TypesOfNumericRootFinder typeOfNumericRootFinder)
{
    throw CombinerVariables::typeOfNumericRootFinderToString(typeOfNumericRootFinder) + std::string(": Maximum number of iterations exceeded.");
}

}
}
