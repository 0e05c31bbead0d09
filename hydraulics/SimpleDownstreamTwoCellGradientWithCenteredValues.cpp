#include "hydraulics/SimpleDownstreamTwoCellGradientWithCenteredValues.h"

#include <limits>

#include "hydraulics/CalcGradientCellSteps.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

namespace
{

const char sillMessage[] = "SimpleDownstreamTwoCellGradientWithCenteredValues: Gradient calculation based on waterLevel, maximumWaterdepth or flowVelocity is not defined at sills yet.";

} // namespace

SimpleDownstreamTwoCellGradientWithCenteredValues::SimpleDownstreamTwoCellGradientWithCenteredValues(CombinerVariables::TypesOfRegularRiverReachProperties propertyOfInterest) :
    CalcGradient(CombinerVariables::TypesOfGradientCalculationMethod::SimpleDownstreamTwoCellGradientWithCenteredValues, false, false),
    propertyOfInterest(propertyOfInterest)
{
}

SimpleDownstreamTwoCellGradientWithCenteredValues::~SimpleDownstreamTwoCellGradientWithCenteredValues() = default;

CalcGradient* SimpleDownstreamTwoCellGradientWithCenteredValues::createCalcGradientMethodPointerCopy() const
{
    return new SimpleDownstreamTwoCellGradientWithCenteredValues(propertyOfInterest);
}

ConstructionVariables SimpleDownstreamTwoCellGradientWithCenteredValues::createConstructionVariables() const
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::CalcGradient;
    result.realisationType = getTypeOfGradientCalculationMethodAsString();
    result.labelledStrings["propertyOfInterest"] = {CombinerVariables::typeOfRegularRiverReachPropertiesToString(propertyOfInterest)};
    return result;
}

double SimpleDownstreamTwoCellGradientWithCenteredValues::calculate(const RiverReachProperties& riverReachProperties) const
{
    const RegularRiverReachProperties& here = riverReachProperties.regularRiverReachProperties;
    if (riverReachProperties.downstreamMarginCell
        || CalcGradientCellSteps::keepsStoredBedslopeInFrontOfDownstreamMargin(propertyOfInterest, riverReachProperties))
    {
        return here.bedslope;
    }
    const RiverReachProperties& downstreamCell = *riverReachProperties.downstreamCell;
    const double downstreamValue = CalcGradientCellSteps::downstreamValueAtSill(propertyOfInterest, downstreamCell, sillMessage);
    return calculate(here.getDoubleProperty(propertyOfInterest), downstreamValue, here.length, downstreamCell.regularRiverReachProperties.length);
}

double SimpleDownstreamTwoCellGradientWithCenteredValues::calculate(const RiverSystemProperties& riverSystemProperties, int cellIndex) const
{
    return calculate(CalcGradientCellSteps::cellAt(riverSystemProperties, cellIndex));
}

std::vector<double> SimpleDownstreamTwoCellGradientWithCenteredValues::calculate(const RiverSystemProperties& riverSystemProperties) const
{
    return CalcGradientCellSteps::calculateForEveryCell(*this, riverSystemProperties);
}

double SimpleDownstreamTwoCellGradientWithCenteredValues::calculate(const std::vector<double>& values, const std::vector<double>& lengths, int index) const
{
    CalcGradientCellSteps::checkCorrespondingSizes(values, lengths);
    const std::size_t here = CalcGradientCellSteps::checkedPosition(values, index);
    const std::size_t downstream = here + 1;
    if (downstream == values.size())
    {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return calculate(values[here], values[downstream], lengths[here], lengths[downstream]);
}

std::vector<double> SimpleDownstreamTwoCellGradientWithCenteredValues::calculate(const std::vector<double>& values, const std::vector<double>& lengths) const
{
    return CalcGradientCellSteps::calculateForEveryPosition(*this, values, lengths);
}

double SimpleDownstreamTwoCellGradientWithCenteredValues::calculate(double valueHere, double valueDownstream, double lengthHere, double lengthDownstream)
{
    return (valueHere - valueDownstream) / ((lengthDownstream + lengthHere) * 0.5);
}

} // namespace Kavrino
