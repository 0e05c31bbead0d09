/*
 * Keeps a two-layer bed at a target active layer thickness by moving material between the active
 * layer (index 0) and the sublayer (index 1). sortStrata measures both layers, refreshes the
 * target and then calls sortMaterialUpward or sortMaterialDownward, which are virtual so that a
 * derived sorting can change what moves while keeping this control flow. Here both directions end
 * in moveShareBetweenLayers, which works in per-thread buffers. Volumes are per unit bed surface,
 * so they are compared directly with a thickness.
 */
#include "state/TwoLayerWithContinuousUpdate.h"

#include <memory>
#include <string>

#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"

namespace Kavrino
{

// Both checks use "<= 0.0", so zero and negative values are refused. They apply even when
// dynamicLayerThickness is false and the factor is not used for the target. The thrown type is
// std::string, which a handler for std::exception does not catch.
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
    // An empty active layer has no grain size distribution to take a percentile from, so the last
    // target stays in force. The negated test also sends a NaN volume this way.
    if (!(activeLayer.getOverallVolume() > 0.0))
    {
        return;
    }
    // Overwrites the target that the constructor was given. For example, a percentile diameter of
    // 0.02 and a factor of 3 give a target of 0.06.
    layerThickness = activeLayer.getPercentileGrainDiameter(
                         regularRiverReachProperties.overallParameters->fractionalGrainDiameters,
                         referenceGrainSizePercentile) *
                     layerThicknessFactor;
}

StrataSorting* TwoLayerWithContinuousUpdate::createStrataSortingPointerCopy() const
{
    // The caller owns the returned object. It starts from the current target, which under a
    // dynamic thickness may differ from the one first passed in, and it goes through the
    // constructor checks again.
    return new TwoLayerWithContinuousUpdate(layerThickness, dynamicLayerThickness, layerThicknessFactor,
                                            referenceGrainSizePercentile);
}

// The order here has to stay in step with the value lists in createConstructionVariables, which
// are matched by position. The shear stress based sorting puts these four in front of its own
// parameters, so a change here reaches its record too.
std::vector<ParameterDescription> TwoLayerWithContinuousUpdate::twoLayerParameters()
{
    constexpr const char* dynamic = "dynamicLayerThickness";
    constexpr const char* bothTwoLayerSortings =
        "the StrataSorting TwoLayerWithContinuousUpdate or TwoLayerWithShearStressBasedUpdate.";
    return {layerThicknessParameter().reportedOnlyUnless(dynamic),
            flagParameter(dynamic, "Dynamic layer thickness:\t").missing(bothTwoLayerSortings),
            numberParameter("layerThicknessFactor", "Layer thickness factor:\t")
                .onlyWhenFlag(dynamic, fixedLayerThicknessFactor)
                .missing(bothTwoLayerSortings),
            numberParameter("referenceGrainSizePercentile", "Reference grain size percentile:\t")
                .onlyWhenFlag(dynamic, fixedReferenceGrainSizePercentile)
                .missing(bothTwoLayerSortings)};
}

std::vector<std::string> TwoLayerWithContinuousUpdate::twoLayerReportOrder()
{
    // A dynamic thickness is reported by what it follows from.
    return {"dynamicLayerThickness", "layerThicknessFactor", "referenceGrainSizePercentile", "layerThickness"};
}

ConstructionVariables TwoLayerWithContinuousUpdate::createConstructionVariables() const
{
    // One value per parameter, in reading order; layerThickness is the current target.
    return description().description.record(
        {layerThickness, dynamicLayerThickness, layerThicknessFactor, referenceGrainSizePercentile});
}

const DescribedRealisation<StrataSorting>& TwoLayerWithContinuousUpdate::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    using Type = CombinerVariables::TypesOfStrataSorting;
    // Built once on the first call and kept until the program ends, so the returned reference
    // stays valid. The factory looks values up by name, so its labels must match those in
    // twoLayerParameters.
    static const DescribedRealisation<StrataSorting> described{
        describedRealisation(Interfaces::StrataSorting, Type::TwoLayerWithContinuousUpdate, twoLayerParameters())
            .reportedAs(twoLayerReportOrder()),
        [](const ParameterValues& values) -> std::unique_ptr<StrataSorting>
        {
            return std::make_unique<TwoLayerWithContinuousUpdate>(
                values.number("layerThickness"), values.flag("dynamicLayerThickness"),
                values.number("layerThicknessFactor"), values.number("referenceGrainSizePercentile"));
        }};
    return described;
}

bool TwoLayerWithContinuousUpdate::sortStrata(RegularRiverReachProperties& regularRiverReachProperties, int cellID)
{
    std::vector<Grains>& strata = regularRiverReachProperties.strataPerUnitBedSurface;
    if (strata.size() != 2)
    {
        throw std::string("Action on strata consisting of any other number than two layers.");
    }
    const double activeLayerVolume = strata[0].getOverallVolume();
    const double sublayerVolume = strata[1].getOverallVolume();
    // Has to come before the target is read, since it may replace layerThickness. The layers
    // themselves are not changed by it, so the volumes measured above still hold.
    updateLayerThickness(regularRiverReachProperties);
    const double target = layerThickness;
    if (target > activeLayerVolume)
    {
        // The sublayer volume becomes a divisor in the upward move, so an empty sublayer ends the
        // call with false and the active layer stays below its target.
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
    // Reached when the volume equals the target, and also when either is NaN, because both
    // comparisons are then false.
    return false;
}

TwoLayerWithContinuousUpdate::ExchangeMixtures& TwoLayerWithContinuousUpdate::exchangeMixtures(const Grains& model)
{
    // The same buffers are handed out on every call within a thread, so a result left in them is
    // overwritten by the next user. Copy or add it to a layer before calling anything else that
    // uses them.
    thread_local ExchangeMixtures mixtures;
    if (!mixtures.shaped)
    {
        mixtures.scaled.shapeLike(model);
        mixtures.removed.shapeLike(model);
        mixtures.rising.shapeLike(model);
        mixtures.shaped = true;
    }
    return mixtures;
}

void TwoLayerWithContinuousUpdate::moveShareBetweenLayers(std::vector<Grains>& strata, std::size_t from, std::size_t to, double factor,
                                                          double divisor)
{
    ExchangeMixtures& mixtures = exchangeMixtures(strata[0]);
    Grains& share = *mixtures.scaled;
    Grains& removed = *mixtures.removed;
    share.assignProduct(strata[from], factor, divisor);
    // Only what the one layer really gave up reaches the other.
    strata[from].subtract(share, removed);
    strata[to].add(removed);
}

// With 0.5 in the active layer and a target of 0.3, the share is 0.2 / 0.5, so 40 percent of each
// fraction sinks and the active layer keeps its composition.
void TwoLayerWithContinuousUpdate::sortMaterialDownward(std::vector<Grains>& strata, double activeLayerVolume,
                                                        double, int)
{
    moveShareBetweenLayers(strata, 0, 1, activeLayerVolume - layerThickness, activeLayerVolume);
}

void TwoLayerWithContinuousUpdate::sortMaterialUpward(std::vector<Grains>& strata, double activeLayerVolume,
                                                      double sublayerVolume, const RegularRiverReachProperties&, int)
{
    // A factor above 1 asks for more than the sublayer holds; subtract caps every fraction,
    // so the whole sublayer rises and nothing is created.
    moveShareBetweenLayers(strata, 1, 0, layerThickness - activeLayerVolume, sublayerVolume);
}

} // namespace Kavrino
