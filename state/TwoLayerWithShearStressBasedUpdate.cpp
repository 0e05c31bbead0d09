/*
 * Restores the active layer of a two-layer bed like its base class, but lets the bed shear stress
 * decide what a refill is made of. The inherited sortStrata picks the direction and calls the
 * overrides here. On the way up, calculateSublayerInfluence yields a weight from 0 to 1 that
 * blends active layer and sublayer composition; on the way down, each layer is rescaled and keeps
 * its own composition. Two stores indexed by cellID link successive calls: the break-up data of a
 * cell and the composition its sublayer had when last used up. Copies carry both stores along.
 */
#include "state/TwoLayerWithShearStressBasedUpdate.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "foundation/BasicCalculations.h"
#include "sediment/CalcThresholdForInitiationOfBedloadMotion.h"
#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"

namespace Kavrino
{

namespace
{

// Turns the two critical values into the form calculateSublayerInfluence needs: a start point and
// the inverse of the width of the ramp. With 0.06 for the active layer and 0.04 for the sublayer
// the inverse is 1 / 0.02 = 50. The last test keeps that difference above zero, so the ramp rises
// with the shear stress.
TwoLayerWithShearStressBasedUpdate_BaseDataForSublayerInfluence checkedPredefinedBaseData(
    double referenceMedianDiameter, double thetaCriticalForActiveLayer, double thetaCriticalForSublayer)
{
    // Written as "not above" tests on purpose: NaN passes all three.
    if (referenceMedianDiameter <= 0.0)
    {
        throw std::string("For TwoLayerWithShearStressBasedUpdate a positive, non-zero referenceMedianDiameter is needed.");
    }
    if (thetaCriticalForSublayer <= 0.0)
    {
        throw std::string("For TwoLayerWithShearStressBasedUpdate a positive, non-zero thetaCriticalForSublayer is needed.");
    }
    if (thetaCriticalForActiveLayer <= thetaCriticalForSublayer)
    {
        throw std::string("For TwoLayerWithShearStressBasedUpdate the thetaCriticalForActiveLayer needs to be larger than the thetaCriticalForSublayer.");
    }
    TwoLayerWithShearStressBasedUpdate_BaseDataForSublayerInfluence result;
    result.referenceMedianDiameter = referenceMedianDiameter;
    result.thetaCriticalForSublayer = thetaCriticalForSublayer;
    result.inverseOfThetaCriticalDifference = 1.0 / (thetaCriticalForActiveLayer - thetaCriticalForSublayer);
    return result;
}

} // namespace

// Serves the case without predefined conditions. The threshold method must not be null, because it
// is dereferenced at once to make the copy this object works with; the caller's instance is not
// kept.
TwoLayerWithShearStressBasedUpdate::TwoLayerWithShearStressBasedUpdate(
    const CalcThresholdForInitiationOfBedloadMotion* thresholdCalculationMethod, bool dynamicBreakUpConditions,
    bool usePredefinedBreakUpConditions, double layerThickness, bool dynamicLayerThickness,
    double layerThicknessFactor, double referenceGrainSizePercentile)
    : TwoLayerWithContinuousUpdate(layerThickness, dynamicLayerThickness, layerThicknessFactor,
                                   referenceGrainSizePercentile),
      thresholdCalculationMethod(thresholdCalculationMethod->createCalcThresholdForInitiationOfBedloadMotionPointerCopy()),
      dynamicBreakUpConditions(dynamicBreakUpConditions),
      usePredefinedBreakUpConditions(usePredefinedBreakUpConditions),
      // No predefined conditions are given: NaN throughout, which is also what the record shows.
      predefinedBaseDataForSublayerInfluence()
{
    // This overload has no values to fill the predefined data with. With the flag set, the
    // influence would be worked out from NaN and come out as 0 on every call, so the combination
    // is refused.
    if (usePredefinedBreakUpConditions)
    {
        throw std::string("For TwoLayerWithShearStressBasedUpdate the variables referenceMedianDiameter, thetaCriticalForActiveLayer and thetaCriticalForSublayer are needed, if usePredefinedBreakUpConditions.");
    }
}

// The three break-up values are checked whether or not usePredefinedBreakUpConditions is set, so a
// caller with the flag off still has to pass values that get through the checks.
TwoLayerWithShearStressBasedUpdate::TwoLayerWithShearStressBasedUpdate(
    const CalcThresholdForInitiationOfBedloadMotion* thresholdCalculationMethod, bool dynamicBreakUpConditions,
    bool usePredefinedBreakUpConditions, double referenceMedianDiameter, double thetaCriticalForActiveLayer,
    double thetaCriticalForSublayer, double layerThickness, bool dynamicLayerThickness, double layerThicknessFactor,
    double referenceGrainSizePercentile)
    : TwoLayerWithContinuousUpdate(layerThickness, dynamicLayerThickness, layerThicknessFactor,
                                   referenceGrainSizePercentile),
      thresholdCalculationMethod(thresholdCalculationMethod->createCalcThresholdForInitiationOfBedloadMotionPointerCopy()),
      dynamicBreakUpConditions(dynamicBreakUpConditions),
      usePredefinedBreakUpConditions(usePredefinedBreakUpConditions),
      predefinedBaseDataForSublayerInfluence(
          checkedPredefinedBaseData(referenceMedianDiameter, thetaCriticalForActiveLayer, thetaCriticalForSublayer))
{
}

// Rebuilds a sorting with its memory: the caller supplies the data of each cell along with the
// settings. The predefined data are taken as they are, inverse included, without the checks of the
// overload above; only the base class still tests layer thickness and factor.
TwoLayerWithShearStressBasedUpdate::TwoLayerWithShearStressBasedUpdate(
    const CalcThresholdForInitiationOfBedloadMotion* thresholdCalculationMethod, bool dynamicBreakUpConditions,
    bool usePredefinedBreakUpConditions,
    const TwoLayerWithShearStressBasedUpdate_BaseDataForSublayerInfluence& predefinedBaseDataForSublayerInfluence,
    double layerThickness, bool dynamicLayerThickness, double layerThicknessFactor,
    double referenceGrainSizePercentile, const std::map<int, Grains>& lastSublayerCompositionPerCell,
    const std::map<int, TwoLayerWithShearStressBasedUpdate_BaseDataForSublayerInfluence>&
        baseDataForSublayerInfluencePerCell)
    : TwoLayerWithContinuousUpdate(layerThickness, dynamicLayerThickness, layerThicknessFactor,
                                   referenceGrainSizePercentile),
      thresholdCalculationMethod(thresholdCalculationMethod->createCalcThresholdForInitiationOfBedloadMotionPointerCopy()),
      dynamicBreakUpConditions(dynamicBreakUpConditions),
      usePredefinedBreakUpConditions(usePredefinedBreakUpConditions),
      baseDataForSublayerInfluencePerCell(baseDataForSublayerInfluencePerCell),
      lastSublayerCompositionPerCell(lastSublayerCompositionPerCell),
      predefinedBaseDataForSublayerInfluence(predefinedBaseDataForSublayerInfluence)
{
}

// Written out because the threshold method is duplicated through its own copy function. A member
// added to the class has to be added to this list as well, or copies will start with its default
// value.
TwoLayerWithShearStressBasedUpdate::TwoLayerWithShearStressBasedUpdate(const TwoLayerWithShearStressBasedUpdate& other)
    : TwoLayerWithContinuousUpdate(other),
      thresholdCalculationMethod(other.thresholdCalculationMethod->createCalcThresholdForInitiationOfBedloadMotionPointerCopy()),
      dynamicBreakUpConditions(other.dynamicBreakUpConditions),
      usePredefinedBreakUpConditions(other.usePredefinedBreakUpConditions),
      baseDataForSublayerInfluencePerCell(other.baseDataForSublayerInfluencePerCell),
      lastSublayerCompositionPerCell(other.lastSublayerCompositionPerCell),
      predefinedBaseDataForSublayerInfluence(other.predefinedBaseDataForSublayerInfluence)
{
}

TwoLayerWithShearStressBasedUpdate::~TwoLayerWithShearStressBasedUpdate() = default;

StrataSorting* TwoLayerWithShearStressBasedUpdate::createStrataSortingPointerCopy() const
{
    // Uses the copy constructor, so the data remembered per cell go along, which a copy built from
    // the settings alone would lose. The caller owns the result.
    return new TwoLayerWithShearStressBasedUpdate(*this);
}

ConstructionVariables TwoLayerWithShearStressBasedUpdate::createConstructionVariables() const
{
    // One value per parameter, in reading order; without predefined conditions the three are NaN.
    const TwoLayerWithShearStressBasedUpdate_BaseDataForSublayerInfluence& predefined = predefinedBaseDataForSublayerInfluence;
    // Only the inverse of the difference is stored, so the active layer's critical value is worked
    // back from it: 0.04 + 1 / 50 = 0.06, up to rounding. NaN passes through this sum unchanged.
    // The order must match the parameter list in description().
    return description().description.record(
        {layerThickness, dynamicLayerThickness, layerThicknessFactor, referenceGrainSizePercentile,
         dynamicBreakUpConditions, thresholdCalculationMethod->createConstructionVariables(),
         usePredefinedBreakUpConditions, predefined.referenceMedianDiameter,
         predefined.thetaCriticalForSublayer + 1.0 / predefined.inverseOfThetaCriticalDifference,
         predefined.thetaCriticalForSublayer});
}

const DescribedRealisation<StrataSorting>& TwoLayerWithShearStressBasedUpdate::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    using Type = CombinerVariables::TypesOfStrataSorting;
    static const DescribedRealisation<StrataSorting> described{
        []
        {
            constexpr const char* predefined = "usePredefinedBreakUpConditions";
            // Stands for the three values when the predefined conditions are off, and agrees with
            // the NaN that the constructor without them leaves in the object.
            const double notGiven = std::numeric_limits<double>::quiet_NaN();
            // The base class's four parameters come first, as they do in
            // createConstructionVariables. A parameter inserted here needs its value at the same
            // position there.
            std::vector<ParameterDescription> parameters = twoLayerParameters();
            parameters.push_back(flagParameter("dynamicBreakUpConditions", "Dynamic break up conditions:\t")
                                     .reportedOnlyUnless(predefined));
            parameters.push_back(strategyParameter("thresholdCalculationMethod",
                                                   Interfaces::CalcThresholdForInitiationOfBedloadMotion,
                                                   "Threshold calculation method for initiation of bedload motion:"));
            parameters.push_back(flagParameter(predefined, "Use predefined break up conditions:\t"));
            parameters.push_back(numberParameter("referenceMedianDiameter", "Reference median diameter:\t")
                                     .onlyWhenFlag(predefined, notGiven));
            parameters.push_back(numberParameter("thetaCriticalForActiveLayer", "Theta critical for active layer:\t")
                                     .onlyWhenFlag(predefined, notGiven));
            parameters.push_back(numberParameter("thetaCriticalForSublayer", "Theta critical for sublayer:\t")
                                     .onlyWhenFlag(predefined, notGiven));
            // Reporting follows a different order from reading: the predefined conditions come
            // before dynamicBreakUpConditions and the threshold method. Every label has to repeat
            // one of the parameter names above.
            std::vector<std::string> reportOrder = twoLayerReportOrder();
            for (const char* label : {predefined, "referenceMedianDiameter", "thetaCriticalForActiveLayer",
                                      "thetaCriticalForSublayer", "dynamicBreakUpConditions",
                                      "thresholdCalculationMethod"})
            {
                reportOrder.push_back(label);
            }
            return describedRealisation(Interfaces::StrataSorting, Type::TwoLayerWithShearStressBasedUpdate,
                                        std::move(parameters))
                .reportedAs(std::move(reportOrder));
        }(),
        [](const ParameterValues& values) -> std::unique_ptr<StrataSorting>
        {
            // Used only to construct the object. Both constructors make their own copy of the
            // method, so ownership does not pass through this pointer.
            const CalcThresholdForInitiationOfBedloadMotion* threshold =
                values.strategy<CalcThresholdForInitiationOfBedloadMotion>("thresholdCalculationMethod");
            const bool dynamicBreakUpConditions = values.flag("dynamicBreakUpConditions");
            const double layerThickness = values.number("layerThickness");
            const bool dynamicLayerThickness = values.flag("dynamicLayerThickness");
            const double layerThicknessFactor = values.number("layerThicknessFactor");
            const double referenceGrainSizePercentile = values.number("referenceGrainSizePercentile");
            // The flag selects the constructor, since the shorter one throws when it is true. The
            // other one also tests the three break-up values, which matter only in that case.
            if (!values.flag("usePredefinedBreakUpConditions"))
            {
                return std::make_unique<TwoLayerWithShearStressBasedUpdate>(
                    threshold, dynamicBreakUpConditions, false, layerThickness, dynamicLayerThickness,
                    layerThicknessFactor, referenceGrainSizePercentile);
            }
            return std::make_unique<TwoLayerWithShearStressBasedUpdate>(
                threshold, dynamicBreakUpConditions, true, values.number("referenceMedianDiameter"),
                values.number("thetaCriticalForActiveLayer"), values.number("thetaCriticalForSublayer"),
                layerThickness, dynamicLayerThickness, layerThicknessFactor, referenceGrainSizePercentile);
        }};
    return described;
}

double TwoLayerWithShearStressBasedUpdate::calculateSublayerInfluence(
    const std::vector<Grains>& strata, double activeLayerVolume,
    const RegularRiverReachProperties& regularRiverReachProperties, int cellID)
{
    const TwoLayerWithShearStressBasedUpdate_BaseDataForSublayerInfluence* baseData = &predefinedBaseDataForSublayerInfluence;
    if (!usePredefinedBreakUpConditions)
    {
        const TwoLayerWithShearStressBasedUpdate_BaseDataForSublayerInfluence* entry =
            baseDataForSublayerInfluencePerCell.find(cellID);
        // Without dynamicBreakUpConditions the data of a cell are derived once and then stay
        // fixed, even when its layers change later. With it they are derived anew on each call. An
        // empty active layer has no diameters to offer, so an existing entry is then used as it
        // stands.
        if ((dynamicBreakUpConditions || entry == nullptr) && activeLayerVolume > 0.0)
        {
            const std::vector<double>& diameters = regularRiverReachProperties.overallParameters->fractionalGrainDiameters;
            const double medianDiameter = strata[0].getPercentileGrainDiameter(diameters, 50.0);
            const double activeLayerMeanDiameter = strata[0].getArithmeticMeanGrainDiameter(diameters);
            const double sublayerMeanDiameter = strata[1].getArithmeticMeanGrainDiameter(diameters);
            // Taking the smaller mean keeps the ratio below at 1 or more, so the active layer's
            // threshold does not fall under the sublayer's. A NaN mean for the sublayer fails the
            // comparison and selects the active layer's mean, which gives a ratio of 1.
            const double smallerMeanDiameter =
                (sublayerMeanDiameter <= activeLayerMeanDiameter) ? sublayerMeanDiameter : activeLayerMeanDiameter;
            const double thetaCritical = thresholdCalculationMethod->calculate(regularRiverReachProperties);
            const double coarsening = std::pow(activeLayerMeanDiameter / smallerMeanDiameter, 0.6666666666666666);
            TwoLayerWithShearStressBasedUpdate_BaseDataForSublayerInfluence derived;
            derived.referenceMedianDiameter = medianDiameter;
            derived.thetaCriticalForSublayer = thetaCritical;
            // When the sublayer is as coarse as the active layer or coarser, the difference is 0
            // and the inverse is infinite. The ramp becomes a step: any stress above the threshold
            // gives 1 and any below it gives 0.
            derived.inverseOfThetaCriticalDifference = 1.0 / (thetaCritical * coarsening - thetaCritical);
            entry = &baseDataForSublayerInfluencePerCell.assign(cellID, derived);
        }
        // Only possible when the active layer is empty and nothing has been stored for this cell
        // yet. With no surface to break up, the sublayer counts in full.
        if (entry == nullptr)
        {
            return 1.0;
        }
        baseData = entry;
    }
    const double influence =
        (BasicCalculations::calculateDimensionlessShearStress(baseData->referenceMedianDiameter, regularRiverReachProperties) -
         baseData->thetaCriticalForSublayer) *
        baseData->inverseOfThetaCriticalDifference;
    // Also catches NaN, for example a stress exactly at an abrupt (infinite-slope) threshold.
    if (!(influence > 0.0))
    {
        return 0.0;
    }
    return (influence < 1.0) ? influence : 1.0;
}

// Refills the active layer with a blend while the sublayer gives up the same volume in its own
// composition. With a target of 0.5, 0.3 in the active layer, 1.0 below and an influence of 0.25,
// a volume of 0.2 rises: three quarters in the active layer's composition and one quarter in the
// sublayer's. The sublayer shrinks to 0.8. Callers must pass a sublayer volume above zero, because
// it is a divisor.
void TwoLayerWithShearStressBasedUpdate::sortMaterialUpward(std::vector<Grains>& strata, double activeLayerVolume,
                                                            double sublayerVolume,
                                                            const RegularRiverReachProperties& regularRiverReachProperties,
                                                            int cellID)
{
    const double risingVolume =
        (sublayerVolume < layerThickness - activeLayerVolume) ? sublayerVolume : layerThickness - activeLayerVolume;
    // Exact comparison works here because risingVolume was copied from sublayerVolume when the
    // sublayer is the limit. The composition has to be saved now, before the steps below use the
    // sublayer up; sortMaterialDownward needs it to build a new one.
    if (risingVolume == sublayerVolume)
    {
        lastSublayerCompositionPerCell.assign(cellID, strata[1]);
    }
    // An empty active layer has no composition of its own to lend (its share would be 0 / 0):
    // exactly what the sublayer gives up rises.
    // The products are formed in reused mixtures, each as the expression strata[k] * factor / volume.
    if (!(activeLayerVolume > 0.0))
    {
        moveShareBetweenLayers(strata, 1, 0, risingVolume, sublayerVolume);
        return;
    }
    // Must be evaluated while both layers are still unchanged, because it may derive the cell's
    // break-up data from their grain sizes.
    const double sublayerInfluence = calculateSublayerInfluence(strata, activeLayerVolume, regularRiverReachProperties, cellID);
    // A fully broken-up surface lends nothing of the active layer: its share is a zero per (finite)
    // value, and the sum is the sublayer's share except where that share is -0.0 and the active
    // layer's value has no sign, a value that either zero added to leaves as it is.
    const bool sublayerShareOnly =
        sublayerInfluence == 1.0 && std::isfinite(activeLayerVolume) && strata[0].matchingTypesOfGrains(strata[1]);
    // Layers of one plain layout, the rule, take all steps below in one pass.
    if (Grains::riseInOnePass(strata[0], strata[1], 1.0 - sublayerInfluence, activeLayerVolume, sublayerInfluence, sublayerVolume,
                              risingVolume, sublayerShareOnly))
    {
        return;
    }
    // Reached when the one-pass version reports false. All three buffers are in use from here on,
    // so calling moveShareBetweenLayers in between would overwrite them.
    ExchangeMixtures& mixtures = exchangeMixtures(strata[0]);
    Grains& share = *mixtures.scaled;
    Grains& removed = *mixtures.removed;
    Grains& risen = *mixtures.rising;
    if (sublayerShareOnly)
    {
        risen.assignProduct(strata[1], sublayerInfluence, sublayerVolume);
    }
    else
    {
        // Each layer is divided by its own volume and weighted, and the weights add up to 1. The
        // blend therefore has a volume of 1 before it is scaled.
        risen.assignProduct(strata[0], 1.0 - sublayerInfluence, activeLayerVolume);
        share.assignProduct(strata[1], sublayerInfluence, sublayerVolume);
        risen.add(share);
    }
    risen *= risingVolume;
    // Reuses the buffer that held the sublayer's part of the blend, so it has to wait until that
    // part has been added to risen.
    share.assignProduct(strata[1], risingVolume, sublayerVolume);
    // Both layers change only now, after everything derived from their old contents has been
    // formed.
    strata[1].subtract(share, removed);
    strata[0].add(risen);
}

void TwoLayerWithShearStressBasedUpdate::sortMaterialDownward(std::vector<Grains>& strata, double activeLayerVolume,
                                                              double sublayerVolume, int cellID)
{
    strata[0] *= layerThickness / activeLayerVolume;
    // The complete new volume of the sublayer, not just the part that moves: 1.0 + 0.5 - 0.3 =
    // 1.2.
    const double sinkingVolume = sublayerVolume + activeLayerVolume - layerThickness;
    // Scaling can only enlarge a sublayer that holds something. An empty one would stay empty or
    // divide by zero, so it is rebuilt below from a known composition.
    if (sublayerVolume > 0.0)
    {
        strata[1] *= sinkingVolume / sublayerVolume;
        return;
    }
    // Prefers what this cell's sublayer was made of when a refill last used it up. If that has not
    // happened, the active layer serves instead; it has been rescaled by now, but its proportions
    // are unchanged.
    const Grains* remembered = lastSublayerCompositionPerCell.find(cellID);
    const Grains& composition = (remembered != nullptr) ? *remembered : strata[0];
    // Formed aside first: a refused factor leaves the sublayer as it was.
    Grains& sinking = *exchangeMixtures(composition).scaled;
    sinking.assignProduct(composition, sinkingVolume);
    // Dividing by the composition's own volume makes its size irrelevant. A remembered 0.1 and a
    // sinking volume of 0.2 double every fraction.
    sinking /= composition.getOverallVolume();
    strata[1] = sinking;
}

} // namespace Kavrino
