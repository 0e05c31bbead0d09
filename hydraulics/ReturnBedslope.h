#pragma once

#include <utility>
#include <vector>

#include "hydraulics/CalcGradient.h"

namespace Kavrino
{

// Returns the bed slope another method has stored in the cell, bounded from below. Used as water
// energy slope method it makes the water energy slope the bed slope; its flag tells whoever stores a bed
// slope to recompute what it gives.
class ReturnBedslope : public CalcGradient
{
public:
    // The lowest finite double as bound: every slope passes unchanged.
    ReturnBedslope();
    // Checks nothing.
    explicit ReturnBedslope(double minimumSlope);
    ~ReturnBedslope() override;

    CalcGradient* createCalcGradientMethodPointerCopy() const override;
    // The bound is always written, the default included.
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<CalcGradient>& description();
    double calculate(const RiverReachProperties& riverReachProperties) const override;
    double calculate(const RiverSystemProperties& riverSystemProperties, int cellIndex) const override;
    std::vector<double> calculate(const RiverSystemProperties& riverSystemProperties) const override;
    void calculateInto(const RiverSystemProperties& riverSystemProperties, std::vector<double>& slopes) const override;
    void calculateReducedAndUnreducedSedimentEnergyslopeInto(const RiverSystemProperties& riverSystemProperties, std::vector<double>& reduced,
                                                             std::vector<double>& unreduced) const override;
    // Both list forms always throw: there is no stored slope to return.
    double calculate(const std::vector<double>& values, const std::vector<double>& lengths, int index) const override;
    std::vector<double> calculate(const std::vector<double>& values, const std::vector<double>& lengths) const override;

    const double minimumSlope;
};

} // namespace Kavrino
