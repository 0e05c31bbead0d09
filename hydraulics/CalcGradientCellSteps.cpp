/*
 * Runs a gradient method over the cells of a river system or over plain lists, and holds the
 * out-of-line parts of the steps that gradients share. The forms that return a vector create one
 * and hand it to the filling forms, so both give the same slopes. The loops call back into the
 * virtual calculate of the method, while valueAtSill and weightOf are reached from the inline code
 * of the header, once a sill or a junction needs them. No state is kept between calls, and slope i
 * belongs to cell i.
 */
#include "hydraulics/CalcGradientCellSteps.h"

#include <string>

#include "hydraulics/CalcGradient.h"
#include "state/RiverSystemProperties.h"

namespace Kavrino
{

const RiverReachProperties& CalcGradientCellSteps::cellAt(const RiverSystemProperties& riverSystemProperties, int cellIndex)
{
    // A negative index turns into a huge position, which at() refuses as well.
    return riverSystemProperties.regularRiverSystemProperties.cellProperties.at(static_cast<std::size_t>(cellIndex));
}

std::vector<double> CalcGradientCellSteps::calculateForEveryCell(const CalcGradient& method, const RiverSystemProperties& riverSystemProperties)
{
    std::vector<double> slopes;
    calculateForEveryCell(method, riverSystemProperties, slopes);
    return slopes;
}

void CalcGradientCellSteps::calculateForEveryCell(const CalcGradient& method, const RiverSystemProperties& riverSystemProperties,
                                                  std::vector<double>& slopes)
{
    const RegularRiverSystemProperties::CellVector& cells = riverSystemProperties.regularRiverSystemProperties.cellProperties;
    // clear() keeps the capacity, so a vector that is passed in again needs no new allocation for
    // the same number of cells. Should calculate throw midway, slopes holds the results of the
    // cells before that one.
    slopes.clear();
    slopes.reserve(cells.size());
    for (const RiverReachProperties& cell : cells)
    {
        slopes.push_back(method.calculate(cell));
    }
}

void CalcGradientCellSteps::sameSlopesAsReducedAndUnreduced(const CalcGradient& method, const RiverSystemProperties& riverSystemProperties,
                                                            std::vector<double>& reduced, std::vector<double>& unreduced)
{
    // The method runs once and the finished list is copied, so the two lists are equal at first
    // but can be changed separately afterwards.
    method.calculateInto(riverSystemProperties, reduced);
    unreduced = reduced;
}

std::vector<double> CalcGradientCellSteps::calculateForEveryPosition(const CalcGradient& method, const std::vector<double>& values,
                                                                   const std::vector<double>& lengths)
{
    // Checked before the first calculate, so three values with two lengths throw before a gradient
    // is worked out. Two empty lists pass and give an empty result.
    checkCorrespondingSizes(values, lengths);
    std::vector<double> gradients;
    gradients.reserve(values.size());
    for (std::size_t position = 0; position < values.size(); ++position)
    {
        gradients.push_back(method.calculate(values, lengths, static_cast<int>(position)));
    }
    return gradients;
}

double CalcGradientCellSteps::valueAtSill(ReachProperty propertyOfInterest, const RiverReachProperties& downstreamCell, double value,
                                          const char* sillMessage)
{
    const RegularRiverReachProperties& downstream = downstreamCell.regularRiverReachProperties;
    switch (propertyOfInterest)
    {
        case ReachProperty::elevation:
            // A bed at 101.2 behind a sill edge at 101.5 counts as 101.5; an edge at or below the
            // bed leaves the value as it is.
            if (downstream.sillTopEdgeElevation > value)
            {
                value = downstream.sillTopEdgeElevation;
            }
            break;
        case ReachProperty::hydraulicHead:
        {
            // sillProperties is dereferenced without a test, so a cell whose sillOccurence is set
            // must have them.
            const double overfallHead = downstreamCell.sillProperties->calculateFreeOverfallHydraulicHeadAtSill(
                downstream.discharge, downstream, downstreamCell.additionalRiverReachProperties);
            if (overfallHead > value)
            {
                value = overfallHead;
            }
            break;
        }
        case ReachProperty::flowVelocity:
        case ReachProperty::maximumWaterdepth:
        case ReachProperty::waterLevel:
            // Thrown as a std::string, which a handler for std::exception does not catch.
            throw std::string(sillMessage);
        // Properties not named above pass a sill unchanged.
        default:
            break;
    }
    return value;
}

// These weights enter meanOverUpstreamCells: gradients 0.01 and 0.02 with discharges 3 and 1 give
// (0.03 + 0.02) / 4 = 0.0125.
double CalcGradientCellSteps::weightOf(const RiverReachProperties& upstreamCell, ReachProperty weightingProperty)
{
    const RegularRiverReachProperties& upstream = upstreamCell.regularRiverReachProperties;
    if (CombinerVariables::regularRiverReachPropertyIsGrains(weightingProperty))
    {
        return upstream.getGrainsProperty(weightingProperty).getOverallVolume();
    }
    return upstream.getDoubleProperty(weightingProperty);
}

void CalcGradientCellSteps::checkCorrespondingSizes(const std::vector<double>& values, const std::vector<double>& lengths)
{
    if (values.size() != lengths.size())
    {
        throw std::string("Not corresponding vector sizes");
    }
}

std::size_t CalcGradientCellSteps::checkedPosition(const std::vector<double>& values, int index)
{
    const std::size_t position = static_cast<std::size_t>(index);
    // Read just for the range check of at(); the cast to void marks the value as dropped on
    // purpose. A negative index becomes a huge position and is refused too. The lengths are not
    // tested here, so their size has to match already.
    static_cast<void>(values.at(position));
    return position;
}

std::vector<double> CalcGradientCellSteps::storedSlopesBoundedFromBelow(const RiverSystemProperties& riverSystemProperties,
                                                                      ReachProperty storedSlope, double minimumSlope)
{
    std::vector<double> slopes;
    storedSlopesBoundedFromBelow(riverSystemProperties, storedSlope, minimumSlope, slopes);
    return slopes;
}

void CalcGradientCellSteps::storedSlopesBoundedFromBelow(const RiverSystemProperties& riverSystemProperties, ReachProperty storedSlope,
                                                         double minimumSlope, std::vector<double>& slopes)
{
    // Fills slopes with the stored values, which the loop then bounds in place: with a minimum of
    // 0.001 a stored -0.02 becomes 0.001 and 0.005 stays.
    riverSystemProperties.regularRiverSystemProperties.extractSingleRegularParameter(storedSlope, slopes);
    for (double& slope : slopes)
    {
        slope = boundedFromBelow(slope, minimumSlope);
    }
}

} // namespace Kavrino
