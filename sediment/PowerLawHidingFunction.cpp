/*
 * Derives a hiding factor for each grain fraction as a power of its diameter relative to a
 * reference diameter of the mixture. The constructor limits the exponent, and since both members
 * are const the limit holds for the object's whole life. The method that returns a vector
 * delegates to the in-place one, so the formula exists once.
 */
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
    // Both limits are themselves accepted. The thrown object is a std::string, so a handler for
    // std::exception does not catch it.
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
    // One value per parameter, in reading order.
    return description().description.record({referenceDiameterPercentile, exponent});
}

const DescribedRealisation<CalcHidingFactors>& PowerLawHidingFunction::description()
{
    using Type = CombinerVariables::TypesOfHidingFactorsCalculationMethod;
    static const DescribedRealisation<CalcHidingFactors> described{
        hidingDescription(
            Type::PowerLawHidingFunction,
            {numberParameter("referenceDiameterPercentile", "Reference diameter percentile:\t").inSetUp(50.0),
             numberParameter("exponent", "Exponent:\t").inSetUp(-0.8)}),
        [](const ParameterValues& values) -> std::unique_ptr<CalcHidingFactors>
        {
            return std::make_unique<PowerLawHidingFunction>(values.number("referenceDiameterPercentile"),
                                                            values.number("exponent"));
        }};
    return described;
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
    // The reference diameter belongs to the whole mixture, so it is found once, ahead of the loop,
    // and shared by the fractions.
    const double referenceDiameter =
        calculateReferenceDiameter(fractionalGrainDiameters, fractionalAbundances, referenceDiameterPercentile, riverReachProperties);
    // resize may keep old values, which does no harm because the loop overwrites each element.
    factors.resize(fractionalGrainDiameters.size());
    for (std::size_t i = 0; i < fractionalGrainDiameters.size(); ++i)
    {
        // With exponent -0.8 and a reference diameter of 0.05, a grain of 0.1 gets 2^-0.8, about
        // 0.57, and one of 0.025 gets 0.5^-0.8, about 1.74: the critical value falls for coarse
        // grains and rises for fine ones.
        factors[i] = std::pow(fractionalGrainDiameters[i] / referenceDiameter, exponent);
    }
}

} // namespace Kavrino
