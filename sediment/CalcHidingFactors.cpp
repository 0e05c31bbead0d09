/*
 * Shared helpers for the hiding functions: a reference diameter read from the mixture and
 * corrected for bedrock influence, and a description built from a function's parameters.
 */
#include "sediment/CalcHidingFactors.h"

#include <utility>

#include "foundation/Grains.h"
#include "hydraulics/BedrockRoughnessContribution.h"

namespace Kavrino
{

CalcHidingFactors::~CalcHidingFactors() = default;

double CalcHidingFactors::calculateReferenceDiameter(const std::vector<double>& fractionalGrainDiameters,
                                                     const std::vector<double>& fractionalAbundances, double percentile,
                                                     const RiverReachProperties& riverReachProperties)
{
    const double diameter = Grains::getPercentileGrainDiameter(fractionalGrainDiameters, fractionalAbundances, percentile);
    const double bedrockContribution = BedrockRoughnessContribution::getBedrockRoughnessContribution(riverReachProperties);
    // Negated so that a NaN contribution, like zero or a negative one, keeps the plain percentile
    // diameter.
    if (!(bedrockContribution > 0.0))
    {
        return diameter;
    }
    // The blend works towards the first list entry, so the order of the diameters matters here;
    // at() throws on an empty list.
    return BedrockRoughnessContribution::blendDiameterByBedrockRoughnessContribution(diameter, bedrockContribution,
                                                                                     fractionalGrainDiameters.at(0));
}

RealisationDescription CalcHidingFactors::hidingDescription(CombinerVariables::TypesOfHidingFactorsCalculationMethod function,
                                                            std::vector<ParameterDescription> parameters)
{
    // Fixes the interface kind, so a hiding function passes only its own type and parameters.
    return describedRealisation(CombinerVariables::TypesOfCombinersAndInterfaces::CalcHidingFactors, function,
                                std::move(parameters));
}

} // namespace Kavrino
