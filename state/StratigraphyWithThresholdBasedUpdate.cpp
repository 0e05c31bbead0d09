/*
 * Keeps the active layer between a lower and an upper threshold by moving slices of one
 * incrementLayerThickness. The shorter constructors fill in missing values and end in the longest
 * one, which has them checked and derives the thresholds and, as their midpoint, layerThickness.
 * sortStrata first refreshes these from the bed when dynamicThresholds is set. It leaves a layer
 * between the thresholds alone; outside them it repeats slice moves until the layer is within half
 * an increment of the midpoint, has passed it or finds no more material. maximumNumberOfPasses
 * limits that loop.
 */
#include "state/StratigraphyWithThresholdBasedUpdate.h"

#include <cmath>
#include <memory>
#include <string>

#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"

namespace Kavrino
{

namespace
{
// Meets the range check when static thresholds are given without a percentile;
// updateLayerThickness does not consult it then.
const double defaultReferenceGrainSizePercentile = 44.4;
// Has to exceed 1, because the constructor's check demands a gap between the thresholds larger
// than one increment.
const double minimumDifferencePerIncrement = 1.1;
// Far more passes than any bed needs; only reached when the sorting cannot converge.
const double upperLimitOfPasses = 1.0e6;

// Refuses dynamic thresholds before anything else is checked: they need a reference percentile.
bool refuseDynamicThresholds(bool dynamicThresholds)
{
    if (dynamicThresholds)
    {
        throw std::string("For StratigraphyWithThresholdBasedUpdate with dynamicThresholds a referenceGrainSizePercentile is needed.");
    }
    // Only false gets this far; handing it back lets the test sit inside the argument list of the
    // delegating constructor.
    return dynamicThresholds;
}
}

StratigraphyWithThresholdBasedUpdate::StratigraphyWithThresholdBasedUpdate(
    double incrementLayerThickness, bool dynamicThresholds,
    double valueOrFactorForLowerThresholdForActiveLayerThickness,
    double valueOrFactorForUpperThresholdForActiveLayerThickness)
    : StratigraphyWithThresholdBasedUpdate(incrementLayerThickness, refuseDynamicThresholds(dynamicThresholds),
                                           defaultReferenceGrainSizePercentile,
                                           valueOrFactorForLowerThresholdForActiveLayerThickness,
                                           valueOrFactorForUpperThresholdForActiveLayerThickness)
{
}

StratigraphyWithThresholdBasedUpdate::StratigraphyWithThresholdBasedUpdate(
    double incrementLayerThickness, bool dynamicThresholds, double referenceGrainSizePercentile,
    double valueOrFactorForLowerThresholdForActiveLayerThickness,
    double valueOrFactorForUpperThresholdForActiveLayerThickness)
    : StratigraphyWithThresholdBasedUpdate(
          incrementLayerThickness, dynamicThresholds, referenceGrainSizePercentile,
          valueOrFactorForLowerThresholdForActiveLayerThickness, valueOrFactorForUpperThresholdForActiveLayerThickness,
          valueOrFactorForLowerThresholdForActiveLayerThickness * (minimumDifferencePerIncrement * incrementLayerThickness) /
              (valueOrFactorForUpperThresholdForActiveLayerThickness - valueOrFactorForLowerThresholdForActiveLayerThickness),
          minimumDifferencePerIncrement * incrementLayerThickness)
{
}

// The thickness handed to the base and the negative thresholds last only until
// checkAndUpdateValuesForConstructor replaces them. The thresholds start negative so that, with
// dynamic thresholds, the positive minimums are sure to take over.
StratigraphyWithThresholdBasedUpdate::StratigraphyWithThresholdBasedUpdate(
    double incrementLayerThickness, bool dynamicThresholds, double referenceGrainSizePercentile,
    double valueOrFactorForLowerThresholdForActiveLayerThickness,
    double valueOrFactorForUpperThresholdForActiveLayerThickness,
    double minimumLowerThresholdForActiveLayerThickness,
    double minimumDifferenceBetweenThresholdsForActiveLayerThickness)
    : StrataSorting(0.4),
      incrementLayerThickness(incrementLayerThickness),
      dynamicThresholds(dynamicThresholds),
      referenceGrainSizePercentile(referenceGrainSizePercentile),
      valueOrFactorForLowerThresholdForActiveLayerThickness(valueOrFactorForLowerThresholdForActiveLayerThickness),
      valueOrFactorForUpperThresholdForActiveLayerThickness(valueOrFactorForUpperThresholdForActiveLayerThickness),
      minimumLowerThresholdForActiveLayerThickness(minimumLowerThresholdForActiveLayerThickness),
      minimumDifferenceBetweenThresholdsForActiveLayerThickness(minimumDifferenceBetweenThresholdsForActiveLayerThickness),
      lowerThresholdForActiveLayerThickness(-1.0),
      upperThresholdForActiveLayerThickness(-0.5)
{
    checkAndUpdateValuesForConstructor();
}

StratigraphyWithThresholdBasedUpdate::~StratigraphyWithThresholdBasedUpdate() = default;

void StratigraphyWithThresholdBasedUpdate::checkAndUpdateValuesForConstructor()
{
    // Each test fails only on a definite violation, so a NaN passes.
    if (incrementLayerThickness <= 0.0)
    {
        throw std::string("For StratigraphyWithThresholdBasedUpdate a positive, non-zero incrementLayerThickness is needed.");
    }
    if (referenceGrainSizePercentile < 0.0 || referenceGrainSizePercentile > 100.0)
    {
        throw std::string("For StratigraphyWithThresholdBasedUpdate the referenceGrainSizePercentile has to be a floating point number between 0 and 100.");
    }
    if (valueOrFactorForLowerThresholdForActiveLayerThickness <= 0.0)
    {
        throw std::string("For StratigraphyWithThresholdBasedUpdate a positive, non-zero valueOrFactorForLowerThresholdForActiveLayerThickness is needed.");
    }
    if (valueOrFactorForLowerThresholdForActiveLayerThickness >= valueOrFactorForUpperThresholdForActiveLayerThickness)
    {
        throw std::string("For StratigraphyWithThresholdBasedUpdate the valueOrFactorForUpperThresholdForActiveLayerThickness has to be larger than the valueOrFactorForLowerThresholdForActiveLayerThickness.");
    }
    if (minimumLowerThresholdForActiveLayerThickness <= 0.0)
    {
        throw std::string("For StratigraphyWithThresholdBasedUpdate a positive, non-zero minimumLowerThresholdForActiveLayerThickness is needed.");
    }
    // The strict gap leaves room for the stopping band of sortStrata: the midpoint plus or minus
    // half an increment then lies inside the thresholds, so a layer cut down into the band is
    // within the same thresholds again.
    if (incrementLayerThickness >= minimumDifferenceBetweenThresholdsForActiveLayerThickness)
    {
        throw std::string("For StratigraphyWithThresholdBasedUpdate the minimumDifferenceBetweenThresholdsForActiveLayerThickness has to be larger than the incrementLayerThickness.");
    }

    // Static values are the thresholds themselves. With dynamic ones the minimums serve until the
    // first update: a minimum of 0.1 and a gap of 0.2 give thresholds of 0.1 and 0.3 and a target
    // of 0.2.
    if (!dynamicThresholds)
    {
        lowerThresholdForActiveLayerThickness = valueOrFactorForLowerThresholdForActiveLayerThickness;
        upperThresholdForActiveLayerThickness = valueOrFactorForUpperThresholdForActiveLayerThickness;
        if (minimumDifferenceBetweenThresholdsForActiveLayerThickness >
            valueOrFactorForUpperThresholdForActiveLayerThickness - valueOrFactorForLowerThresholdForActiveLayerThickness)
        {
            // Takes half the missing gap off the lower threshold; enforceMinimumThresholds then
            // adds the other half to the upper one, so the midpoint stays. Values of 0.2 and 0.3
            // with a gap of 0.2 become 0.15 and 0.35, provided the minimum lower threshold is not
            // above 0.15.
            lowerThresholdForActiveLayerThickness = (valueOrFactorForLowerThresholdForActiveLayerThickness +
                                                     valueOrFactorForUpperThresholdForActiveLayerThickness -
                                                     minimumDifferenceBetweenThresholdsForActiveLayerThickness) *
                                                    0.5;
        }
    }
    enforceMinimumThresholds();
    layerThickness = (lowerThresholdForActiveLayerThickness + upperThresholdForActiveLayerThickness) * 0.5;
}

// Only ever raises the thresholds. The lower one goes first, because the upper one is measured
// from it: 0.05 and 0.2 with a minimum of 0.1 and a gap of 0.15 become 0.1 and 0.25.
void StratigraphyWithThresholdBasedUpdate::enforceMinimumThresholds()
{
    if (minimumLowerThresholdForActiveLayerThickness > lowerThresholdForActiveLayerThickness)
    {
        lowerThresholdForActiveLayerThickness = minimumLowerThresholdForActiveLayerThickness;
    }
    if (lowerThresholdForActiveLayerThickness + minimumDifferenceBetweenThresholdsForActiveLayerThickness >
        upperThresholdForActiveLayerThickness)
    {
        upperThresholdForActiveLayerThickness =
            lowerThresholdForActiveLayerThickness + minimumDifferenceBetweenThresholdsForActiveLayerThickness;
    }
}

// Scales both factors by the reference diameter of the active layer: a diameter of 0.05 with
// factors 2 and 4 gives 0.1 and 0.2 before the minimums apply. layerThickness is left alone;
// updateLayerThickness sets it from the result.
void StratigraphyWithThresholdBasedUpdate::updateThresholds(const Grains& activeLayer,
                                                            const std::vector<double>& fractionalGrainDiameters)
{
    const double referenceDiameter =
        activeLayer.getPercentileGrainDiameter(fractionalGrainDiameters, referenceGrainSizePercentile);
    // An empty active layer has no reference diameter; the thresholds it would give are meaningless.
    if (!(std::isfinite(referenceDiameter) && referenceDiameter > 0.0))
    {
        // The thresholds of the last successful update, or of the constructor, stay in force.
        return;
    }
    lowerThresholdForActiveLayerThickness = referenceDiameter * valueOrFactorForLowerThresholdForActiveLayerThickness;
    upperThresholdForActiveLayerThickness = referenceDiameter * valueOrFactorForUpperThresholdForActiveLayerThickness;
    enforceMinimumThresholds();
}

std::pair<double, double> StratigraphyWithThresholdBasedUpdate::getThresholdsForActiveLayerThickness(
    bool update, const Grains& activeLayer, const std::vector<double>& fractionalGrainDiameters)
{
    if (update)
    {
        updateThresholds(activeLayer, fractionalGrainDiameters);
    }
    return std::make_pair(lowerThresholdForActiveLayerThickness, upperThresholdForActiveLayerThickness);
}

// Static thresholds keep the midpoint set at construction. Dynamic ones need at least one layer,
// as at() throws otherwise, and a valid overallParameters pointer in the cell for the grain
// diameters.
void StratigraphyWithThresholdBasedUpdate::updateLayerThickness(const RegularRiverReachProperties& regularRiverReachProperties)
{
    if (!dynamicThresholds)
    {
        return;
    }
    const Grains& activeLayer = regularRiverReachProperties.strataPerUnitBedSurface.at(0);
    if (activeLayer.getOverallVolume() > 0.0)
    {
        updateThresholds(activeLayer, regularRiverReachProperties.overallParameters->fractionalGrainDiameters);
        layerThickness = (lowerThresholdForActiveLayerThickness + upperThresholdForActiveLayerThickness) * 0.5;
    }
}

// The copy is rebuilt from the parameters and does not take over the current thresholds or target:
// with dynamic thresholds it begins at the minimums until its own first update. The caller owns
// it.
StrataSorting* StratigraphyWithThresholdBasedUpdate::createStrataSortingPointerCopy() const
{
    return new StratigraphyWithThresholdBasedUpdate(
        incrementLayerThickness, dynamicThresholds, referenceGrainSizePercentile,
        valueOrFactorForLowerThresholdForActiveLayerThickness, valueOrFactorForUpperThresholdForActiveLayerThickness,
        minimumLowerThresholdForActiveLayerThickness, minimumDifferenceBetweenThresholdsForActiveLayerThickness);
}

ConstructionVariables StratigraphyWithThresholdBasedUpdate::createConstructionVariables() const
{
    // One value per parameter, in reading order; layerThickness is the current target.
    return description().description.record(
        {layerThickness, incrementLayerThickness, dynamicThresholds, referenceGrainSizePercentile,
         valueOrFactorForLowerThresholdForActiveLayerThickness, valueOrFactorForUpperThresholdForActiveLayerThickness,
         minimumLowerThresholdForActiveLayerThickness, minimumDifferenceBetweenThresholdsForActiveLayerThickness});
}

const DescribedRealisation<StrataSorting>& StratigraphyWithThresholdBasedUpdate::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    using Type = CombinerVariables::TypesOfStrataSorting;
    constexpr const char* dynamic = "dynamicThresholds";
    static const DescribedRealisation<StrataSorting> described{
        describedRealisation(
            Interfaces::StrataSorting, Type::StratigraphyWithThresholdBasedUpdate,
            {// The target follows from the thresholds, so it is written but never read.
             layerThicknessParameter().onlyWritten(),
             numberParameter("incrementLayerThickness", "Increment layer thickness:\t"),
             flagParameter(dynamic, "Dynamic thresholds:\t"),
             numberParameter("referenceGrainSizePercentile", "Reference grain size percentile:\t")
                 .onlyWhenFlag(dynamic, fixedReferenceGrainSizePercentile),
             // Values of their own with static thresholds, factors on the reference diameter with dynamic ones.
             numberParameter("valueOrFactorForLowerThresholdForActiveLayerThickness",
                             "Factor for lower threshold for active layer thickness:\t")
                 .captionedUnless(dynamic, "Lower threshold for active layer thickness:\t"),
             numberParameter("valueOrFactorForUpperThresholdForActiveLayerThickness",
                             "Factor for upper threshold for active layer thickness:\t")
                 .captionedUnless(dynamic, "Upper threshold for active layer thickness:\t"),
             numberParameter("minimumLowerThresholdForActiveLayerThickness",
                             "Minimum lower threshold for active layer thickness:\t"),
             numberParameter("minimumDifferenceBetweenThresholdsForActiveLayerThickness",
                             "Minimum difference between thresholds for active layer thickness:\t")}),
        [](const ParameterValues& values) -> std::unique_ptr<StrataSorting>
        {
            // layerThickness is not passed on, because the constructor derives it from the
            // thresholds; both minimums are taken as read.
            return std::make_unique<StratigraphyWithThresholdBasedUpdate>(
                values.number("incrementLayerThickness"), values.flag("dynamicThresholds"),
                values.number("referenceGrainSizePercentile"),
                values.number("valueOrFactorForLowerThresholdForActiveLayerThickness"),
                values.number("valueOrFactorForUpperThresholdForActiveLayerThickness"),
                values.number("minimumLowerThresholdForActiveLayerThickness"),
                values.number("minimumDifferenceBetweenThresholdsForActiveLayerThickness"));
        }};
    return described;
}

// Call it after updateLayerThickness, since it measures the distance to the current target. Five
// layers, a volume of 2, a target of 0.5 and an increment of 0.25 give 6 increments and a limit of
// 10 + 12 + 10 = 32 passes.
long StratigraphyWithThresholdBasedUpdate::maximumNumberOfPasses(std::size_t numberOfLayers,
                                                                 double activeLayerVolume) const
{
    // Thin: at most one pass per layer until only fresh slices remain above the bottom, then one
    // per increment of the deficit, then one per layer until an emptied bottom has risen.
    // Thick: one pass per increment of the excess. Twice that leaves ample room for rounding.
    double increments = std::ceil(std::fabs(activeLayerVolume - layerThickness) / incrementLayerThickness);
    if (!std::isfinite(increments))
    {
        // A bed without a finite volume cannot converge; give up after the least number of passes.
        increments = 0.0;
    }
    double limit = 2.0 * static_cast<double>(numberOfLayers) + 2.0 * increments + 10.0;
    if (!(limit <= upperLimitOfPasses))
    {
        limit = upperLimitOfPasses;
    }
    return static_cast<long>(limit);
}

// Works in place on the cell's strata. With thresholds of 0.2 and 0.4 and an increment of 0.1 the
// target is 0.3: a layer of 0.22 is left alone, one of 0.5 loses two slices and ends at 0.3, and
// one of 0.18 rises to at least 0.25 if the bed has the material.
bool StratigraphyWithThresholdBasedUpdate::sortStrata(RegularRiverReachProperties& regularRiverReachProperties, int)
{
    std::vector<Grains>& strata = regularRiverReachProperties.strataPerUnitBedSurface;
    const std::size_t numberOfLayers = strata.size();
    if (numberOfLayers < 2)
    {
        throw std::string("Action on strata consisting of less than two layers.");
    }
    const double activeLayerVolume = strata[0].getOverallVolume();
    // Has to come before the comparisons and the pass limit, which use the refreshed values. It
    // does not alter the strata, so the volume measured above still holds.
    updateLayerThickness(regularRiverReachProperties);
    const double halfIncrement = 0.5 * incrementLayerThickness;

    if (lowerThresholdForActiveLayerThickness > activeLayerVolume)
    {
        // Thickening starts by merging element 1 into the active layer, so nothing is gained when
        // it is empty and the bed is reported unchanged.
        if (!(strata[1].getOverallVolume() > 0.0))
        {
            return false;
        }
        const long maximumPasses = maximumNumberOfPasses(numberOfLayers, activeLayerVolume);
        for (long pass = 0; pass < maximumPasses; ++pass)
        {
            double shareOfBottom = incrementLayerThickness / strata[numberOfLayers - 1].getOverallVolume();
            // A bottom thinner than one increment is taken whole. An empty one makes the quotient
            // infinite, which ends up as 1 as well.
            if (shareOfBottom > 1.0)
            {
                shareOfBottom = 1.0;
            }
            moveStrataUpAndCutSliceFromBottom(strata, shareOfBottom);
            // Stop as soon as the band is reached from below: a merged layer may carry the
            // active layer beyond it, and further passes would only make it thicker.
            if (strata[0].getOverallVolume() >= layerThickness - halfIncrement)
            {
                return true;
            }
            // The layer directly below has run empty; the active layer stays thinner than the
            // band, but the passes made have changed the bed.
            if (!(strata[1].getOverallVolume() > 0.0))
            {
                return true;
            }
        }
        throw std::string("Maximum number of passes exceeded while sorting a too thin active layer (StratigraphyWithThresholdBasedUpdate).");
    }

    if (activeLayerVolume > upperThresholdForActiveLayerThickness)
    {
        // Fixed before the loop, so each pass asks for the same mixture and one increment of
        // volume: a layer of 0.8 with an increment of 0.1 offers an eighth of each fraction.
        const Grains slice = strata[0] * (incrementLayerThickness / activeLayerVolume);
        const long maximumPasses = maximumNumberOfPasses(numberOfLayers, activeLayerVolume);
        for (long pass = 0; pass < maximumPasses; ++pass)
        {
            // Stop as soon as the band is reached from above, wherever rounding placed the layer.
            if (strata[0].getOverallVolume() <= layerThickness + halfIncrement)
            {
                return true;
            }
            moveStrataDownAndInsertSliceOfActiveLayer(strata, slice);
        }
        // The loop tests before it moves, so the outcome of the last pass still has to be tested
        // here.
        if (strata[0].getOverallVolume() <= layerThickness + halfIncrement)
        {
            return true;
        }
        throw std::string("Maximum number of passes exceeded while sorting a too thick active layer (StratigraphyWithThresholdBasedUpdate).");
    }
    return false;
}

} // namespace Kavrino
