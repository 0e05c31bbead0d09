#pragma once

#include "hydraulics/CalcTau.h"

namespace Kavrino
{

// Bed shear stress from the flow velocity and a Manning coefficient derived from the law's friction
// factor: (n v)^2 g h^-0.33 rho. The exponent -0.33 (not -1/3) and the maximum flow depth in place of
// the hydraulic radius are kept as the model has always computed them. Tests no slope.
class FlowVelocityTau : public CalcTau
{
public:
    FlowVelocityTau();
    ~FlowVelocityTau() override;

    CalcTau* createCalcTauPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<CalcTau>& description();
    // REQUIRES: a law.
    double calculate(const RiverReachProperties& riverReachProperties, const FlowResistance* flowResistance) const override;
};

} // namespace Kavrino
