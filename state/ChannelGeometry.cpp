/*
 * Supplies the parts of a channel cross-section that follow from a few conversions left to the
 * realisations. Mean depth, hydraulic radius and wetted perimeter are composed from area, width
 * and perimeter calls, and each variant using approximations falls back on the exact one unless
 * overridden. It also keeps a stamp that changes with the parameters, and packs and unpacks the
 * single parameter of a realisation.
 */
#include "state/ChannelGeometry.h"

#include <string>

#include "foundation/UniqueNumbers.h"

namespace Kavrino
{

ChannelGeometry::ChannelGeometry(CombinerVariables::TypesOfChannelGeometry typeOfChannelGeometry) :
    typeOfChannelGeometry(typeOfChannelGeometry),
    parametersStamp(UniqueNumbers::draw())
{
}

// To be called after the new value is stored. A fresh number is drawn even when the value equals
// the old one, so results kept under the former stamp no longer match.
void ChannelGeometry::parametersChanged()
{
    parametersStamp = UniqueNumbers::draw();
}

PowerLawRelation ChannelGeometry::channelWidthAsPowerLawFunctionOfLevel() const
{
    // The width at a level is the derivative of the area with respect to the depth.
    const PowerLawRelation area = crossSectionalAreaAsPowerLawFunctionOfMaximumFlowDepth();
    if (area.isPowerLaw)
    {
        // An area of 10 * h^1 gives a width with factor 10 * 1 and exponent 0, a constant 10.
        return PowerLawRelation(0.0, area.factor * area.exponent, area.exponent - 1.0);
    }
    return PowerLawRelation(false);
}

PowerLawRelation ChannelGeometry::hydraulicRadiusAsPowerLawFunctionOfCrossSectionalAreaUsingApproximations() const
{
    return hydraulicRadiusAsPowerLawFunctionOfCrossSectionalArea();
}

PowerLawRelation ChannelGeometry::hydraulicRadiusAsPowerLawFunctionOfMaximumFlowDepthUsingApproximations() const
{
    return hydraulicRadiusAsPowerLawFunctionOfMaximumFlowDepth();
}

double ChannelGeometry::convertMaximumFlowDepthIntoMeanFlowDepth(double maximumFlowDepth) const
{
    // The width at the surface is the divisor, so a section that narrows to zero width and area at
    // depth 0 yields NaN there.
    return convertMaximumFlowDepthIntoCrossSectionalArea(maximumFlowDepth) / getChannelWidthAtCertainLevel(maximumFlowDepth);
}

double ChannelGeometry::convertMaximumFlowDepthIntoHydraulicRadius(double maximumFlowDepth) const
{
    const double crossSectionalArea = convertMaximumFlowDepthIntoCrossSectionalArea(maximumFlowDepth);
    return crossSectionalArea / convertCrossSectionalAreaIntoWettedPerimeter(crossSectionalArea);
}

double ChannelGeometry::convertMaximumFlowDepthIntoHydraulicRadiusUsingApproximations(double maximumFlowDepth) const
{
    return convertMaximumFlowDepthIntoHydraulicRadius(maximumFlowDepth);
}

double ChannelGeometry::convertHydraulicRadiusIntoMaximumFlowDepthUsingApproximations(double hydraulicRadius) const
{
    return convertHydraulicRadiusIntoMaximumFlowDepth(hydraulicRadius);
}

double ChannelGeometry::getHydraulicRadiusForActiveWidthUsingApproximations(double maximumFlowDepth, double activeWidth) const
{
    return getHydraulicRadiusForActiveWidth(maximumFlowDepth, activeWidth);
}

double ChannelGeometry::convertCrossSectionalAreaIntoWettedPerimeter(double crossSectionalArea) const
{
    return convertCrossSectionalAreaIntoWettedPerimeterStartingAtCertainLevelWithPlanarFloor(crossSectionalArea, 0.0);
}

ChannelGeometry::InternalParameters ChannelGeometry::getSingleInternalParameter(double parameter) const
{
    return InternalParameters(typeOfChannelGeometry, std::vector<std::vector<double>>(1, std::vector<double>(1, parameter)));
}

double ChannelGeometry::readSingleInternalParameter(const InternalParameters& internalParameters) const
{
    if (internalParameters.first != typeOfChannelGeometry)
    {
        // A std::string is thrown, which a handler for std::exception does not catch.
        throw std::string("Action on not matching type of channel geometry.");
    }
    // With an empty outer or inner vector, at throws std::out_of_range before the caller can store
    // anything.
    return internalParameters.second.at(0).at(0);
}

}
