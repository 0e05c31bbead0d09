#include "hydraulics/SimpleDownstreamTwoCellGradient.h"

#include <memory>

namespace Kavrino
{

namespace
{

const char sillMessage[] = "SimpleDownstreamTwoCellGradient: Gradient calculation based on waterLevel, maximumWaterdepth or flowVelocity is not defined at sills yet.";

} // namespace

SimpleDownstreamTwoCellGradient::SimpleDownstreamTwoCellGradient(CombinerVariables::TypesOfRegularRiverReachProperties propertyOfInterest) :
    SimpleDownstreamTwoCellGradientBase(CombinerVariables::TypesOfGradientCalculationMethod::SimpleDownstreamTwoCellGradient,
                                        propertyOfInterest, sillMessage)
{
}

SimpleDownstreamTwoCellGradient::~SimpleDownstreamTwoCellGradient() = default;

ConstructionVariables SimpleDownstreamTwoCellGradient::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record({CombinerVariables::textOf(propertyOfInterest)});
}

namespace
{

std::unique_ptr<CalcGradient> createSimpleDownstreamTwoCellGradient(const ParameterValues& values)
{
    return std::make_unique<SimpleDownstreamTwoCellGradient>(CombinerVariables::parse<CombinerVariables::TypesOfRegularRiverReachProperties>(values.text("propertyOfInterest")));
}

} // namespace

const DescribedRealisation<CalcGradient>& SimpleDownstreamTwoCellGradient::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    using Type = CombinerVariables::TypesOfGradientCalculationMethod;
    static const DescribedRealisation<CalcGradient> described{
        describedRealisation(Interfaces::CalcGradient, Type::SimpleDownstreamTwoCellGradient, {propertyOfInterestParameter()}),
        &createSimpleDownstreamTwoCellGradient};
    return described;
}

CalcGradient* SimpleDownstreamTwoCellGradient::createCalcGradientMethodPointerCopy() const
{
    return new SimpleDownstreamTwoCellGradient(propertyOfInterest);
}

double SimpleDownstreamTwoCellGradient::calculate(double valueHere, double valueDownstream, double lengthHere)
{
    return (valueHere - valueDownstream) / lengthHere;
}

double SimpleDownstreamTwoCellGradient::gradientToDownstreamCell(double valueHere, double valueDownstream, double lengthHere, double) const
{
    return calculate(valueHere, valueDownstream, lengthHere);
}

} // namespace Kavrino
