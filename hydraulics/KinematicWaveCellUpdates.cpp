#include "hydraulics/KinematicWaveCellUpdates.h"

#include "state/RiverReachProperties.h"

namespace Kavrino
{

double KinematicWaveCellUpdates::inflowFromUpstreamCells(const RiverReachProperties& riverReachProperties)
{
    double inflow = 0.0;
    for (const RiverReachProperties* upstreamCell : riverReachProperties.upstreamCells)
    {
        inflow += upstreamCell->regularRiverReachProperties.discharge;
    }
    return inflow;
}

double KinematicWaveCellUpdates::courantFriedrichsLewyTimeStep(const RiverReachProperties& riverReachProperties, double courantFriedrichsLewyNumber)
{
    const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
    const double downstreamLength = riverReachProperties.downstreamCell->regularRiverReachProperties.length;
    const double shorterLength = (downstreamLength < regular.length) ? downstreamLength : regular.length;
    return courantFriedrichsLewyNumber * shorterLength / regular.flowVelocity;
}

void KinematicWaveCellUpdates::updateMaximumWaterdepthFromWaterVolumeChange(RiverReachProperties& riverReachProperties)
{
    if (riverReachProperties.upstreamMarginCell)
    {
        return;
    }
    RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
    const ChannelGeometry& alluviumChannel = *riverReachProperties.geometricalChannelBehaviour->alluviumChannel;
    const double crossSectionalArea = alluviumChannel.convertMaximumFlowDepthIntoCrossSectionalArea(regular.maximumWaterdepth);
    regular.maximumWaterdepth = alluviumChannel.convertCrossSectionalAreaIntoMaximumFlowDepth(
        (crossSectionalArea * regular.length + regular.waterVolumeChange) / regular.length);
}

} // namespace Kavrino
