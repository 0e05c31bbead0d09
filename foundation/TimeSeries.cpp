/*
 * Ties a prescribed course of values to one cell and turns it back into a record. Construction
 * resolves the user cell ID and margin flag to a position through the river system, then sorts the
 * copied entries by time. setCellID goes the other way, from a position to the pair that users
 * write. That pair, not the position, goes into the record, so the three values must change
 * together. The system is used only during a call, and no reference to it is kept.
 */
#include "foundation/TimeSeries.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "foundation/CellIDConversions.h"
#include "state/RegularRiverSystemProperties.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

// The position is resolved in the initialiser list by a static function, so no unset member is
// read, and a failing resolution leaves no object. In the body the bare name timeSeries means the
// const parameter, so the sort needs this-> to reach the stored copy. Entries given at times 5, 0,
// 5 end as 0, first 5, second 5.
TimeSeries::TimeSeries(int userCellID, bool margin, CombinerVariables::TypesOfRegularRiverReachProperties property,
                       const std::vector<TimeSeriesEntry>& timeSeries, bool surplusInsteadOfAbsoluteValues,
                       bool finalInsteadOfInitialAdding, const RegularRiverSystemProperties& system)
    : realCellID(resolveRealCellID(userCellID, margin, system)),
      userCellID(userCellID),
      margin(margin),
      property(property),
      timeSeries(timeSeries),
      surplusInsteadOfAbsoluteValues(surplusInsteadOfAbsoluteValues),
      finalInsteadOfInitialAdding(finalInsteadOfInitialAdding)
{
    // Stable: entries at one time describe a step and must keep their given order.
    std::stable_sort(this->timeSeries.begin(), this->timeSeries.end());
}

TimeSeries::TimeSeries(int userCellID, bool margin, CombinerVariables::TypesOfRegularRiverReachProperties property,
                       const std::vector<TimeSeriesEntry>& timeSeries, const RegularRiverSystemProperties& system)
    : TimeSeries(userCellID, margin, property, timeSeries, false, false, system)
{
}

TimeSeries::~TimeSeries() = default;

int TimeSeries::resolveRealCellID(int userCellID, bool margin, const RegularRiverSystemProperties& system)
{
    if (!margin)
    {
        return CellIDConversions::getRealCellIDcorrespondingToUserCellID(userCellID, system.cellIDMap);
    }
    // The upstream side is tried first, so a single-reach network resolves to its upstream margin.
    const RiverReachProperties* reach = system.getReachPropertiesConstPointerCorrespondingToUserCellID(userCellID);
    // Only the first upstream neighbour is examined; at() throws std::out_of_range when the reach
    // has none, before the downstream side is looked at.
    const RiverReachProperties* firstUpstream = reach->upstreamCells.at(0);
    if (firstUpstream->upstreamMarginCell)
    {
        return firstUpstream->internalCellID;
    }
    // The downstream pointer may be null, so it is tested before its flag is read.
    if (reach->downstreamCell != nullptr && reach->downstreamCell->downstreamMarginCell)
    {
        return reach->downstreamCell->internalCellID;
    }
    // Thrown as a std::string, which a handler for std::exception does not catch.
    throw std::string("No margin could be found for given time series.");
}

void TimeSeries::setCellID(int realCellID, const RegularRiverSystemProperties& system)
{
    // Everything is derived before the series changes, so a failure leaves it as it was.
    const RiverReachProperties& cell = system.cellProperties.at(static_cast<std::size_t>(realCellID));
    bool newMargin = false;
    int newUserCellID = 0;
    if (!cell.upstreamMarginCell && !cell.downstreamMarginCell)
    {
        newUserCellID = CellIDConversions::getUserCellIDcorrespondingToRealCellID(realCellID, system.cellIDMap);
    }
    else
    {
        newMargin = true;
        // A margin cell is named after the reach beside it, which lies downstream of an upstream
        // margin and upstream of a downstream one. The reach's ID is looked up, not the margin's
        // own.
        const RiverReachProperties* reach =
            cell.upstreamMarginCell ? cell.downstreamCell : cell.upstreamCells.at(0);
        newUserCellID = CellIDConversions::getUserCellIDcorrespondingToRealCellID(reach->internalCellID, system.cellIDMap);
    }
    this->realCellID = realCellID;
    margin = newMargin;
    userCellID = newUserCellID;
}

ConstructionVariables TimeSeries::createConstructionVariables() const
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::TimeSeries;
    result.labelledInts["userCellID"] = {userCellID};
    result.labelledBools["margin"] = {margin};
    result.labelledBools["surplusInsteadOfAbsoluteValues"] = {surplusInsteadOfAbsoluteValues};
    result.labelledBools["finalInsteadOfInitialAdding"] = {finalInsteadOfInitialAdding};
    result.labelledStrings["property"] = {CombinerVariables::typeOfRegularRiverReachPropertiesToString(property)};
    // Taking the reference creates the label at once, so a series without entries still records an
    // empty list.
    std::vector<ConstructionVariables>& entries = result.labelledObjects["timeSeries"];
    for (const TimeSeriesEntry& entry : timeSeries)
    {
        entries.push_back(entry.createConstructionVariables());
    }
    return result;
}

} // namespace Kavrino
