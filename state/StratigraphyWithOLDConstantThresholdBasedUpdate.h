#pragma once

#include "state/StrataSorting.h"

namespace Kavrino
{

// A bed of two or more layers with constant limits of the active layer, in multiples of
// layerThickness; slices one layer thick move in a single pass.
class StratigraphyWithOLDConstantThresholdBasedUpdate : public StrataSorting
{
public:
    StratigraphyWithOLDConstantThresholdBasedUpdate(double layerThickness,
                                                    double minimumLayerThicknessPerUnitLayerThickness,
                                                    double maximumLayerThicknessPerUnitLayerThickness);
    ~StratigraphyWithOLDConstantThresholdBasedUpdate() override;

    void updateLayerThickness(const RegularRiverReachProperties& regularRiverReachProperties) override;
    StrataSorting* createStrataSortingPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<StrataSorting>& description();
    bool sortStrata(RegularRiverReachProperties& regularRiverReachProperties, int cellID) override;

protected:
    double minimumLayerThicknessPerUnitLayerThickness;
    double maximumLayerThicknessPerUnitLayerThickness;
};

} // namespace Kavrino
