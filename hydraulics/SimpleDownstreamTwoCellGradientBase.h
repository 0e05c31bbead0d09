#pragma once

#include <vector>

#include "foundation/CombinerVariables.h"
#include "hydraulics/CalcGradient.h"
#include "hydraulics/CalcGradientCellSteps.h"

namespace Kavrino
{

// What the two gradients from a cell to its downstream cell share. In the downstream margin cell, and
// for a water level or hydraulic head in the cell in front of it, the stored bed slope is returned.
// A realisation gives the distance the difference is taken over.
class SimpleDownstreamTwoCellGradientBase : public CalcGradient
{
public:
    ~SimpleDownstreamTwoCellGradientBase() override;

    double calculate(const RiverReachProperties& riverReachProperties) const override;
    double calculate(const RiverSystemProperties& riverSystemProperties, int cellIndex) const override;
    std::vector<double> calculate(const RiverSystemProperties& riverSystemProperties) const override;
    void calculateInto(const RiverSystemProperties& riverSystemProperties, std::vector<double>& slopes) const override;
    void calculateReducedAndUnreducedSedimentEnergyslopeInto(const RiverSystemProperties& riverSystemProperties, std::vector<double>& reduced,
                                                             std::vector<double>& unreduced) const override;
    // NaN at the last position, which has no downstream value.
    double calculate(const std::vector<double>& values, const std::vector<double>& lengths, int index) const override;
    std::vector<double> calculate(const std::vector<double>& values, const std::vector<double>& lengths) const override;

    const CombinerVariables::TypesOfRegularRiverReachProperties propertyOfInterest;

protected:
    // Checks nothing: a property that is not double-valued fails at the first calculation. The
    // message names the realisation; it must outlive the object (a string literal).
    SimpleDownstreamTwoCellGradientBase(CombinerVariables::TypesOfGradientCalculationMethod typeOfGradientCalculationMethod,
                                        CombinerVariables::TypesOfRegularRiverReachProperties propertyOfInterest,
                                        const char* sillMessage);

    // calculate(cell) with the realisation's gradient given directly, so that its per-cell form
    // needs no virtual call for the gradient.
    template <typename Gradient>
    double calculateWith(const RiverReachProperties& riverReachProperties, const Gradient& gradient) const;

private:
    // The realisation's gradient from the cell's value to the downstream value, given both lengths.
    virtual double gradientToDownstreamCell(double valueHere, double valueDownstream, double lengthHere,
                                            double lengthDownstream) const = 0;

    const char* messageAtSill;
};

template <typename Gradient>
double SimpleDownstreamTwoCellGradientBase::calculateWith(const RiverReachProperties& riverReachProperties,
                                                          const Gradient& gradient) const
{
    const RegularRiverReachProperties& here = riverReachProperties.regularRiverReachProperties;
    if (riverReachProperties.downstreamMarginCell
        || CalcGradientCellSteps::keepsStoredBedslopeInFrontOfDownstreamMargin(propertyOfInterest, riverReachProperties))
    {
        return here.bedslope;
    }
    const RiverReachProperties& downstreamCell = *riverReachProperties.downstreamCell;
    const double downstreamValue = CalcGradientCellSteps::downstreamValueAtSill(propertyOfInterest, downstreamCell, messageAtSill);
    return gradient(CalcGradientCellSteps::valueOf(here, propertyOfInterest), downstreamValue, here.length,
                    downstreamCell.regularRiverReachProperties.length);
}

} // namespace Kavrino
