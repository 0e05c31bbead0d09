/*
 * Marks each non-negative ID with the round in which it was inserted, so that clearing only
 * advances the round and lets old marks go stale. Negative IDs cannot be positions and sit in an
 * ordinary set.
 */
#include "hydraulics/ReusableCellIDSet.h"

namespace Kavrino
{

ReusableCellIDSet::ReusableCellIDSet(const std::set<int>& cellIDs)
{
    for (int cellID : cellIDs)
    {
        insert(cellID);
    }
}

void ReusableCellIDSet::insert(int cellID)
{
    if (cellID < 0)
    {
        negativeCellIDs.insert(cellID);
        return;
    }
    const std::size_t position = static_cast<std::size_t>(cellID);
    if (position >= roundOfCell.size())
    {
        // New slots get 0, which is no current round because counting starts at 1, so growing to
        // hold ID 5 does not add IDs 0 to 4.
        roundOfCell.resize(position + 1, 0);
    }
    roundOfCell[position] = round;
}

bool ReusableCellIDSet::contains(int cellID) const
{
    if (cellID < 0)
    {
        return negativeCellIDs.count(cellID) != 0;
    }
    const std::size_t position = static_cast<std::size_t>(cellID);
    return position < roundOfCell.size() && roundOfCell[position] == round;
}

void ReusableCellIDSet::clear()
{
    ++round;
    negativeCellIDs.clear();
}

std::set<int> ReusableCellIDSet::toSet() const
{
    std::set<int> cellIDs = negativeCellIDs;
    for (std::size_t position = 0; position < roundOfCell.size(); ++position)
    {
        if (roundOfCell[position] == round)
        {
            cellIDs.insert(static_cast<int>(position));
        }
    }
    return cellIDs;
}

} // namespace Kavrino
