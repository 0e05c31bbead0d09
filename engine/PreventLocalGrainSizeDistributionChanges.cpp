/*
 * Gives a cell's deposit the same grain mix as its active layer, so that the deposit does not
 * shift the layer's composition. typeSpecificAction reads the first stratum and the deposited
 * volume and rewrites depositionPerUnitBedSurface in place. The class adds no state of its own, so
 * its record takes no values and a copy is simply a new object.
 */
#include "engine/PreventLocalGrainSizeDistributionChanges.h"

#include <memory>
#include <utility>
#include <vector>

#include "foundation/Grains.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

PreventLocalGrainSizeDistributionChanges::PreventLocalGrainSizeDistributionChanges()
    : AdditionalRiverReachMethodType(CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod::PreventLocalGrainSizeDistributionChanges)
{
}

PreventLocalGrainSizeDistributionChanges::~PreventLocalGrainSizeDistributionChanges() = default;

ConstructionVariables PreventLocalGrainSizeDistributionChanges::createConstructionVariables() const
{
    return description().description.record({});
}

const DescribedRealisation<AdditionalRiverReachMethodType>& PreventLocalGrainSizeDistributionChanges::description()
{
    static const DescribedRealisation<AdditionalRiverReachMethodType> described{
        describedRealisation(CombinerVariables::TypesOfCombinersAndInterfaces::AdditionalRiverReachMethodType,
                             CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod::PreventLocalGrainSizeDistributionChanges,
                             {}),
        [](const ParameterValues&) -> std::unique_ptr<AdditionalRiverReachMethodType>
        { return std::make_unique<PreventLocalGrainSizeDistributionChanges>(); }};
    return described;
}

AdditionalRiverReachMethodType* PreventLocalGrainSizeDistributionChanges::createAdditionalRiverReachMethodTypeCopy() const
{
    return new PreventLocalGrainSizeDistributionChanges();
}

void PreventLocalGrainSizeDistributionChanges::updateAdditionalRiverReachProperty(const RegularRiverReachProperties&,
                                                                                 const GeometricalChannelBehaviour*,
                                                                                 const RegularRiverReachMethods&)
{
}

void PreventLocalGrainSizeDistributionChanges::typeSpecificAction(RiverReachProperties& riverReachProperties,
                                                                  const RegularRiverReachMethods&)
{
    RegularRiverReachProperties& properties = riverReachProperties.regularRiverReachProperties;
    // at(0) throws std::out_of_range for a cell without strata, and does so for upstream margin
    // cells too, because it runs before the check below.
    const Grains& activeLayer = properties.strataPerUnitBedSurface.at(0);
    const double activeLayerVolume = activeLayer.getOverallVolume();
    // An empty (or undefined) active layer has no distribution to hand on.
    if (riverReachProperties.upstreamMarginCell || !(activeLayerVolume > 0.0))
        return;
    // Read before the deposit is replaced. The volume stays and the mix changes: with 8 in the
    // active layer and 4 deposited, the layer is scaled by 4 / 8 = 0.5. A negative volume keeps
    // its sign.
    const double depositedVolume = properties.depositionPerUnitBedSurface.getOverallVolume();
    Grains deposit = (activeLayer * depositedVolume) * (1.0 / activeLayerVolume);
    // deposition and depositionRate are not touched here and keep their own mix.
    properties.depositionPerUnitBedSurface = std::move(deposit);
}

} // namespace Kavrino
