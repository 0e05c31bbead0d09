/*
 * Imposes or adds values on single river cells, read off time series between two neighbouring
 * entries. The constructor groups the series by cell; the three modification hooks set the shared
 * phase and pass the cell to applyModification, the latter two just when the ensure flag is set.
 * There the cell's series step past entries the simulated time has reached, write the interpolated
 * value and bring the dependent flow variables into line. The run is expected to move forward in
 * time, as passed entries do not come back.
 */
#include "engine/InputPropertyTimeSeriesLinearlyInterpolated.h"

#include <cstddef>
#include <memory>
#include <utility>

#include "engine/HighestOrderStructuresPointers.h"
#include "engine/OverallMethods.h"
#include "hydraulics/FlowResistance.h"
#include "state/OverallParameters.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

namespace
{

constexpr int inputPhase = 0;
constexpr int beforeUpdatesPhase = 1;
constexpr int finalPhase = 2;

} // namespace

InputPropertyTimeSeriesLinearlyInterpolated::InputPropertyTimeSeriesLinearlyInterpolated(
    CombinerVariables::TypesOfGeneralFlowMethods correspondingGeneralFlowMethod,
    std::vector<TimeSeries> timeSeriesInputs, bool ensureModificationAgainstOtherChangeRateModifiers,
    const OverallMethods& overallMethods)
    : ChangeRateModifiersType(CombinerVariables::TypesOfChangeRateModifiers::InputPropertyTimeSeriesLinearlyInterpolated,
                              correspondingGeneralFlowMethod),
      timeSeriesByCell(),
      ensureModificationAgainstOtherChangeRateModifiers(ensureModificationAgainstOtherChangeRateModifiers),
      overallMethods(&overallMethods),
      modificationPhase(inputPhase)
{
    for (TimeSeries& series : timeSeriesInputs)
    {
        const int realCellID = series.realCellID;
        // operator[] creates the cell's list at its first series. Further push_backs may move the
        // elements, but the vector object itself stays in its map node, so the address stored
        // below remains valid.
        std::vector<HeldSeries>& seriesOfCell = timeSeriesByCell[realCellID];
        seriesOfCell.push_back(HeldSeries{std::move(series), 0});
        if (realCellID >= 0)
        {
            const std::size_t position = static_cast<std::size_t>(realCellID);
            // Grows just as far as the highest cell ID seen. Series for cells 2 and 5 give six
            // slots, with nullptr in 0, 1, 3 and 4. Negative IDs get no slot and are found through
            // the map.
            if (position >= seriesByPosition.size())
                seriesByPosition.resize(position + 1, nullptr);
            seriesByPosition[position] = &seriesOfCell;
        }
    }
}

InputPropertyTimeSeriesLinearlyInterpolated::~InputPropertyTimeSeriesLinearlyInterpolated() {}

std::vector<TimeSeries> InputPropertyTimeSeriesLinearlyInterpolated::createSingleTimeSeriesVectorCopy() const
{
    std::vector<TimeSeries> result;
    for (const std::pair<const int, std::vector<HeldSeries>>& cellSeries : timeSeriesByCell)
    {
        for (const HeldSeries& held : cellSeries.second)
        {
            result.push_back(held.series);
            std::vector<TimeSeriesEntry>& entries = result.back().timeSeries;
            // Drops what the run has passed. The constructor starts a series at entry 0, so an
            // object built from this list goes on with the same pair.
            entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(held.firstEntry));
        }
    }
    return result;
}

ChangeRateModifiersType* InputPropertyTimeSeriesLinearlyInterpolated::createChangeRateModifiersTypePointerCopy() const
{
    // The caller owns the new object. It refers to the same overall methods, which must therefore
    // outlive the copy too.
    return new InputPropertyTimeSeriesLinearlyInterpolated(correspondingGeneralFlowMethod,
                                                           createSingleTimeSeriesVectorCopy(),
                                                           ensureModificationAgainstOtherChangeRateModifiers,
                                                           *overallMethods);
}

ConstructionVariables InputPropertyTimeSeriesLinearlyInterpolated::createConstructionVariables() const
{
    std::vector<ConstructionVariables> seriesRecords;
    for (const TimeSeries& series : createSingleTimeSeriesVectorCopy())
        seriesRecords.push_back(series.createConstructionVariables());
    // One value per parameter, in reading order.
    return description().description.record(
        {correspondingGeneralFlowMethodText(), std::move(seriesRecords), ensureModificationAgainstOtherChangeRateModifiers});
}

const DescribedRealisation<ChangeRateModifiersType>& InputPropertyTimeSeriesLinearlyInterpolated::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    // Built at the first call and then shared. createConstructionVariables hands over its values
    // by position in this parameter list, while the factory reads them by label, so a new order or
    // name has to be carried through both.
    static const DescribedRealisation<ChangeRateModifiersType> described{
        describedRealisation(Interfaces::ChangeRateModifiersType,
                             CombinerVariables::TypesOfChangeRateModifiers::InputPropertyTimeSeriesLinearlyInterpolated,
                             {correspondingGeneralFlowMethodParameter(),
                              strategyListParameter("timeSeriesInputs", Interfaces::TimeSeries, ""),
                              ensureModificationAgainstOtherChangeRateModifiersParameter()}),
        [](const ParameterValues& values) -> std::unique_ptr<ChangeRateModifiersType>
        {
            // Bound once all labels are read, so a missing label is reported before missing overall methods.
            const OverallMethods& overallMethods =
                values.built().builtOverallMethods("InputPropertyTimeSeriesLinearlyInterpolated");
            return std::make_unique<InputPropertyTimeSeriesLinearlyInterpolated>(
                generalFlowMethodOf(values), values.strategyListCopies<TimeSeries>("timeSeriesInputs"),
                values.flag("ensureModificationAgainstOtherChangeRateModifiers"), overallMethods);
        }};
    return described;
}

bool InputPropertyTimeSeriesLinearlyInterpolated::seriesAppliesInCurrentPhase(const TimeSeries& series) const
{
    if (!series.surplusInsteadOfAbsoluteValues)
        return true;
    // Added values must enter once per step: at its start, or at its end when so chosen.
    switch (modificationPhase)
    {
    case inputPhase:
        return !series.finalInsteadOfInitialAdding;
    case finalPhase:
        return series.finalInsteadOfInitialAdding;
    // beforeUpdatesPhase ends here: a surplus added in the middle as well would count twice in one
    // step.
    default:
        return false;
    }
}

void InputPropertyTimeSeriesLinearlyInterpolated::bringHydraulicsIntoLine(
    CombinerVariables::TypesOfRegularRiverReachProperties property, RiverReachProperties& cell) const
{
    using Property = CombinerVariables::TypesOfRegularRiverReachProperties;
    RegularRiverReachProperties& values = cell.regularRiverReachProperties;
    const FlowResistance& flowResistance = *overallMethods->flowResistance;
    // Discharge, depth and velocity are tied by the flow resistance: the one just set is the input
    // and the other two follow. For other properties no branch applies and the cell stays as it
    // is.
    if (property == Property::discharge)
    {
        const std::pair<double, double> depthAndVelocity =
            flowResistance.calculateFlowDepthAndFlowVelocityUsingDischargeAsInput(values.discharge, cell);
        values.maximumWaterdepth = depthAndVelocity.first;
        values.flowVelocity = depthAndVelocity.second;
    }
    else if (property == Property::flowVelocity)
    {
        const std::pair<double, double> dischargeAndDepth =
            flowResistance.calculateDischargeAndFlowDepthUsingFlowVelocityAsInput(values.flowVelocity, cell);
        values.discharge = dischargeAndDepth.first;
        values.maximumWaterdepth = dischargeAndDepth.second;
    }
    else if (property == Property::maximumWaterdepth)
    {
        const std::pair<double, double> dischargeAndVelocity =
            flowResistance.calculateDischargeAndFlowVelocityUsingFlowDepthAsInput(values.maximumWaterdepth, cell);
        values.discharge = dischargeAndVelocity.first;
        values.flowVelocity = dischargeAndVelocity.second;
    }
}

std::vector<InputPropertyTimeSeriesLinearlyInterpolated::HeldSeries>* InputPropertyTimeSeriesLinearlyInterpolated::seriesOf(
    const RiverReachProperties& cell)
{
    if (cell.internalCellID >= 0)
    {
        const std::size_t position = static_cast<std::size_t>(cell.internalCellID);
        return position < seriesByPosition.size() ? seriesByPosition[position] : nullptr;
    }
    const std::map<int, std::vector<HeldSeries>>::iterator found = timeSeriesByCell.find(cell.internalCellID);
    return found == timeSeriesByCell.end() ? nullptr : &found->second;
}

void InputPropertyTimeSeriesLinearlyInterpolated::applyModification(RiverReachProperties& cell)
{
    // Most cells have no series: they cost a look into a vector, not the call below.
    if (std::vector<HeldSeries>* seriesOfCell = seriesOf(cell))
        applySeriesOfCell(*seriesOfCell, cell);
}

void InputPropertyTimeSeriesLinearlyInterpolated::applySeriesOfCell(std::vector<HeldSeries>& seriesOfCell, RiverReachProperties& cell)
{
    const double t = cell.overallParameters->elapsedSeconds;
    RegularRiverReachProperties& values = cell.regularRiverReachProperties;

    bool anySeriesMarked = false;
    std::size_t lastMarkedSeries = 0;
    for (std::size_t index = 0; index < seriesOfCell.size(); ++index)
    {
        HeldSeries& held = seriesOfCell[index];
        const TimeSeries& series = held.series;
        if (!seriesAppliesInCurrentPhase(series))
            continue;
        const std::vector<TimeSeriesEntry>& entries = series.timeSeries;
        // firstEntry moves on only while two entries remain, so it never exceeds the size and the
        // unsigned differences below cannot wrap. An empty list gives 0 and counts as finished.
        std::size_t& firstEntry = held.firstEntry;
        // Consume entries that lie behind t; a series without a pair of entries around t is finished.
        bool finished = entries.size() - firstEntry < 2;
        // finished is tested first because the pair needs two entries. With entries at 0, 60 and
        // 120 s, t = 60 moves on to the pair 60 to 120, while t = 130 passes both pairs and
        // finishes the series. Reaching the last entry's time thus ends the series.
        while (!finished && t >= held.pairFromFirstEntry().t1)
        {
            ++firstEntry;
            finished = entries.size() - firstEntry < 2;
        }
        if (finished)
        {
            anySeriesMarked = true;
            // Just remembered, since erasing inside the loop would shift the indices and
            // references in use. A list that becomes empty stays in the map, so the pointers in
            // seriesByPosition remain usable.
            lastMarkedSeries = index;
            continue;
        }
        const HeldSeries::Pair& pair = held.pairFromFirstEntry();
        // Before the first entry, and for a NaN time, nothing is imposed.
        if (!(t >= pair.t0))
            continue;
        // With times that are numbers, t now lies from t0 up to but not including t1, so the
        // divisor below is above zero. Two entries with equal times are either stepped past or not
        // yet reached.
        const double t0 = pair.t0;
        const double t1 = pair.t1;
        if (CombinerVariables::regularRiverReachPropertyIsGrains(series.property))
        {
            // The held pair carries plain numbers alone, so grain values come from the entries
            // themselves. The third argument is the elapsed share: 0.25 for t = 25 between 0 and
            // 100 s.
            const TimeSeriesEntry& first = entries[firstEntry];
            const TimeSeriesEntry& second = entries[firstEntry + 1];
            Grains value = Grains::interpolateLinearly(first.grainsValue, second.grainsValue, (t - t0) / (t1 - t0));
            if (series.surplusInsteadOfAbsoluteValues)
                value.add(values.getGrainsProperty(series.property));
            values.setGrainsProperty(series.property, value);
        }
        else
        {
            const double y0 = pair.y0;
            const double y1 = pair.y1;
            // For 10 at 0 s and 20 at 100 s, t = 25 gives 10 + 10 * 25 / 100 = 12.5. As a surplus
            // on a present value of 100 it becomes 112.5.
            double value = y0 + (y1 - y0) * (t - t0) / (t1 - t0);
            if (series.surplusInsteadOfAbsoluteValues)
                value = value + values.getDoubleProperty(series.property);
            values.setDoubleProperty(series.property, value);
        }
        // Done after each applied series, not once at the end, so that a later series of the cell
        // meets matching values: a depth surplus after an imposed discharge is added to the depth
        // belonging to that discharge.
        bringHydraulicsIntoLine(series.property, cell);
    }
    // One finished series per call; the others are found finished again by later calls.
    if (anySeriesMarked)
        seriesOfCell.erase(seriesOfCell.begin() + static_cast<std::ptrdiff_t>(lastMarkedSeries));
}

void InputPropertyTimeSeriesLinearlyInterpolated::inputModification(RiverReachProperties& cell)
{
    modificationPhase = inputPhase;
    applyModification(cell);
}

void InputPropertyTimeSeriesLinearlyInterpolated::modificationBeforeUpdates(RiverReachProperties& cell)
{
    modificationPhase = beforeUpdatesPhase;
    // Imposes absolute values once more, over what other modifiers may have written since the
    // input phase.
    if (ensureModificationAgainstOtherChangeRateModifiers)
        applyModification(cell);
}

bool InputPropertyTimeSeriesLinearlyInterpolated::furtherModificationIterationNecessary(const RiverReachProperties&) const
{
    return false;
}

void InputPropertyTimeSeriesLinearlyInterpolated::finalModification(RiverReachProperties& cell)
{
    modificationPhase = finalPhase;
    // With the flag, absolute values are imposed again and the surpluses chosen for the end of the
    // step are added. Without it, just the phase is recorded.
    if (ensureModificationAgainstOtherChangeRateModifiers)
        applyModification(cell);
}

} // namespace Kavrino
