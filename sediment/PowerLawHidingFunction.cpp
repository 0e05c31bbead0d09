#include "sediment/PowerLawHidingFunction.h"

#include <cmath>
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
    const double referenceDiameter =
        calculateReferenceDiameter(fractionalGrainDiameters, fractionalAbundances, referenceDiameterPercentile, riverReachProperties);
    std::vector<double> result;
    result.reserve(fractionalGrainDiameters.size());
    for (double diameter : fractionalGrainDiameters)
    {
        result.push_back(std::pow(diameter / referenceDiameter, exponent));
    }
    return result;
}

} // namespace Kavrino
