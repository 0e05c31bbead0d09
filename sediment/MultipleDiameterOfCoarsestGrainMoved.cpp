#include "sediment/MultipleDiameterOfCoarsestGrainMoved.h"

#include <cstddef>
#include <vector>

#include "state/OverallParameters.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

MultipleDiameterOfCoarsestGrainMoved::MultipleDiameterOfCoarsestGrainMoved(
    double factor, double minimumTransportRateForFractionToBeConsideredMoving)
    : factor(factor), minimumTransportRateForFractionToBeConsideredMoving(minimumTransportRateForFractionToBeConsideredMoving)
{
}

MultipleDiameterOfCoarsestGrainMoved::~MultipleDiameterOfCoarsestGrainMoved() = default;

EstimateThicknessOfMovingSedimentLayer* MultipleDiameterOfCoarsestGrainMoved::createEstimateThicknessOfMovingSedimentLayerPointerCopy() const
{
    return new MultipleDiameterOfCoarsestGrainMoved(factor, minimumTransportRateForFractionToBeConsideredMoving);
}

ConstructionVariables MultipleDiameterOfCoarsestGrainMoved::createConstructionVariables() const
{
    ConstructionVariables result = createBasicConstructionVariables(
        CombinerVariables::TypesOfEstimationMethodForThicknessOfMovingSedimentLayer::MultipleDiameterOfCoarsestGrainMoved);
    result.labelledDoubles["factor"] = std::vector<double>(1, factor);
    result.labelledDoubles["minimumTransportRateForFractionToBeConsideredMoving"] =
        std::vector<double>(1, minimumTransportRateForFractionToBeConsideredMoving);
    return result;
}

double MultipleDiameterOfCoarsestGrainMoved::estimate(const RiverReachProperties& riverReachProperties) const
{
    const std::vector<double> rates = riverReachProperties.regularRiverReachProperties.erosionRate.getOverallFractionalAbundance();
    std::size_t coarsestMoving = 0; // also when nothing moves
    for (std::size_t i = rates.size(); i > 0; --i)
    {
        // A rate that is not a number fails the comparison and counts as not moving.
        if (rates[i - 1] >= minimumTransportRateForFractionToBeConsideredMoving)
        {
            coarsestMoving = i - 1;
            break;
        }
    }
    return factor * riverReachProperties.overallParameters->fractionalGrainDiameters.at(coarsestMoving);
}

} // namespace Kavrino
