/*
 * Checks a bedload capacity that computes one total for the whole grain mixture from its mean
 * diameter and then divides that total among the fractions by their share of the volume. A table
 * of hand-computed cases runs through a parameterised fixture, which loads each case into the
 * standard cell, builds the capacity with that case's flags and compares the rates. Separate tests
 * recompute the law independently, split a total between normal and tracer grains, provoke an
 * error with a negative width, and compare construction records of an original and its copy. The
 * capacity receives a pointer to a counting threshold, so the tests can also see how often it is
 * asked.
 */
#include "sediment/RickenmannBedloadCapacityBasedOnThetaNonFractional.h"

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
#include "support/SedimentDoubles.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using Kind = CombinerVariables::TypesOfGrains;

// Worked by hand for the standard cell with a threshold of 0.05: Dm = 23.385 mm,
// theta = tau / (1650 * 9.81 * Dm), armour factor (35.098 / 23.385)^(2/3) = 1.31091,
// Q = 3.1 * (35.098 / 4)^0.2 * (theta - thetaC) * sqrt(theta) * Fr' * sqrt(9.81) * Dm^1.5 * 4
// (or 2.5 * sqrt(1.65) * ...), split as F_i / 0.065 * Q.
struct NonFractionalThetaCase
{
    // Becomes the last part of the test name, so it must be unique and hold only letters and
    // digits, as googletest demands of generated names.
    const char* name;
    double bedShearStress;
    bool takeArmourLayerIntoAccount;
    bool useOnePointOneAsExponentForFroudeNumber;
    bool simplifiedEquation;
    // Scales the critical value by its ratio to the unreduced slope: 0.01 / 0.02 turns 0.05 into
    // 0.025, while 0.02 leaves it unchanged.
    double reducedSlope; // the unreduced slope stays 0.02
    // One rate per fraction, finest first: 4, 16 and 64 mm.
    std::vector<double> expected;
};

// Googletest finds this through the namespace of its argument, so it has to stay beside the
// struct; failures then show the case name instead of raw bytes.
void PrintTo(const NonFractionalThetaCase& c, std::ostream* os)
{
    *os << c.name;
}

// Googletest builds a new fixture for every case, so neither changes to the cell nor the call
// count carry over to the next one.
class RickenmannNonFractionalThetaRates : public ::testing::TestWithParam<NonFractionalThetaCase>
{
protected:
    StandardCapacityCell cell;
    CountingCalcThreshold threshold{0.05};
};

TEST_P(RickenmannNonFractionalThetaRates, SplitOverTheStandardCell)
{
    const NonFractionalThetaCase& c = GetParam();
    cell.regular().bedShearStress = c.bedShearStress;
    cell.regular().sedimentEnergyslope = c.reducedSlope;
    const RickenmannBedloadCapacityBasedOnThetaNonFractional capacity(
        &threshold, c.takeArmourLayerIntoAccount, c.useOnePointOneAsExponentForFroudeNumber, c.simplifiedEquation, false);
    expectCapacities(capacity.calculate(cell.reach(), cell.overallMethods), c.expected, c.name);
    // The critical value belongs to the mixture as a whole, so one evaluation asks for it once and
    // not once per fraction.
    EXPECT_EQ(threshold.numberOfCalls(), 1);
}

// NearThreshold and HalfReducedSlope share the shear stress 19. Theta exceeds the critical value
// by only about 0.0002 in the first and by about 0.0252 in the second, so the rates differ by a
// factor of about 128 and a missing slope adjustment cannot go unnoticed.
INSTANTIATE_TEST_SUITE_P(
    HandComputed, RickenmannNonFractionalThetaRates,
    ::testing::Values(
        // theta = 0.0264.
        NonFractionalThetaCase{"BelowThreshold", 10.0, false, true, false, 0.02, {0.0, 0.0, 0.0}},
        // theta = 0.05020, Q = 3.9298e-06.
        NonFractionalThetaCase{"NearThreshold", 19.0, false, true, false, 0.02,
                               {1.2091722434626998e-06, 1.8137583651940497e-06, 9.068791825970248e-07}},
        // theta = 0.2642, Q = 0.0098447.
        NonFractionalThetaCase{"AboveThreshold", 100.0, false, true, false, 0.02,
                               {0.0030291468442981938, 0.00454372026644729, 0.002271860133223645}},
        NonFractionalThetaCase{"FroudeToThePowerOne", 100.0, false, false, false, 0.02,
                               {0.0032798371277371627, 0.004919755691605744, 0.002459877845802872}},
        NonFractionalThetaCase{"SimplifiedWithFroudeToThePowerOne", 100.0, false, false, true, 0.02,
                               {0.0022005290223764866, 0.00330079353356473, 0.001650396766782365}},
        // thetaC = 0.065546.
        NonFractionalThetaCase{"ArmourLayer", 100.0, true, true, false, 0.02,
                               {0.002809300623681016, 0.004213950935521523, 0.0021069754677607616}},
        // thetaC = 0.025.
        NonFractionalThetaCase{"HalfReducedSlope", 19.0, false, true, false, 0.01,
                               {0.00015532150703723773, 0.00023298226055585658, 0.00011649113027792829}}),
    [](const ::testing::TestParamInfo<NonFractionalThetaCase>& info) { return std::string(info.param.name); });

// The published law on the mean diameter: Phi = 3.1 / sqrt(s - 1) (D90/D30)^0.2 theta^0.5 (theta - thetaC) Fr^1.1,
// Q = Phi sqrt((s - 1) g Dm^3) W.
TEST(RickenmannBedloadCapacityBasedOnThetaNonFractional, FollowsThePublishedLawOnTheMeanDiameter)
{
    const double s = 2.65;
    const double g = 9.81;
    const double froude = 1.0 / std::sqrt(g * 0.5);
    const double meanDiameter = 0.023384615384615386;
    // D90 is interpolated on the logarithm of the diameter: 76.9 % of the volume is no coarser
    // than 16 mm, so 90 % lies 0.567 of the way to 64 mm, and 16 * 4^0.567 = 35.098 mm. D30 stays
    // at 4 mm because the finest fraction alone holds 30.8 %.
    const double sorting = 0.03509839935022803 / 0.004;
    // Theta is 0.0502, 0.132 and 0.264 here, each above 0.05. The formula below has no branch for
    // zero transport, so a smaller stress would make it expect negative rates.
    for (const double tau : {19.0, 50.0, 100.0})
    {
        StandardCapacityCell cell;
        cell.regular().bedShearStress = tau;
        const CountingCalcThreshold threshold(0.05);
        const RickenmannBedloadCapacityBasedOnThetaNonFractional capacity(&threshold, false, true, false, false);
        const double theta = tau / ((s - 1.0) * 1000.0 * g * meanDiameter);
        const double phi = 3.1 / std::sqrt(s - 1.0) * std::pow(sorting, 0.2) * std::sqrt(theta) * (theta - 0.05) * std::pow(froude, 1.1);
        // The factor sqrt(s - 1) cancels against the one in phi, which is why the hand-worked form
        // of the full equation has no 1.65 outside theta.
        const double total = phi * std::sqrt((s - 1.0) * g * std::pow(meanDiameter, 3.0)) * 4.0;
        expectCapacities(capacity.calculate(cell.reach(), cell.overallMethods),
                         {total * 0.02 / 0.065, total * 0.03 / 0.065, total * 0.015 / 0.065}, "tau " + std::to_string(tau));
    }
}

// Each share is taken of the volume of both grain types together, 0.06: normal grains at 4 mm get
// 0.027 / 0.06 = 0.45 of Q, tracers 0.009 / 0.06 = 0.15, and each type gets 0.2 at 64 mm. The
// empty middle fraction must stay at exactly zero share.
TEST(RickenmannBedloadCapacityBasedOnThetaNonFractional, TotalIsSharedByFractionsAndGrainTypes)
{
    StandardCapacityCell cell;
    cell.regular().bedShearStress = 100.0;
    // 60 % of the volume at 4 mm (3 : 1 normal to tracer), 40 % at 64 mm (1 : 1).
    cell.regular().strataPerUnitBedSurface.at(0) = normalAndTracer({0.027, 0.0, 0.012}, {0.009, 0.0, 0.012});
    const CountingCalcThreshold threshold(0.05);
    const RickenmannBedloadCapacityBasedOnThetaNonFractional capacity(&threshold, false, true, false, false);
    const Grains rates = capacity.calculate(cell.reach(), cell.overallMethods);
    // Dm = 28 mm, D90 = 45.255 mm, D30 = 4 mm: Q = 0.0098808.
    expectFractions(rates, Kind::NormalGrains, {0.004446382360466804, 0.0, 0.001976169937985246}, 1e-15);
    expectFractions(rates, Kind::TracerGrains, {0.0014821274534889343, 0.0, 0.001976169937985246}, 1e-15);
}

// The width multiplies the total, so -4 turns it negative once theta is above the critical value.
// The high shear stress matters: below the threshold there would be no transport and nothing
// negative to refuse.
TEST(RickenmannBedloadCapacityBasedOnThetaNonFractional, NegativeActiveWidthIsRefused)
{
    StandardCapacityCell cell;
    cell.regular().bedShearStress = 100.0;
    cell.regular().activeWidth = -4.0;
    const CountingCalcThreshold threshold(0.05);
    const RickenmannBedloadCapacityBasedOnThetaNonFractional capacity(&threshold, false, true, false, false);
    EXPECT_EQ(thrownText([&] { capacity.calculate(cell.reach(), cell.overallMethods); }), "Creating negative fractional abundances");
}

TEST(RickenmannBedloadCapacityBasedOnThetaNonFractional, RecordAndCopyKeepEveryFlagInPlace)
{
    // The constructor takes the armour flag first, the record writes it among the others.
    const std::vector<std::string> labels{"takeArmourLayerIntoAccount", "useOnePointOneAsExponentForFroudeNumber", "simplifiedEquation",
                                          "thetaCriticalBasedOnConstantSred"};
    const CountingCalcThreshold threshold(0.047);
    // Exactly one flag is true in each pass, so two flags swapped anywhere between constructor,
    // record and copy show up as a mismatch.
    for (std::size_t set = 0; set < labels.size(); ++set)
    {
        auto capacity = std::make_unique<RickenmannBedloadCapacityBasedOnThetaNonFractional>(&threshold, set == 0, set == 1, set == 2,
                                                                                            set == 3);
        const ConstructionVariables record = capacity->createConstructionVariables();
        EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::CalcBedloadCapacity);
        EXPECT_EQ(record.realisationType, "RickenmannBedloadCapacityBasedOnThetaNonFractional");
        std::map<std::string, std::vector<bool>> expectedFlags;
        for (std::size_t i = 0; i < labels.size(); ++i)
            expectedFlags[labels[i]] = {i == set};
        // Comparing whole maps also fails on a missing or additional label, whatever order the
        // flags were written in.
        EXPECT_EQ(record.labelledBools, expectedFlags) << labels[set];
        EXPECT_TRUE(record.labelledDoubles.empty());
        // The threshold method is the only nested object; a hiding function has no place in a law
        // without per-fraction thresholds.
        ASSERT_EQ(record.labelledObjects.size(), 1u);
        EXPECT_EQ(recordDifference(record.labelledObjects.at("thresholdCalculationMethod").at(0), threshold.createConstructionVariables()),
                  "");

        const std::unique_ptr<CalcBedloadCapacity> copy(capacity->createCalcBedloadCapacityMethodPointerCopy());
        // Destroying the original before the copy is read shows that the copy does not lean on it.
        // The threshold is still alive at this point, and the record compared against was taken
        // earlier.
        capacity.reset();
        EXPECT_EQ(recordDifference(copy->createConstructionVariables(), record), "") << labels[set];
    }
}

} // namespace
} // namespace Kavrino
