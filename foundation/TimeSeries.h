#pragma once

#include <vector>

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"
#include "foundation/TimeSeriesEntry.h"

namespace Kavrino
{

class RegularRiverSystemProperties;

// The prescribed course of one reach property at one cell. The cell is named as users name it
// (user cell ID, optionally the margin cell next to that reach) and resolved to its position.
class TimeSeries
{
public:
    // Entries are sorted by time; entries at the same time keep their given order.
    TimeSeries(int userCellID, bool margin, CombinerVariables::TypesOfRegularRiverReachProperties property,
               const std::vector<TimeSeriesEntry>& timeSeries, bool surplusInsteadOfAbsoluteValues,
               bool finalInsteadOfInitialAdding, const RegularRiverSystemProperties& system);
    TimeSeries(int userCellID, bool margin, CombinerVariables::TypesOfRegularRiverReachProperties property,
               const std::vector<TimeSeriesEntry>& timeSeries, const RegularRiverSystemProperties& system);
    TimeSeries(const TimeSeries&) = default;
    TimeSeries(TimeSeries&&) = default;
    TimeSeries& operator=(const TimeSeries&) = default;
    TimeSeries& operator=(TimeSeries&&) = default;
    virtual ~TimeSeries();

    // Points the series at the cell at that position and derives userCellID and margin from it.
    void setCellID(int realCellID, const RegularRiverSystemProperties& system);

    // The resolved position is not recorded: a rebuilt series resolves its cell again.
    ConstructionVariables createConstructionVariables() const;

    int realCellID;
    int userCellID;
    bool margin;
    CombinerVariables::TypesOfRegularRiverReachProperties property;
    std::vector<TimeSeriesEntry> timeSeries;
    bool surplusInsteadOfAbsoluteValues;
    bool finalInsteadOfInitialAdding;

private:
    static int resolveRealCellID(int userCellID, bool margin, const RegularRiverSystemProperties& system);
};

} // namespace Kavrino
