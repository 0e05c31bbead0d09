#include "hydraulics/SimpleDownstreamTwoCellGradientWithCenteredValues.h"

#include <memory>

namespace Kavrino
{

namespace
{

const char sillMessage[] = "SimpleDownstreamTwoCellGradientWithCenteredValues: Gradient calculation based on waterLevel, maximumWaterdepth or flowVelocity is not defined at sills yet.";

} // namespace

SimpleDownstreamTwoCellGradientWithCenteredValues::SimpleDownstreamTwoCellGradientWithCenteredValues(
    CombinerVariables::TypesOfRegularRiverReachProperties propertyOfInterest) :
    SimpleDownstreamTwoCellGradientBase(CombinerVariables::TypesOfGradientCalculationMethod::SimpleDownstreamTwoCellGradientWithCenteredValues,
                                        propertyOfInterest, sillMessage)
{
}

SimpleDownstreamTwoCellGradientWithCenteredValues::~SimpleDownstreamTwoCellGradientWithCenteredValues() = default;

ConstructionVariables SimpleDownstreamTwoCellGradientWithCenteredValues::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record({CombinerVariables::textOf(propertyOfInterest)});
}

namespace
{

std::unique_ptr<CalcGradient> createSimpleDownstreamTwoCellGradientWithCenteredValues(const ParameterValues& values)
{
    return std::make_unique<SimpleDownstreamTwoCellGradientWithCenteredValues>(CombinerVariables::parse<CombinerVariables::TypesOfRegularRiverReachProperties>(values.text("propertyOfInterest")));
}

} // namespace

const DescribedRealisation<CalcGradient>& SimpleDownstreamTwoCellGradientWithCenteredValues::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    using Type = CombinerVariables::TypesOfGradientCalculationMethod;
    static const DescribedRealisation<CalcGradient> described{
        describedRealisation(Interfaces::CalcGradient, Type::SimpleDownstreamTwoCellGradientWithCenteredValues, {propertyOfInterestParameter()}),
        &createSimpleDownstreamTwoCellGradientWithCenteredValues};
    return described;
}

CalcGradient* SimpleDownstreamTwoCellGradientWithCenteredValues::createCalcGradientMethodPointerCopy() const
{
    return new SimpleDownstreamTwoCellGradientWithCenteredValues(propertyOfInterest);
}

double SimpleDownstreamTwoCellGradientWithCenteredValues::calculate(double valueHere, double valueDownstream, double lengthHere,
                                                                    double lengthDownstream)
{
    return (valueHere - valueDownstream) / ((lengthDownstream + lengthHere) * 0.5);
}

double SimpleDownstreamTwoCellGradientWithCenteredValues::gradientToDownstreamCell(double valueHere, double valueDownstream,
                                                                                   double lengthHere, double lengthDownstream) const
{
    return calculate(valueHere, valueDownstream, lengthHere, lengthDownstream);
}

} // namespace Kavrino
