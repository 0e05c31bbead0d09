/*
 * Computes a gradient as the drop of one chosen cell property to the downstream cell, divided by a
 * single length. The base class holds the property and supplies the values and length; this class
 * adds the formula, through a callable for one reach and through an override for the base. Both
 * routes end in the same static function, so they cannot drift apart.
 */
#include "hydraulics/SimpleDownstreamTwoCellGradient.h"

#include <memory>

namespace Kavrino
{

namespace
{

const char sillMessage[] = "SimpleDownstreamTwoCellGradient: Gradient calculation based on waterLevel, maximumWaterdepth or flowVelocity is not defined at sills yet.";

} // namespace

// The base receives the sill text from here, so that the message names this class.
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

const DescribedRealisation<CalcGradient>& SimpleDownstreamTwoCellGradient::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    using Type = CombinerVariables::TypesOfGradientCalculationMethod;
    using ReachProperty = CombinerVariables::TypesOfRegularRiverReachProperties;
    static const DescribedRealisation<CalcGradient> described{
        describedRealisation(Interfaces::CalcGradient, Type::SimpleDownstreamTwoCellGradient,
                             {propertyOfInterestParameter()}),
        [](const ParameterValues& values) -> std::unique_ptr<CalcGradient>
        {
            // The property travels as text: createConstructionVariables writes it with textOf and
            // parse turns it back into the enumerator.
            return std::make_unique<SimpleDownstreamTwoCellGradient>(
                CombinerVariables::parse<ReachProperty>(values.text("propertyOfInterest")));
        }};
    return described;
}

CalcGradient* SimpleDownstreamTwoCellGradient::createCalcGradientMethodPointerCopy() const
{
    return new SimpleDownstreamTwoCellGradient(propertyOfInterest);
}

double SimpleDownstreamTwoCellGradient::calculate(double valueHere, double valueDownstream, double lengthHere)
{
    // Positive when the value falls downstream: 10.2 here, 10.0 downstream and a length of 100
    // give 0.002. The length must not be 0.
    return (valueHere - valueDownstream) / lengthHere;
}

double SimpleDownstreamTwoCellGradient::calculate(const RiverReachProperties& riverReachProperties) const
{
    // The fourth argument is part of the callable's expected form but is not used by this formula.
    // The three-value calculate is static, so the lambda needs no capture.
    return calculateWith(riverReachProperties, [](double valueHere, double valueDownstream, double lengthHere, double) { return calculate(valueHere, valueDownstream, lengthHere); });
}

double SimpleDownstreamTwoCellGradient::gradientToDownstreamCell(double valueHere, double valueDownstream, double lengthHere, double) const
{
    return calculate(valueHere, valueDownstream, lengthHere);
}

} // namespace Kavrino
