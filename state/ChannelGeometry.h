#pragma once

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"
#include "foundation/RealisationDescription.h"
#include "foundation/PowerLawRelation.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Kavrino
{

// Cross-section of one cell's channel. Depths and levels are measured upwards from the
// channel's lowest point. No conversion tests its arguments; callers keep within range.
class ChannelGeometry
{
public:
    using InternalParameters = std::pair<CombinerVariables::TypesOfChannelGeometry, std::vector<std::vector<double>>>;

    virtual ~ChannelGeometry() = default;

    // The caller owns the returned copy.
    virtual ChannelGeometry* createChannelGeometryPointerCopy() const = 0;
    virtual ConstructionVariables createConstructionVariables() const = 0;

    virtual PowerLawRelation maximumFlowDepthAsPowerLawFunctionOfCrossSectionalArea() const = 0;
    virtual PowerLawRelation crossSectionalAreaAsPowerLawFunctionOfMaximumFlowDepth() const = 0;
    virtual PowerLawRelation meanFlowDepthAsPowerLawFunctionOfMaximumFlowDepth() const = 0;
    virtual PowerLawRelation channelWidthAsPowerLawFunctionOfLevel() const;
    virtual PowerLawRelation hydraulicRadiusAsPowerLawFunctionOfCrossSectionalArea() const = 0;
    virtual PowerLawRelation hydraulicRadiusAsPowerLawFunctionOfCrossSectionalAreaUsingApproximations() const;
    virtual PowerLawRelation hydraulicRadiusAsPowerLawFunctionOfMaximumFlowDepth() const = 0;
    virtual PowerLawRelation hydraulicRadiusAsPowerLawFunctionOfMaximumFlowDepthUsingApproximations() const;

    virtual double convertCrossSectionalAreaIntoMaximumFlowDepthStartingAtCertainLevel(double crossSectionalArea, double level) const = 0;
    virtual double convertMaximumFlowDepthIntoCrossSectionalArea(double maximumFlowDepth) const = 0;
    virtual double convertMaximumFlowDepthIntoMeanFlowDepth(double maximumFlowDepth) const;
    virtual double convertMaximumFlowDepthIntoHydraulicRadius(double maximumFlowDepth) const;
    virtual double convertMaximumFlowDepthIntoHydraulicRadiusUsingApproximations(double maximumFlowDepth) const;
    virtual double convertHydraulicRadiusIntoMaximumFlowDepth(double hydraulicRadius) const = 0;
    virtual double convertHydraulicRadiusIntoMaximumFlowDepthUsingApproximations(double hydraulicRadius) const;
    virtual double getChannelWidthAtCertainLevel(double level) const = 0;
    virtual double convertCrossSectionalAreaIntoWettedPerimeterStartingAtCertainLevelWithoutFloor(double crossSectionalArea, double level) const = 0;
    virtual double convertCrossSectionalAreaIntoWettedPerimeterStartingAtCertainLevelWithPlanarFloor(double crossSectionalArea, double level) const = 0;
    virtual double getMeanFlowDepthForActiveWidth(double maximumFlowDepth, double activeWidth) const = 0;
    virtual double getHydraulicRadiusForActiveWidth(double maximumFlowDepth, double activeWidth) const = 0;
    virtual double getHydraulicRadiusForActiveWidthUsingApproximations(double maximumFlowDepth, double activeWidth) const;
    virtual double convertActiveWidthIntoActivePerimeter(double activeWidth) const = 0;

    virtual InternalParameters getInternalParameters() const = 0;
    // Throws for another geometry type and leaves the parameter unchanged on any failure.
    virtual void setInternalParameters(const InternalParameters& internalParameters) = 0;

    // Inline: the water flows ask it of every cell every step, and the call would only pass the area on.
    double convertCrossSectionalAreaIntoMaximumFlowDepth(double crossSectionalArea) const
    {
        return convertCrossSectionalAreaIntoMaximumFlowDepthStartingAtCertainLevel(crossSectionalArea, 0.0);
    }
    double convertCrossSectionalAreaIntoWettedPerimeter(double crossSectionalArea) const;

    // A number standing for this cross-section as it is, never 0: drawn at construction and anew by
    // every setInternalParameters, unique across objects and threads; a copy takes it over. For
    // results kept elsewhere with their inputs.
    std::uint64_t getParametersStamp() const { return parametersStamp; }

    const CombinerVariables::TypesOfChannelGeometry typeOfChannelGeometry;

protected:
    explicit ChannelGeometry(CombinerVariables::TypesOfChannelGeometry typeOfChannelGeometry);
    ChannelGeometry(const ChannelGeometry&) = default;
    ChannelGeometry& operator=(const ChannelGeometry&) = delete;

    // Shared by the realisations, which hold exactly one parameter each.
    InternalParameters getSingleInternalParameter(double parameter) const;
    // Validates the type and the shape before the parameter is replaced.
    double readSingleInternalParameter(const InternalParameters& internalParameters) const;
    // Every setInternalParameters ends with this.
    void parametersChanged();

private:
    std::uint64_t parametersStamp;
};

}
