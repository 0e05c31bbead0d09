/*
 * Converts a cell's stored water volume change into a new maximum depth through the channel
 * geometry. The change must be set beforehand and applied once, since it is added to the volume of
 * the current depth and is not reset here.
 */
#include "hydraulics/KinematicWaveCellUpdates.h"

#include "state/RiverReachProperties.h"

namespace Kavrino
{

void KinematicWaveCellUpdates::updateMaximumWaterdepthFromWaterVolumeChange(RiverReachProperties& riverReachProperties)
{
    if (riverReachProperties.upstreamMarginCell)
    {
        return;
    }
    RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
    const ChannelGeometry& alluviumChannel = *riverReachProperties.geometricalChannelBehaviour->alluviumChannel;
    const double crossSectionalArea = alluviumChannel.convertMaximumFlowDepthIntoCrossSectionalArea(regular.maximumWaterdepth);
    // Area 10, length 100 and a change of 50 give 1050 / 100, an area of 10.5 to convert back.
    regular.maximumWaterdepth = alluviumChannel.convertCrossSectionalAreaIntoMaximumFlowDepth(
        (crossSectionalArea * regular.length + regular.waterVolumeChange) / regular.length);
}

} // namespace Kavrino
