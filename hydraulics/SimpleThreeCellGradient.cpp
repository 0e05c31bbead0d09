#include "hydraulics/SimpleThreeCellGradient.h"

#include <memory>

namespace Kavrino
{

namespace
{

const char sillMessage[] = "SimpleThreeCellGradient: Gradient calculation based on waterLevel, maximumWaterdepth or flowVelocity is not defined at sills yet.";
const char strataWeightingMessage[] = "SimpleThreeCellGradient is not defined for strataPerUnitBedSurface as weightingProperty.";

} // namespace

SimpleThreeCellGradient::SimpleThreeCellGradient(CombinerVariables::TypesOfRegularRiverReachProperties propertyOfInterest,
                                                 CombinerVariables::TypesOfRegularRiverReachProperties weightingProperty) :
    SimpleThreeCellGradientBase(CombinerVariables::TypesOfGradientCalculationMethod::SimpleThreeCellGradient, propertyOfInterest,
                                weightingProperty, sillMessage, strataWeightingMessage)
{
}

SimpleThreeCellGradient::~SimpleThreeCellGradient() = default;

ConstructionVariables SimpleThreeCellGradient::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record(
        {CombinerVariables::textOf(propertyOfInterest), CombinerVariables::textOf(weightingProperty)});
}

const DescribedRealisation<CalcGradient>& SimpleThreeCellGradient::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    using Type = CombinerVariables::TypesOfGradientCalculationMethod;
    using ReachProperty = CombinerVariables::TypesOfRegularRiverReachProperties;
    static const DescribedRealisation<CalcGradient> described{
        describedRealisation(Interfaces::CalcGradient, Type::SimpleThreeCellGradient,
                             {propertyOfInterestParameter(), weightingPropertyParameter()}),
        [](const ParameterValues& values) -> std::unique_ptr<CalcGradient>
        {
            return std::make_unique<SimpleThreeCellGradient>(
                CombinerVariables::parse<ReachProperty>(values.text("propertyOfInterest")),
                CombinerVariables::parse<ReachProperty>(values.text("weightingProperty")));
        }};
    return described;
}

CalcGradient* SimpleThreeCellGradient::createCalcGradientMethodPointerCopy() const
{
    return new SimpleThreeCellGradient(propertyOfInterest, weightingProperty);
}

double SimpleThreeCellGradient::calculate(double valueUpstream, double valueDownstream, double lengthUpstream, double lengthHere)
{
    return (valueUpstream - valueDownstream) / (lengthHere + lengthUpstream);
}

double SimpleThreeCellGradient::gradientAcrossCell(double valueUpstream, double valueDownstream, double lengthUpstream, double lengthHere,
                                                   double) const
{
    return calculate(valueUpstream, valueDownstream, lengthUpstream, lengthHere);
}

} // namespace Kavrino
