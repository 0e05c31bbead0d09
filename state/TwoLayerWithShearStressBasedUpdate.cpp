#include "state/TwoLayerWithShearStressBasedUpdate.h"

#include <cmath>
#include <limits>
#include <string>

#include "foundation/BasicCalculations.h"
#include "sediment/CalcThresholdForInitiationOfBedloadMotion.h"
#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"

namespace Kavrino
{

namespace
{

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
    if (usePredefinedBreakUpConditions)
    {
        throw std::string("For TwoLayerWithShearStressBasedUpdate the variables referenceMedianDiameter, thetaCriticalForActiveLayer and thetaCriticalForSublayer are needed, if usePredefinedBreakUpConditions.");
    }
}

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
      lastSublayerCompositionPerCell(lastSublayerCompositionPerCell),
      baseDataForSublayerInfluencePerCell(baseDataForSublayerInfluencePerCell),
      predefinedBaseDataForSublayerInfluence(predefinedBaseDataForSublayerInfluence)
{
}

TwoLayerWithShearStressBasedUpdate::TwoLayerWithShearStressBasedUpdate(const TwoLayerWithShearStressBasedUpdate& other)
    : TwoLayerWithShearStressBasedUpdate(other.thresholdCalculationMethod.get(), other.dynamicBreakUpConditions,
                                         other.usePredefinedBreakUpConditions,
                                         other.predefinedBaseDataForSublayerInfluence, other.layerThickness,
                                         other.dynamicLayerThickness, other.layerThicknessFactor,
                                         other.referenceGrainSizePercentile, other.lastSublayerCompositionPerCell,
                                         other.baseDataForSublayerInfluencePerCell)
{
}

TwoLayerWithShearStressBasedUpdate::~TwoLayerWithShearStressBasedUpdate() = default;

StrataSorting* TwoLayerWithShearStressBasedUpdate::createStrataSortingPointerCopy() const
{
    return new TwoLayerWithShearStressBasedUpdate(*this);
}

ConstructionVariables TwoLayerWithShearStressBasedUpdate::createConstructionVariables() const
{
    ConstructionVariables result =
        createTwoLayerConstructionVariables(CombinerVariables::TypesOfStrataSorting::TwoLayerWithShearStressBasedUpdate);
    result.labelledObjects["thresholdCalculationMethod"] =
        std::vector<ConstructionVariables>(1, thresholdCalculationMethod->createConstructionVariables());
    result.labelledBools["dynamicBreakUpConditions"] = std::vector<bool>(1, dynamicBreakUpConditions);
    result.labelledBools["usePredefinedBreakUpConditions"] = std::vector<bool>(1, usePredefinedBreakUpConditions);
    const TwoLayerWithShearStressBasedUpdate_BaseDataForSublayerInfluence& predefined = predefinedBaseDataForSublayerInfluence;
    result.labelledDoubles["referenceMedianDiameter"] = std::vector<double>(1, predefined.referenceMedianDiameter);
    result.labelledDoubles["thetaCriticalForActiveLayer"] =
        std::vector<double>(1, predefined.thetaCriticalForSublayer + 1.0 / predefined.inverseOfThetaCriticalDifference);
    result.labelledDoubles["thetaCriticalForSublayer"] = std::vector<double>(1, predefined.thetaCriticalForSublayer);
    return result;
}

double TwoLayerWithShearStressBasedUpdate::calculateSublayerInfluence(
    const std::vector<Grains>& strata, double activeLayerVolume,
    const RegularRiverReachProperties& regularRiverReachProperties, int cellID)
{
    const TwoLayerWithShearStressBasedUpdate_BaseDataForSublayerInfluence* baseData = &predefinedBaseDataForSublayerInfluence;
    if (!usePredefinedBreakUpConditions)
    {
        auto entry = baseDataForSublayerInfluencePerCell.find(cellID);
        if ((dynamicBreakUpConditions || entry == baseDataForSublayerInfluencePerCell.end()) && activeLayerVolume > 0.0)
        {
            const std::vector<double>& diameters = regularRiverReachProperties.overallParameters->fractionalGrainDiameters;
            const double medianDiameter = strata[0].getPercentileGrainDiameter(diameters, 50.0);
            const double activeLayerMeanDiameter = strata[0].getArithmeticMeanGrainDiameter(diameters);
            const double sublayerMeanDiameter = strata[1].getArithmeticMeanGrainDiameter(diameters);
            const double smallerMeanDiameter =
                (sublayerMeanDiameter <= activeLayerMeanDiameter) ? sublayerMeanDiameter : activeLayerMeanDiameter;
            const double thetaCritical = thresholdCalculationMethod->calculate(regularRiverReachProperties);
            const double coarsening = std::pow(activeLayerMeanDiameter / smallerMeanDiameter, 0.6666666666666666);
            TwoLayerWithShearStressBasedUpdate_BaseDataForSublayerInfluence derived;
            derived.referenceMedianDiameter = medianDiameter;
            derived.thetaCriticalForSublayer = thetaCritical;
            derived.inverseOfThetaCriticalDifference = 1.0 / (thetaCritical * coarsening - thetaCritical);
            entry = baseDataForSublayerInfluencePerCell.insert_or_assign(cellID, derived).first;
        }
        if (entry == baseDataForSublayerInfluencePerCell.end())
        {
            return 1.0;
        }
        baseData = &entry->second;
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

void TwoLayerWithShearStressBasedUpdate::shapeScratchMixtures(const Grains& model)
{
    TwoLayerWithContinuousUpdate::shapeScratchMixtures(model);
    rising.shapeLike(model);
}

void TwoLayerWithShearStressBasedUpdate::sortMaterialUpward(std::vector<Grains>& strata, double activeLayerVolume,
                                                            double sublayerVolume,
                                                            const RegularRiverReachProperties& regularRiverReachProperties,
                                                            int cellID)
{
    const double risingVolume =
        (sublayerVolume < layerThickness - activeLayerVolume) ? sublayerVolume : layerThickness - activeLayerVolume;
    if (risingVolume == sublayerVolume)
    {
        lastSublayerCompositionPerCell.insert_or_assign(cellID, strata[1]);
    }
    // An empty active layer has no composition of its own to lend (its share would be 0 / 0):
    // exactly what the sublayer gives up rises.
    // The products are formed in reused mixtures, each as the expression strata[k] * factor / volume.
    Grains& share = *scaled;
    if (!(activeLayerVolume > 0.0))
    {
        share.assignProduct(strata[1], risingVolume);
        share /= sublayerVolume;
        strata[1].subtract(share, *removed);
        strata[0].add(*removed);
        return;
    }
    const double sublayerInfluence = calculateSublayerInfluence(strata, activeLayerVolume, regularRiverReachProperties, cellID);
    Grains& risen = *rising;
    risen.assignProduct(strata[0], 1.0 - sublayerInfluence);
    risen /= activeLayerVolume;
    share.assignProduct(strata[1], sublayerInfluence);
    share /= sublayerVolume;
    risen.add(share);
    risen *= risingVolume;
    share.assignProduct(strata[1], risingVolume);
    share /= sublayerVolume;
    strata[1].subtract(share, *removed);
    strata[0].add(risen);
}

void TwoLayerWithShearStressBasedUpdate::sortMaterialDownward(std::vector<Grains>& strata, double activeLayerVolume,
                                                              double sublayerVolume, int cellID)
{
    strata[0] *= layerThickness / activeLayerVolume;
    const double sinkingVolume = sublayerVolume + activeLayerVolume - layerThickness;
    if (sublayerVolume > 0.0)
    {
        strata[1] *= sinkingVolume / sublayerVolume;
        return;
    }
    const auto remembered = lastSublayerCompositionPerCell.find(cellID);
    const Grains& composition = (remembered != lastSublayerCompositionPerCell.end()) ? remembered->second : strata[0];
    // Formed aside first: a refused factor leaves the sublayer as it was.
    Grains& sinking = *scaled;
    sinking.assignProduct(composition, sinkingVolume);
    sinking /= composition.getOverallVolume();
    strata[1] = sinking;
}

} // namespace Kavrino
