#pragma once

#include "foundation/CombinerVariables.h"
#include "hydraulics/SimpleThreeCellGradientBase.h"

namespace Kavrino
{

// The gradient of a reach property across a cell, from its upstream to its downstream neighbour, over
// the lengths of the upstream cell and the cell. At a junction, the weighted mean of the branches.
// The cell's own value is not used. Margin cells, and for a water level or hydraulic head the cell in
// front of the downstream margin, return their stored bed slope.
class SimpleThreeCellGradient : public SimpleThreeCellGradientBase
{
public:
    // Checks nothing: a weighting by strataPerUnitBedSurface fails at the first calculation.
    SimpleThreeCellGradient(CombinerVariables::TypesOfRegularRiverReachProperties propertyOfInterest,
                            CombinerVariables::TypesOfRegularRiverReachProperties weightingProperty);
    ~SimpleThreeCellGradient() override;

    CalcGradient* createCalcGradientMethodPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<CalcGradient>& description();
    using SimpleThreeCellGradientBase::calculate;
    static double calculate(double valueUpstream, double valueDownstream, double lengthUpstream, double lengthHere);

private:
    double gradientAcrossCell(double valueUpstream, double valueDownstream, double lengthUpstream, double lengthHere,
                              double lengthDownstream) const override;
};

} // namespace Kavrino
