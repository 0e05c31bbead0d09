#pragma once

#include <cstddef>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

class CalcGradient;
class RiverSystemProperties;

// The steps that the gradients along the cells share: reaching a cell of the system, the value of
// the downstream neighbour with its sill, the mean over the upstream neighbours at a junction, and
// the checks of the plain-list forms. Messages name the calling class, so they come in as texts.
class CalcGradientCellSteps
{
public:
    using ReachProperty = CombinerVariables::TypesOfRegularRiverReachProperties;

    CalcGradientCellSteps() = delete;

    // The cell at that position of the system's cell vector; a range error outside it.
    static const RiverReachProperties& cellAt(const RiverSystemProperties& riverSystemProperties, int cellIndex);
    // calculate(cell) of the method (a virtual call) for every cell, margin cells included, in vector order.
    static std::vector<double> calculateForEveryCell(const CalcGradient& method, const RiverSystemProperties& riverSystemProperties);
    // The same into slopes, whose storage is reused.
    static void calculateForEveryCell(const CalcGradient& method, const RiverSystemProperties& riverSystemProperties,
                                      std::vector<double>& slopes);
    // For a method that reduces nothing: its slopes of every cell (calculateInto) as both lists.
    static void sameSlopesAsReducedAndUnreduced(const CalcGradient& method, const RiverSystemProperties& riverSystemProperties,
                                                std::vector<double>& reduced, std::vector<double>& unreduced);
    // calculate(values, lengths, position) of the method (a virtual call) for every position, after the
    // size check.
    static std::vector<double> calculateForEveryPosition(const CalcGradient& method, const std::vector<double>& values,
                                                         const std::vector<double>& lengths);

    // The value of the property in the cell; the bed slope's elevation, read every pass, without the
    // look-up of the general access.
    static double valueOf(const RegularRiverReachProperties& regular, ReachProperty propertyOfInterest)
    {
        return propertyOfInterest == ReachProperty::elevation ? regular.elevation : regular.getDoubleProperty(propertyOfInterest);
    }
    // A water level or hydraulic head of the downstream margin cell is no boundary to take a gradient
    // against: the cell in front of it keeps its stored bed slope. REQUIRES: cell is not the downstream margin.
    static bool keepsStoredBedslopeInFrontOfDownstreamMargin(ReachProperty propertyOfInterest, const RiverReachProperties& cell)
    {
        return (propertyOfInterest == ReachProperty::waterLevel || propertyOfInterest == ReachProperty::hydraulicHead)
            && cell.downstreamCell->downstreamMarginCell;
    }
    // The value of the property in the downstream cell. Where that cell has a sill, the sill top edge
    // raises an elevation and the free overfall raises a hydraulic head; flow velocity, water depth and
    // water level throw sillMessage there.
    static double downstreamValueAtSill(ReachProperty propertyOfInterest, const RiverReachProperties& downstreamCell,
                                        const char* sillMessage)
    {
        // Most cells have no sill: their value is read here, without a call.
        const RegularRiverReachProperties& downstream = downstreamCell.regularRiverReachProperties;
        const double value = valueOf(downstream, propertyOfInterest);
        return downstream.sillOccurence ? valueAtSill(propertyOfInterest, downstreamCell, value, sillMessage) : value;
    }

    // With two or more upstream cells the mean of branchGradient(u) over the upstream cells, weighted by
    // the weighting property of each (a mixture by its overall volume), both sums in the order of
    // upstreamCells. Where the weights sum to 0 (dry tributaries weighted by discharge) the plain mean
    // is taken, so that no NaN spreads through the network. With one upstream cell its branch gradient;
    // a range error without one.
    template <typename BranchGradient>
    static double meanOverUpstreamCells(const RiverReachProperties& cell, ReachProperty weightingProperty,
                                        const BranchGradient& branchGradient);
    static double weightOf(const RiverReachProperties& upstreamCell, ReachProperty weightingProperty);

    // Throws "Not corresponding vector sizes" unless both lists have the same size.
    static void checkCorrespondingSizes(const std::vector<double>& values, const std::vector<double>& lengths);
    // The index as a position of the lists; a range error outside them.
    static std::size_t checkedPosition(const std::vector<double>& values, int index);

    // minimumSlope where it is greater than the slope, otherwise the slope (NaN stays NaN).
    static double boundedFromBelow(double slope, double minimumSlope) { return (minimumSlope > slope) ? minimumSlope : slope; }
    // The slope stored under storedSlope in every cell, in vector order, each bounded from below.
    static std::vector<double> storedSlopesBoundedFromBelow(const RiverSystemProperties& riverSystemProperties, ReachProperty storedSlope,
                                                            double minimumSlope);
    static void storedSlopesBoundedFromBelow(const RiverSystemProperties& riverSystemProperties, ReachProperty storedSlope,
                                             double minimumSlope, std::vector<double>& slopes);

private:
    // The value of the property in a downstream cell with a sill, from its value there.
    static double valueAtSill(ReachProperty propertyOfInterest, const RiverReachProperties& downstreamCell, double value,
                              const char* sillMessage);
};

template <typename BranchGradient>
double CalcGradientCellSteps::meanOverUpstreamCells(const RiverReachProperties& cell, ReachProperty weightingProperty,
                                                    const BranchGradient& branchGradient)
{
    if (cell.numberOfUpstreamCells >= 2)
    {
        double weightedGradients = 0.0;
        double weights = 0.0;
        double gradients = 0.0;
        for (const RiverReachProperties* upstreamCell : cell.upstreamCells)
        {
            const double gradient = branchGradient(*upstreamCell);
            const double weight = weightOf(*upstreamCell, weightingProperty);
            weightedGradients += gradient * weight;
            weights += weight;
            gradients += gradient;
        }
        if (weights == 0.0)
        {
            return gradients / static_cast<double>(cell.upstreamCells.size());
        }
        return weightedGradients / weights;
    }
    return branchGradient(*cell.upstreamCells.at(0));
}

} // namespace Kavrino
