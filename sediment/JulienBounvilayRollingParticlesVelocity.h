#pragma once

#include "sediment/CalcBedloadVelocity.h"

namespace Kavrino
{

// Velocity of rolling particles, (3.3 ln(theta) + 17.7) times the shear velocity, with theta at a
// roughness diameter of the active layer blended with the bedrock roughness where bedrock shows.
// 0 where nothing is eroded and where the formula gives no positive value.
class JulienBounvilayRollingParticlesVelocity : public CalcBedloadVelocity
{
public:
    // The percentile in per cent.
    JulienBounvilayRollingParticlesVelocity(double roughnessDiameterPercentile, double roughnessDiameterFactor);
    ~JulienBounvilayRollingParticlesVelocity() override;

    CalcBedloadVelocity* createCalcBedloadVelocityPointerCopy() const override;
    // Labels "roughnessDiameterPercentile", "roughnessDiameterFactor".
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<CalcBedloadVelocity>& description();
    // REQUIRES: the cell has strata (otherwise std::out_of_range), and the bedrock roughness
    // property where bedrock contributes.
    double calculate(const RiverReachProperties& riverReachProperties) const override;

private:
    double roughnessDiameterPercentile;
    double roughnessDiameterFactor;
};

} // namespace Kavrino
