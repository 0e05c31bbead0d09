#pragma once

#include <utility>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "hydraulics/CalcGradient.h"

namespace Kavrino
{

// The gradient of a reach property across a cell, from its upstream to its downstream neighbour, the
// values taken as cell-centre values: half of each neighbour's length and the whole cell between them.
// At a junction, the weighted mean of the branches.
// The cell's own value is not used. Margin cells, and for a water level or hydraulic head the cell in
// front of the downstream margin, return their stored bed slope.
class SimpleThreeCellGradientWithCenteredValues : public CalcGradient
{
public:
    // Checks nothing: a weighting by strataPerUnitBedSurface fails at the first calculation.
    SimpleThreeCellGradientWithCenteredValues(CombinerVariables::TypesOfRegularRiverReachProperties propertyOfInterest,
                                          CombinerVariables::TypesOfRegularRiverReachProperties weightingProperty);
    ~SimpleThreeCellGradientWithCenteredValues() override;

    CalcGradient* createCalcGradientMethodPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    double calculate(const RiverReachProperties& riverReachProperties) const override;
    double calculate(const RiverSystemProperties& riverSystemProperties, int cellIndex) const override;
    std::vector<double> calculate(const RiverSystemProperties& riverSystemProperties) const override;
    // NaN at the first and the last position, which lack an upstream or a downstream value.
    double calculate(const std::vector<double>& values, const std::vector<double>& lengths, int index) const override;
    std::vector<double> calculate(const std::vector<double>& values, const std::vector<double>& lengths) const override;
    static double calculate(double valueUpstream, double valueDownstream, double lengthUpstream, double lengthHere, double lengthDownstream);

    const CombinerVariables::TypesOfRegularRiverReachProperties propertyOfInterest;
    // Weights the branch gradients at a junction; a mixture weights by its overall volume.
    const CombinerVariables::TypesOfRegularRiverReachProperties weightingProperty;
};

} // namespace Kavrino
