#include "hydraulics/SimpleThreeCellGradientBase.h"

#include <limits>
#include <string>

#include "hydraulics/CalcGradientCellSteps.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

using ReachProperty = CombinerVariables::TypesOfRegularRiverReachProperties;

SimpleThreeCellGradientBase::SimpleThreeCellGradientBase(CombinerVariables::TypesOfGradientCalculationMethod typeOfGradientCalculationMethod,
                                                         ReachProperty propertyOfInterest, ReachProperty weightingProperty,
                                                         const char* sillMessage, const char* strataWeightingMessage) :
    CalcGradient(typeOfGradientCalculationMethod, false, false),
    propertyOfInterest(propertyOfInterest),
    weightingProperty(weightingProperty),
    messageAtSill(sillMessage),
    messageForStrataWeighting(strataWeightingMessage)
{
}

SimpleThreeCellGradientBase::~SimpleThreeCellGradientBase() = default;

double SimpleThreeCellGradientBase::calculate(const RiverReachProperties& riverReachProperties) const
{
    if (weightingProperty == ReachProperty::strataPerUnitBedSurface)
    {
        throw std::string(messageForStrataWeighting);
    }
    const RegularRiverReachProperties& here = riverReachProperties.regularRiverReachProperties;
    if (riverReachProperties.upstreamMarginCell || riverReachProperties.downstreamMarginCell
        || CalcGradientCellSteps::keepsStoredBedslopeInFrontOfDownstreamMargin(propertyOfInterest, riverReachProperties))
    {
        return here.bedslope;
    }
    const RiverReachProperties& downstreamCell = *riverReachProperties.downstreamCell;
    const double downstreamValue = CalcGradientCellSteps::downstreamValueAtSill(propertyOfInterest, downstreamCell, messageAtSill);
    return CalcGradientCellSteps::meanOverUpstreamCells(
        riverReachProperties, weightingProperty, [&](const RiverReachProperties& upstreamCell) {
            const RegularRiverReachProperties& upstream = upstreamCell.regularRiverReachProperties;
            return gradientAcrossCell(CalcGradientCellSteps::valueOf(upstream, propertyOfInterest), downstreamValue, upstream.length,
                                      here.length, downstreamCell.regularRiverReachProperties.length);
        });
}

double SimpleThreeCellGradientBase::calculate(const RiverSystemProperties& riverSystemProperties, int cellIndex) const
{
    return calculate(CalcGradientCellSteps::cellAt(riverSystemProperties, cellIndex));
}

std::vector<double> SimpleThreeCellGradientBase::calculate(const RiverSystemProperties& riverSystemProperties) const
{
    return CalcGradientCellSteps::calculateForEveryCell(*this, riverSystemProperties);
}

void SimpleThreeCellGradientBase::calculateInto(const RiverSystemProperties& riverSystemProperties, std::vector<double>& slopes) const
{
    CalcGradientCellSteps::calculateForEveryCell(*this, riverSystemProperties, slopes);
}

void SimpleThreeCellGradientBase::calculateReducedAndUnreducedSedimentEnergyslopeInto(const RiverSystemProperties& riverSystemProperties,
                                                             std::vector<double>& reduced, std::vector<double>& unreduced) const
{
    CalcGradientCellSteps::sameSlopesAsReducedAndUnreduced(*this, riverSystemProperties, reduced, unreduced);
}

double SimpleThreeCellGradientBase::calculate(const std::vector<double>& values, const std::vector<double>& lengths, int index) const
{
    CalcGradientCellSteps::checkCorrespondingSizes(values, lengths);
    const std::size_t here = CalcGradientCellSteps::checkedPosition(values, index);
    if (here == 0 || here + 1 == values.size())
    {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const std::size_t upstream = here - 1;
    const std::size_t downstream = here + 1;
    return gradientAcrossCell(values[upstream], values[downstream], lengths[upstream], lengths[here], lengths[downstream]);
}

std::vector<double> SimpleThreeCellGradientBase::calculate(const std::vector<double>& values, const std::vector<double>& lengths) const
{
    return CalcGradientCellSteps::calculateForEveryPosition(*this, values, lengths);
}

} // namespace Kavrino
