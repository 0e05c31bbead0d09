/*
 * Checks a bedload capacity driven by unit discharge: the excess over a critical discharge, found
 * from the median diameter, gives one total that is divided among the fractions by volume share.
 * Hand-computed cases pass through a parameterised fixture that sets discharge and bed slope in
 * the standard cell, while further tests recompute the law independently and cover tracer grains,
 * a negative width and the construction record with its copy. Unlike a law based on shear stress,
 * the capacity takes no threshold object, only two flags, because the critical discharge follows
 * from the cell itself.
 */
#include "sediment/RickenmannBedloadCapacityBasedOnqNonFractional.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "support/CapacityCells.h"
#include "support/GrainMixtures.h"
#include "support/RecordComparison.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using Kind = CombinerVariables::TypesOfGrains;

// Worked by hand for the standard cell, whose unit discharge is Q / 4 m:
// q_c = S_b^-1.12 * (1.65^1.67 * 0.065 * sqrt(9.81) * D50^1.5) = 0.022603 m²/s at S_b = 0.02 (times
// (35.098 / 23.385)^(10/9) = 1.57019 for the armour layer), Q_b = S^1.5 * (1.65^-1.5 * 3.1 * (35.098 / 4)^0.2 * (q - q_c)) * 4,
// split as F_i / 0.065 * Q_b.
struct NonFractionalDischargeCase
{
    const char* name;
    double discharge;
    // Acts in two places: raised to -1.12 it sets the critical discharge, and with the steep-slope
    // correction it also increases the transport slope.
    double bedslope; // the sediment energy slope stays 0.02
    // Multiplies the energy slope by sin(40°) / sin(40° - atan(S_b)); at S_b = 0.1 this takes 0.02
    // to 0.022824, and at S_b = 0 the factor is 1.
    bool correctionForBedloadWeightAtSteepSlopes;
    // Raises only the critical discharge, from 0.022603 to 0.035491 m²/s in the standard cell, so
    // at q = 1 m²/s the rates drop by just 1.3 %.
    bool takeArmourLayerIntoAccount;
    std::vector<double> expected;
};

// Has to live in the namespace of its argument for googletest to pick it up when it prints a
// parameter.
void PrintTo(const NonFractionalDischargeCase& c, std::ostream* os)
{
    *os << c.name;
}

class RickenmannNonFractionalqRates : public ::testing::TestWithParam<NonFractionalDischargeCase>
{
protected:
    StandardCapacityCell cell;
};

// The energy slope is left alone, so a case that changes the bed slope separates the effect on q_c
// from the effect on S^1.5.
TEST_P(RickenmannNonFractionalqRates, SplitOverTheStandardCell)
{
    const NonFractionalDischargeCase& c = GetParam();
    cell.regular().discharge = c.discharge;
    cell.regular().bedslope = c.bedslope;
    const RickenmannBedloadCapacityBasedOnqNonFractional capacity(c.correctionForBedloadWeightAtSteepSlopes, c.takeArmourLayerIntoAccount);
    expectCapacities(capacity.calculate(cell.reach(), cell.overallMethods), c.expected, c.name);
}

// The last two cases have no usable critical discharge. A bed slope of 0 raised to -1.12 is
// infinite, which no discharge exceeds; a negative slope gives NaN, for which every ordering
// comparison is false. Transport therefore has to depend on q > q_c being true: a test for q <=
// q_c that returns zero early would let NaN through into the rates.
INSTANTIATE_TEST_SUITE_P(
    HandComputed, RickenmannNonFractionalqRates,
    ::testing::Values(
        // q = 0.02 m²/s.
        NonFractionalDischargeCase{"BelowCriticalDischarge", 0.08, 0.02, false, false, {0.0, 0.0, 0.0}},
        // q = 0.025 m²/s, Q_b = 6.1238e-05.
        NonFractionalDischargeCase{"NearCriticalDischarge", 0.1, 0.02, false, false,
                                   {1.8842330050566776e-05, 2.8263495075850158e-05, 1.4131747537925079e-05}},
        // q = 1 m²/s, Q_b = 0.024972.
        NonFractionalDischargeCase{"AboveCriticalDischarge", 4.0, 0.02, false, false,
                                   {0.0076837597637542275, 0.01152563964563134, 0.00576281982281567}},
        // q_c = 0.035491 m²/s.
        NonFractionalDischargeCase{"ArmourLayer", 4.0, 0.02, false, true,
                                   {0.007582440347059973, 0.011373660520589959, 0.0056868302602949795}},
        // q_c = 0.0037267 m²/s, transport slope 0.022824.
        NonFractionalDischargeCase{"SteepBedCorrected", 4.0, 0.1, true, false,
                                   {0.009545269779220008, 0.014317904668830012, 0.007158952334415006}},
        NonFractionalDischargeCase{"FlatBed", 4.0, 0.0, true, false, {0.0, 0.0, 0.0}},
        NonFractionalDischargeCase{"RisingBed", 4.0, -0.01, true, false, {0.0, 0.0, 0.0}}),
    [](const ::testing::TestParamInfo<NonFractionalDischargeCase>& info) { return std::string(info.param.name); });

// The published law on the median diameter: q_b = 3.1 / (s - 1)^1.5 (D90/D30)^0.2 (q - q_c) S^1.5 with
// q_c = 0.065 (s - 1)^1.67 g^0.5 D50^1.5 S^-1.12, Q_b = q_b W.
TEST(RickenmannBedloadCapacityBasedOnqNonFractional, FollowsThePublishedLawOnTheMedianDiameter)
{
    const double s = 2.65;
    const double g = 9.81;
    const double slope = 0.02;
    // D50 by logarithmic interpolation: 30.8 % of the volume lies at 4 mm and 76.9 % up to 16 mm,
    // so 50 % is 0.417 of the way, and 4 * 4^0.417 = 7.127 mm.
    const double medianDiameter = 0.007127189745122716;
    const double sorting = 0.03509839935022803 / 0.004;
    // Unit discharges of 0.025, 0.25 and 1 m²/s, each above the critical 0.022603, because the
    // expected total below is not cut off at zero.
    for (const double discharge : {0.1, 1.0, 4.0})
    {
        StandardCapacityCell cell;
        cell.regular().discharge = discharge;
        const RickenmannBedloadCapacityBasedOnqNonFractional capacity(false, false);
        const double q = discharge / 4.0;
        // The same slope serves here and in S^1.5, since bed and energy slope are both 0.02 in
        // this cell and the steep-slope correction is off.
        const double qc = 0.065 * std::pow(s - 1.0, 1.67) * std::sqrt(g) * std::pow(medianDiameter, 1.5) * std::pow(slope, -1.12);
        const double total = 3.1 / std::pow(s - 1.0, 1.5) * std::pow(sorting, 0.2) * (q - qc) * std::pow(slope, 1.5) * 4.0;
        expectCapacities(capacity.calculate(cell.reach(), cell.overallMethods),
                         {total * 0.02 / 0.065, total * 0.03 / 0.065, total * 0.015 / 0.065}, "Q " + std::to_string(discharge));
    }
}

// The finest fraction holds 60 % of the volume, so the median falls inside it and no interpolation
// takes place. Shares refer to both grain types together: of Q_b, normal grains get 0.45 and
// tracers 0.15 at 4 mm, and each gets 0.2 at 64 mm.
TEST(RickenmannBedloadCapacityBasedOnqNonFractional, TotalIsSharedByFractionsAndGrainTypes)
{
    StandardCapacityCell cell;
    cell.regular().discharge = 4.0;
    // 60 % of the volume at 4 mm (3 : 1 normal to tracer), 40 % at 64 mm (1 : 1): D50 = 4 mm.
    cell.regular().strataPerUnitBedSurface.at(0) = normalAndTracer({0.027, 0.0, 0.012}, {0.009, 0.0, 0.012});
    const RickenmannBedloadCapacityBasedOnqNonFractional capacity(false, false);
    const Grains rates = capacity.calculate(cell.reach(), cell.overallMethods);
    // Q_b = 0.026627.
    expectFractions(rates, Kind::NormalGrains, {0.011981942448941064, 0.0, 0.005325307755084918}, 1e-15);
    expectFractions(rates, Kind::TracerGrains, {0.003993980816313688, 0.0, 0.005325307755084918}, 1e-15);
}

// The error depends on q staying above q_c while the total changes sign. Unit discharge must
// therefore not be formed with the active width: 4 / -4 = -1 m²/s would lie below q_c and give
// zero rates instead of a refusal.
TEST(RickenmannBedloadCapacityBasedOnqNonFractional, NegativeActiveWidthIsRefused)
{
    StandardCapacityCell cell;
    cell.regular().discharge = 4.0;
    cell.regular().activeWidth = -4.0;
    const RickenmannBedloadCapacityBasedOnqNonFractional capacity(false, false);
    EXPECT_EQ(thrownText([&] { capacity.calculate(cell.reach(), cell.overallMethods); }), "Creating negative fractional abundances");
}

TEST(RickenmannBedloadCapacityBasedOnqNonFractional, RecordAndCopy)
{
    // The two flags are always opposite, so writing them under each other's label fails, and
    // running both settings catches a flag stuck at one value.
    for (const bool armour : {false, true})
    {
        auto capacity = std::make_unique<RickenmannBedloadCapacityBasedOnqNonFractional>(!armour, armour);
        const ConstructionVariables record = capacity->createConstructionVariables();
        EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::CalcBedloadCapacity);
        EXPECT_EQ(record.realisationType, "RickenmannBedloadCapacityBasedOnqNonFractional");
        EXPECT_EQ(record.labelledBools, (std::map<std::string, std::vector<bool>>{{"correctionForBedloadWeightAtSteepSlopes", {!armour}},
                                                                                  {"takeArmourLayerIntoAccount", {armour}}}));
        EXPECT_TRUE(record.labelledDoubles.empty());
        // Nothing is nested in this record, so the two flags alone are enough to describe the
        // capacity.
        EXPECT_TRUE(record.labelledObjects.empty());
        // The factory method returns a raw pointer that the caller must own, hence the immediate
        // wrapping.
        const std::unique_ptr<CalcBedloadCapacity> copy(capacity->createCalcBedloadCapacityMethodPointerCopy());
        EXPECT_EQ(recordDifference(copy->createConstructionVariables(), record), "");
    }
}

} // namespace
} // namespace Kavrino
