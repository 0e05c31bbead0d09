/*
 * Measures how bare a cell's bed is and shifts grain diameters towards that of the bedrock. One
 * blend weights the bedrock by its share c, the other weights the grains by the covered share s,
 * so on the same thin bed s = 1 - c. Both refresh the layer thickness of the cell's strata sorting
 * before dividing by it, so even a query on a const cell changes that sorting.
 */
#include "hydraulics/BedrockRoughnessContribution.h"

#include <cmath>
#include <string>

#include "state/RiverReachProperties.h"

namespace Kavrino
{

double BedrockRoughnessContribution::getBedrockRoughnessContribution(const RiverReachProperties& riverReachProperties)
{
    const std::vector<Grains>& strata = riverReachProperties.regularRiverReachProperties.strataPerUnitBedSurface;
    // The size test comes first so that a single stratum never reaches at(1). A second volume that
    // is not a number fails the comparison and counts as bare here, unlike in bedHasSublayer.
    if (strata.size() != 1 && strata.at(1).getOverallVolume() >= emptySublayerVolume)
    {
        return 0.0; // the bed is covered
    }
    const double activeLayerVolume = strata.at(0).getOverallVolume();
    // The sorting is an owned strategy of the cell; refreshing its target thickness is the
    // documented side effect of this query.
    StrataSorting& sorting = *riverReachProperties.strataSorting;
    sorting.updateLayerThickness(riverReachProperties.regularRiverReachProperties);
    // With an active volume of 0.03 and a layer thickness of 0.1 the ratio is 0.3, so 0.7 of the
    // bed acts as bedrock.
    double ratio = activeLayerVolume / sorting.layerThickness;
    if (ratio > 1.0)
    {
        ratio = 1.0;
    }
    return 1.0 - ratio;
}

double BedrockRoughnessContribution::getBedrockRoughnessEquivalentRepresentativeGrainDiameterValue(
    const RiverReachProperties& riverReachProperties)
{
    return getBedrockRoughnessEquivalentRepresentativeGrainDiameterValue(
        riverReachProperties,
        "The AdditionalRiverReachPropertyType BedrockRoughnessEquivalentRepresentativeGrainDiameter is "
        "needed for the current simulation setup.");
}

double BedrockRoughnessContribution::getBedrockRoughnessEquivalentRepresentativeGrainDiameterValue(
    const RiverReachProperties& riverReachProperties, const char* missingPropertyMessage)
{
    const AdditionalRiverReachPropertyType* property =
        riverReachProperties.additionalRiverReachProperties.getAdditionalPropertyConstPointer(
            CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod::BedrockRoughnessEquivalentRepresentativeGrainDiameter);
    if (property == nullptr)
    {
        throw std::string(missingPropertyMessage);
    }
    return property->typeSpecificGetter().second.at(0);
}

double BedrockRoughnessContribution::blendDiameterByBedrockRoughnessContribution(double diameter,
                                                                                 double bedrockRoughnessContribution,
                                                                                 double bedrockDiameter)
{
    // Written as a negation so that a share that is not a number also leaves the diameter
    // unchanged.
    if (!(bedrockRoughnessContribution > 0.0))
    {
        return diameter;
    }
    if (std::isnan(diameter))
    {
        return bedrockDiameter;
    }
    // For D = 0.02, c = 0.25 and a bedrock diameter of 0.1 this gives 0.015 + 0.025 = 0.04.
    return diameter * (1.0 - bedrockRoughnessContribution) + bedrockRoughnessContribution * bedrockDiameter;
}

double BedrockRoughnessContribution::blendDiameterWithBedrockRoughness(const RiverReachProperties& riverReachProperties, double diameter)
{
    const double bedrockRoughnessContribution = getBedrockRoughnessContribution(riverReachProperties);
    // The blend makes the same test, but its arguments are evaluated before the call, so without
    // this exit a covered cell lacking the property would throw.
    if (!(bedrockRoughnessContribution > 0.0))
    {
        return diameter;
    }
    return blendDiameterByBedrockRoughnessContribution(diameter, bedrockRoughnessContribution,
                                                       getBedrockRoughnessEquivalentRepresentativeGrainDiameterValue(riverReachProperties));
}

double BedrockRoughnessContribution::blendDiameterOfBedWithoutSublayer(const RiverReachProperties& riverReachProperties,
                                                                      double diameter, const char* missingPropertyMessage)
{
    const std::vector<Grains>& strata = riverReachProperties.regularRiverReachProperties.strataPerUnitBedSurface;
    // Read first because both results below need it.
    const double bedrockDiameter = getBedrockRoughnessEquivalentRepresentativeGrainDiameterValue(riverReachProperties, missingPropertyMessage);
    if (std::isnan(diameter))
    {
        return bedrockDiameter;
    }
    // The sorting is an owned strategy of the cell; its target thickness is renewed before it is read.
    StrataSorting& sorting = *riverReachProperties.strataSorting;
    sorting.updateLayerThickness(riverReachProperties.regularRiverReachProperties);
    double coveredShare = strata.at(0).getOverallVolume() / sorting.layerThickness;
    if (coveredShare > 1.0)
    {
        coveredShare = 1.0;
    }
    // With s = 0.4, D = 0.02 and a bedrock diameter of 0.1 this gives 0.1 - 0.032 = 0.068; s = 1
    // gives D itself.
    return bedrockDiameter + coveredShare * (diameter - bedrockDiameter);
}

} // namespace Kavrino
