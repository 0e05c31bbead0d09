/*
 * Supplies the defaults that slope methods inherit. A realisation has to provide only the plain
 * calculate forms: the reduced and unreduced pair repeats that slope, and the Into forms call the
 * list forms and hand over their results. Since these calls are virtual, overriding a list form
 * also changes the matching Into form. The parameter descriptions at the end are shared by
 * realisations that read the same settings.
 */
#include "hydraulics/CalcGradient.h"

#include <limits>
#include <string>

namespace Kavrino
{

CalcGradient::CalcGradient(CombinerVariables::TypesOfGradientCalculationMethod typeOfGradientCalculationMethod,
                           bool usesBedslopeVariable,
                           bool usesWaterEnergyslopeVariable) :
    typeOfGradientCalculationMethod(typeOfGradientCalculationMethod),
    usesBedslopeVariable(usesBedslopeVariable),
    usesWaterEnergyslopeVariable(usesWaterEnergyslopeVariable)
{
}

CalcGradient::~CalcGradient() = default;

// A realisation that reduces the slope must override the single-cell, indexed and list forms
// together, or they would disagree about the same cell.
std::pair<double, double> CalcGradient::calculateReducedAndUnreducedSedimentEnergyslope(const RiverReachProperties& riverReachProperties) const
{
    const double slope = calculate(riverReachProperties);
    return std::make_pair(slope, slope);
}

std::pair<double, double> CalcGradient::calculateReducedAndUnreducedSedimentEnergyslope(const RiverSystemProperties& riverSystemProperties, int cellIndex) const
{
    const double slope = calculate(riverSystemProperties, cellIndex);
    return std::make_pair(slope, slope);
}

std::pair<std::vector<double>, std::vector<double>> CalcGradient::calculateReducedAndUnreducedSedimentEnergyslope(const RiverSystemProperties& riverSystemProperties) const
{
    const std::vector<double> slopes = calculate(riverSystemProperties);
    return std::make_pair(slopes, slopes);
}

void CalcGradient::calculateInto(const RiverSystemProperties& riverSystemProperties, std::vector<double>& slopes) const
{
    slopes = calculate(riverSystemProperties);
}

void CalcGradient::calculateReducedAndUnreducedSedimentEnergyslopeInto(const RiverSystemProperties& riverSystemProperties,
                                                                       std::vector<double>& reduced, std::vector<double>& unreduced) const
{
    // Both lists are formed completely before either output is touched, so an exception during the
    // calculation leaves the caller's lists as they were.
    std::pair<std::vector<double>, std::vector<double>> reducedAndUnreduced = calculateReducedAndUnreducedSedimentEnergyslope(riverSystemProperties);
    reduced = std::move(reducedAndUnreduced.first);
    unreduced = std::move(reducedAndUnreduced.second);
}

CombinerVariables::TypesOfGradientCalculationMethod CalcGradient::getTypeOfGradientCalculationMethod() const
{
    return typeOfGradientCalculationMethod;
}

std::string CalcGradient::getTypeOfGradientCalculationMethodAsString() const
{
    return CombinerVariables::typeOfGradientCalculationMethodToString(typeOfGradientCalculationMethod);
}

namespace
{

// The parsed value is dropped; the call serves only to let parse judge the text.
void checkReachProperty(const std::string& text)
{
    CombinerVariables::parse<CombinerVariables::TypesOfRegularRiverReachProperties>(text);
}

} // namespace

ParameterDescription CalcGradient::propertyOfInterestParameter()
{
    return textParameter("propertyOfInterest", "Property of interest:\t").checkedBy(&checkReachProperty);
}

ParameterDescription CalcGradient::weightingPropertyParameter()
{
    return textParameter("weightingProperty", "Weighting property:\t").checkedBy(&checkReachProperty);
}

ParameterDescription CalcGradient::minimumSlopeParameter()
{
    // lowest() is the most negative double, whereas min() would be the smallest positive one and
    // would act as a real bound on negative slopes.
    return numberParameter("minimumSlope", "Minimum slope:\t").optional(std::numeric_limits<double>::lowest());
}

} // namespace Kavrino
