#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"
#include "foundation/RealisationDescription.h"
#include "foundation/Grains.h"
#include "state/ChannelGeometry.h"

namespace Kavrino
{

// How the bed of a cell reacts to sediment volume changes: elevation increments and
// conversions between overall volumes and volumes per unit bed surface.
class GeometricalChannelBehaviour
{
public:
    GeometricalChannelBehaviour();
    // Keeps its own copy of the geometry; the caller keeps its object.
    GeometricalChannelBehaviour(CombinerVariables::TypesOfGeometricalChannelBehaviour typeOfGeometricalChannelBehaviour,
                                const ChannelGeometry* alluviumChannel);
    GeometricalChannelBehaviour(const GeometricalChannelBehaviour&) = delete;
    GeometricalChannelBehaviour& operator=(const GeometricalChannelBehaviour&) = delete;
    virtual ~GeometricalChannelBehaviour();

    virtual GeometricalChannelBehaviour* createGeometricalChannelBehaviourPointerCopy() const = 0;
    virtual ConstructionVariables createConstructionVariables() const = 0;
    virtual double convertActiveWidthAndOverallSedimentVolumeIncrementIntoElevationIncrementIncludingAlluviumChannelUpdate(
        double activeWidth, double length, double overallSedimentVolumeIncrement) = 0;
    virtual double convertActiveWidthAndOverallSedimentVolumeIncrementIntoElevationIncrementWithoutUpdatingAlluviumChannel(
        double activeWidth, double length, double overallSedimentVolumeIncrement) const = 0;
    virtual std::pair<bool, double> getLinearConversionFactorFromVolumeToHeight(double activeWidth, double length) const = 0;
    virtual Grains convertActiveWidthAndOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurface(
        double activeWidth, Grains overallSedimentVolumeIncrement) const;
    virtual Grains convertActiveWidthAndSedimentVolumePerUnitBedSurfaceIntoOverallActiveSedimentVolume(
        double activeWidth, Grains sedimentVolumePerUnitBedSurface) const;
    // The two conversions above assigned to result, with the same values and refusals; result keeps its
    // storage where it holds the grain types of the source, so the time step allocates nothing here.
    // On a failure result is unchanged.
    void convertActiveWidthAndOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurface(
        double activeWidth, const Grains& overallSedimentVolumeIncrement, Grains& result) const;
    void convertActiveWidthAndSedimentVolumePerUnitBedSurfaceIntoOverallActiveSedimentVolume(
        double activeWidth, const Grains& sedimentVolumePerUnitBedSurface, Grains& result) const;
    // The first of them followed by every value times 1 / length, the volume per unit bed surface of a
    // cell of that length: the values and refusals of the two steps, formed in one pass.
    void convertActiveWidthAndOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurface(
        double activeWidth, double length, const Grains& overallSedimentVolumeIncrement, Grains& result) const;
    // The active perimeter of an active width, and the two in-place conversions above for the active
    // perimeter already known: a cell converting several mixtures at one active width asks the
    // geometry once. Inline: an out-of-line call that only passes the width on would sit in front of the
    // geometry's own call for every cell of every step.
    double activePerimeter(double activeWidth) const { return alluviumChannel->convertActiveWidthIntoActivePerimeter(activeWidth); }
    void convertOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurfaceAtActivePerimeter(
        double perimeter, double length, const Grains& overallSedimentVolumeIncrement, Grains& result) const;
    void convertSedimentVolumePerUnitBedSurfaceIntoOverallActiveSedimentVolumeAtActivePerimeter(
        double perimeter, const Grains& sedimentVolumePerUnitBedSurface, Grains& result) const;
    // The last followed by every value times length, the overall volume of a cell of that length: the
    // values and refusals of the two steps, formed in one pass.
    void convertSedimentVolumePerUnitBedSurfaceIntoOverallActiveSedimentVolumeAtActivePerimeter(
        double perimeter, double length, const Grains& sedimentVolumePerUnitBedSurface, Grains& result) const;
    virtual std::pair<CombinerVariables::TypesOfGeometricalChannelBehaviour, std::vector<std::vector<double>>>
    getInternalParameters() const = 0;
    virtual void setInternalParameters(
        std::pair<CombinerVariables::TypesOfGeometricalChannelBehaviour, std::vector<std::vector<double>>> parameters) = 0;

    CombinerVariables::TypesOfGeometricalChannelBehaviour typeOfGeometricalChannelBehaviour;
    std::unique_ptr<ChannelGeometry> alluviumChannel;

private:
    // The active perimeter a volume is spread over; 0 only for a volume of zeros, which stays as it is.
    static double perimeterToSpreadOver(double perimeter, const Grains& overallSedimentVolumeIncrement);
    // Per unit bed surface over the perimeter and the length; the kept form keeps the volume it sums.
    template <bool KeepingVolume>
    static void spreadOverPerimeterAndLength(double perimeter, double length, const Grains& overallSedimentVolumeIncrement, Grains& result);
};

} // namespace Kavrino
