#include "state/TwoLayerWithContinuousUpdate.h"

#include <string>

#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"

namespace Kavrino
{

TwoLayerWithContinuousUpdate::TwoLayerWithContinuousUpdate(double layerThickness, bool dynamicLayerThickness,
                                                           double layerThicknessFactor,
                                                           double referenceGrainSizePercentile)
    : StrataSorting(layerThickness),
      dynamicLayerThickness(dynamicLayerThickness),
      layerThicknessFactor(layerThicknessFactor),
      referenceGrainSizePercentile(referenceGrainSizePercentile)
{
    if (layerThickness <= 0.0)
    {
        throw std::string("For TwoLayerWithContinuousUpdate a positive, non-zero layerThickness is needed.");
    }
    if (layerThicknessFactor <= 0.0)
    {
        throw std::string("For TwoLayerWithContinuousUpdate a positive, non-zero layerThicknessFactor is needed.");
    }
}

TwoLayerWithContinuousUpdate::~TwoLayerWithContinuousUpdate() = default;

void TwoLayerWithContinuousUpdate::updateLayerThickness(const RegularRiverReachProperties& regularRiverReachProperties)
{
    if (!dynamicLayerThickness)
    {
        return;
    }
    const Grains& activeLayer = regularRiverReachProperties.strataPerUnitBedSurface.at(0);
    if (!(activeLayer.getOverallVolume() > 0.0))
    {
        return;
    }
    layerThickness = activeLayer.getPercentileGrainDiameter(
                         regularRiverReachProperties.overallParameters->fractionalGrainDiameters,
                         referenceGrainSizePercentile) *
                     layerThicknessFactor;
}

StrataSorting* TwoLayerWithContinuousUpdate::createStrataSortingPointerCopy() const
{
    return new TwoLayerWithContinuousUpdate(layerThickness, dynamicLayerThickness, layerThicknessFactor,
                                            referenceGrainSizePercentile);
}

ConstructionVariables TwoLayerWithContinuousUpdate::createTwoLayerConstructionVariables(
    CombinerVariables::TypesOfStrataSorting type) const
{
    ConstructionVariables result = createBasicConstructionVariables(type);
    result.labelledBools["dynamicLayerThickness"] = std::vector<bool>(1, dynamicLayerThickness);
    result.labelledDoubles["layerThicknessFactor"] = std::vector<double>(1, layerThicknessFactor);
    result.labelledDoubles["referenceGrainSizePercentile"] = std::vector<double>(1, referenceGrainSizePercentile);
    return result;
}

ConstructionVariables TwoLayerWithContinuousUpdate::createConstructionVariables() const
{
    return createTwoLayerConstructionVariables(CombinerVariables::TypesOfStrataSorting::TwoLayerWithContinuousUpdate);
}

bool TwoLayerWithContinuousUpdate::sortStrata(RegularRiverReachProperties& regularRiverReachProperties, int cellID)
{
    std::vector<Grains>& strata = regularRiverReachProperties.strataPerUnitBedSurface;
    if (strata.size() != 2)
    {
        throw std::string("Action on strata consisting of any other number than two layers.");
    }
    shapeScratchMixtures(strata[0]);
    const double activeLayerVolume = strata[0].getOverallVolume();
    const double sublayerVolume = strata[1].getOverallVolume();
    updateLayerThickness(regularRiverReachProperties);
    const double target = layerThickness;
    if (target > activeLayerVolume)
    {
        if (sublayerVolume > 0.0)
        {
            sortMaterialUpward(strata, activeLayerVolume, sublayerVolume, regularRiverReachProperties, cellID);
            return true;
        }
        return false;
    }
    if (activeLayerVolume > target)
    {
        sortMaterialDownward(strata, activeLayerVolume, sublayerVolume, cellID);
        return true;
    }
    return false;
}

void TwoLayerWithContinuousUpdate::shapeScratchMixtures(const Grains& model)
{
    scaled.shapeLike(model);
    removed.shapeLike(model);
}

void TwoLayerWithContinuousUpdate::sortMaterialDownward(std::vector<Grains>& strata, double activeLayerVolume,
                                                        double, int)
{
    Grains& excess = *scaled;
    excess.assignProduct(strata[0], activeLayerVolume - layerThickness);
    excess /= activeLayerVolume;
    // Only what the active layer really gave up reaches the sublayer.
    strata[0].subtract(excess, *removed);
    strata[1].add(*removed);
}

void TwoLayerWithContinuousUpdate::sortMaterialUpward(std::vector<Grains>& strata, double activeLayerVolume,
                                                      double sublayerVolume, const RegularRiverReachProperties&, int)
{
    // A factor above 1 asks for more than the sublayer holds; subtract caps every fraction,
    // so the whole sublayer rises and nothing is created.
    Grains& deficit = *scaled;
    deficit.assignProduct(strata[1], layerThickness - activeLayerVolume);
    deficit /= sublayerVolume;
    strata[1].subtract(deficit, *removed);
    strata[0].add(*removed);
}

} // namespace Kavrino
