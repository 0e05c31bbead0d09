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

const DescribedRealisation<CalcGradient>& SimpleDownstreamTwoCellGradientWithCenteredValues::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    using Type = CombinerVariables::TypesOfGradientCalculationMethod;
    using ReachProperty = CombinerVariables::TypesOfRegularRiverReachProperties;
    static const DescribedRealisation<CalcGradient> described{
        describedRealisation(Interfaces::CalcGradient, Type::SimpleDownstreamTwoCellGradientWithCenteredValues,
                             {propertyOfInterestParameter()}),
        [](const ParameterValues& values) -> std::unique_ptr<CalcGradient>
        {
            return std::make_unique<SimpleDownstreamTwoCellGradientWithCenteredValues>(
                CombinerVariables::parse<ReachProperty>(values.text("propertyOfInterest")));
        }};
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

double SimpleDownstreamTwoCellGradientWithCenteredValues::calculate(const RiverReachProperties& riverReachProperties) const
{
    return calculateWith(riverReachProperties, [](double valueHere, double valueDownstream, double lengthHere, double lengthDownstream) { return calculate(valueHere, valueDownstream, lengthHere, lengthDownstream); });
}

double SimpleDownstreamTwoCellGradientWithCenteredValues::gradientToDownstreamCell(double valueHere, double valueDownstream,
                                                                                   double lengthHere, double lengthDownstream) const
{
    return calculate(valueHere, valueDownstream, lengthHere, lengthDownstream);
}

} // namespace Kavrino
