#include "hydraulics/SimpleThreeCellGradientWithCenteredValues.h"

#include <limits>
#include <string>

#include "hydraulics/CalcGradientCellSteps.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

namespace
{

using ReachProperty = CombinerVariables::TypesOfRegularRiverReachProperties;

const char sillMessage[] = "SimpleThreeCellGradientWithCenteredValues: Gradient calculation based on waterLevel, maximumWaterdepth or flowVelocity is not defined at sills yet.";
const char strataWeightingMessage[] = "SimpleThreeCellGradientWithCenteredValues is not defined for strataPerUnitBedSurface as weightingProperty.";

} // namespace

SimpleThreeCellGradientWithCenteredValues::SimpleThreeCellGradientWithCenteredValues(ReachProperty propertyOfInterest, ReachProperty weightingProperty) :
    CalcGradient(CombinerVariables::TypesOfGradientCalculationMethod::SimpleThreeCellGradientWithCenteredValues, false, false),
    propertyOfInterest(propertyOfInterest),
    weightingProperty(weightingProperty)
{
}

SimpleThreeCellGradientWithCenteredValues::~SimpleThreeCellGradientWithCenteredValues() = default;

CalcGradient* SimpleThreeCellGradientWithCenteredValues::createCalcGradientMethodPointerCopy() const
{
    return new SimpleThreeCellGradientWithCenteredValues(propertyOfInterest, weightingProperty);
}

ConstructionVariables SimpleThreeCellGradientWithCenteredValues::createConstructionVariables() const
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::CalcGradient;
    result.realisationType = getTypeOfGradientCalculationMethodAsString();
    result.labelledStrings["propertyOfInterest"] = {CombinerVariables::typeOfRegularRiverReachPropertiesToString(propertyOfInterest)};
    result.labelledStrings["weightingProperty"] = {CombinerVariables::typeOfRegularRiverReachPropertiesToString(weightingProperty)};
    return result;
}

double SimpleThreeCellGradientWithCenteredValues::calculate(const RiverReachProperties& riverReachProperties) const
{
    if (weightingProperty == ReachProperty::strataPerUnitBedSurface)
    {
        throw std::string(strataWeightingMessage);
    }
    const RegularRiverReachProperties& here = riverReachProperties.regularRiverReachProperties;
    if (riverReachProperties.upstreamMarginCell || riverReachProperties.downstreamMarginCell
        || CalcGradientCellSteps::keepsStoredBedslopeInFrontOfDownstreamMargin(propertyOfInterest, riverReachProperties))
    {
        return here.bedslope;
    }
    const RiverReachProperties& downstreamCell = *riverReachProperties.downstreamCell;
    const double downstreamValue = CalcGradientCellSteps::downstreamValueAtSill(propertyOfInterest, downstreamCell, sillMessage);
    return CalcGradientCellSteps::meanOverUpstreamCells(
        riverReachProperties, weightingProperty, [&](const RiverReachProperties& upstreamCell) {
            const RegularRiverReachProperties& upstream = upstreamCell.regularRiverReachProperties;
            return calculate(upstream.getDoubleProperty(propertyOfInterest), downstreamValue, upstream.length, here.length, downstreamCell.regularRiverReachProperties.length);
        });
}

double SimpleThreeCellGradientWithCenteredValues::calculate(const RiverSystemProperties& riverSystemProperties, int cellIndex) const
{
    return calculate(CalcGradientCellSteps::cellAt(riverSystemProperties, cellIndex));
}

std::vector<double> SimpleThreeCellGradientWithCenteredValues::calculate(const RiverSystemProperties& riverSystemProperties) const
{
    return CalcGradientCellSteps::calculateForEveryCell(*this, riverSystemProperties);
}

double SimpleThreeCellGradientWithCenteredValues::calculate(const std::vector<double>& values, const std::vector<double>& lengths, int index) const
{
    CalcGradientCellSteps::checkCorrespondingSizes(values, lengths);
    const std::size_t here = CalcGradientCellSteps::checkedPosition(values, index);
    if (here == 0 || here + 1 == values.size())
    {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const std::size_t upstream = here - 1;
    const std::size_t downstream = here + 1;
    return (values[upstream] - values[downstream]) / (lengths[here] + lengths[upstream] * 0.5 + lengths[downstream] * 0.5);
}

std::vector<double> SimpleThreeCellGradientWithCenteredValues::calculate(const std::vector<double>& values, const std::vector<double>& lengths) const
{
    return CalcGradientCellSteps::calculateForEveryPosition(*this, values, lengths);
}

double SimpleThreeCellGradientWithCenteredValues::calculate(double valueUpstream, double valueDownstream, double lengthUpstream, double lengthHere, double lengthDownstream)
{
    return (valueUpstream - valueDownstream) / (lengthUpstream * 0.5 + lengthHere + lengthDownstream * 0.5);
}

} // namespace Kavrino
