/*
 * Holds the stateless helpers of the two recirculation modifiers; the cached pointer, list and
 * flag belong to the modifier and are changed through references.
 */
#include "engine/RecirculationMarginCellSearch.h"

#include <sstream>

#include "state/RiverReachProperties.h"

namespace Kavrino
{

void RecirculationMarginCellSearch::checkInputDivisor(double inputDivisor, const std::string& nameOfModifier)
{
    // The negated comparison also rejects NaN, which inputDivisor <= 0.0 would let through.
    if (!(inputDivisor > 0.0))
    {
        std::ostringstream message;
        message << "For " << nameOfModifier << " a positive, non-zero inputDivisor is needed.";
        // Throws a std::string, which a handler for std::exception does not catch.
        throw message.str();
    }
}

void RecirculationMarginCellSearch::updateDownstreamMarginCellPointer(
    RiverReachProperties& cell, RiverReachProperties*& cachedDownstreamMarginCell,
    std::vector<RiverReachProperties*>& upstreamCellsOfDownstreamMarginCell)
{
    // Every cell of a linked river system leads to its one downstream margin cell.
    RiverReachProperties* current = &cell;
    // Stops only at a cell flagged as downstream margin, so each cell before it needs a downstream
    // link.
    while (!current->downstreamMarginCell)
        current = current->downstreamCell;
    cachedDownstreamMarginCell = current;
    upstreamCellsOfDownstreamMarginCell = current->upstreamCells;
}

void RecirculationMarginCellSearch::ensureDownstreamMarginCell(
    RiverReachProperties& cell, bool& marginCellPointerUpdatePending, RiverReachProperties*& cachedDownstreamMarginCell,
    std::vector<RiverReachProperties*>& upstreamCellsOfDownstreamMarginCell)
{
    // Has to precede the check below, which dereferences a pointer that may still be null.
    if (marginCellPointerUpdatePending)
    {
        updateDownstreamMarginCellPointer(cell, cachedDownstreamMarginCell, upstreamCellsOfDownstreamMarginCell);
        marginCellPointerUpdatePending = false;
    }
    if (!cachedDownstreamMarginCell->downstreamMarginCell)
        updateDownstreamMarginCellPointer(cell, cachedDownstreamMarginCell, upstreamCellsOfDownstreamMarginCell);
}

bool RecirculationMarginCellSearch::isNewTime(double elapsedSeconds, double lastElapsedSeconds)
{
    // Tests for difference, not for growth: after 3600, a time of 3600 is old, but 0 is new, as
    // when a run starts over.
    return !(elapsedSeconds == lastElapsedSeconds);
}

} // namespace Kavrino
