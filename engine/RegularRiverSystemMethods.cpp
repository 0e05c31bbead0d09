/*
 * Runs the calculations of one time step over the whole river system: change rates with their
 * modifiers, then changes, then the state that follows from them. Cells are reached in two ways,
 * through the cell vector of the river system and through riverReachMethods, whose entries pair a
 * cell with its own strategies. The order of the walks matters, because slopes, shear stresses and
 * active widths are built on values that an earlier walk has stored in the cells. Slopes can be
 * updated cell by cell or for the whole network; in both forms a new slope also refreshes the
 * slopes that read it.
 */
#include "engine/RegularRiverSystemMethods.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/ChangeRateModifiersForSingleFlowMethod.h"
#include "engine/OverallMethods.h"
#include "engine/RegularRiverReachMethods.h"
#include "foundation/CellIDConversions.h"
#include "hydraulics/CalcGradient.h"
#include "sediment/SedimentFlowMethods.h"
#include "state/OverallParameters.h"
#include "state/RiverReachProperties.h"
#include "state/RiverSystemProperties.h"

namespace Kavrino
{

namespace
{

using ReachProperty = CombinerVariables::TypesOfRegularRiverReachProperties;

// The sediment flow the engine owns, lent to the active-width strategies; absent or of another class
// it fails as a copy of it would.
const SedimentFlowMethods& sedimentFlowMethodsOf(const FlowMethods& flowMethods)
{
    return SedimentFlowMethods::asSedimentFlowMethods(
        flowMethods.getSingleFlowMethodsTypeConstIterator(CombinerVariables::TypesOfFlowMethods::SedimentFlowMethods)->get());
}

// Gives the first upstream link only. The at() call throws std::out_of_range for a cell without
// one, so each cell in riverReachMethods needs an upstream cell.
RiverReachProperties& feedingCell(const RiverReachProperties& cell)
{
    return *cell.upstreamCells.at(0);
}

// The three slope methods and which slopes read which, taken from the overall methods once per sweep:
// the per-cell updates would otherwise load them again after every call they make. A method is
// dereferenced only where a slope of its own is asked for.
class SlopeUpdates
{
public:
    // The flags are read through the members just set, so the pointers must stay declared before
    // the flags. A missing method gives false flags and is not dereferenced here.
    explicit SlopeUpdates(const OverallMethods& overallMethods) :
        bed(overallMethods.bedSlopeCalculationMethod.get()),
        water(overallMethods.waterEnergySlopeCalculationMethod.get()),
        sediment(overallMethods.sedimentEnergySlopeCalculationMethod.get()),
        waterReadsBed(water != nullptr && water->usesBedslopeVariable),
        sedimentReadsBed(sediment != nullptr && sediment->usesBedslopeVariable),
        sedimentReadsWater(sediment != nullptr && sediment->usesWaterEnergyslopeVariable)
    {
    }

    // Stores the bed slope first, because the slopes refreshed after it read it from the cell. If
    // water reads bed and sediment reads both, the order is bed, water, sediment, and sediment
    // once more with the same inputs.
    void bedSlope(RiverReachProperties& cell) const
    {
        cell.regularRiverReachProperties.bedslope = bed->calculate(cell);
        if (waterReadsBed)
            waterEnergySlope(cell);
        if (sedimentReadsBed)
            sedimentEnergySlope(cell);
    }
    // Refreshes only the sediment slope after itself and never goes back to the bed slope, so the
    // chain of updates ends.
    void waterEnergySlope(RiverReachProperties& cell) const
    {
        cell.regularRiverReachProperties.waterEnergyslope = water->calculate(cell);
        if (sedimentReadsWater)
            sedimentEnergySlope(cell);
    }
    void sedimentEnergySlope(RiverReachProperties& cell) const
    {
        // The reduced and the unreduced slope come from one calculation and are stored together,
        // so they always belong to the same state.
        cell.regularRiverReachProperties.setSedimentEnergyslopes(sediment->calculateReducedAndUnreducedSedimentEnergyslope(cell));
    }

private:
    // Borrowed from the OverallMethods, which must outlive this object and keep the same methods
    // while it is in use.
    const CalcGradient* bed;
    const CalcGradient* water;
    const CalcGradient* sediment;
    const bool waterReadsBed;
    const bool sedimentReadsBed;
    const bool sedimentReadsWater;
};

} // namespace

RegularRiverSystemMethods::RegularRiverSystemMethods(const std::vector<RiverReachMethods>& riverReachMethods,
                                                     const FlowMethods& flowMethods,
                                                     const ChangeRateModifiers& changeRateModifiers)
    : riverReachMethods(riverReachMethods), flowMethods(flowMethods), changeRateModifiers(changeRateModifiers)
{
    // Sorts the member, not the constant parameter of the same name. The walks below take
    // ascending internalCellID as upstream to downstream and the reverse as downstream to
    // upstream, so they depend on this order.
    std::sort(this->riverReachMethods.begin(), this->riverReachMethods.end(),
              [](const RiverReachMethods& a, const RiverReachMethods& b) {
                  return a.riverReachProperties->internalCellID < b.riverReachProperties->internalCellID;
              });
}

RegularRiverSystemMethods::~RegularRiverSystemMethods() {}

void RegularRiverSystemMethods::throwExceptionIfWaterFlowIsNotHighestOrderFlowMethod() const
{
    if (!flowMethods.isFirstWaterFlow())
        throw std::string("WaterFlow is not highest order FlowMethod!!");
}

// Handles one flow kind after the other, so a later kind works on the state that an earlier one
// left. A kind without modifiers gets a single plain pass. One with modifiers goes through input
// modification, preparation, the iteration of rates and state, final modification and a second
// preparation.
void RegularRiverSystemMethods::calculateAndModifyChangeRates(RiverSystemProperties& riverSystemProperties,
                                                              const OverallMethods& overallMethods)
{
    const SedimentFlowMethods& sedimentFlowMethods = sedimentFlowMethodsOf(flowMethods);
    const SlopeUpdates slopes(overallMethods);
    RegularRiverSystemProperties::CellVector& cells = riverSystemProperties.regularRiverSystemProperties.cellProperties;

    for (auto flowType = flowMethods.getBeginFlowMethodsTypeConstIterator(); flowType != flowMethods.getEndFlowMethodsTypeConstIterator();
         ++flowType)
    {
        const FlowTypeMethods& currentFlowType = **flowType;
        const CombinerVariables::TypesOfGeneralFlowMethods kind = currentFlowType.typeOfGeneralFlowMethods;

        // Without modifiers there is nothing to iterate: slopes, shear stresses and active widths
        // stay as they are, and only the rates and what depends on them are renewed.
        if (!changeRateModifiers.checkForGeneralFlowMethodTreatment(kind))
        {
            for (RiverReachProperties& cell : cells)
            {
                currentFlowType.calculateChangeRate(cell);
                currentFlowType.handDownChangeRate(cell);
                currentFlowType.updateChangeRateDependingParameters(cell);
            }
            continue;
        }

        // The check above is what allows this dereference: a modifier set is asked for only when
        // the kind is treated.
        ChangeRateModifiersForSingleFlowMethod& modifiers =
            *changeRateModifiers.getChangeRateModifiersCorrespondingToGeneralFlowMethodPointer(kind);

        // Finished for the whole system before the preparation, so that slopes, shear stresses and
        // active widths are calculated on modified input, such as the discharge that
        // RecirculateWater writes here.
        for (RiverReachProperties& cell : cells)
            modifiers.inputModification(cell);

        prepareCellsForModifiedChangeRates(sedimentFlowMethods, overallMethods);

        // The body runs at least once; modifiers that answer false, as both recirculation
        // modifiers do, ask for no repeat.
        do
        {
            for (RiverReachProperties& cell : cells)
            {
                currentFlowType.calculateChangeRate(cell);
                currentFlowType.handDownChangeRate(cell);
                // Comes after the cell's own calculation and hand-down, which could otherwise
                // replace what the modifier writes. Cells later in this pass are calculated with
                // the modified values already in place.
                modifiers.modificationBeforeUpdates(cell);
            }

            // Downstream to upstream: only the bed slope before the flow types bring their state up to date.
            for (auto reachMethods = riverReachMethods.rbegin(); reachMethods != riverReachMethods.rend(); ++reachMethods)
            {
                RiverReachProperties& cell = *reachMethods->riverReachProperties;
                RiverReachProperties& upstreamCell = feedingCell(cell);
                slopes.bedSlope(cell);
                flowMethods.updateOtherParameters(cell);
                // An upstream margin cell is reached through the reach it feeds and treated after
                // it, which keeps the direction. With reaches 1 to 3 below margin cell 0, the
                // order is 3, 2, 1, 0.
                if (upstreamCell.upstreamMarginCell)
                {
                    slopes.bedSlope(upstreamCell);
                    flowMethods.updateOtherParameters(upstreamCell);
                }
            }

            // Upstream to downstream: everything that depends on the handed-down state.
            for (RiverReachMethods& reachMethods : riverReachMethods)
            {
                RiverReachProperties& cell = *reachMethods.riverReachProperties;
                RiverReachProperties& upstreamCell = feedingCell(cell);
                // Here the margin cell goes before its reach, so the same example runs 0, 1, 2, 3
                // and the reach finds the state handed down to it.
                if (upstreamCell.upstreamMarginCell)
                {
                    flowMethods.handDownOtherParameters(upstreamCell);
                    slopes.waterEnergySlope(upstreamCell);
                    slopes.sedimentEnergySlope(upstreamCell);
                    // A margin cell has no method set of its own: it borrows that of the reach it feeds. The
                    // strategies hold no state of their own, so they are lent, not copied.
                    const RegularRiverReachMethods& borrowedMethods = reachMethods.regularRiverReachMethods;
                    borrowedMethods.calculateTau(upstreamCell, overallMethods);
                    borrowedMethods.calculateActiveWidth(upstreamCell, sedimentFlowMethods, overallMethods);
                    currentFlowType.updateChangeRateDependingParameters(upstreamCell);
                }
                flowMethods.handDownOtherParameters(cell);
                reachMethods.updateAdditionalRiverReachProperties();
                slopes.waterEnergySlope(cell);
                // Asked for separately because the water slope update refreshes this slope only
                // when the sediment method reads the water slope.
                slopes.sedimentEnergySlope(cell);
                reachMethods.calculateTau();
                reachMethods.calculateActiveWidth(sedimentFlowMethods);
                // Comes last, once slopes, shear stress and active width are new. Only the current
                // flow kind is updated, although the parameters above were handed down for all
                // flow methods.
                currentFlowType.updateChangeRateDependingParameters(cell);
            }
        } while (modifiers.furtherModificationIterationNecessary(riverSystemProperties));

        // Runs once after the iteration has ended, so a modifier can have the last word over rates
        // or input.
        for (RiverReachProperties& cell : cells)
            modifiers.finalModification(cell);

        // The final modification may have changed values that slopes, shear stresses and active
        // widths are built on, so these are renewed before the next flow kind starts.
        prepareCellsForModifiedChangeRates(sedimentFlowMethods, overallMethods);
    }
}

// Renews slopes, shear stress and active width from upstream to downstream without touching change
// rates or handing anything down. It is used before the first iteration and after the final
// modification.
void RegularRiverSystemMethods::prepareCellsForModifiedChangeRates(const SedimentFlowMethods& sedimentFlowMethods,
                                                                   const OverallMethods& overallMethods) const
{
    const SlopeUpdates slopes(overallMethods);
    for (const RiverReachMethods& reachMethods : riverReachMethods)
    {
        RiverReachProperties& cell = *reachMethods.riverReachProperties;
        RiverReachProperties& upstreamCell = feedingCell(cell);
        // The margin cell is brought up to date first, with the strategies of the reach it feeds.
        if (upstreamCell.upstreamMarginCell)
        {
            slopes.bedSlope(upstreamCell);
            slopes.waterEnergySlope(upstreamCell);
            slopes.sedimentEnergySlope(upstreamCell);
            const RegularRiverReachMethods& borrowedMethods = reachMethods.regularRiverReachMethods;
            borrowedMethods.calculateTau(upstreamCell, overallMethods);
            borrowedMethods.calculateActiveWidth(upstreamCell, sedimentFlowMethods, overallMethods);
        }
        // All three slopes are asked for in order of dependence, since the bed slope refreshes the
        // others only if their methods read it. Shear stress and active width follow because they
        // may build on the slopes.
        slopes.bedSlope(cell);
        slopes.waterEnergySlope(cell);
        slopes.sedimentEnergySlope(cell);
        reachMethods.calculateTau();
        reachMethods.calculateActiveWidth(sedimentFlowMethods);
    }
}

double RegularRiverSystemMethods::calculateTimeStep(const RiverSystemProperties& riverSystemProperties) const
{
    // Only returns the length. calculateAndHandDownChanges reads it from the overall parameters,
    // so it must be stored there before the changes are calculated.
    return flowMethods.calculateTimeStep(riverSystemProperties);
}

void RegularRiverSystemMethods::calculateAndHandDownChanges(RiverSystemProperties& riverSystemProperties)
{
    const double timeStep = riverSystemProperties.overallParameters->currentTimeStepLengthInSeconds;
    RegularRiverSystemProperties::CellVector& cells = riverSystemProperties.regularRiverSystemProperties.cellProperties;
    // Two full passes: a hand-down may correct the change of a cell further downstream, which must exist by then.
    for (RiverReachProperties& cell : cells)
        flowMethods.calculateChanges(cell, timeStep);
    for (RiverReachProperties& cell : cells)
        flowMethods.handDownChanges(cell);
}

void RegularRiverSystemMethods::performAdditionalReachActions()
{
    for (RiverReachMethods& reachMethods : riverReachMethods)
        reachMethods.performAdditionalRiverReachActions();
}

void RegularRiverSystemMethods::applyChanges(RiverSystemProperties& riverSystemProperties)
{
    // Changes are calculated and handed down for margin cells too, but not applied to them: their
    // state is a boundary condition, not a result of the balance.
    for (RiverReachProperties& cell : riverSystemProperties.regularRiverSystemProperties.cellProperties)
        if (!cell.upstreamMarginCell && !cell.downstreamMarginCell)
            flowMethods.applyChanges(cell);
}

void RegularRiverSystemMethods::updateRegularProperties(RiverSystemProperties& riverSystemProperties)
{
    RegularRiverSystemProperties::CellVector& cells = riverSystemProperties.regularRiverSystemProperties.cellProperties;
    // Cells first renew their own parameters from the last to the first; the hand-down then starts
    // from the first, once the whole vector is up to date. The iteration in
    // calculateAndModifyChangeRates uses the same two directions.
    for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell)
        flowMethods.updateOtherParameters(*cell);
    for (RiverReachProperties& cell : cells)
        flowMethods.handDownOtherParameters(cell);
}

void RegularRiverSystemMethods::updateAdditionalRiverReachProperties()
{
    for (RiverReachMethods& reachMethods : riverReachMethods)
        reachMethods.updateAdditionalRiverReachProperties();
}

void RegularRiverSystemMethods::updateBedSlopes(RiverSystemProperties& riverSystemProperties, const OverallMethods& overallMethods) const
{
    // Writes into a buffer kept as a member, which saves an allocation per call. Although this
    // method is const, two calls on the same object must not overlap.
    overallMethods.bedSlopeCalculationMethod->calculateInto(riverSystemProperties, networkSlopes);
    // Must be stored before the dependent updates: they read the bed slope from the cells, and the
    // water slope update overwrites this same buffer.
    riverSystemProperties.regularRiverSystemProperties.setSingleRegularParameter(ReachProperty::bedslope, networkSlopes);
    // All three slope methods must be set here, since their flags are read without a test for
    // null.
    if (overallMethods.waterEnergySlopeCalculationMethod->usesBedslopeVariable)
        updateWaterEnergySlopes(riverSystemProperties, overallMethods);
    if (overallMethods.sedimentEnergySlopeCalculationMethod->usesBedslopeVariable)
        updateSedimentEnergySlopes(riverSystemProperties, overallMethods);
}

void RegularRiverSystemMethods::updateWaterEnergySlopes(RiverSystemProperties& riverSystemProperties,
                                                        const OverallMethods& overallMethods) const
{
    overallMethods.waterEnergySlopeCalculationMethod->calculateInto(riverSystemProperties, networkSlopes);
    riverSystemProperties.regularRiverSystemProperties.setSingleRegularParameter(ReachProperty::waterEnergyslope, networkSlopes);
    // Follows the same chain as the single-cell form: sediment is refreshed only if its method
    // reads the slope just stored.
    if (overallMethods.sedimentEnergySlopeCalculationMethod->usesWaterEnergyslopeVariable)
        updateSedimentEnergySlopes(riverSystemProperties, overallMethods);
}

void RegularRiverSystemMethods::updateSedimentEnergySlopes(RiverSystemProperties& riverSystemProperties,
                                                           const OverallMethods& overallMethods) const
{
    // Uses two buffers of its own, so both results of one calculation are complete before either
    // is stored in the cells.
    overallMethods.sedimentEnergySlopeCalculationMethod->calculateReducedAndUnreducedSedimentEnergyslopeInto(
        riverSystemProperties, networkReducedSlopes, networkUnreducedSlopes);
    RegularRiverSystemProperties& network = riverSystemProperties.regularRiverSystemProperties;
    network.setSingleRegularParameter(ReachProperty::sedimentEnergyslope, networkReducedSlopes);
    network.setSingleRegularParameter(ReachProperty::unreducedSedimentEnergyslope, networkUnreducedSlopes);
}

void RegularRiverSystemMethods::updateBedSlope(RiverReachProperties& cell, const OverallMethods& overallMethods) const
{
    // Reads the methods and flags anew for this one cell and also refreshes the dependent slopes.
    // The sweeps keep one SlopeUpdates for many cells instead.
    SlopeUpdates(overallMethods).bedSlope(cell);
}

void RegularRiverSystemMethods::updateWaterEnergySlope(RiverReachProperties& cell, const OverallMethods& overallMethods) const
{
    SlopeUpdates(overallMethods).waterEnergySlope(cell);
}

void RegularRiverSystemMethods::updateSedimentEnergySlope(RiverReachProperties& cell, const OverallMethods& overallMethods) const
{
    SlopeUpdates(overallMethods).sedimentEnergySlope(cell);
}

void RegularRiverSystemMethods::updateTaus() const
{
    // Covers only cells that have an entry in riverReachMethods; lending strategies to upstream
    // margin cells is done in the sweeps.
    for (const RiverReachMethods& reachMethods : riverReachMethods)
        reachMethods.calculateTau();
}

void RegularRiverSystemMethods::updateActiveWidths() const
{
    // Fetched once before the loop and lent to each reach, so a missing sediment flow fails before
    // a width is changed.
    const SedimentFlowMethods& sedimentFlowMethods = sedimentFlowMethodsOf(flowMethods);
    for (const RiverReachMethods& reachMethods : riverReachMethods)
        reachMethods.calculateActiveWidth(sedimentFlowMethods);
}

ConstructionVariables RegularRiverSystemMethods::createConstructionVariables(const RiverSystemProperties& riverSystemProperties) const
{
    const std::map<int, int>& cellIDMap = riverSystemProperties.regularRiverSystemProperties.cellIDMap;
    ConstructionVariables record;
    record.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::RegularRiverSystemMethods;
    // Creates the list even when there are no reaches. The reference is used only until the loop
    // ends, before further keys are added.
    std::vector<ConstructionVariables>& reachRecords = record.labelledObjects["riverReachMethods"];
    for (const RiverReachMethods& reachMethods : riverReachMethods)
    {
        ConstructionVariables reachRecord = reachMethods.createConstructionVariables();
        // The at() calls throw if the reach record lacks its internalCellID, so that entry is
        // required.
        const int internalCellID = reachRecord.labelledInts.at("internalCellID").at(0);
        // Adds the user's cell ID beside the internal one, which stays in the record. Only this
        // level has the map for the conversion, since the reach's own record is made without it.
        reachRecord.labelledInts["cellID"] =
            std::vector<int>{CellIDConversions::getUserCellIDcorrespondingToRealCellID(internalCellID, cellIDMap)};
        // The record is not used again in this round, so it can be moved. The list keeps the
        // ascending internalCellID order set in the constructor.
        reachRecords.push_back(std::move(reachRecord));
    }
    record.labelledObjects["flowMethods"] = std::vector<ConstructionVariables>{flowMethods.createConstructionVariables()};
    record.labelledObjects["changeRateModifiers"] = std::vector<ConstructionVariables>{changeRateModifiers.createConstructionVariables()};
    return record;
}

} // namespace Kavrino
