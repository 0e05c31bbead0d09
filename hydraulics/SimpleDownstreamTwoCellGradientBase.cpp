#include "hydraulics/SimpleDownstreamTwoCellGradientBase.h"

#include <limits>

#include "hydraulics/CalcGradientCellSteps.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

SimpleDownstreamTwoCellGradientBase::SimpleDownstreamTwoCellGradientBase(
    CombinerVariables::TypesOfGradientCalculationMethod typeOfGradientCalculationMethod,
    CombinerVariables::TypesOfRegularRiverReachProperties propertyOfInterest, const char* sillMessage) :
    CalcGradient(typeOfGradientCalculationMethod, false, false),
    propertyOfInterest(propertyOfInterest),
    messageAtSill(sillMessage)
{
}

SimpleDownstreamTwoCellGradientBase::~SimpleDownstreamTwoCellGradientBase() = default;

double SimpleDownstreamTwoCellGradientBase::calculate(const RiverReachProperties& riverReachProperties) const
{
    const RegularRiverReachProperties& here = riverReachProperties.regularRiverReachProperties;
    if (riverReachProperties.downstreamMarginCell
        || CalcGradientCellSteps::keepsStoredBedslopeInFrontOfDownstreamMargin(propertyOfInterest, riverReachProperties))
    {
        return here.bedslope;
    }
    const RiverReachProperties& downstreamCell = *riverReachProperties.downstreamCell;
    const double downstreamValue = CalcGradientCellSteps::downstreamValueAtSill(propertyOfInterest, downstreamCell, messageAtSill);
    return gradientToDownstreamCell(CalcGradientCellSteps::valueOf(here, propertyOfInterest), downstreamValue, here.length,
                                    downstreamCell.regularRiverReachProperties.length);
}

double SimpleDownstreamTwoCellGradientBase::calculate(const RiverSystemProperties& riverSystemProperties, int cellIndex) const
{
    return calculate(CalcGradientCellSteps::cellAt(riverSystemProperties, cellIndex));
}

std::vector<double> SimpleDownstreamTwoCellGradientBase::calculate(const RiverSystemProperties& riverSystemProperties) const
{
    return CalcGradientCellSteps::calculateForEveryCell(*this, riverSystemProperties);
}

void SimpleDownstreamTwoCellGradientBase::calculateInto(const RiverSystemProperties& riverSystemProperties, std::vector<double>& slopes) const
{
    CalcGradientCellSteps::calculateForEveryCell(*this, riverSystemProperties, slopes);
}

void SimpleDownstreamTwoCellGradientBase::calculateReducedAndUnreducedSedimentEnergyslopeInto(const RiverSystemProperties& riverSystemProperties,
                                                             std::vector<double>& reduced, std::vector<double>& unreduced) const
{
    CalcGradientCellSteps::sameSlopesAsReducedAndUnreduced(*this, riverSystemProperties, reduced, unreduced);
}

double SimpleDownstreamTwoCellGradientBase::calculate(const std::vector<double>& values, const std::vector<double>& lengths, int index) const
{
    CalcGradientCellSteps::checkCorrespondingSizes(values, lengths);
    const std::size_t here = CalcGradientCellSteps::checkedPosition(values, index);
    const std::size_t downstream = here + 1;
    if (downstream == values.size())
    {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return gradientToDownstreamCell(values[here], values[downstream], lengths[here], lengths[downstream]);
}

std::vector<double> SimpleDownstreamTwoCellGradientBase::calculate(const std::vector<double>& values, const std::vector<double>& lengths) const
{
    return CalcGradientCellSteps::calculateForEveryPosition(*this, values, lengths);
}

} // namespace Kavrino
