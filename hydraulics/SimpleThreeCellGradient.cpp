#include "hydraulics/SimpleThreeCellGradient.h"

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
