#pragma once

#include <vector>

#include "sediment/CalcBedloadCapacity.h"

namespace Kavrino
{

// Wilcock and Crowe's surface-based law per fraction: phi_i = tau / tau_ri with
// tau_ri = (D_i / D_h)^b_i tau_rm, b_i = 0.67 / (1 + exp(1.5 - D_i / D_h)), tau_rm = tau*_rm (s - 1) rho_w g D_sm;
// W*_i = 0.002 phi_i^7.5 below phi = 1.35, else 14 (1 - 0.894 / phi_i^0.5)^4.5; rate_i = W*_i F_i u*^3 / ((s - 1) g),
// weighted by the fraction's share of the composition and multiplied by the active width. D_sm is the
// geometric mean of the composition, D_h the same moved towards the first fractional diameter as far
// as the bed acts as bedrock. No threshold of motion: every fraction present moves when tau > 0.
class WilcockCroweBedloadCapacity : public CalcBedloadCapacity
{
public:
    // The sand fraction from the composition.
    WilcockCroweBedloadCapacity();
    WilcockCroweBedloadCapacity(bool useConstantSandFraction, double constantSandFraction);

    CalcBedloadCapacity* createCalcBedloadCapacityMethodPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<CalcBedloadCapacity>& description();
    Grains calculate(const RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods) const override;
    // tau*_rm = 0.021 + 0.015 exp(-20 F_s), F_s the composition's share of 0.0625 to 2 mm (both
    // included) or the constant sand fraction.
    virtual double calculateDimensionlessReferenceShearStressForMeanDiameter(const RiverReachProperties& riverReachProperties,
                                                                             const Grains* composition,
                                                                             const std::vector<double>& fractionalGrainDiameters) const;

protected:
    // A variant with its own constants of the transport function: W*_i = 0.002 phi_i^lowerExponent below
    // transportFunctionThreshold, else 14 (1 - 0.894 / phi_i^upperExponent)^4.5. The sand fraction is unused.
    WilcockCroweBedloadCapacity(double transportFunctionThreshold, double lowerExponent, double upperExponent);

private:
    double calculateDimensionlessTransportRate(double shearStressRatio) const;

    bool useConstantSandFraction;
    double constantSandFraction;
    // Constants of the transport function, fixed by the class and not recorded.
    double transportFunctionThreshold;
    double lowerExponent;
    double upperExponent;
};

} // namespace Kavrino
