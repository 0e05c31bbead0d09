/*
 * Estimates the thickness of the moving sediment layer as a factor times one percentile diameter
 * of a grain mixture. estimate chooses the mixture, has it work out the diameter from the run's
 * fractional diameters, and swaps an undefined product for the default thickness. The three values
 * set at construction pass unchanged through copying, recording and the factory, which rely on the
 * same parameter order or names.
 */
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
    // The raw pointer refers to a new object, so the caller must take charge of deleting it.
    return new MultipleReferenceGrainDiameter(factor, referenceDiameterPercentile,
                                              defaultThicknessForCasesWithNoAlluviumOrInputFromUpstream);
}

ConstructionVariables MultipleReferenceGrainDiameter::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record(
        {factor, referenceDiameterPercentile, defaultThicknessForCasesWithNoAlluviumOrInputFromUpstream});
}

const DescribedRealisation<EstimateThicknessOfMovingSedimentLayer>& MultipleReferenceGrainDiameter::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    using Type = CombinerVariables::TypesOfEstimationMethodForThicknessOfMovingSedimentLayer;
    // Built on the first call and shared by reference afterwards; the static local makes that
    // first construction thread-safe.
    static const DescribedRealisation<EstimateThicknessOfMovingSedimentLayer> described{
        describedRealisation(Interfaces::EstimateThicknessOfMovingSedimentLayer, Type::MultipleReferenceGrainDiameter,
                             {numberParameter("factor", ""), numberParameter("referenceDiameterPercentile", ""),
                              numberParameter("defaultThicknessForCasesWithNoAlluviumOrInputFromUpstream", "")}),
        [](const ParameterValues& values) -> std::unique_ptr<EstimateThicknessOfMovingSedimentLayer>
        {
            // Values are fetched by name, so a renamed parameter must change both here and in the
            // list above.
            return std::make_unique<MultipleReferenceGrainDiameter>(
                values.number("factor"), values.number("referenceDiameterPercentile"),
                values.number("defaultThicknessForCasesWithNoAlluviumOrInputFromUpstream"));
        }};
    return described;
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
    // Only NaN brings in the default, which is returned without being multiplied by factor. With
    // factor 2 and a percentile diameter of 0.05 the result is 0.1; a result of zero is kept as it
    // is.
    return std::isnan(thickness) ? defaultThicknessForCasesWithNoAlluviumOrInputFromUpstream : thickness;
}

} // namespace Kavrino
