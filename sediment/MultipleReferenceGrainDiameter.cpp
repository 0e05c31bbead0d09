#include "sediment/MultipleReferenceGrainDiameter.h"

#include <cmath>
#include <vector>

#include "state/OverallParameters.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

MultipleReferenceGrainDiameter::MultipleReferenceGrainDiameter(double factor, double referenceDiameterPercentile,
                                                               double defaultThicknessForCasesWithNoAlluviumOrInputFromUpstream)
    : factor(factor),
      referenceDiameterPercentile(referenceDiameterPercentile),
      defaultThicknessForCasesWithNoAlluviumOrInputFromUpstream(defaultThicknessForCasesWithNoAlluviumOrInputFromUpstream)
{
}

MultipleReferenceGrainDiameter::~MultipleReferenceGrainDiameter() = default;

EstimateThicknessOfMovingSedimentLayer* MultipleReferenceGrainDiameter::createEstimateThicknessOfMovingSedimentLayerPointerCopy() const
{
    return new MultipleReferenceGrainDiameter(factor, referenceDiameterPercentile,
                                              defaultThicknessForCasesWithNoAlluviumOrInputFromUpstream);
}

ConstructionVariables MultipleReferenceGrainDiameter::createConstructionVariables() const
{
    ConstructionVariables result = createBasicConstructionVariables(
        CombinerVariables::TypesOfEstimationMethodForThicknessOfMovingSedimentLayer::MultipleReferenceGrainDiameter);
    result.labelledDoubles["factor"] = std::vector<double>(1, factor);
    result.labelledDoubles["referenceDiameterPercentile"] = std::vector<double>(1, referenceDiameterPercentile);
    result.labelledDoubles["defaultThicknessForCasesWithNoAlluviumOrInputFromUpstream"] =
        std::vector<double>(1, defaultThicknessForCasesWithNoAlluviumOrInputFromUpstream);
    return result;
}

double MultipleReferenceGrainDiameter::estimate(const RiverReachProperties& riverReachProperties) const
{
    const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
    const Grains& activeLayer = regular.strataPerUnitBedSurface.at(0);
    // Without alluvium the sediment arriving from upstream stands for the bed.
    const Grains& reference = (activeLayer.getOverallVolume() > 0.0) ? activeLayer : regular.depositionRate;
    const double thickness =
        factor * reference.getPercentileGrainDiameter(riverReachProperties.overallParameters->fractionalGrainDiameters,
                                                      referenceDiameterPercentile);
    return std::isnan(thickness) ? defaultThicknessForCasesWithNoAlluviumOrInputFromUpstream : thickness;
}

} // namespace Kavrino
