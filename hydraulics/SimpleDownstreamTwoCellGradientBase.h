#pragma once

#include <vector>

#include "foundation/CombinerVariables.h"
#include "hydraulics/CalcGradient.h"
#include "state/RiverReachProperties.h"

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

    // calculate(cell) with the realisation's gradient given directly for the common case, so that its
    // per-cell form needs neither a virtual call for the gradient nor a property look-up.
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
    // The bed slope from elevations, where no sill stands downstream, is read without a call: it is the
    // general form's result for that case, which every other case is left to.
    if (propertyOfInterest == CombinerVariables::TypesOfRegularRiverReachProperties::elevation && !riverReachProperties.downstreamMarginCell)
    {
        const RegularRiverReachProperties& here = riverReachProperties.regularRiverReachProperties;
        const RegularRiverReachProperties& downstream = riverReachProperties.downstreamCell->regularRiverReachProperties;
        if (!downstream.sillOccurence)
        {
            return gradient(here.elevation, downstream.elevation, here.length, downstream.length);
        }
    }
    return SimpleDownstreamTwoCellGradientBase::calculate(riverReachProperties);
}

} // namespace Kavrino
