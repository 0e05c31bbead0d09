/*
 * Feeds water that reaches the downstream end of the river system back in at the upstream margin
 * cells within the same time step. All the work is in inputModification, which the sweep calls for
 * each cell before change rates are calculated; the first call at a new time fixes the amount and
 * the others reuse it. The two later hooks only repeat that call when the modifier has to hold its
 * ground against others.
 */
#include "engine/RecirculateWater.h"

#include <limits>

#include "engine/RecirculationMarginCellSearch.h"
#include "state/OverallParameters.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

// Both NaN values are placeholders: the NaN time forces a calculation at the first call, which
// replaces the NaN discharge before it can be written to a cell.
RecirculateWater::RecirculateWater(double inputDivisor, bool ensureModificationAgainstOtherChangeRateModifiers)
    : RecirculateWater(inputDivisor, ensureModificationAgainstOtherChangeRateModifiers, nullptr,
                       std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN())
{
}

RecirculateWater::RecirculateWater(double inputDivisor, bool ensureModificationAgainstOtherChangeRateModifiers,
                                   RiverReachProperties* cachedDownstreamMarginCell, double lastElapsedSeconds,
                                   double recirculatedDischarge)
    : ChangeRateModifiersType(CombinerVariables::TypesOfChangeRateModifiers::RecirculateWater,
                              CombinerVariables::TypesOfGeneralFlowMethods::WaterFlowMethodsInGeneral),
      inputDivisor(inputDivisor),
      ensureModificationAgainstOtherChangeRateModifiers(ensureModificationAgainstOtherChangeRateModifiers),
      marginCellPointerUpdatePending(true),
      cachedDownstreamMarginCell(cachedDownstreamMarginCell),
      upstreamCellsOfDownstreamMarginCell(),
      lastElapsedSeconds(lastElapsedSeconds),
      recirculatedDischarge(recirculatedDischarge)
{
    RecirculationMarginCellSearch::checkInputDivisor(inputDivisor, "RecirculateWater");
}

RecirculateWater::~RecirculateWater() {}

ChangeRateModifiersType* RecirculateWater::createChangeRateModifiersTypePointerCopy() const
{
    // Passing on the time together with the discharge lets a copy made within a step keep using
    // the amount already fixed for it.
    return new RecirculateWater(inputDivisor, ensureModificationAgainstOtherChangeRateModifiers,
                                cachedDownstreamMarginCell, lastElapsedSeconds, recirculatedDischarge);
}

ConstructionVariables RecirculateWater::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record({inputDivisor, ensureModificationAgainstOtherChangeRateModifiers});
}

const DescribedRealisation<ChangeRateModifiersType>& RecirculateWater::description()
{
    static const DescribedRealisation<ChangeRateModifiersType> described =
        RecirculationMarginCellSearch::description<RecirculateWater>(CombinerVariables::TypesOfChangeRateModifiers::RecirculateWater);
    return described;
}

void RecirculateWater::updateDownstreamMarginCellPointer(RiverReachProperties& cell)
{
    RecirculationMarginCellSearch::updateDownstreamMarginCellPointer(cell, cachedDownstreamMarginCell,
                                                                     upstreamCellsOfDownstreamMarginCell);
}

void RecirculateWater::inputModification(RiverReachProperties& cell)
{
    // Fills the list of upstream cells that the sum below runs over, so it has to precede the time
    // test.
    RecirculationMarginCellSearch::ensureDownstreamMarginCell(cell, marginCellPointerUpdatePending,
                                                              cachedDownstreamMarginCell,
                                                              upstreamCellsOfDownstreamMarginCell);
    const double elapsedSeconds = cell.overallParameters->elapsedSeconds;
    // The sum is taken before this step's value is written to an upstream margin cell, and is then
    // kept, so these cells all receive the same discharge.
    if (RecirculationMarginCellSearch::isNewTime(elapsedSeconds, lastElapsedSeconds))
    {
        double arrivingDischarge = 0.0;
        // Adds up the cells that flow into the margin cell instead of reading the margin cell's
        // own discharge. Upstream discharges of 4 and 6 with inputDivisor 2 give 5 for each
        // upstream margin cell.
        for (const RiverReachProperties* upstreamCell : upstreamCellsOfDownstreamMarginCell)
            arrivingDischarge += upstreamCell->regularRiverReachProperties.discharge;
        recirculatedDischarge = arrivingDischarge / inputDivisor;
        lastElapsedSeconds = elapsedSeconds;
    }
    if (cell.upstreamMarginCell)
        cell.regularRiverReachProperties.discharge = recirculatedDischarge;
}

void RecirculateWater::modificationBeforeUpdates(RiverReachProperties& cell)
{
    if (ensureModificationAgainstOtherChangeRateModifiers)
        inputModification(cell);
}

bool RecirculateWater::furtherModificationIterationNecessary(const RiverReachProperties&) const
{
    // The discharge is fixed for the step, so a further iteration would bring nothing new.
    return false;
}

void RecirculateWater::finalModification(RiverReachProperties& cell)
{
    // The time is unchanged here, so this restores the stored discharge without a new sum.
    if (ensureModificationAgainstOtherChangeRateModifiers)
        inputModification(cell);
}

} // namespace Kavrino
