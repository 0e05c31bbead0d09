#include "hydraulics/SimpleThreeCellGradientWithCenteredValues.h"

#include <memory>

namespace Kavrino
{

namespace
{

const char sillMessage[] = "SimpleThreeCellGradientWithCenteredValues: Gradient calculation based on waterLevel, maximumWaterdepth or flowVelocity is not defined at sills yet.";
const char strataWeightingMessage[] = "SimpleThreeCellGradientWithCenteredValues is not defined for strataPerUnitBedSurface as weightingProperty.";

} // namespace

SimpleThreeCellGradientWithCenteredValues::SimpleThreeCellGradientWithCenteredValues(
    CombinerVariables::TypesOfRegularRiverReachProperties propertyOfInterest,
    CombinerVariables::TypesOfRegularRiverReachProperties weightingProperty) :
    SimpleThreeCellGradientBase(CombinerVariables::TypesOfGradientCalculationMethod::SimpleThreeCellGradientWithCenteredValues,
                                propertyOfInterest, weightingProperty, sillMessage, strataWeightingMessage)
{
}

SimpleThreeCellGradientWithCenteredValues::~SimpleThreeCellGradientWithCenteredValues() = default;

ConstructionVariables SimpleThreeCellGradientWithCenteredValues::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record(
        {CombinerVariables::textOf(propertyOfInterest), CombinerVariables::textOf(weightingProperty)});
}

const DescribedRealisation<CalcGradient>& SimpleThreeCellGradientWithCenteredValues::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    using Type = CombinerVariables::TypesOfGradientCalculationMethod;
    using ReachProperty = CombinerVariables::TypesOfRegularRiverReachProperties;
    static const DescribedRealisation<CalcGradient> described{
        describedRealisation(Interfaces::CalcGradient, Type::SimpleThreeCellGradientWithCenteredValues,
                             {propertyOfInterestParameter(), weightingPropertyParameter()}),
        [](const ParameterValues& values) -> std::unique_ptr<CalcGradient>
        {
            return std::make_unique<SimpleThreeCellGradientWithCenteredValues>(
                CombinerVariables::parse<ReachProperty>(values.text("propertyOfInterest")),
                CombinerVariables::parse<ReachProperty>(values.text("weightingProperty")));
        }};
    return described;
}

CalcGradient* SimpleThreeCellGradientWithCenteredValues::createCalcGradientMethodPointerCopy() const
{
    return new SimpleThreeCellGradientWithCenteredValues(propertyOfInterest, weightingProperty);
}

double SimpleThreeCellGradientWithCenteredValues::calculate(double valueUpstream, double valueDownstream, double lengthUpstream,
                                                            double lengthHere, double lengthDownstream)
{
    return (valueUpstream - valueDownstream) / (lengthUpstream * 0.5 + lengthHere + lengthDownstream * 0.5);
}

double SimpleThreeCellGradientWithCenteredValues::gradientAcrossCell(double valueUpstream, double valueDownstream, double lengthUpstream,
                                                                     double lengthHere, double lengthDownstream) const
{
    return calculate(valueUpstream, valueDownstream, lengthUpstream, lengthHere, lengthDownstream);
}

} // namespace Kavrino
