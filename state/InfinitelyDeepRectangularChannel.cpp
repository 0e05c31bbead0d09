/*
 * Gives the exact and approximate hydraulics of a channel with a flat floor and vertical walls, in
 * closed form from its width alone. Area and depth are proportional, so conversions between them
 * are plain multiplications or divisions by the width. The exact hydraulic radius counts both
 * walls, whereas the approximations equate it with the depth; a depth turned into a radius by one
 * set has to be turned back by the same set. A new width enters through setInternalParameters,
 * which also renews the stamp of the base class.
 */
#include "state/InfinitelyDeepRectangularChannel.h"

#include <memory>

namespace Kavrino
{

// The width is not tested; it divides in several conversions, so it has to be above 0.
InfinitelyDeepRectangularChannel::InfinitelyDeepRectangularChannel(double channelWidth) :
    ChannelGeometry(CombinerVariables::TypesOfChannelGeometry::InfinitelyDeepRectangularChannel),
    channelWidth(channelWidth)
{
}

ChannelGeometry* InfinitelyDeepRectangularChannel::createChannelGeometryPointerCopy() const
{
    return new InfinitelyDeepRectangularChannel(channelWidth);
}

ConstructionVariables InfinitelyDeepRectangularChannel::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record({channelWidth});
}

const DescribedRealisation<ChannelGeometry>& InfinitelyDeepRectangularChannel::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    using Type = CombinerVariables::TypesOfChannelGeometry;
    // Built once, on the first call. The factory looks the width up by the name given to
    // numberParameter, so the two strings have to agree.
    static const DescribedRealisation<ChannelGeometry> described{
        describedRealisation(Interfaces::ChannelGeometry, Type::InfinitelyDeepRectangularChannel,
                             {numberParameter("channelWidth", "")}),
        [](const ParameterValues& values) -> std::unique_ptr<ChannelGeometry>
        {
            return std::make_unique<InfinitelyDeepRectangularChannel>(values.number("channelWidth"));
        }};
    return described;
}

PowerLawRelation InfinitelyDeepRectangularChannel::maximumFlowDepthAsPowerLawFunctionOfCrossSectionalArea() const
{
    // For a width of 10 the factor is 0.1, so an area of 20 gives a depth of 2.
    return PowerLawRelation(0.0, 1.0 / channelWidth, 1.0);
}

PowerLawRelation InfinitelyDeepRectangularChannel::crossSectionalAreaAsPowerLawFunctionOfMaximumFlowDepth() const
{
    return PowerLawRelation(0.0, channelWidth, 1.0);
}

PowerLawRelation InfinitelyDeepRectangularChannel::meanFlowDepthAsPowerLawFunctionOfMaximumFlowDepth() const
{
    return PowerLawRelation(0.0, 1.0, 1.0);
}

PowerLawRelation InfinitelyDeepRectangularChannel::channelWidthAsPowerLawFunctionOfLevel() const
{
    return PowerLawRelation(0.0, channelWidth, 0.0);
}

PowerLawRelation InfinitelyDeepRectangularChannel::hydraulicRadiusAsPowerLawFunctionOfCrossSectionalArea() const
{
    // The walls make the exact radius A*w/(w*w + 2*A), which is no power law.
    return PowerLawRelation(false);
}

PowerLawRelation InfinitelyDeepRectangularChannel::hydraulicRadiusAsPowerLawFunctionOfCrossSectionalAreaUsingApproximations() const
{
    // Wide-channel approximation: the radius is the depth.
    return maximumFlowDepthAsPowerLawFunctionOfCrossSectionalArea();
}

PowerLawRelation InfinitelyDeepRectangularChannel::hydraulicRadiusAsPowerLawFunctionOfMaximumFlowDepth() const
{
    // The exact radius h*w/(w + 2*h) flattens out with depth, so no single exponent fits it.
    return PowerLawRelation(false);
}

PowerLawRelation InfinitelyDeepRectangularChannel::hydraulicRadiusAsPowerLawFunctionOfMaximumFlowDepthUsingApproximations() const
{
    return PowerLawRelation(0.0, 1.0, 1.0);
}

double InfinitelyDeepRectangularChannel::convertCrossSectionalAreaIntoMaximumFlowDepthStartingAtCertainLevel(double crossSectionalArea, double) const
{
    // With vertical walls the starting level does not matter.
    return crossSectionalArea / channelWidth;
}

double InfinitelyDeepRectangularChannel::convertMaximumFlowDepthIntoCrossSectionalArea(double maximumFlowDepth) const
{
    return maximumFlowDepth * channelWidth;
}

double InfinitelyDeepRectangularChannel::convertMaximumFlowDepthIntoMeanFlowDepth(double maximumFlowDepth) const
{
    return maximumFlowDepth;
}

double InfinitelyDeepRectangularChannel::convertMaximumFlowDepthIntoHydraulicRadius(double maximumFlowDepth) const
{
    // Width 10 and depth 2 give 20 / 14, about 1.43, the same as area over wetted perimeter in the
    // base class.
    return maximumFlowDepth * channelWidth / (channelWidth + 2.0 * maximumFlowDepth);
}

double InfinitelyDeepRectangularChannel::convertMaximumFlowDepthIntoHydraulicRadiusUsingApproximations(double maximumFlowDepth) const
{
    return maximumFlowDepth;
}

double InfinitelyDeepRectangularChannel::convertHydraulicRadiusIntoMaximumFlowDepth(double hydraulicRadius) const
{
    // Solves the exact radius for the depth. The radius nears half the width as the depth grows,
    // so it has to stay below that: at width 10, a radius of 20 / 14 leads back to 2, 5 divides by
    // zero and larger values give a negative depth.
    return hydraulicRadius * channelWidth / (channelWidth - 2.0 * hydraulicRadius);
}

double InfinitelyDeepRectangularChannel::convertHydraulicRadiusIntoMaximumFlowDepthUsingApproximations(double hydraulicRadius) const
{
    return hydraulicRadius;
}

double InfinitelyDeepRectangularChannel::getChannelWidthAtCertainLevel(double) const
{
    return channelWidth;
}

double InfinitelyDeepRectangularChannel::convertCrossSectionalAreaIntoWettedPerimeterStartingAtCertainLevelWithoutFloor(double crossSectionalArea, double level) const
{
    return 2.0 * convertCrossSectionalAreaIntoMaximumFlowDepthStartingAtCertainLevel(crossSectionalArea, level);
}

double InfinitelyDeepRectangularChannel::convertCrossSectionalAreaIntoWettedPerimeterStartingAtCertainLevelWithPlanarFloor(double crossSectionalArea, double level) const
{
    // Two walls of depth 2 and a floor of 10 give 14 for an area of 20.
    return 2.0 * convertCrossSectionalAreaIntoMaximumFlowDepthStartingAtCertainLevel(crossSectionalArea, level) + channelWidth;
}

double InfinitelyDeepRectangularChannel::getMeanFlowDepthForActiveWidth(double maximumFlowDepth, double) const
{
    return maximumFlowDepth;
}

double InfinitelyDeepRectangularChannel::getHydraulicRadiusForActiveWidth(double maximumFlowDepth, double activeWidth) const
{
    // The negated test also sends NaN here, so it ends with radius 0.
    if (!(activeWidth > 0.0))
    {
        return 0.0;
    }
    // Narrower than 99 % of the width, the active width lies clear of the walls.
    if (activeWidth < 0.99 * channelWidth)
    {
        // At width 10 and depth 2, an active width of 9.8 gives 2, while 9.95 falls through to the
        // wall formula and gives about 1.43, so the result jumps at 9.9.
        return maximumFlowDepth;
    }
    return maximumFlowDepth * channelWidth / (channelWidth + 2.0 * maximumFlowDepth);
}

double InfinitelyDeepRectangularChannel::getHydraulicRadiusForActiveWidthUsingApproximations(double maximumFlowDepth, double activeWidth) const
{
    return (activeWidth > 0.0) ? maximumFlowDepth : 0.0;
}

double InfinitelyDeepRectangularChannel::convertActiveWidthIntoActivePerimeter(double activeWidth) const
{
    // The walls are left out and the floor is the upper limit: at width 10, an active width of 12
    // gives 10 and 4 gives 4.
    return (activeWidth > channelWidth) ? channelWidth : activeWidth;
}

ChannelGeometry::InternalParameters InfinitelyDeepRectangularChannel::getInternalParameters() const
{
    return getSingleInternalParameter(channelWidth);
}

void InfinitelyDeepRectangularChannel::setInternalParameters(const InternalParameters& internalParameters)
{
    // Reading throws before the assignment on a wrong type or an empty list, so the old width and
    // its stamp stay together.
    channelWidth = readSingleInternalParameter(internalParameters);
    parametersChanged();
}

}
