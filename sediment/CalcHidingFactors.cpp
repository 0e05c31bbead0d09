#include "sediment/CalcHidingFactors.h"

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
    if (!(bedrockContribution > 0.0))
    {
        return diameter;
    }
    return BedrockRoughnessContribution::blendDiameterByBedrockRoughnessContribution(diameter, bedrockContribution,
                                                                                     fractionalGrainDiameters.at(0));
}

ConstructionVariables CalcHidingFactors::createHidingConstructionVariables(
    CombinerVariables::TypesOfHidingFactorsCalculationMethod typeOfHidingFactorsCalculationMethod)
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::CalcHidingFactors;
    result.realisationType = CombinerVariables::typeOfHidingFactorsCalculationMethodToString(typeOfHidingFactorsCalculationMethod);
    return result;
}

} // namespace Kavrino
