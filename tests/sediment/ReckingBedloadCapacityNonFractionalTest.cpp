#include "sediment/ReckingBedloadCapacityNonFractional.h"

#include <gtest/gtest.h>

#include <cmath>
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

// Worked by hand for the standard cell: D84 = 24.477 mm, D50 = 7.1272 mm, r = 3.4343,
// theta84 = tau / (1650 * 9.81 * D84), thetaC84 = (1.32 S + 0.037) r^-0.93, L = 12.53 r^(4.445 sqrt(S)) thetaC84^1.605,
// Phi = 14 theta84^2.45 above L, else 0.0005 r^(-18 sqrt(S)) (theta84 / thetaC84)^6.5,
// Q = Phi sqrt(1.65 * 9.81 * D84^3) * 4, split as F_i / 0.065 * Q.
struct ReckingCase
{
    const char* name;
    double bedShearStress;
    double bedslope;
    std::vector<double> expected;
};

void PrintTo(const ReckingCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReckingRates : public ::testing::TestWithParam<ReckingCase>
{
protected:
    StandardCapacityCell cell;
};

TEST_P(ReckingRates, SplitOverTheStandardCell)
{
    const ReckingCase& c = GetParam();
    cell.regular().bedShearStress = c.bedShearStress;
    cell.regular().bedslope = c.bedslope;
    const ReckingBedloadCapacityNonFractional capacity;
    expectCapacities(capacity.calculate(cell.reach(), cell.overallMethods), c.expected, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    HandComputed, ReckingRates,
    ::testing::Values(
        // At S = 0.02: thetaC84 = 0.020126, L = 0.051562.
        // theta84 = 0.012620, below the critical value: partial mobility still moves a little.
        ReckingCase{"BelowCriticalValue", 5.0, 0.02, {1.9737808716013973e-08, 2.960671307402096e-08, 1.480335653701048e-08}},
        // theta84 = 0.050481, just below L.
        ReckingCase{"NearFullMobility", 20.0, 0.02, {0.00016169212900158647, 0.00024253819350237972, 0.00012126909675118986}},
        // theta84 = 0.25240.
        ReckingCase{"FullMobility", 100.0, 0.02, {0.009102114255754048, 0.013653171383631072, 0.006826585691815536}},
        ReckingCase{"NoShearStress", 0.0, 0.02, {0.0, 0.0, 0.0}},
        // S = 0: thetaC84 = 0.037 r^-0.93 = 0.011746, L = 12.53 thetaC84^1.605 = 0.010002, so theta84 = 0.050481
        // is in full mobility.
        ReckingCase{"FlatBed", 20.0, 0.0, {0.0001764679221834446, 0.0002647018832751669, 0.00013235094163758344}}),
    [](const ::testing::TestParamInfo<ReckingCase>& info) { return std::string(info.param.name); });

TEST(ReckingBedloadCapacityNonFractional, StepsUpSlightlyWhereFullMobilityBegins)
{
    // All material at 4 mm: r = 1, and at S = 0.01 thetaC84 = 0.0502 and L = 12.53 * 0.0502^1.605 = 0.10294.
    StandardCapacityCell cell;
    cell.regular().bedslope = 0.01;
    cell.regular().strataPerUnitBedSurface.at(0) = normalOnly({0.065, 0.0, 0.0});
    const ReckingBedloadCapacityNonFractional capacity;
    // theta84 = L (1 - 1e-9): 0.0005 (theta84 / 0.0502)^6.5, then L (1 + 1e-9): 14 theta84^2.45, 0.18 % more.
    cell.regular().bedShearStress = 6.664897572869825;
    expectCapacities(capacity.calculate(cell.reach(), cell.overallMethods), {0.0002167183995308747, 0.0, 0.0}, "just below L");
    cell.regular().bedShearStress = 6.664897586199621;
    expectCapacities(capacity.calculate(cell.reach(), cell.overallMethods), {0.00021710848986056087, 0.0, 0.0}, "just above L");
}

// The published law: Phi = 0.0005 (D84/D50)^(-18 sqrt(S)) (theta84 / thetaC84)^6.5 below L and 14 theta84^2.45
// from L on, with thetaC84 = (1.32 S + 0.037) (D84/D50)^-0.93 and L = 12.53 (D84/D50)^(4.445 sqrt(S)) thetaC84^1.605;
// Q = Phi sqrt((s - 1) g D84^3) W.
TEST(ReckingBedloadCapacityNonFractional, FollowsThePublishedLaw)
{
    const double s = 2.65;
    const double g = 9.81;
    const double d84 = 0.02447663509638385;
    const double ratio = d84 / 0.007127189745122716;
    const ReckingBedloadCapacityNonFractional capacity;
    for (const double slope : {0.005, 0.05})
    {
        for (const double tau : {5.0, 20.0, 100.0})
        {
            StandardCapacityCell cell;
            cell.regular().bedslope = slope;
            cell.regular().bedShearStress = tau;
            const double theta84 = tau / ((s - 1.0) * 1000.0 * g * d84);
            const double critical = (1.32 * slope + 0.037) * std::pow(ratio, -0.93);
            const double fullMobility = 12.53 * std::pow(ratio, 4.445 * std::sqrt(slope)) * std::pow(critical, 1.605);
            const double phi = theta84 < fullMobility ? 0.0005 * std::pow(ratio, -18.0 * std::sqrt(slope)) * std::pow(theta84 / critical, 6.5)
                                                      : 14.0 * std::pow(theta84, 2.45);
            const double total = phi * std::sqrt((s - 1.0) * g * std::pow(d84, 3.0)) * 4.0;
            expectCapacities(capacity.calculate(cell.reach(), cell.overallMethods),
                             {total * 0.02 / 0.065, total * 0.03 / 0.065, total * 0.015 / 0.065},
                             "S " + std::to_string(slope) + ", tau " + std::to_string(tau));
        }
    }
}

TEST(ReckingBedloadCapacityNonFractional, NegativeBedSlopeIsRefusedNamingTheCell)
{
    StandardCapacityCell cell;
    NetworkFixtures::NetworkFixture& network = cell.fixture;
    const ReckingBedloadCapacityNonFractional capacity;
    struct Case
    {
        const char* name;
        RiverReachProperties* evaluated;
        RiverReachProperties* negative;
        const char* place;
    };
    RiverReachProperties& headwater = network.reach(1);
    const std::vector<Case> cases{
        {"reach", &cell.reach(), &cell.reach(), "reach 2"},
        {"upstream margin", &network.cell(0), &network.cell(0), "upstream margin at reach 1"},
        {"downstream margin", &network.cell(4), &network.cell(4), "downstream margin"},
        // An empty headwater fed by a reach of higher real ID evaluates it, and its slope is tested too.
        {"upstream reach evaluated for supply", &headwater, &network.reach(3), "reach 3"},
    };
    headwater.regularRiverReachProperties.strataPerUnitBedSurface.at(0) = NetworkFixtures::createZeroMixture();
    headwater.upstreamCells = {&network.reach(3)};
    for (const Case& c : cases)
    {
        const double slope = c.negative->regularRiverReachProperties.bedslope;
        c.negative->regularRiverReachProperties.bedslope = -0.001;
        EXPECT_EQ(thrownText([&] { capacity.calculate(*c.evaluated, cell.overallMethods); }),
                  std::string("The formula of Recking 2010 is not defined for negative bedslopes. At ") + c.place
                      + " occurence of negative bedslope.")
            << c.name;
        c.negative->regularRiverReachProperties.bedslope = slope;
    }
    // The slope is tested before the strata are read.
    cell.regular().bedslope = -0.001;
    cell.regular().strataPerUnitBedSurface.clear();
    EXPECT_EQ(thrownText([&] { capacity.calculate(cell.reach(), cell.overallMethods); }),
              "The formula of Recking 2010 is not defined for negative bedslopes. At reach 2 occurence of negative bedslope.");
}

TEST(ReckingBedloadCapacityNonFractional, NegativeActiveWidthIsRefused)
{
    StandardCapacityCell cell;
    cell.regular().activeWidth = -4.0;
    const ReckingBedloadCapacityNonFractional capacity;
    EXPECT_EQ(thrownText([&] { capacity.calculate(cell.reach(), cell.overallMethods); }), "Creating negative fractional abundances");
}

TEST(ReckingBedloadCapacityNonFractional, RecordAndCopy)
{
    const ReckingBedloadCapacityNonFractional capacity;
    const ConstructionVariables record = capacity.createConstructionVariables();
    ConstructionVariables expected;
    expected.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::CalcBedloadCapacity;
    expected.realisationType = "ReckingBedloadCapacityNonFractional";
    EXPECT_EQ(recordDifference(record, expected), "");
    const std::unique_ptr<CalcBedloadCapacity> copy(capacity.createCalcBedloadCapacityMethodPointerCopy());
    EXPECT_EQ(recordDifference(copy->createConstructionVariables(), expected), "");
}

} // namespace
} // namespace Kavrino
