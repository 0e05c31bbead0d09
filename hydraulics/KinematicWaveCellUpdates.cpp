#include "hydraulics/KinematicWaveCellUpdates.h"

#include <utility>

#include "engine/OverallMethods.h"
#include "hydraulics/CalcGradient.h"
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
    regular.maximumWaterdepth = alluviumChannel.convertCrossSectionalAreaIntoMaximumFlowDepth(
        (crossSectionalArea * regular.length + regular.waterVolumeChange) / regular.length);
}

void KinematicWaveCellUpdates::updateWaterEnergyslopeAndDependentSedimentEnergyslopes(RiverReachProperties& riverReachProperties,
                                                                                     const OverallMethods& overallMethods)
{
    RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
    regular.waterEnergyslope = overallMethods.waterEnergySlopeCalculationMethod->calculate(riverReachProperties);
    const CalcGradient& sedimentEnergySlopeCalculationMethod = *overallMethods.sedimentEnergySlopeCalculationMethod;
    if (sedimentEnergySlopeCalculationMethod.usesWaterEnergyslopeVariable)
    {
        const std::pair<double, double> reducedAndUnreduced =
            sedimentEnergySlopeCalculationMethod.calculateReducedAndUnreducedSedimentEnergyslope(riverReachProperties);
        regular.sedimentEnergyslope = reducedAndUnreduced.first;
        regular.unreducedSedimentEnergyslope = reducedAndUnreduced.second;
    }
}

} // namespace Kavrino
