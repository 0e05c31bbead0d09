#pragma once

#include <string>
#include <vector>

#include "engine/OverallMethods.h"
#include "foundation/Grains.h"
#include "support/NetworkFixtures.h"

namespace Kavrino
{

class CalcBedloadCapacity;

// The standard cell of the capacity formulas: reach 2 of the chain of three reaches with
// tau = 20 N/m², active width 4 m in its 4 m wide rectangular channel, 2 m³/s at 0.5 m depth and
// 1 m/s (Fr = 0.45152), bed, water, sediment and unreduced sediment slopes 0.02, and the active layer
// 0.02, 0.03 and 0.015 m over 4, 16 and 64 mm (V = 0.065 m) on a covering sublayer. Of that layer
// D30 = 4 mm, D50 = 7.1272 mm, D84 = 24.477 mm, D90 = 35.098 mm, arithmetic mean 23.385 mm and
// geometric mean 14.382 mm. The sediment-energy-slope method is a plain fixed value.
struct StandardCapacityCell
{
    StandardCapacityCell();

    RiverReachProperties& reach() { return fixture.reach(2); }
    RegularRiverReachProperties& regular() { return reach().regularRiverReachProperties; }

    NetworkFixtures::NetworkFixture fixture;
    OverallMethods overallMethods;
};

// The normal grains of a capacity, fraction by fraction, each within 1e-12 of the expected value
// relative to it (so an expected zero must be exactly zero).
void expectCapacities(const Grains& result, const std::vector<double>& expected, const std::string& what);

// The dimensionless transport rate W* of a capacity of the Wilcock-Crowe family at the stress ratio
// phi, read off the standard cell with all its material at 16 mm: there D_sm = D_i, so the fraction's
// reference stress is tau_rm = tau*_rm (s - 1) rho_w g D_sm (tau*_rm as the caller knows it for that
// cell); the cell gets tau = phi tau_rm and W* = rate (s - 1) g / (u*^3 W).
double wilcockCroweTransportFunctionAt(const CalcBedloadCapacity& capacity, double shearStressRatio,
                                       double dimensionlessReferenceShearStress);

} // namespace Kavrino
