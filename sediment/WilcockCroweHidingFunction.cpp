/*
 * Computes one hiding factor per grain fraction from its diameter relative to a reference diameter
 * of the mixture. The version returning a vector forwards to the one that fills a given vector, so
 * the formula exists once. The class has no fields of its own, which is why its parameter list and
 * its record are both empty.
 */
#include "sediment/WilcockCroweHidingFunction.h"

#include <cmath>
#include <cstddef>

namespace Kavrino
{

WilcockCroweHidingFunction::WilcockCroweHidingFunction() = default;

WilcockCroweHidingFunction::~WilcockCroweHidingFunction() = default;

CalcHidingFactors* WilcockCroweHidingFunction::createCalcHidingFactorsMethodPointerCopy() const
{
    // There are no settings to carry over, so a new object serves as the copy.
    return new WilcockCroweHidingFunction();
}

ConstructionVariables WilcockCroweHidingFunction::createConstructionVariables() const
{
    // The empty list matches the empty parameter list in description(); a new parameter would have
    // to be added in both places.
    return description().description.record({});
}

const DescribedRealisation<CalcHidingFactors>& WilcockCroweHidingFunction::description()
{
    using Type = CombinerVariables::TypesOfHidingFactorsCalculationMethod;
    static const DescribedRealisation<CalcHidingFactors> described{
        hidingDescription(Type::WilcockCroweHidingFunction, {}),
        [](const ParameterValues&) -> std::unique_ptr<CalcHidingFactors>
        {
            return std::make_unique<WilcockCroweHidingFunction>();
        }};
    return described;
}

std::vector<double> WilcockCroweHidingFunction::calculateFractionalHidingFactors(const std::vector<double>& fractionalGrainDiameters,
                                                                                 const std::vector<double>& fractionalAbundances,
                                                                                 const RiverReachProperties& riverReachProperties) const
{
    std::vector<double> result;
    calculateFractionalHidingFactorsInto(fractionalGrainDiameters, fractionalAbundances, riverReachProperties, result);
    return result;
}

void WilcockCroweHidingFunction::calculateFractionalHidingFactorsInto(const std::vector<double>& fractionalGrainDiameters,
                                                                      const std::vector<double>& fractionalAbundances,
                                                                      const RiverReachProperties& riverReachProperties,
                                                                      std::vector<double>& factors) const
{
    // The reference diameter is the same for the whole mixture, so its reciprocal is taken once
    // before the loop. It must not be zero.
    const double inverseReferenceDiameter =
        1.0 / calculateReferenceDiameter(fractionalGrainDiameters, fractionalAbundances, 50.0, riverReachProperties);
    // Earlier contents of the vector are overwritten and its storage can be reused between calls.
    // Without diameters it ends up empty.
    factors.resize(fractionalGrainDiameters.size());
    for (std::size_t i = 0; i < fractionalGrainDiameters.size(); ++i)
    {
        const double relativeDiameter = inverseReferenceDiameter * fractionalGrainDiameters[i];
        // The trailing -1 divides the stress ratio r^b by r, which turns a ratio of stresses into
        // one of stresses made dimensionless with each grain's own diameter.
        const double hidingExponent = 0.67 / (1.0 + std::exp(1.5 - relativeDiameter)) - 1.0;
        // The factor is 1 at the reference diameter, about 1.77 at half of it and about 0.67 at
        // twice it: fine grains are sheltered, coarse ones exposed.
        factors[i] = std::pow(relativeDiameter, hidingExponent);
    }
}

} // namespace Kavrino
