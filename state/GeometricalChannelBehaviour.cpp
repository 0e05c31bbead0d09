#include "state/GeometricalChannelBehaviour.h"

#include <string>
#include <utility>

namespace Kavrino
{

GeometricalChannelBehaviour::GeometricalChannelBehaviour()
    : typeOfGeometricalChannelBehaviour(CombinerVariables::TypesOfGeometricalChannelBehaviour::ParallelShiftOfBasicGeometry),
      alluviumChannel()
{
}

GeometricalChannelBehaviour::GeometricalChannelBehaviour(
    CombinerVariables::TypesOfGeometricalChannelBehaviour typeOfGeometricalChannelBehaviour,
    const ChannelGeometry* alluviumChannel)
    : typeOfGeometricalChannelBehaviour(typeOfGeometricalChannelBehaviour),
      alluviumChannel(alluviumChannel != nullptr ? alluviumChannel->createChannelGeometryPointerCopy() : nullptr)
{
}

GeometricalChannelBehaviour::~GeometricalChannelBehaviour() = default;

double GeometricalChannelBehaviour::activePerimeter(double activeWidth) const
{
    return alluviumChannel->convertActiveWidthIntoActivePerimeter(activeWidth);
}

Grains GeometricalChannelBehaviour::convertActiveWidthAndOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurface(
    double activeWidth, Grains overallSedimentVolumeIncrement) const
{
    const double perimeter = activePerimeter(activeWidth);
    if (perimeter == 0.0)
    {
        // A dry cell has no bed surface: nothing may be spread over it, and dividing would
        // write infinities or NaN into the strata.
        if (overallSedimentVolumeIncrement.areFractionsZero())
        {
            return overallSedimentVolumeIncrement;
        }
        throw std::string("Conversion of a non-zero sediment volume into a volume per unit bed surface at zero active perimeter.");
    }
    return std::move(overallSedimentVolumeIncrement) / perimeter;
}

Grains GeometricalChannelBehaviour::convertActiveWidthAndSedimentVolumePerUnitBedSurfaceIntoOverallActiveSedimentVolume(
    double activeWidth, Grains sedimentVolumePerUnitBedSurface) const
{
    return std::move(sedimentVolumePerUnitBedSurface) * activePerimeter(activeWidth);
}

} // namespace Kavrino
