/*
 * Returns sediment that reaches the downstream margin cell to the upstream margin cells at a later
 * time. The sweep calls modificationBeforeUpdates cell by cell: the first call at a new time moves
 * the prepared amount into use and prepares the next one, while later calls at that time only
 * write the amount in use. Finding the margin cell and testing for a new time are left to
 * RecirculationMarginCellSearch.
 */
#include "engine/RecirculateSediment.h"

#include <limits>

#include "engine/RecirculationMarginCellSearch.h"
#include "state/OverallParameters.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

// The NaN time makes the first call count as a new time, and the empty Grains mark that no amount
// has been prepared.
RecirculateSediment::RecirculateSediment(double inputDivisor, bool ensureModificationAgainstOtherChangeRateModifiers)
    : RecirculateSediment(inputDivisor, ensureModificationAgainstOtherChangeRateModifiers, nullptr,
                          std::numeric_limits<double>::quiet_NaN(), Grains(), Grains())
{
}

RecirculateSediment::RecirculateSediment(double inputDivisor, bool ensureModificationAgainstOtherChangeRateModifiers,
                                         RiverReachProperties* cachedDownstreamMarginCell, double lastElapsedSeconds,
                                         const Grains& recirculatedInput, const Grains& nextRecirculatedInput)
    : ChangeRateModifiersType(CombinerVariables::TypesOfChangeRateModifiers::RecirculateSediment,
                              CombinerVariables::TypesOfGeneralFlowMethods::SedimentFlowMethodsInGeneral),
      inputDivisor(inputDivisor),
      ensureModificationAgainstOtherChangeRateModifiers(ensureModificationAgainstOtherChangeRateModifiers),
      marginCellPointerUpdatePending(true),
      cachedDownstreamMarginCell(cachedDownstreamMarginCell),
      upstreamCellsOfDownstreamMarginCell(),
      lastElapsedSeconds(lastElapsedSeconds),
      recirculatedInput(recirculatedInput),
      nextRecirculatedInput(nextRecirculatedInput)
{
    RecirculationMarginCellSearch::checkInputDivisor(inputDivisor, "RecirculateSediment");
}

RecirculateSediment::~RecirculateSediment() {}

ChangeRateModifiersType* RecirculateSediment::createChangeRateModifiersTypePointerCopy() const
{
    // The last time goes along with the amounts, so a copy made within a step does not shift them
    // again at that same time.
    return new RecirculateSediment(inputDivisor, ensureModificationAgainstOtherChangeRateModifiers,
                                   cachedDownstreamMarginCell, lastElapsedSeconds, recirculatedInput,
                                   nextRecirculatedInput);
}

ConstructionVariables RecirculateSediment::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record({inputDivisor, ensureModificationAgainstOtherChangeRateModifiers});
}

const DescribedRealisation<ChangeRateModifiersType>& RecirculateSediment::description()
{
    static const DescribedRealisation<ChangeRateModifiersType> described =
        RecirculationMarginCellSearch::description<RecirculateSediment>(CombinerVariables::TypesOfChangeRateModifiers::RecirculateSediment);
    return described;
}

void RecirculateSediment::updateDownstreamMarginCellPointer(RiverReachProperties& cell)
{
    RecirculationMarginCellSearch::updateDownstreamMarginCellPointer(cell, cachedDownstreamMarginCell,
                                                                     upstreamCellsOfDownstreamMarginCell);
}

// Empty because this modifier writes rates, which the sweep calculates only after the input stage.
void RecirculateSediment::inputModification(RiverReachProperties&) {}

void RecirculateSediment::modificationBeforeUpdates(RiverReachProperties& cell)
{
    // Must come first: the cached pointer is null after plain construction and is dereferenced
    // below.
    RecirculationMarginCellSearch::ensureDownstreamMarginCell(cell, marginCellPointerUpdatePending,
                                                              cachedDownstreamMarginCell,
                                                              upstreamCellsOfDownstreamMarginCell);
    const double elapsedSeconds = cell.overallParameters->elapsedSeconds;
    // Entered once per time, however many cells and iterations call. With inputDivisor 2 and
    // arrivals of 6, 8 and 10 at three successive times, the amounts fed are 3, 3 and 4, and 5 is
    // left prepared.
    if (RecirculationMarginCellSearch::isNewTime(elapsedSeconds, lastElapsedSeconds))
    {
        const Grains& arriving = cachedDownstreamMarginCell->regularRiverReachProperties.depositionRate;
        // Nothing prepared yet (first step): the first step feeds what arrives now.
        if (nextRecirculatedInput.getNumberOfGrainTypes() == 0)
            nextRecirculatedInput = arriving / inputDivisor;
        recirculatedInput = nextRecirculatedInput;
        nextRecirculatedInput = arriving / inputDivisor;
        lastElapsedSeconds = elapsedSeconds;
    }
    // Each upstream margin cell gets the full amount, not a share of it. The rate out of the
    // margin cell and the rate into the reach below are set equal, so that the two balance.
    if (cell.upstreamMarginCell)
    {
        cell.regularRiverReachProperties.erosionRate = recirculatedInput;
        cell.downstreamCell->regularRiverReachProperties.depositionRate = recirculatedInput;
    }
}

bool RecirculateSediment::furtherModificationIterationNecessary(const RiverReachProperties&) const
{
    return false;
}

void RecirculateSediment::finalModification(RiverReachProperties& cell)
{
    // Writes the same amounts over what other modifiers left; the time has not moved, so nothing
    // is shifted.
    if (ensureModificationAgainstOtherChangeRateModifiers)
        modificationBeforeUpdates(cell);
}

} // namespace Kavrino
