/*
 * Declares a channel geometry whose complete own state is one slope, from which its results are
 * worked out on request. Callers can take a whole power law or convert a single value, and the
 * active-width methods treat a strip around the apex instead of the full section. The slope can be
 * replaced after construction through the internal parameters.
 */
#pragma once

#include "state/ChannelGeometry.h"

namespace Kavrino
{

// A symmetric V whose two banks rise at bankSlope from the apex and never end.
// The whole-section wetted perimeter and hydraulic radius count one bank only.
class InfinitelyDeepVShapedChannel : public ChannelGeometry
{
public:
    explicit InfinitelyDeepVShapedChannel(double bankSlope);

    // Returns a new object that nothing here keeps hold of, so the caller has to delete it.
    ChannelGeometry* createChannelGeometryPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<ChannelGeometry>& description();

    // These relations are built from the slope at the time of the call; one fetched before
    // setInternalParameters still carries the old slope.
    PowerLawRelation maximumFlowDepthAsPowerLawFunctionOfCrossSectionalArea() const override;
    PowerLawRelation crossSectionalAreaAsPowerLawFunctionOfMaximumFlowDepth() const override;
    PowerLawRelation meanFlowDepthAsPowerLawFunctionOfMaximumFlowDepth() const override;
    PowerLawRelation channelWidthAsPowerLawFunctionOfLevel() const override;
    PowerLawRelation hydraulicRadiusAsPowerLawFunctionOfCrossSectionalArea() const override;
    PowerLawRelation hydraulicRadiusAsPowerLawFunctionOfMaximumFlowDepth() const override;

    // The level is a height above the apex, and crossSectionalArea is the area added on top of it.
    double convertCrossSectionalAreaIntoMaximumFlowDepthStartingAtCertainLevel(double crossSectionalArea, double level) const override;
    double convertMaximumFlowDepthIntoCrossSectionalArea(double maximumFlowDepth) const override;
    double convertMaximumFlowDepthIntoMeanFlowDepth(double maximumFlowDepth) const override;
    double convertMaximumFlowDepthIntoHydraulicRadius(double maximumFlowDepth) const override;
    double convertHydraulicRadiusIntoMaximumFlowDepth(double hydraulicRadius) const override;
    double getChannelWidthAtCertainLevel(double level) const override;
    double convertCrossSectionalAreaIntoWettedPerimeterStartingAtCertainLevelWithoutFloor(double crossSectionalArea, double level) const override;
    double convertCrossSectionalAreaIntoWettedPerimeterStartingAtCertainLevelWithPlanarFloor(double crossSectionalArea, double level) const override;
    double getMeanFlowDepthForActiveWidth(double maximumFlowDepth, double activeWidth) const override;
    double getHydraulicRadiusForActiveWidth(double maximumFlowDepth, double activeWidth) const override;
    double convertActiveWidthIntoActivePerimeter(double activeWidth) const override;

    InternalParameters getInternalParameters() const override;
    // Replaces the slope in place, without the constructor running again.
    void setInternalParameters(const InternalParameters& internalParameters) override;

private:
    // Not const, because setInternalParameters overwrites it.
    double bankSlope;
};

}
