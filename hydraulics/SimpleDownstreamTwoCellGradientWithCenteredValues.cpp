#include "hydraulics/SimpleDownstreamTwoCellGradientWithCenteredValues.h"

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
