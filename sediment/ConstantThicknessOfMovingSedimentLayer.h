/*
 * Declares the thickness estimate that needs no cell data, for use wherever an
 * EstimateThicknessOfMovingSedimentLayer is expected.
 */
#pragma once

#include "sediment/EstimateThicknessOfMovingSedimentLayer.h"

namespace Kavrino
{

// The same thickness in every cell.
class ConstantThicknessOfMovingSedimentLayer : public EstimateThicknessOfMovingSedimentLayer
{
public:
    // Explicit, so that a plain number is not silently converted into an estimation method.
    explicit ConstantThicknessOfMovingSedimentLayer(double constantThickness);
    ~ConstantThicknessOfMovingSedimentLayer() override;

    EstimateThicknessOfMovingSedimentLayer* createEstimateThicknessOfMovingSedimentLayerPointerCopy() const override;
    // Label "constantThickness".
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<EstimateThicknessOfMovingSedimentLayer>& description();
    double estimate(const RiverReachProperties& riverReachProperties) const override;

private:
    // In m, as estimate returns it unchanged; set at construction and not altered by any method
    // here.
    double constantThickness;
};

} // namespace Kavrino
