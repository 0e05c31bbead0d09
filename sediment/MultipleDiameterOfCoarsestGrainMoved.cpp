/*
 * Derives the thickness of the moving layer from the grains that are in motion. estimate takes the
 * erosion rate per fraction, searches from the last fraction towards the first for one that
 * reaches the minimum rate, and multiplies the diameter at that index by the factor. This relies
 * on rates and diameters sharing their order, with diameters rising from fine to coarse.
 */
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
    // Both settings are plain numbers, so the constructor makes a full copy.
    return new MultipleDiameterOfCoarsestGrainMoved(factor, minimumTransportRateForFractionToBeConsideredMoving);
}

ConstructionVariables MultipleDiameterOfCoarsestGrainMoved::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record({factor, minimumTransportRateForFractionToBeConsideredMoving});
}

const DescribedRealisation<EstimateThicknessOfMovingSedimentLayer>& MultipleDiameterOfCoarsestGrainMoved::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    using Type = CombinerVariables::TypesOfEstimationMethodForThicknessOfMovingSedimentLayer;
    // Built once, on the first call; "factor" comes first, as in the values passed by
    // createConstructionVariables.
    static const DescribedRealisation<EstimateThicknessOfMovingSedimentLayer> described{
        describedRealisation(Interfaces::EstimateThicknessOfMovingSedimentLayer,
                             Type::MultipleDiameterOfCoarsestGrainMoved,
                             {numberParameter("factor", ""),
                              numberParameter("minimumTransportRateForFractionToBeConsideredMoving", "")}),
        [](const ParameterValues& values) -> std::unique_ptr<EstimateThicknessOfMovingSedimentLayer>
        {
            return std::make_unique<MultipleDiameterOfCoarsestGrainMoved>(
                values.number("factor"), values.number("minimumTransportRateForFractionToBeConsideredMoving"));
        }};
    return described;
}

double MultipleDiameterOfCoarsestGrainMoved::estimate(const RiverReachProperties& riverReachProperties) const
{
    const std::vector<double> rates = riverReachProperties.regularRiverReachProperties.erosionRate.getOverallFractionalAbundance();
    std::size_t coarsestMoving = 0; // also when nothing moves
    // The index is unsigned, so i runs from size() down to 1 and i - 1 is used; counting down to 0
    // directly would wrap round. An empty list skips the loop.
    for (std::size_t i = rates.size(); i > 0; --i)
    {
        // A rate that is not a number fails the comparison and counts as not moving.
        if (rates[i - 1] >= minimumTransportRateForFractionToBeConsideredMoving)
        {
            // The first hit from the coarse end is the answer, so finer fractions need no look.
            // For rates {0.5, 0.2, 0.0} and a minimum of 0.1 the index is 1. A rate equal to the
            // minimum counts as moving.
            coarsestMoving = i - 1;
            break;
        }
    }
    // With diameters {0.01, 0.05, 0.1}, index 1 and a factor of 2 the result is 0.1. at() throws
    // std::out_of_range if there are no diameters or fewer than the index needs.
    return factor * riverReachProperties.overallParameters->fractionalGrainDiameters.at(coarsestMoving);
}

} // namespace Kavrino
