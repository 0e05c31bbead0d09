/*
 * A threshold double that returns one fixed value and counts its evaluations in an integer shared
 * with its copies.
 */
#include "support/SedimentDoubles.h"

#include <utility>
#include <vector>

namespace Kavrino
{

CountingCalcThreshold::CountingCalcThreshold(double value, std::shared_ptr<int> calls) : value(value), calls(std::move(calls))
{
}

CalcThresholdForInitiationOfBedloadMotion* CountingCalcThreshold::createCalcThresholdForInitiationOfBedloadMotionPointerCopy() const
{
    // Passing the same counter on means that two calls on the clone make the original report 2.
    return new CountingCalcThreshold(value, calls);
}

ConstructionVariables CountingCalcThreshold::createConstructionVariables() const
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::CalcThresholdForInitiationOfBedloadMotion;
    result.realisationType = "CountingCalcThreshold";
    result.labelledDoubles["value"] = std::vector<double>(1, value);
    return result;
}

double CountingCalcThreshold::calculate(const RegularRiverReachProperties&) const
{
    // The counter is dereferenced unchecked, so a null pointer must not be passed to the
    // constructor.
    ++*calls;
    return value;
}

} // namespace Kavrino
