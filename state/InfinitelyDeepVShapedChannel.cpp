/*
 * Gives closed-form relations between flow depth, area, width and hydraulic radius for a V-shaped
 * cross-section. The formulas rest on one stored slope: at depth h the width is 2h / bankSlope and
 * the area h * h / bankSlope. Whole-section relations come both as power laws and as direct
 * conversions, and the two forms have to stay in step when one is changed. The slope is a divisor
 * and stands under square roots, so it has to be above zero.
 */
#include "state/InfinitelyDeepVShapedChannel.h"

#include <cmath>
#include <memory>

namespace Kavrino
{

InfinitelyDeepVShapedChannel::InfinitelyDeepVShapedChannel(double bankSlope) :
    ChannelGeometry(CombinerVariables::TypesOfChannelGeometry::InfinitelyDeepVShapedChannel),
    bankSlope(bankSlope)
{
}

ChannelGeometry* InfinitelyDeepVShapedChannel::createChannelGeometryPointerCopy() const
{
    return new InfinitelyDeepVShapedChannel(bankSlope);
}

ConstructionVariables InfinitelyDeepVShapedChannel::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record({bankSlope});
}

const DescribedRealisation<ChannelGeometry>& InfinitelyDeepVShapedChannel::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    using Type = CombinerVariables::TypesOfChannelGeometry;
    // Built on the first call and shared from then on, so the returned reference stays valid. The
    // parameter name listed here has to match the one the factory reads.
    static const DescribedRealisation<ChannelGeometry> described{
        describedRealisation(Interfaces::ChannelGeometry, Type::InfinitelyDeepVShapedChannel,
                             {numberParameter("bankSlope", "")}),
        [](const ParameterValues& values) -> std::unique_ptr<ChannelGeometry>
        {
            return std::make_unique<InfinitelyDeepVShapedChannel>(values.number("bankSlope"));
        }};
    return described;
}

// Inverts area = depth * depth / bankSlope. With slope 0.5 and area 8 the depth is sqrt(0.5) *
// sqrt(8) = 2.
PowerLawRelation InfinitelyDeepVShapedChannel::maximumFlowDepthAsPowerLawFunctionOfCrossSectionalArea() const
{
    return PowerLawRelation(0.0, std::sqrt(bankSlope), 0.5);
}

PowerLawRelation InfinitelyDeepVShapedChannel::crossSectionalAreaAsPowerLawFunctionOfMaximumFlowDepth() const
{
    return PowerLawRelation(0.0, 1.0 / bankSlope, 2.0);
}

// Area over width, (h * h / bankSlope) / (2h / bankSlope), leaves h / 2 whatever the slope.
PowerLawRelation InfinitelyDeepVShapedChannel::meanFlowDepthAsPowerLawFunctionOfMaximumFlowDepth() const
{
    return PowerLawRelation(0.0, 0.5, 1.0);
}

PowerLawRelation InfinitelyDeepVShapedChannel::channelWidthAsPowerLawFunctionOfLevel() const
{
    return PowerLawRelation(0.0, 2.0 / bankSlope, 1.0);
}

// Puts depth = sqrt(bankSlope * area) into the depth-based form below, which is why the slope
// appears in both the numerator and the denominator under the root.
PowerLawRelation InfinitelyDeepVShapedChannel::hydraulicRadiusAsPowerLawFunctionOfCrossSectionalArea() const
{
    return PowerLawRelation(0.0, std::sqrt(bankSlope / (bankSlope * bankSlope + 1.0)), 0.5);
}

PowerLawRelation InfinitelyDeepVShapedChannel::hydraulicRadiusAsPowerLawFunctionOfMaximumFlowDepth() const
{
    return PowerLawRelation(0.0, 1.0 / std::sqrt(bankSlope * bankSlope + 1.0), 1.0);
}

// The result is measured from the apex, not from the level. With slope 0.5, level 1 and added area
// 6, the area below the level is 2, the total 8 and the depth sqrt(0.5 * 8) = 2.
double InfinitelyDeepVShapedChannel::convertCrossSectionalAreaIntoMaximumFlowDepthStartingAtCertainLevel(double crossSectionalArea, double level) const
{
    // The area below the level plus the added area gives the depth above the apex.
    return std::sqrt(bankSlope * (crossSectionalArea + level * level / bankSlope));
}

double InfinitelyDeepVShapedChannel::convertMaximumFlowDepthIntoCrossSectionalArea(double maximumFlowDepth) const
{
    return maximumFlowDepth * maximumFlowDepth / bankSlope;
}

double InfinitelyDeepVShapedChannel::convertMaximumFlowDepthIntoMeanFlowDepth(double maximumFlowDepth) const
{
    return 0.5 * maximumFlowDepth;
}

double InfinitelyDeepVShapedChannel::convertMaximumFlowDepthIntoHydraulicRadius(double maximumFlowDepth) const
{
    return maximumFlowDepth / std::sqrt(bankSlope * bankSlope + 1.0);
}

double InfinitelyDeepVShapedChannel::convertHydraulicRadiusIntoMaximumFlowDepth(double hydraulicRadius) const
{
    return hydraulicRadius * std::sqrt(bankSlope * bankSlope + 1.0);
}

double InfinitelyDeepVShapedChannel::getChannelWidthAtCertainLevel(double level) const
{
    return 2.0 * level / bankSlope;
}

double InfinitelyDeepVShapedChannel::convertCrossSectionalAreaIntoWettedPerimeterStartingAtCertainLevelWithoutFloor(double crossSectionalArea, double level) const
{
    const double maximumFlowDepth = convertCrossSectionalAreaIntoMaximumFlowDepthStartingAtCertainLevel(crossSectionalArea, level);
    const double inverseBankSlope = 1.0 / bankSlope;
    return maximumFlowDepth * std::sqrt(1.0 + inverseBankSlope * inverseBankSlope);
}

double InfinitelyDeepVShapedChannel::convertCrossSectionalAreaIntoWettedPerimeterStartingAtCertainLevelWithPlanarFloor(double crossSectionalArea, double level) const
{
    return convertCrossSectionalAreaIntoWettedPerimeterStartingAtCertainLevelWithoutFloor(crossSectionalArea, level) + getChannelWidthAtCertainLevel(level);
}

// Averages the depth at the apex and at the edges of the active strip. With slope 0.5, depth 2 and
// active width 4 the edges are 2 - 1 = 1 deep, so the mean is 1.5. This holds up to the water
// surface width 2 * maximumFlowDepth / bankSlope; beyond it the edge depth would enter as
// negative.
double InfinitelyDeepVShapedChannel::getMeanFlowDepthForActiveWidth(double maximumFlowDepth, double activeWidth) const
{
    // The active width is centred on the apex.
    return (2.0 * maximumFlowDepth - 0.5 * activeWidth * bankSlope) * 0.5;
}

// Divides the area above the active strip by its bed length. With slope 0.5, depth 2 and active
// width 4 that is (8 - 2) / 4.47, about 1.34. The active width must not be zero, since both terms
// would vanish.
double InfinitelyDeepVShapedChannel::getHydraulicRadiusForActiveWidth(double maximumFlowDepth, double activeWidth) const
{
    return (activeWidth * maximumFlowDepth - 0.25 * bankSlope * activeWidth * activeWidth) / convertActiveWidthIntoActivePerimeter(activeWidth);
}

// Counts both banks: each spans half the active width and is sqrt(bankSlope * bankSlope + 1) times
// as long as that half.
double InfinitelyDeepVShapedChannel::convertActiveWidthIntoActivePerimeter(double activeWidth) const
{
    return activeWidth * std::sqrt(bankSlope * bankSlope + 1.0);
}

ChannelGeometry::InternalParameters InfinitelyDeepVShapedChannel::getInternalParameters() const
{
    return getSingleInternalParameter(bankSlope);
}

void InfinitelyDeepVShapedChannel::setInternalParameters(const InternalParameters& internalParameters)
{
    bankSlope = readSingleInternalParameter(internalParameters);
    // Called after the assignment, so that whatever reads the slope from here on finds the new
    // value.
    parametersChanged();
}

}
