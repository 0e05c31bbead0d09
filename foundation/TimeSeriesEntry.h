#pragma once

#include "foundation/ConstructionVariables.h"
#include "foundation/Grains.h"

namespace Kavrino
{

// One point of a time series: a time and either a number or a grain mixture.
class TimeSeriesEntry
{
public:
    // A number-valued entry; its mixture is empty.
    TimeSeriesEntry(double elapsedSeconds, double value);
    // A mixture-valued entry; its number is NaN.
    TimeSeriesEntry(double elapsedSeconds, Grains value);
    virtual ~TimeSeriesEntry();

    TimeSeriesEntry(const TimeSeriesEntry&) = default;
    TimeSeriesEntry(TimeSeriesEntry&&) = default;
    TimeSeriesEntry& operator=(const TimeSeriesEntry&) = default;
    TimeSeriesEntry& operator=(TimeSeriesEntry&&) = default;

    // Entries are ordered by their time alone.
    bool operator<(const TimeSeriesEntry& other) const { return elapsedSeconds < other.elapsedSeconds; }

    ConstructionVariables createConstructionVariables() const;

    double elapsedSeconds;
    double doubleValue;
    Grains grainsValue;
};

} // namespace Kavrino
