/*
 * Compares bedload transport rates per grain size with numbers worked by hand and with the same
 * law written out again in the test. Each rate case prepares a standard cell by setting its shear
 * stress, grain sizes or layers, then passes its reach to a capacity object and checks the
 * fractions one by one. Separate tests isolate the two inner steps, the reference stress as a
 * function of the sand share and the two-branch transport function. The last test checks that
 * settings survive in records and copies.
 */
#include "sediment/WilcockCroweBedloadCapacity.h"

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

namespace Kavrino
{
namespace
{

// Worked by hand for the standard cell: D_sm = 14.382 mm, no sand (F_s = 0, tau*_rm = 0.036,
// tau_rm = 0.036 * 1.65 * 1000 * 9.81 * D_sm = 8.3806 Pa), r_i = D_i / D_h, b_i = 0.67 / (1 + exp(1.5 - r_i)),
// tau_ri = r_i^b_i * tau_rm = 6.8947, 8.6259 and 21.680 Pa, phi_i = tau / tau_ri,
// W*_i = 0.002 phi_i^7.5 below 1.35, else 14 (1 - 0.894 / phi_i^0.5)^4.5,
// rate_i = u*^3 * W*_i * F_i / 0.065 * 4 / (1.65 * 9.81) with u* = sqrt(tau / 1000).
struct WilcockCroweCase
{
    // Becomes part of the test name, so it may hold only letters, digits and underscores and must
    // be unique in the list; the names in the other tables are only printed in messages.
    const char* name;
    double bedShearStress;
    bool useConstantSandFraction;
    // Has no effect while useConstantSandFraction is false; those rows pass 0.4, the value a
    // default-built capacity also records.
    double constantSandFraction;
    double firstDiameter;       // of the 4 mm fraction
    bool sublayerEmpty;         // bedrock shows through
    // One rate for each of the three grain sizes, finest first.
    std::vector<double> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Failures then show the case name and not the raw bytes of the parameter.
void PrintTo(const WilcockCroweCase& c, std::ostream* os)
{
    *os << c.name;
}

class WilcockCroweRates : public ::testing::TestWithParam<WilcockCroweCase>
{
protected:
    // Built anew for each parameter, so the changes one case makes to the cell do not reach the
    // next.
    StandardCapacityCell cell;
};

TEST_P(WilcockCroweRates, PerFractionOfTheStandardCell)
{
    const WilcockCroweCase& c = GetParam();
    cell.regular().bedShearStress = c.bedShearStress;
    // Also shifts the mean diameter and possibly the sand share. With 2 mm the first fraction,
    // 0.02 of 0.065, becomes sand, and D_sm falls from 14.382 to 11.619 mm.
    cell.fixture.overallParameters->fractionalGrainDiameters.at(0) = c.firstDiameter;
    // With nothing beneath it, the active layer of 0.065 covers only part of the 0.1 layer. D_h
    // falls to 10.748 mm, so r_i of the 4 mm grains rises from 4 / 14.382 = 0.278 to 0.372.
    if (c.sublayerEmpty)
        cell.regular().strataPerUnitBedSurface.at(1) = NetworkFixtures::createZeroMixture();
    const WilcockCroweBedloadCapacity capacity(c.useConstantSandFraction, c.constantSandFraction);
    expectCapacities(capacity.calculate(cell.reach(), cell.overallMethods), c.expected, c.name);
}

// As an example, LowerBranch: phi of the finest grains is 5 / 6.8947 = 0.7252, W* = 0.002 *
// 0.7252^7.5 = 1.797e-4, u*^3 = 0.005^1.5 = 3.536e-4, and with the factor 0.02 / 0.065 * 4 /
// 16.1865 = 0.07604 the rate is 4.83e-9.
INSTANTIATE_TEST_SUITE_P(
    HandComputed, WilcockCroweRates,
    ::testing::Values(
        // phi = 0.7252, 0.5796, 0.2306.
        WilcockCroweCase{"LowerBranch", 5.0, false, 0.4, 0.004, false, {4.829873623184336e-09, 1.3499162760139965e-09, 6.719336754714945e-13}},
        // phi = 1.3532 just into the upper branch for the finest fraction; 1.0816 and 0.4303 below.
        WilcockCroweCase{"NearTransition", 9.33, false, 0.4, 0.004, false,
                         {1.3252991091285534e-06, 3.702640851104038e-07, 1.8430247269701343e-10}},
        // phi = 7.252, 5.796, 2.306.
        WilcockCroweCase{"UpperBranch", 50.0, false, 0.4, 0.004, false,
                         {0.0019371611097306132, 0.002211099112090099, 0.00016384263616669813}},
        WilcockCroweCase{"NoShearStress", 0.0, false, 0.4, 0.004, false, {0.0, 0.0, 0.0}},
        // tau*_rm = 0.021005.
        WilcockCroweCase{"ConstantSandFraction", 20.0, true, 0.4, 0.004, false,
                         {0.00030011159579538627, 0.0003103374122494498, 8.468789816869985e-06}},
        // 2 mm still counts as sand: F_s = 0.30769, tau*_rm = 0.021032, D_sm = 11.619 mm.
        WilcockCroweCase{"SandAtItsUpperBound", 20.0, false, 0.4, 0.002, false,
                         {0.00042914667523480377, 0.0003950311715279568, 1.0477042063146763e-05}},
        // The active layer fills 0.65 of the 0.1 m layer: c = 0.35, D_h = 0.65 D_sm + 0.35 * 4 mm =
        // 10.748 mm, while tau_rm keeps D_sm.
        WilcockCroweCase{"PartlyBedrock", 20.0, false, 0.4, 0.004, true,
                         {9.721957091418846e-05, 5.9196793600491326e-05, 3.111954428813932e-08}}),
    [](const ::testing::TestParamInfo<WilcockCroweCase>& info) { return std::string(info.param.name); });

TEST(WilcockCroweBedloadCapacity, ReferenceStressOfTheMeanDiameterFollowsTheSandFraction)
{
    StandardCapacityCell cell;
    // Built without arguments, it derives the sand share from the composition it is given.
    const WilcockCroweBedloadCapacity fromComposition;
    // The outer sizes lie just outside the sand range and the inner two exactly on its bounds, so
    // a strict comparison at either end would change the result.
    const std::vector<double> diameters{0.00006, 0.0000625, 0.002, 0.0021};
    struct Case
    {
        const char* name;
        // Amounts, not shares: the method has to divide by their sum. In the second row (2 + 3) /
        // 10 = 0.5; leaving out the 0.0625 mm grains would give 0.3 and about 0.021037, leaving
        // out the 2 mm grains 0.2 and about 0.021275.
        std::vector<double> composition;
        double expected;
    };
    // tau*_rm = 0.021 + 0.015 exp(-20 F_s); both bounds of 0.0625 to 2 mm count as sand.
    const std::vector<Case> cases{
        {"no sand", {1.0, 0.0, 0.0, 4.0}, 0.036},
        {"half sand at both bounds", {1.0, 2.0, 3.0, 4.0}, 0.02100068099894644},
        {"all sand", {0.0, 2.0, 3.0, 0.0}, 0.0210000000309},
    };
    for (const Case& c : cases)
    {
        const Grains composition = normalOnly(c.composition);
        EXPECT_NEAR(fromComposition.calculateDimensionlessReferenceShearStressForMeanDiameter(cell.reach(), &composition, diameters),
                    c.expected, 1e-13)
            << c.name;
    }
    // This composition has no sand and would give 0.036 by itself. The result 0.021 + 0.015 *
    // exp(-8) = 0.021005 shows that the constant share of 0.4 replaces the composition.
    const Grains composition = normalOnly({1.0, 0.0, 0.0, 4.0});
    const WilcockCroweBedloadCapacity withConstant(true, 0.4);
    EXPECT_NEAR(withConstant.calculateDimensionlessReferenceShearStressForMeanDiameter(cell.reach(), &composition, diameters),
                0.0210050319394, 1e-13);
}

// The published transport function: W* = 0.002 phi^7.5 for phi < 1.35, 14 (1 - 0.894 / phi^0.5)^4.5 from 1.35 on.
TEST(WilcockCroweBedloadCapacity, FollowsThePublishedTransportFunction)
{
    const WilcockCroweBedloadCapacity capacity;
    struct Case
    {
        double phi;
        double expected;
    };
    // The branches do not quite meet at 1.35: the lower one ends near 0.01899 and the upper one
    // starts near 0.01900. That gap is about 4e-4 of the value, well above the tolerance of 1e-5,
    // so the two middle rows tell which branch was taken. The factor 1 + 1e-12 keeps rounding from
    // pushing phi below the limit.
    const std::vector<Case> cases{{1.0, 0.002},
                                  {1.349999, 0.0189903},
                                  {1.35 * (1.0 + 1e-12), 0.0189984},
                                  {2.0, 0.155463},
                                  {5.0, 14.0 * std::pow(1.0 - 0.894 / std::sqrt(5.0), 4.5)}};
    for (const Case& c : cases)
        EXPECT_NEAR(wilcockCroweTransportFunctionAt(capacity, c.phi, 0.036), c.expected, 1e-5 * c.expected) << "phi " << c.phi;
}

// The published law per unit width: q_bi = W*_i F_i u*^3 / ((s - 1) g), with tau_ri = tau_rm (D_i / D_sm)^b_i,
// b_i = 0.67 / (1 + exp(1.5 - D_i / D_sm)) and tau_rm = (0.021 + 0.015 exp(-20 F_s)) (s - 1) rho g D_sm, D_sm the
// geometric mean of the surface and F_s its sand share.
TEST(WilcockCroweBedloadCapacity, FollowsThePublishedLawOnASurfaceWithSand)
{
    const double s = 2.65;
    const double g = 9.81;
    const std::vector<double> diameters{0.001, 0.016, 0.064};
    const std::vector<double> shares{0.02 / 0.065, 0.03 / 0.065, 0.015 / 0.065};
    double logMean = 0.0;
    for (std::size_t i = 0; i < diameters.size(); ++i)
        logMean += shares[i] * std::log(diameters[i]);
    const double meanDiameter = std::exp(logMean);
    // Only the 1 mm grains are sand, so F_s is shares[0] = 0.3077. With a mean diameter of 9.388
    // mm the stress comes to about 3.196 Pa.
    const double referenceStress = (0.021 + 0.015 * std::exp(-20.0 * shares[0])) * (s - 1.0) * 1000.0 * g * meanDiameter;
    const WilcockCroweBedloadCapacity capacity;
    // The stresses cover both branches. From fine to coarse, phi is 0.84, 0.51 and 0.17 at 2 Pa,
    // all below 1.35; 3.37, 2.06 and 0.70 at 8 Pa, on both sides of it; and 16.9, 10.3 and 3.48 at
    // 40 Pa, all above.
    for (const double tau : {2.0, 8.0, 40.0})
    {
        StandardCapacityCell cell;
        cell.fixture.overallParameters->fractionalGrainDiameters = diameters;
        cell.regular().bedShearStress = tau;
        const double shearVelocity = std::sqrt(tau / 1000.0);
        std::vector<double> expected;
        for (std::size_t i = 0; i < diameters.size(); ++i)
        {
            const double ratio = diameters[i] / meanDiameter;
            const double phi = tau / (referenceStress * std::pow(ratio, 0.67 / (1.0 + std::exp(1.5 - ratio))));
            const double transport = phi < 1.35 ? 0.002 * std::pow(phi, 7.5) : 14.0 * std::pow(1.0 - 0.894 / std::sqrt(phi), 4.5);
            // The last factor, 4.0, turns the rate per unit width into the rate over the whole
            // width of the cell, as in the hand calculation at the top.
            expected.push_back(transport * shares[i] * std::pow(shearVelocity, 3.0) / ((s - 1.0) * g) * 4.0);
        }
        const Grains rates = capacity.calculate(cell.reach(), cell.overallMethods);
        // The tolerance is relative because the rates differ by orders of magnitude between
        // fractions; a fixed one would hide errors in the smallest.
        for (std::size_t i = 0; i < diameters.size(); ++i)
            EXPECT_NEAR(rates.getSingleFraction(CombinerVariables::TypesOfGrains::NormalGrains, static_cast<int>(i)), expected[i],
                        1e-11 * expected[i])
                << "tau " << tau << ", fraction " << i;
    }
}

TEST(WilcockCroweBedloadCapacity, RecordAndCopy)
{
    struct Case
    {
        const char* name;
        std::unique_ptr<WilcockCroweBedloadCapacity> capacity;
        bool useConstantSandFraction;
        double constantSandFraction;
    };
    // A plain array, since Case owns a unique_ptr: a vector filled from a braced list would have
    // to copy its elements, which a unique_ptr does not allow.
    Case cases[] = {{"default", std::make_unique<WilcockCroweBedloadCapacity>(), false, 0.4},
                    {"constant sand fraction", std::make_unique<WilcockCroweBedloadCapacity>(true, 0.25), true, 0.25}};
    for (const Case& c : cases)
    {
        const ConstructionVariables record = c.capacity->createConstructionVariables();
        EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::CalcBedloadCapacity) << c.name;
        EXPECT_EQ(record.realisationType, "WilcockCroweBedloadCapacity") << c.name;
        EXPECT_EQ(record.labelledBools, (std::map<std::string, std::vector<bool>>{{"useConstantSandFraction", {c.useConstantSandFraction}}}))
            << c.name;
        // The constant share is recorded even when it is switched off, so the default object still
        // writes 0.4.
        EXPECT_EQ(record.labelledDoubles, (std::map<std::string, std::vector<double>>{{"constantSandFraction", {c.constantSandFraction}}}))
            << c.name;
        EXPECT_TRUE(record.labelledObjects.empty()) << c.name;
        const std::unique_ptr<CalcBedloadCapacity> copy(c.capacity->createCalcBedloadCapacityMethodPointerCopy());
        // An empty difference means equal records; otherwise the text ends up in the failure
        // message.
        EXPECT_EQ(recordDifference(copy->createConstructionVariables(), record), "") << c.name;
    }
}

} // namespace
} // namespace Kavrino
