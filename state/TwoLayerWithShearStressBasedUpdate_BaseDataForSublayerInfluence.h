#pragma once

#include <limits>

namespace Kavrino
{

// Break-up conditions of the bed surface: where the sublayer starts to reach the active layer
// (influence 0) and how fast its influence grows with the dimensionless bed shear stress.
// Unset values are NaN, so that no indeterminate value is ever read or written to a record.
struct TwoLayerWithShearStressBasedUpdate_BaseDataForSublayerInfluence
{
    // Grain diameter (m) at which the dimensionless shear stress is evaluated.
    double referenceMedianDiameter = std::numeric_limits<double>::quiet_NaN();
    // Dimensionless shear stress at which the break-up begins.
    double thetaCriticalForSublayer = std::numeric_limits<double>::quiet_NaN();
    // 1 / (critical value for the active layer - thetaCriticalForSublayer): the influence is 1 at the active layer's value.
    double inverseOfThetaCriticalDifference = std::numeric_limits<double>::quiet_NaN();
};

} // namespace Kavrino
