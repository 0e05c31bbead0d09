/*
 * Converts sediment volumes of a cell to and from volumes per unit bed surface, with the active
 * perimeter as the measure of that surface. The alluvium geometry turns an active width into this
 * perimeter; the division paths then pass it through one shared test for zero, while the
 * multiplication paths need none. Variants with a length also divide or multiply by it, and
 * variants ending in AtActivePerimeter take a perimeter found earlier, so several mixtures can
 * share one geometry call.
 */
#include "state/GeometricalChannelBehaviour.h"

#include <string>
#include <utility>

namespace Kavrino
{

// Leaves alluviumChannel null; activePerimeter dereferences it, so a geometry has to be put in
// place before any conversion by active width.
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

// Only an exact 0 is caught: perimeter 0 with a volume of 5 throws, perimeter 0 with zeros returns
// 0, and perimeter 3 returns 3. Callers test the result for 0 to skip their division.
double GeometricalChannelBehaviour::perimeterToSpreadOver(double perimeter, const Grains& overallSedimentVolumeIncrement)
{
    // A dry cell has no bed surface: nothing may be spread over it, and dividing would write
    // infinities or NaN into the strata.
    if (perimeter == 0.0 && !overallSedimentVolumeIncrement.areFractionsZero())
    {
        throw std::string("Conversion of a non-zero sediment volume into a volume per unit bed surface at zero active perimeter.");
    }
    return perimeter;
}

Grains GeometricalChannelBehaviour::convertActiveWidthAndOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurface(
    double activeWidth, Grains overallSedimentVolumeIncrement) const
{
    const double perimeter = perimeterToSpreadOver(activePerimeter(activeWidth), overallSedimentVolumeIncrement);
    if (perimeter == 0.0)
    {
        return overallSedimentVolumeIncrement;
    }
    return std::move(overallSedimentVolumeIncrement) / perimeter;
}

void GeometricalChannelBehaviour::convertActiveWidthAndOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurface(
    double activeWidth, const Grains& overallSedimentVolumeIncrement, Grains& result) const
{
    // The test comes before result is written, so a refusal leaves result as it was.
    const double perimeter = perimeterToSpreadOver(activePerimeter(activeWidth), overallSedimentVolumeIncrement);
    if (perimeter == 0.0)
    {
        result = overallSedimentVolumeIncrement;
        return;
    }
    // Division by the perimeter multiplies by its reciprocal.
    result.assignProduct(overallSedimentVolumeIncrement, 1.0 / perimeter);
}

// Both forms receive the same factors; KeepingVolume picks the Grains call at compile time, so the
// choice costs nothing per cell.
template <bool KeepingVolume>
void GeometricalChannelBehaviour::spreadOverPerimeterAndLength(double perimeter, double length, const Grains& overallSedimentVolumeIncrement,
                                                               Grains& result)
{
    if (perimeterToSpreadOver(perimeter, overallSedimentVolumeIncrement) == 0.0)
    {
        result = overallSedimentVolumeIncrement;
        // The zeros take the length step too, as they would in two separate conversions.
        result *= 1.0 / length;
        return;
    }
    // Times the reciprocal of the perimeter, then times that of the length.
    if constexpr (KeepingVolume)
    {
        // The length goes in as a divisor, not as its reciprocal: a volume of 12 with perimeter 3
        // and length 2 becomes 12 / 3 / 2 = 2.
        result.assignProductKeepingVolume(overallSedimentVolumeIncrement, 1.0 / perimeter, length);
    }
    else
    {
        result.assignProduct(overallSedimentVolumeIncrement, 1.0 / perimeter, length);
    }
}

void GeometricalChannelBehaviour::convertActiveWidthAndOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurface(
    double activeWidth, double length, const Grains& overallSedimentVolumeIncrement, Grains& result) const
{
    // The time step asks for the volume of the result next.
    spreadOverPerimeterAndLength<true>(activePerimeter(activeWidth), length, overallSedimentVolumeIncrement, result);
}

// No geometry is asked here: the perimeter has to be the one activePerimeter gives for the cell's
// current geometry and active width.
void GeometricalChannelBehaviour::convertOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurfaceAtActivePerimeter(
    double perimeter, double length, const Grains& overallSedimentVolumeIncrement, Grains& result) const
{
    spreadOverPerimeterAndLength<false>(perimeter, length, overallSedimentVolumeIncrement, result);
}

Grains GeometricalChannelBehaviour::convertActiveWidthAndSedimentVolumePerUnitBedSurfaceIntoOverallActiveSedimentVolume(
    double activeWidth, Grains sedimentVolumePerUnitBedSurface) const
{
    // Multiplying is defined at perimeter 0 and gives zeros, so no refusal is needed on the way
    // back.
    return std::move(sedimentVolumePerUnitBedSurface) * activePerimeter(activeWidth);
}

void GeometricalChannelBehaviour::convertActiveWidthAndSedimentVolumePerUnitBedSurfaceIntoOverallActiveSedimentVolume(
    double activeWidth, const Grains& sedimentVolumePerUnitBedSurface, Grains& result) const
{
    convertSedimentVolumePerUnitBedSurfaceIntoOverallActiveSedimentVolumeAtActivePerimeter(activePerimeter(activeWidth),
                                                                                           sedimentVolumePerUnitBedSurface, result);
}

void GeometricalChannelBehaviour::convertSedimentVolumePerUnitBedSurfaceIntoOverallActiveSedimentVolumeAtActivePerimeter(
    double perimeter, const Grains& sedimentVolumePerUnitBedSurface, Grains& result) const
{
    result.assignProduct(sedimentVolumePerUnitBedSurface, perimeter);
}

void GeometricalChannelBehaviour::convertSedimentVolumePerUnitBedSurfaceIntoOverallActiveSedimentVolumeAtActivePerimeter(
    double perimeter, double length, const Grains& sedimentVolumePerUnitBedSurface, Grains& result) const
{
    // Here length multiplies, undoing the division above: 2 with perimeter 3 and length 2 gives 12
    // again.
    result.assignProductOfTwoFactors(sedimentVolumePerUnitBedSurface, perimeter, length);
}

} // namespace Kavrino
