#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "hydraulics/ReducedWaterEnergyslope.h"

namespace Kavrino
{

// Reduces the slope that a slope method of its own computes, instead of the stored water energy
// slope. It sets neither dependency flag, whatever its own method reads.
class ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable : public ReducedWaterEnergyslope
{
public:
    // Checks the values as the base does, then keeps a copy of the (non-null) method; the caller
    // keeps its object.
    ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable(const CalcGradient* simpleWaterEnergyslopeCalculationMethod,
                                                            double stressPartitioningExponent,
                                                            bool calculationBasedOnqInsteadOfh, double maximumFroudeNumber,
                                                            bool ensureMinimumInputSlope, double minimumInputSlope);
    ~ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable() override;

    CalcGradient* createCalcGradientMethodPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<CalcGradient>& description();
    double calculate(const RiverReachProperties& riverReachProperties) const override;
    double calculate(const RiverSystemProperties& riverSystemProperties, int cellIndex) const override;
    std::vector<double> calculate(const RiverSystemProperties& riverSystemProperties) const override;
    using ReducedWaterEnergyslope::calculate;
    std::pair<double, double> calculateReducedAndUnreducedSedimentEnergyslope(const RiverReachProperties& riverReachProperties) const override;
    std::pair<double, double> calculateReducedAndUnreducedSedimentEnergyslope(const RiverSystemProperties& riverSystemProperties, int cellIndex) const override;
    std::pair<std::vector<double>, std::vector<double>> calculateReducedAndUnreducedSedimentEnergyslope(
        const RiverSystemProperties& riverSystemProperties) const override;
    void calculateInto(const RiverSystemProperties& riverSystemProperties, std::vector<double>& slopes) const override;
    void calculateReducedAndUnreducedSedimentEnergyslopeInto(const RiverSystemProperties& riverSystemProperties, std::vector<double>& reduced,
                                                             std::vector<double>& unreduced) const override;

private:
    std::unique_ptr<CalcGradient> simpleWaterEnergyslopeCalculationMethod;
};

} // namespace Kavrino
