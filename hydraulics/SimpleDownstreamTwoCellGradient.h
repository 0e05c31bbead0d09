#pragma once

#include <utility>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "hydraulics/CalcGradient.h"

namespace Kavrino
{

// The gradient of a reach property from a cell to its downstream cell over the cell's length.
// In the downstream margin cell, and for a water level or hydraulic head in the cell in front of it,
// the stored bed slope is returned.
class SimpleDownstreamTwoCellGradient : public CalcGradient
{
public:
    // Checks nothing: a property that is not double-valued fails at the first calculation.
    explicit SimpleDownstreamTwoCellGradient(CombinerVariables::TypesOfRegularRiverReachProperties propertyOfInterest);
    ~SimpleDownstreamTwoCellGradient() override;

    CalcGradient* createCalcGradientMethodPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    double calculate(const RiverReachProperties& riverReachProperties) const override;
    double calculate(const RiverSystemProperties& riverSystemProperties, int cellIndex) const override;
    std::vector<double> calculate(const RiverSystemProperties& riverSystemProperties) const override;
    // NaN at the last position, which has no downstream value.
    double calculate(const std::vector<double>& values, const std::vector<double>& lengths, int index) const override;
    std::vector<double> calculate(const std::vector<double>& values, const std::vector<double>& lengths) const override;
    static double calculate(double valueHere, double valueDownstream, double lengthHere);

    const CombinerVariables::TypesOfRegularRiverReachProperties propertyOfInterest;
};

} // namespace Kavrino
