#pragma once

#include "foundation/CombinerVariables.h"
#include "hydraulics/SimpleThreeCellGradientBase.h"

namespace Kavrino
{

// The gradient of a reach property across a cell, from its upstream to its downstream neighbour, the
// values taken as cell-centre values: half of each neighbour's length and the whole cell between them.
// At a junction, the weighted mean of the branches.
// The cell's own value is not used. Margin cells, and for a water level or hydraulic head the cell in
// front of the downstream margin, return their stored bed slope.
class SimpleThreeCellGradientWithCenteredValues : public SimpleThreeCellGradientBase
{
public:
    // Checks nothing: a weighting by strataPerUnitBedSurface fails at the first calculation.
    SimpleThreeCellGradientWithCenteredValues(CombinerVariables::TypesOfRegularRiverReachProperties propertyOfInterest,
                                              CombinerVariables::TypesOfRegularRiverReachProperties weightingProperty);
    ~SimpleThreeCellGradientWithCenteredValues() override;

    CalcGradient* createCalcGradientMethodPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<CalcGradient>& description();
    using SimpleThreeCellGradientBase::calculate;
    static double calculate(double valueUpstream, double valueDownstream, double lengthUpstream, double lengthHere, double lengthDownstream);

private:
    double gradientAcrossCell(double valueUpstream, double valueDownstream, double lengthUpstream, double lengthHere,
                              double lengthDownstream) const override;
};

} // namespace Kavrino
