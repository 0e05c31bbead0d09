#pragma once

#include "sediment/EstimateThicknessOfMovingSedimentLayer.h"

namespace Kavrino
{

// A multiple of a percentile diameter of the active layer, or of the sediment arriving from
// upstream when the active layer is empty; a default thickness when neither has material.
class MultipleReferenceGrainDiameter : public EstimateThicknessOfMovingSedimentLayer
{
public:
    // The percentile in per cent.
    MultipleReferenceGrainDiameter(double factor, double referenceDiameterPercentile,
                                   double defaultThicknessForCasesWithNoAlluviumOrInputFromUpstream);
    ~MultipleReferenceGrainDiameter() override;

    EstimateThicknessOfMovingSedimentLayer* createEstimateThicknessOfMovingSedimentLayerPointerCopy() const override;
    // Labels "factor", "referenceDiameterPercentile", "defaultThicknessForCasesWithNoAlluviumOrInputFromUpstream".
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<EstimateThicknessOfMovingSedimentLayer>& description();
    // REQUIRES: the cell has strata (otherwise std::out_of_range).
    double estimate(const RiverReachProperties& riverReachProperties) const override;

private:
    double factor;
    double referenceDiameterPercentile;
    double defaultThicknessForCasesWithNoAlluviumOrInputFromUpstream;
};

} // namespace Kavrino
