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
    bool sortStrata(RegularRiverReachProperties& regularRiverReachProperties, int cellID) override;
};

} // namespace Kavrino
