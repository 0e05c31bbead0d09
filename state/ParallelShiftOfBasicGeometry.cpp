/*
 * Turns a change in sediment volume into a change in bed elevation by spreading the volume over
 * reach length times active perimeter. A flag chooses between an even layer and a wedge, which
 * doubles the height for the same volume. The direct conversion and the linear factor repeat the
 * same case distinction on the perimeter, so a change to one has to be made in the other. The
 * cross-section is only read, which leaves no changing state to save or restore.
 */
#include "state/ParallelShiftOfBasicGeometry.h"

#include <memory>
#include <string>

namespace Kavrino
{

ParallelShiftOfBasicGeometry::ParallelShiftOfBasicGeometry(const ChannelGeometry* alluviumChannel,
                                                           bool upstreamOfSillsWedgeShapedInsteadOfParallelUpdate)
    : GeometricalChannelBehaviour(CombinerVariables::TypesOfGeometricalChannelBehaviour::ParallelShiftOfBasicGeometry,
                                  alluviumChannel),
      upstreamOfSillsWedgeShapedInsteadOfParallelUpdate(upstreamOfSillsWedgeShapedInsteadOfParallelUpdate)
{
}

// Delegates to the constructor above, so both give the same object whatever the list holds.
ParallelShiftOfBasicGeometry::ParallelShiftOfBasicGeometry(const ChannelGeometry* alluviumChannel,
                                                           bool upstreamOfSillsWedgeShapedInsteadOfParallelUpdate,
                                                           const std::vector<double>&)
    : ParallelShiftOfBasicGeometry(alluviumChannel, upstreamOfSillsWedgeShapedInsteadOfParallelUpdate)
{
}

ParallelShiftOfBasicGeometry::~ParallelShiftOfBasicGeometry() = default;

GeometricalChannelBehaviour* ParallelShiftOfBasicGeometry::createGeometricalChannelBehaviourPointerCopy() const
{
    return new ParallelShiftOfBasicGeometry(alluviumChannel.get(), upstreamOfSillsWedgeShapedInsteadOfParallelUpdate);
}

// The channel contributes its own complete record, nested as the first value, so a rebuild can
// recreate it before this object.
ConstructionVariables ParallelShiftOfBasicGeometry::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record(
        {alluviumChannel->createConstructionVariables(), upstreamOfSillsWedgeShapedInsteadOfParallelUpdate});
}

const DescribedRealisation<GeometricalChannelBehaviour>& ParallelShiftOfBasicGeometry::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    using Type = CombinerVariables::TypesOfGeometricalChannelBehaviour;
    // Built on the first call and shared afterwards. The names listed here have to match those the
    // factory looks up, and their order has to match the values passed to record().
    static const DescribedRealisation<GeometricalChannelBehaviour> described{
        RealisationDescription(Interfaces::GeometricalChannelBehaviour,
                               CombinerVariables::textOf(Type::ParallelShiftOfBasicGeometry),
                               "the GeometricalChannelBehaviour ParallelShiftOfBasicGeometry",
                               {strategyParameter("alluviumChannel", Interfaces::ChannelGeometry, "")
                                    .missing("a GeometricalChannelBehaviour"),
                                flagParameter("upstreamOfSillsWedgeShapedInsteadOfParallelUpdate", "")}),
        [](const ParameterValues& values) -> std::unique_ptr<GeometricalChannelBehaviour>
        {
            return std::make_unique<ParallelShiftOfBasicGeometry>(
                values.strategy<ChannelGeometry>("alluviumChannel"),
                values.flag("upstreamOfSillsWedgeShapedInsteadOfParallelUpdate"));
        }};
    return described;
}

// As the channel does not change with the bed, the updating variant has nothing to update and
// returns the same increment as the const one.
double ParallelShiftOfBasicGeometry::convertActiveWidthAndOverallSedimentVolumeIncrementIntoElevationIncrementIncludingAlluviumChannelUpdate(
    double activeWidth, double length, double overallSedimentVolumeIncrement)
{
    return convertActiveWidthAndOverallSedimentVolumeIncrementIntoElevationIncrementWithoutUpdatingAlluviumChannel(
        activeWidth, length, overallSedimentVolumeIncrement);
}

// With length 10, perimeter 5 and volume 2 the even layer is 2 / 50 = 0.04 high. The length has to
// be nonzero, since only the perimeter is tested. A negative volume gives a negative increment,
// meaning a lowered bed.
double ParallelShiftOfBasicGeometry::convertActiveWidthAndOverallSedimentVolumeIncrementIntoElevationIncrementWithoutUpdatingAlluviumChannel(
    double activeWidth, double length, double overallSedimentVolumeIncrement) const
{
    const double perimeter = activePerimeter(activeWidth);
    if (perimeter > 0.0)
    {
        if (upstreamOfSillsWedgeShapedInsteadOfParallelUpdate)
        {
            // A wedge that tapers to zero along the reach holds half of length * perimeter *
            // height, so its full height is twice that of the even layer: 0.08 instead of 0.04.
            return 2.0 * overallSedimentVolumeIncrement / (length * perimeter);
        }
        return overallSedimentVolumeIncrement / (length * perimeter);
    }
    if (perimeter == 0.0)
    {
        // Without an active perimeter there is no bed to spread the volume over; returning zero
        // avoids the division, and the volume has no effect on the elevation.
        return 0.0;
    }
    // A NaN perimeter ends up here too, because it fails both comparisons. The exception is a
    // std::string, which a handler for std::exception does not catch.
    throw std::string("Negative active perimeter.");
}

// Gives the factor by which a volume is multiplied to get the increment of the conversion above.
// For length 10 and perimeter 5 it is 1 / 50 = 0.02, or 0.04 for the wedge.
std::pair<bool, double> ParallelShiftOfBasicGeometry::getLinearConversionFactorFromVolumeToHeight(double activeWidth,
                                                                                                  double length) const
{
    const double perimeter = activePerimeter(activeWidth);
    if (perimeter > 0.0)
    {
        double factor = 1.0 / (length * perimeter);
        if (upstreamOfSillsWedgeShapedInsteadOfParallelUpdate)
        {
            factor *= 2.0;
        }
        // The first value is true on both returning paths, as the height is proportional to the
        // volume here.
        return std::make_pair(true, factor);
    }
    if (perimeter == 0.0)
    {
        return std::make_pair(true, 0.0);
    }
    throw std::string("Negative active perimeter.");
}

// The list is empty because nothing changes during a run. The wedge flag is not part of it, so
// restoring leaves the receiver's flag as it is.
std::pair<CombinerVariables::TypesOfGeometricalChannelBehaviour, std::vector<std::vector<double>>>
ParallelShiftOfBasicGeometry::getInternalParameters() const
{
    return std::make_pair(typeOfGeometricalChannelBehaviour, std::vector<std::vector<double>>());
}

void ParallelShiftOfBasicGeometry::setInternalParameters(
    std::pair<CombinerVariables::TypesOfGeometricalChannelBehaviour, std::vector<std::vector<double>>> parameters)
{
    // Only the type is checked and the number lists are ignored; a mismatch throws and leaves the
    // object unchanged.
    if (parameters.first != typeOfGeometricalChannelBehaviour)
    {
        throw std::string("Action on not matching type of geometrical channel behaviour");
    }
}

} // namespace Kavrino
