#pragma once

#include "sediment/EstimateThicknessOfMovingSedimentLayer.h"

namespace Kavrino
{

// A multiple of the diameter of the coarsest fraction whose erosion rate reaches a minimum; of the
// finest fraction when none does.
class MultipleDiameterOfCoarsestGrainMoved : public EstimateThicknessOfMovingSedimentLayer
{
public:
    MultipleDiameterOfCoarsestGrainMoved(double factor, double minimumTransportRateForFractionToBeConsideredMoving);
    ~MultipleDiameterOfCoarsestGrainMoved() override;

    EstimateThicknessOfMovingSedimentLayer* createEstimateThicknessOfMovingSedimentLayerPointerCopy() const override;
    // Labels "factor", "minimumTransportRateForFractionToBeConsideredMoving".
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<EstimateThicknessOfMovingSedimentLayer>& description();
    double estimate(const RiverReachProperties& riverReachProperties) const override;

private:
    double factor;
    double minimumTransportRateForFractionToBeConsideredMoving;
};

} // namespace Kavrino
