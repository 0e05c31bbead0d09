#pragma once

#include "foundation/CombinerVariables.h"
#include "hydraulics/SimpleDownstreamTwoCellGradientBase.h"

namespace Kavrino
{

// The gradient of a reach property from a cell to its downstream cell, the values taken as cell-centre
// values: the distance is half of each cell's length.
// In the downstream margin cell, and for a water level or hydraulic head in the cell in front of it,
// the stored bed slope is returned.
class SimpleDownstreamTwoCellGradientWithCenteredValues : public SimpleDownstreamTwoCellGradientBase
{
public:
    // Checks nothing: a property that is not double-valued fails at the first calculation.
    explicit SimpleDownstreamTwoCellGradientWithCenteredValues(CombinerVariables::TypesOfRegularRiverReachProperties propertyOfInterest);
    ~SimpleDownstreamTwoCellGradientWithCenteredValues() override;

    CalcGradient* createCalcGradientMethodPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<CalcGradient>& description();
    using SimpleDownstreamTwoCellGradientBase::calculate;
    // The base's, with the gradient below called directly: it runs for every cell in every pass.
    double calculate(const RiverReachProperties& riverReachProperties) const final;
    static double calculate(double valueHere, double valueDownstream, double lengthHere, double lengthDownstream);

private:
    double gradientToDownstreamCell(double valueHere, double valueDownstream, double lengthHere, double lengthDownstream) const override;
};

} // namespace Kavrino
