#pragma once

#include <vector>

#include "engine/AdditionalRiverReachMethodType.h"
#include "engine/SternbergAbrasionFactors.h"

namespace Kavrino
{

// Reduces what a cell deposits by the abrasion on the way from its upstream cells
// (Sternberg's law); the abraded volume leaves the model.
class SternbergAbrasionWithoutFining : public AdditionalRiverReachMethodType
{
public:
    // Refuses a negative or NaN coefficient (per km).
    explicit SternbergAbrasionWithoutFining(double sternbergAbrasionCoefficient);
    // Full state of a copy, taken unchecked.
    SternbergAbrasionWithoutFining(double sternbergAbrasionCoefficient, int cachedInternalCellID,
                                   bool singleUpstreamFactorIsSet, double abrasionFactor,
                                   const std::vector<double>& abrasionFactorsOfUpstreamCells);
    ~SternbergAbrasionWithoutFining() override;

    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<AdditionalRiverReachMethodType>& description();
    AdditionalRiverReachMethodType* createAdditionalRiverReachMethodTypeCopy() const override;
    void updateAdditionalRiverReachProperty(const RegularRiverReachProperties& regularRiverReachProperties,
                                            const GeometricalChannelBehaviour* geometricalChannelBehaviour,
                                            const RegularRiverReachMethods& regularRiverReachMethods) override;
    void typeSpecificAction(RiverReachProperties& riverReachProperties,
                            const RegularRiverReachMethods& regularRiverReachMethods) override;

    const SternbergAbrasionFactors& getAbrasionFactors() const { return abrasionFactors; }

private:
    SternbergAbrasionFactors abrasionFactors;
};

} // namespace Kavrino
