/*
 * Declares the strategy that satisfies the sorting interface while leaving both strata and layer
 * thickness as they were given.
 */
#pragma once

#include "state/StrataSorting.h"

namespace Kavrino
{

// Never re-layers the strata.
class SingleLayerNoSorting : public StrataSorting
{
public:
    explicit SingleLayerNoSorting(double layerThickness);
    ~SingleLayerNoSorting() override;

    void updateLayerThickness(const RegularRiverReachProperties& regularRiverReachProperties) override;
    StrataSorting* createStrataSortingPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<StrataSorting>& description();
    // Accepts a bed of any number of layers, since it never looks at them.
    bool sortStrata(RegularRiverReachProperties& regularRiverReachProperties, int cellID) override;
};

} // namespace Kavrino
