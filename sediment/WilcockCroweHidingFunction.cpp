#include "sediment/WilcockCroweHidingFunction.h"

#include <cmath>

namespace Kavrino
{

WilcockCroweHidingFunction::WilcockCroweHidingFunction() = default;

WilcockCroweHidingFunction::~WilcockCroweHidingFunction() = default;

CalcHidingFactors* WilcockCroweHidingFunction::createCalcHidingFactorsMethodPointerCopy() const
{
    return new WilcockCroweHidingFunction();
}

ConstructionVariables WilcockCroweHidingFunction::createConstructionVariables() const
{
    return createHidingConstructionVariables(CombinerVariables::TypesOfHidingFactorsCalculationMethod::WilcockCroweHidingFunction);
}

std::vector<double> WilcockCroweHidingFunction::calculateFractionalHidingFactors(const std::vector<double>& fractionalGrainDiameters,
                                                                                 const std::vector<double>& fractionalAbundances,
                                                                                 const RiverReachProperties& riverReachProperties) const
{
    const double inverseReferenceDiameter =
        1.0 / calculateReferenceDiameter(fractionalGrainDiameters, fractionalAbundances, 50.0, riverReachProperties);
    std::vector<double> result;
    result.reserve(fractionalGrainDiameters.size());
    for (double diameter : fractionalGrainDiameters)
    {
        const double relativeDiameter = inverseReferenceDiameter * diameter;
        const double hidingExponent = 0.67 / (1.0 + std::exp(1.5 - relativeDiameter)) - 1.0;
        result.push_back(std::pow(relativeDiameter, hidingExponent));
    }
    return result;
}

} // namespace Kavrino
