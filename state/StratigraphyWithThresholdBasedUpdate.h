/*
 * Declares a strata sorting whose target is a band rather than a single thickness. The
 * constructors take the slice size, the two threshold values or factors and, in the longest form,
 * minimum limits. The current band is held in two separate members, which updateThresholds works
 * out from an active layer and the grain diameters. sortStrata and updateLayerThickness are the
 * entry points inherited from StrataSorting, so callers can use this class through the base.
 */
#pragma once

#include <utility>
#include <vector>

#include "foundation/Grains.h"
#include "state/StrataSorting.h"

namespace Kavrino
{

// A bed of two or more layers whose active layer floats between two thresholds; outside them
// slices of incrementLayerThickness move until the active layer is back near its target.
class StratigraphyWithThresholdBasedUpdate : public StrataSorting
{
public:
    StratigraphyWithThresholdBasedUpdate(double incrementLayerThickness, bool dynamicThresholds,
                                         double valueOrFactorForLowerThresholdForActiveLayerThickness,
                                         double valueOrFactorForUpperThresholdForActiveLayerThickness);
    // Overloads are told apart by argument count alone, and the numbers are all plain doubles. The
    // third argument is the lower threshold value in the four-argument form but the percentile
    // here, so adding or dropping one shifts the meaning of the rest without a compile error.
    StratigraphyWithThresholdBasedUpdate(double incrementLayerThickness, bool dynamicThresholds,
                                         double referenceGrainSizePercentile,
                                         double valueOrFactorForLowerThresholdForActiveLayerThickness,
                                         double valueOrFactorForUpperThresholdForActiveLayerThickness);
    StratigraphyWithThresholdBasedUpdate(double incrementLayerThickness, bool dynamicThresholds,
                                         double referenceGrainSizePercentile,
                                         double valueOrFactorForLowerThresholdForActiveLayerThickness,
                                         double valueOrFactorForUpperThresholdForActiveLayerThickness,
                                         double minimumLowerThresholdForActiveLayerThickness,
                                         double minimumDifferenceBetweenThresholdsForActiveLayerThickness);
    ~StratigraphyWithThresholdBasedUpdate() override;

    void updateLayerThickness(const RegularRiverReachProperties& regularRiverReachProperties) override;
    StrataSorting* createStrataSortingPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<StrataSorting>& description();
    bool sortStrata(RegularRiverReachProperties& regularRiverReachProperties, int cellID) override;
    // Virtual, but a call made from a constructor of this class runs this class's version, not
    // that of a derived class.
    virtual void checkAndUpdateValuesForConstructor();

    // (lower threshold, upper threshold); updated from the given active layer first when asked.
    std::pair<double, double> getThresholdsForActiveLayerThickness(bool update, const Grains& activeLayer,
                                                                   const std::vector<double>& fractionalGrainDiameters);
    // Returns nothing and takes both inputs as const, so its result can only show in this object's
    // own state.
    void updateThresholds(const Grains& activeLayer, const std::vector<double>& fractionalGrainDiameters);

protected:
    double incrementLayerThickness;
    bool dynamicThresholds;
    double referenceGrainSizePercentile;
    double valueOrFactorForLowerThresholdForActiveLayerThickness;
    double valueOrFactorForUpperThresholdForActiveLayerThickness;
    double minimumLowerThresholdForActiveLayerThickness;
    double minimumDifferenceBetweenThresholdsForActiveLayerThickness;
    double lowerThresholdForActiveLayerThickness;
    double upperThresholdForActiveLayerThickness;

private:
    void enforceMinimumThresholds();
    long maximumNumberOfPasses(std::size_t numberOfLayers, double activeLayerVolume) const;
};

} // namespace Kavrino
