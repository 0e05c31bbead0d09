#pragma once

#include <vector>

#include "foundation/CombinerVariables.h"
#include "hydraulics/CalcGradient.h"

namespace Kavrino
{

// What the two gradients across a cell share: the gradient from its upstream to its downstream
// neighbour, at a junction the weighted mean of the branches. The cell's own value is not used.
// Margin cells, and for a water level or hydraulic head the cell in front of the downstream margin,
// return their stored bed slope. A realisation gives the distance the difference is taken over.
class SimpleThreeCellGradientBase : public CalcGradient
{
public:
    ~SimpleThreeCellGradientBase() override;

    double calculate(const RiverReachProperties& riverReachProperties) const override;
    double calculate(const RiverSystemProperties& riverSystemProperties, int cellIndex) const override;
    std::vector<double> calculate(const RiverSystemProperties& riverSystemProperties) const override;
    void calculateInto(const RiverSystemProperties& riverSystemProperties, std::vector<double>& slopes) const override;
    void calculateReducedAndUnreducedSedimentEnergyslopeInto(const RiverSystemProperties& riverSystemProperties, std::vector<double>& reduced,
                                                             std::vector<double>& unreduced) const override;
    // NaN at the first and the last position, which lack an upstream or a downstream value.
    double calculate(const std::vector<double>& values, const std::vector<double>& lengths, int index) const override;
    std::vector<double> calculate(const std::vector<double>& values, const std::vector<double>& lengths) const override;

    const CombinerVariables::TypesOfRegularRiverReachProperties propertyOfInterest;
    // Weights the branch gradients at a junction; a mixture weights by its overall volume.
    const CombinerVariables::TypesOfRegularRiverReachProperties weightingProperty;

protected:
    // Checks nothing: a weighting by strataPerUnitBedSurface fails at the first calculation. Both
    // messages name the realisation; they must outlive the object (string literals).
    SimpleThreeCellGradientBase(CombinerVariables::TypesOfGradientCalculationMethod typeOfGradientCalculationMethod,
                                CombinerVariables::TypesOfRegularRiverReachProperties propertyOfInterest,
                                CombinerVariables::TypesOfRegularRiverReachProperties weightingProperty, const char* sillMessage,
                                const char* strataWeightingMessage);

private:
    // The realisation's gradient from the upstream to the downstream value, given the lengths of the
    // upstream cell, the cell and the downstream cell.
    virtual double gradientAcrossCell(double valueUpstream, double valueDownstream, double lengthUpstream, double lengthHere,
                                      double lengthDownstream) const = 0;

    const char* messageAtSill;
    const char* messageForStrataWeighting;
};

} // namespace Kavrino
