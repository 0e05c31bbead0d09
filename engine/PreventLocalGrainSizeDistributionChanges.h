#pragma once

#include "engine/AdditionalRiverReachMethodType.h"

namespace Kavrino
{

// Gives what a cell deposits the composition of its active layer, keeping the deposited volume,
// so that deposition leaves the composition of the bed unchanged.
class PreventLocalGrainSizeDistributionChanges : public AdditionalRiverReachMethodType
{
public:
    PreventLocalGrainSizeDistributionChanges();
    ~PreventLocalGrainSizeDistributionChanges() override;

    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<AdditionalRiverReachMethodType>& description();
    AdditionalRiverReachMethodType* createAdditionalRiverReachMethodTypeCopy() const override;
    void updateAdditionalRiverReachProperty(const RegularRiverReachProperties& regularRiverReachProperties,
                                            const GeometricalChannelBehaviour* geometricalChannelBehaviour,
                                            const RegularRiverReachMethods& regularRiverReachMethods) override;
    void typeSpecificAction(RiverReachProperties& riverReachProperties,
                            const RegularRiverReachMethods& regularRiverReachMethods) override;
};

} // namespace Kavrino
