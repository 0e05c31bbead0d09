#pragma once

#include <utility>

#include "engine/OverallMethods.h"
#include "hydraulics/CalcGradient.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

// The per-cell work the water flows share.
class KinematicWaveCellUpdates
{
public:
    KinematicWaveCellUpdates() = delete;

    // The sum of the discharges of the cell's upstream cells, in the order the cell holds them; 0 without any.
    // This and the next are inline: the water flows ask them of every cell every step.
    static double inflowFromUpstreamCells(const RiverReachProperties& riverReachProperties)
    {
        double inflow = 0.0;
        for (const RiverReachProperties* upstreamCell : riverReachProperties.upstreamCells)
        {
            inflow += upstreamCell->regularRiverReachProperties.discharge;
        }
        return inflow;
    }
    // courantFriedrichsLewyNumber times the smaller of the cell's length and its downstream cell's, over
    // the cell's flow velocity: infinite for still water. REQUIRES: a cell with a downstream cell.
    static double courantFriedrichsLewyTimeStep(const RiverReachProperties& riverReachProperties, double courantFriedrichsLewyNumber)
    {
        const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
        const double downstreamLength = riverReachProperties.downstreamCell->regularRiverReachProperties.length;
        const double shorterLength = (downstreamLength < regular.length) ? downstreamLength : regular.length;
        return courantFriedrichsLewyNumber * shorterLength / regular.flowVelocity;
    }

    // applyChange: the maximum water depth of the cross-section that holds the cell's water plus its
    // waterVolumeChange (m^3) over the cell's length, through the cell's alluvium channel. Discharge
    // and velocity stay; an upstream margin cell is left as it is.
    static void updateMaximumWaterdepthFromWaterVolumeChange(RiverReachProperties& riverReachProperties);
    // handDownOtherParameters, on every cell: the water energy slope of the run's water-energy-slope
    // method, then the sediment pair where the sediment-energy-slope method reads the water energy slope.
    // Inline: every sweep asks it of every cell.
    static void updateWaterEnergyslopeAndDependentSedimentEnergyslopes(RiverReachProperties& riverReachProperties,
                                                                        const OverallMethods& overallMethods)
    {
        RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
        regular.waterEnergyslope = overallMethods.waterEnergySlopeCalculationMethod->calculate(riverReachProperties);
        const CalcGradient& sedimentEnergySlopeCalculationMethod = *overallMethods.sedimentEnergySlopeCalculationMethod;
        if (sedimentEnergySlopeCalculationMethod.usesWaterEnergyslopeVariable)
        {
            regular.setSedimentEnergyslopes(
                sedimentEnergySlopeCalculationMethod.calculateReducedAndUnreducedSedimentEnergyslope(riverReachProperties));
        }
    }
};

} // namespace Kavrino
