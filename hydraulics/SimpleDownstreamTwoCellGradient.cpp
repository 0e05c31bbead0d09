#include "hydraulics/SimpleDownstreamTwoCellGradient.h"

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
