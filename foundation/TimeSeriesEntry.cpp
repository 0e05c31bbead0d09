/*
 * Stores a time with either a number or a grain mixture and writes it to a record. No separate
 * flag tells the two kinds apart: the constructor chosen decides whether doubleValue is NaN, and
 * the record is written by that test.
 */
#include "foundation/TimeSeriesEntry.h"

#include <cmath>
#include <limits>
#include <utility>

#include "foundation/CombinerVariables.h"

namespace Kavrino
{

// A NaN passed as the number makes the entry record like a mixture-valued one.
TimeSeriesEntry::TimeSeriesEntry(double elapsedSeconds, double value)
    : elapsedSeconds(elapsedSeconds), doubleValue(value), grainsValue()
{
}

TimeSeriesEntry::TimeSeriesEntry(double elapsedSeconds, Grains value)
    : elapsedSeconds(elapsedSeconds), doubleValue(std::numeric_limits<double>::quiet_NaN()),
      grainsValue(std::move(value))
{
}

TimeSeriesEntry::~TimeSeriesEntry() = default;

ConstructionVariables TimeSeriesEntry::createConstructionVariables() const
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::TimeSeriesEntry;
    result.labelledDoubles["elapsedSeconds"] = {elapsedSeconds};
    // NaN marks a mixture-valued entry, which has no number to record.
    if (!std::isnan(doubleValue))
    {
        result.labelledDoubles["doubleValue"] = {doubleValue};
    }
    // Written for both kinds, so a number-valued entry records its empty mixture too.
    result.labelledObjects["grainsValue"] = {grainsValue.createConstructionVariables()};
    return result;
}

} // namespace Kavrino
