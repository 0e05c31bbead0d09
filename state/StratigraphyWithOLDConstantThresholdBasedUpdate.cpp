/*
 * Sorts a bed whose active layer may drift between a fixed lower and upper limit, both multiples
 * of layerThickness. sortStrata compares one measurement of the active layer with both limits:
 * below the lower one it pulls the layers up by one place, above the upper one it cuts off slices
 * one layerThickness thick. The constructor's checks keep the limits far enough apart that a layer
 * cut down to size does not fall below the lower limit. Thickness and limits stay as constructed,
 * so copies and records carry just these three numbers.
 */
#include "state/StratigraphyWithOLDConstantThresholdBasedUpdate.h"

#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "state/RegularRiverReachProperties.h"

namespace Kavrino
{

StratigraphyWithOLDConstantThresholdBasedUpdate::StratigraphyWithOLDConstantThresholdBasedUpdate(
    double layerThickness, double minimumLayerThicknessPerUnitLayerThickness,
    double maximumLayerThicknessPerUnitLayerThickness)
    : StrataSorting(layerThickness),
      minimumLayerThicknessPerUnitLayerThickness(minimumLayerThicknessPerUnitLayerThickness),
      maximumLayerThicknessPerUnitLayerThickness(maximumLayerThicknessPerUnitLayerThickness)
{
    if (maximumLayerThicknessPerUnitLayerThickness < 1.0)
    {
        throw std::string("Maximum layer thickness per unit layer thickness is smaller than 1");
    }
    if (minimumLayerThicknessPerUnitLayerThickness < 0.0)
    {
        throw std::string("Negative minimum layer thickness");
    }
    if (minimumLayerThicknessPerUnitLayerThickness > 1.0)
    {
        throw std::string("Minimum layer thickness per unit layer thickness is larger than 1");
    }
    // A layer just over the upper limit must still hold the lower limit after losing one full
    // slice: limits of 0.5 and 1.5 pass, 0.5 and 1.4 do not.
    if (minimumLayerThicknessPerUnitLayerThickness + 1.0 > maximumLayerThicknessPerUnitLayerThickness)
    {
        throw std::string("Minimum layer thickness plus layer thickness is larger than maximum layer thickness");
    }
    // The slice count of a too thick active layer is a multiple of the thickness; it has no
    // meaning for a thickness that is not positive.
    if (!(layerThickness > 0.0))
    {
        throw std::string("For StratigraphyWithOLDConstantThresholdBasedUpdate a positive, non-zero layerThickness is needed.");
    }
}

StratigraphyWithOLDConstantThresholdBasedUpdate::~StratigraphyWithOLDConstantThresholdBasedUpdate() = default;

void StratigraphyWithOLDConstantThresholdBasedUpdate::updateLayerThickness(const RegularRiverReachProperties&) {}

StrataSorting* StratigraphyWithOLDConstantThresholdBasedUpdate::createStrataSortingPointerCopy() const
{
    // The constructor runs its checks again on the copy; ownership goes to the caller.
    return new StratigraphyWithOLDConstantThresholdBasedUpdate(layerThickness, minimumLayerThicknessPerUnitLayerThickness,
                                                               maximumLayerThicknessPerUnitLayerThickness);
}

ConstructionVariables StratigraphyWithOLDConstantThresholdBasedUpdate::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record(
        {layerThickness, minimumLayerThicknessPerUnitLayerThickness, maximumLayerThicknessPerUnitLayerThickness});
}

const DescribedRealisation<StrataSorting>& StratigraphyWithOLDConstantThresholdBasedUpdate::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    using Type = CombinerVariables::TypesOfStrataSorting;
    // The factory fetches values by name, so the names declared here and the ones it asks for must
    // stay equal.
    static const DescribedRealisation<StrataSorting> described{
        describedRealisation(Interfaces::StrataSorting, Type::StratigraphyWithOLDConstantThresholdBasedUpdate,
                             {layerThicknessParameter(),
                              numberParameter("minimumLayerThicknessPerUnitLayerThickness",
                                              "Minimum layer thickness per unit layer thickness:\t"),
                              numberParameter("maximumLayerThicknessPerUnitLayerThickness",
                                              "Maximum layer thickness per unit layer thickness:\t")}),
        [](const ParameterValues& values) -> std::unique_ptr<StrataSorting>
        {
            return std::make_unique<StratigraphyWithOLDConstantThresholdBasedUpdate>(
                values.number("layerThickness"), values.number("minimumLayerThicknessPerUnitLayerThickness"),
                values.number("maximumLayerThicknessPerUnitLayerThickness"));
        }};
    return described;
}

bool StratigraphyWithOLDConstantThresholdBasedUpdate::sortStrata(RegularRiverReachProperties& regularRiverReachProperties,
                                                                 int)
{
    std::vector<Grains>& strata = regularRiverReachProperties.strataPerUnitBedSurface;
    const std::size_t numberOfLayers = strata.size();
    if (numberOfLayers < 2)
    {
        throw std::string("Action on strata consisting of less than two layers.");
    }
    const double activeLayerVolume = strata[0].getOverallVolume();
    bool changed = false;

    if (activeLayerVolume < layerThickness * minimumLayerThicknessPerUnitLayerThickness)
    {
        double numberOfSlicesInBottom = strata[numberOfLayers - 1].getOverallVolume() / layerThickness;
        // A bottom thinner than one slice, or empty, moves up whole and leaves an empty bottom
        // layer.
        if (numberOfSlicesInBottom < 1.0)
        {
            numberOfSlicesInBottom = 1.0;
        }
        // With a thickness of 0.1, a bottom of 0.5 counts as five slices and gives up a fifth of
        // itself, 0.1.
        moveStrataUpAndCutSliceFromBottom(strata, 1.0 / numberOfSlicesInBottom);
        changed = true;
    }

    if (activeLayerVolume > layerThickness * maximumLayerThicknessPerUnitLayerThickness)
    {
        const double quotient = activeLayerVolume / layerThickness;
        // Converting a double beyond the int range is undefined, so huge and infinite volumes are
        // refused before the cast.
        if (!(quotient < static_cast<double>(INT_MAX)))
        {
            throw std::string("Too many layers to sort out of the active layer (StratigraphyWithOLDConstantThresholdBasedUpdate).");
        }
        const int wholeLayers = static_cast<int>(quotient);
        int numberOfSlices = wholeLayers;
        // The remainder stays in the active layer; if it would be under the lower limit, one slice
        // less is cut. With a thickness of 0.1 and a minimum of 0.5 per unit, a volume of 0.37
        // gives three slices and leaves 0.07, while 0.32 gives two and leaves 0.12.
        if (layerThickness * minimumLayerThicknessPerUnitLayerThickness > activeLayerVolume - wholeLayers * layerThickness)
        {
            numberOfSlices = wholeLayers - 1;
        }
        // Taken once from the unsorted layer, so that each pass asks for the same mixture and the
        // same volume, one layerThickness.
        const Grains slice = strata[0] * (layerThickness / strata[0].getOverallVolume());
        for (int pass = 0; pass < numberOfSlices; ++pass)
        {
            moveStrataDownAndInsertSliceOfActiveLayer(strata, slice);
        }
        changed = true;
    }
    return changed;
}

} // namespace Kavrino
