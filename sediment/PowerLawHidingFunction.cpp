#include "sediment/PowerLawHidingFunction.h"

#include <cmath>
#include <cstddef>
#include <string>

namespace Kavrino
{

PowerLawHidingFunction::PowerLawHidingFunction(double referenceDiameterPercentile, double exponent) :
    referenceDiameterPercentile(referenceDiameterPercentile),
    exponent(exponent)
{
    if (exponent > 0.0 || exponent < -2.5)
    {
        throw std::string("No values smaller than -2.5 or larger than 0.0 are allowed for the exponent in PowerLawHidingFunction. "
                          "(The value of -1.0 represents equal mobility.)");
    }
}

PowerLawHidingFunction::~PowerLawHidingFunction() = default;

CalcHidingFactors* PowerLawHidingFunction::createCalcHidingFactorsMethodPointerCopy() const
{
    return new PowerLawHidingFunction(referenceDiameterPercentile, exponent);
}

ConstructionVariables PowerLawHidingFunction::createConstructionVariables() const
{
    ConstructionVariables result =
        createHidingConstructionVariables(CombinerVariables::TypesOfHidingFactorsCalculationMethod::PowerLawHidingFunction);
    result.labelledDoubles["referenceDiameterPercentile"] = std::vector<double>(1, referenceDiameterPercentile);
    result.labelledDoubles["exponent"] = std::vector<double>(1, exponent);
    return result;
}

std::vector<double> PowerLawHidingFunction::calculateFractionalHidingFactors(const std::vector<double>& fractionalGrainDiameters,
                                                                             const std::vector<double>& fractionalAbundances,
                                                                             const RiverReachProperties& riverReachProperties) const
{
    std::vector<double> result;
    calculateFractionalHidingFactorsInto(fractionalGrainDiameters, fractionalAbundances, riverReachProperties, result);
    return result;
}

void PowerLawHidingFunction::calculateFractionalHidingFactorsInto(const std::vector<double>& fractionalGrainDiameters,
                                                                  const std::vector<double>& fractionalAbundances,
                                                                  const RiverReachProperties& riverReachProperties,
                                                                  std::vector<double>& factors) const
{
    const double referenceDiameter =
        calculateReferenceDiameter(fractionalGrainDiameters, fractionalAbundances, referenceDiameterPercentile, riverReachProperties);
    factors.resize(fractionalGrainDiameters.size());
    for (std::size_t i = 0; i < fractionalGrainDiameters.size(); ++i)
    {
        factors[i] = std::pow(fractionalGrainDiameters[i] / referenceDiameter, exponent);
    }
}

} // namespace Kavrino
