#pragma once

#include <cstddef>
#include <limits>
#include <map>
#include <vector>

#include "engine/ChangeRateModifiersType.h"
#include "foundation/TimeSeries.h"

namespace Kavrino
{

class OverallMethods;

// Imposes time series of reach properties on cells, interpolated linearly in time, either as the
// property's value or added to it. Entries behind the current time are consumed as the run proceeds.
class InputPropertyTimeSeriesLinearlyInterpolated : public ChangeRateModifiersType
{
public:
    // The overall methods are not owned; their flow resistance brings discharge, depth and velocity into line.
    InputPropertyTimeSeriesLinearlyInterpolated(CombinerVariables::TypesOfGeneralFlowMethods correspondingGeneralFlowMethod,
                                                std::vector<TimeSeries> timeSeriesInputs,
                                                bool ensureModificationAgainstOtherChangeRateModifiers,
                                                const OverallMethods& overallMethods);
    ~InputPropertyTimeSeriesLinearlyInterpolated() override;
    // The look-up by cell points into the map: copies go through createChangeRateModifiersTypePointerCopy.
    InputPropertyTimeSeriesLinearlyInterpolated(const InputPropertyTimeSeriesLinearlyInterpolated&) = delete;
    InputPropertyTimeSeriesLinearlyInterpolated& operator=(const InputPropertyTimeSeriesLinearlyInterpolated&) = delete;

    // All series still held, cell by cell in ascending real cell ID, within a cell in list order.
    std::vector<TimeSeries> createSingleTimeSeriesVectorCopy() const;

    ChangeRateModifiersType* createChangeRateModifiersTypePointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<ChangeRateModifiersType>& description();
    void inputModification(RiverReachProperties& cell) override;
    void modificationBeforeUpdates(RiverReachProperties& cell) override;
    bool furtherModificationIterationNecessary(const RiverReachProperties& cell) const override;
    void finalModification(RiverReachProperties& cell) override;

    void applyModification(RiverReachProperties& cell);

private:
    // Whether a series of added values takes part in the current phase; absolute values always do.
    bool seriesAppliesInCurrentPhase(const TimeSeries& series) const;
    // Sets depth and velocity, discharge and depth, or discharge and velocity after one of the three was set.
    void bringHydraulicsIntoLine(CombinerVariables::TypesOfRegularRiverReachProperties property,
                                 RiverReachProperties& cell) const;

    // A series and the position of its first entry that the simulated time has not passed. Passed entries
    // are stepped over instead of erased: erasing the first entry moves all others, at every step of a
    // long hydrograph. Copies and records leave the passed entries out.
    struct HeldSeries
    {
        // The times and numbers of the entries at firstEntry and the next, copied from them when
        // firstEntry moves: the entries lie in a block of their own that no other work of a step reads,
        // so that reading them in every pass over the cells would wait for memory each time.
        struct Pair
        {
            double t0;
            double y0;
            double t1;
            double y1;
        };

        // The pair from firstEntry on; REQUIRES two entries from there on.
        const Pair& pairFromFirstEntry()
        {
            if (pairFrom != firstEntry)
            {
                const TimeSeriesEntry& first = series.timeSeries[firstEntry];
                const TimeSeriesEntry& second = series.timeSeries[firstEntry + 1];
                pair = Pair{first.elapsedSeconds, first.doubleValue, second.elapsedSeconds, second.doubleValue};
                pairFrom = firstEntry;
            }
            return pair;
        }

        TimeSeries series;
        std::size_t firstEntry;
        std::size_t pairFrom = std::numeric_limits<std::size_t>::max();
        Pair pair{};
    };

    // The series of the cell; nullptr for a cell without any.
    std::vector<HeldSeries>* seriesOf(const RiverReachProperties& cell);
    void applySeriesOfCell(std::vector<HeldSeries>& seriesOfCell, RiverReachProperties& cell);

    std::map<int, std::vector<HeldSeries>> timeSeriesByCell;
    // By real cell ID (0 or more): the cell's entry in the map (whose nodes stay where they are) or
    // nullptr, so that every cell, at every pass of every step, is found or passed over without a look-up.
    std::vector<std::vector<HeldSeries>*> seriesByPosition;
    bool ensureModificationAgainstOtherChangeRateModifiers;
    const OverallMethods* overallMethods;
    int modificationPhase;
};

} // namespace Kavrino
