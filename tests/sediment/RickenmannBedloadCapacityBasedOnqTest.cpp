#include "sediment/RickenmannBedloadCapacityBasedOnq.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "sediment/NoHiding.h"
#include "sediment/PowerLawHidingFunction.h"
#include "support/CapacityCells.h"
#include "support/RecordComparison.h"

namespace Kavrino
{
namespace
{

// Worked by hand for the standard cell, whose unit discharge is Q / 4 m:
// c = 1.65^1.67 * 0.065 * sqrt(9.81) * S_b^-1.12, q_c,i = D_i^1.5 * c * h_i (at S_b = 0.02: 0.0095035,
// 0.076028 and 0.60822 m²/s without hiding), K = S^1.5 * (1 / 0.065 * 3.1 * 1.65^-1.5 * (35.098 / 4)^0.2) * 4,
// rate_i = K * F_i * (q - q_c,i) where q > q_c,i.
struct DischargeCase
{
    const char* name;
    double discharge;
    double bedslope; // the sediment energy slope stays 0.02
    bool correctionForBedloadWeightAtSteepSlopes;
    bool equalMobilityHiding; // power law on D50 with exponent -1
    std::vector<double> expected;
};

void PrintTo(const DischargeCase& c, std::ostream* os)
{
    *os << c.name;
}

class RickenmannBasedOnqRates : public ::testing::TestWithParam<DischargeCase>
{
protected:
    StandardCapacityCell cell;
};

TEST_P(RickenmannBasedOnqRates, PerFractionOfTheStandardCell)
{
    const DischargeCase& c = GetParam();
    cell.regular().discharge = c.discharge;
    cell.regular().bedslope = c.bedslope;
    std::unique_ptr<CalcHidingFactors> hiding;
    if (c.equalMobilityHiding)
        hiding = std::make_unique<PowerLawHidingFunction>(50.0, -1.0);
    else
        hiding = std::make_unique<NoHiding>();
    const RickenmannBedloadCapacityBasedOnq capacity(c.correctionForBedloadWeightAtSteepSlopes, hiding.get());
    expectCapacities(capacity.calculate(cell.reach(), cell.overallMethods), c.expected, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    HandComputed, RickenmannBasedOnqRates,
    ::testing::Values(
        // q = 0.0075 m²/s.
        DischargeCase{"BelowCriticalDischarge", 0.03, 0.02, false, false, {0.0, 0.0, 0.0}},
        // q = 0.01 m²/s: only the finest fraction.
        DischargeCase{"NearCriticalDischarge", 0.04, 0.02, false, false, {3.903407919656812e-06, 0.0, 0.0}},
        // q = 1 m²/s: all three.
        DischargeCase{"AboveCriticalDischarge", 4.0, 0.02, false, false,
                      {0.007786742648295681, 0.01089564710889337, 0.0023099561002460785}},
        // S_b = 0.1 lowers q_c,i to 0.0015669, 0.012535 and 0.10028 m²/s; the transport slope becomes
        // 0.02 * sin(40°) / sin(40° - atan(0.1)) = 0.022824.
        DischargeCase{"SteepBedCorrected", 4.0, 0.1, true, false, {0.00956596287627328, 0.014191315704424882, 0.006465143412272295}},
        // q_c,i = 0.065 * 1.65^1.67 * 9.81^0.5 * D_i^0.5 * D50 * 0.02^-1.12; q = 0.1 m²/s.
        DischargeCase{"EqualMobilityHiding", 0.4, 0.02, false, true, {0.0006530252781661596, 0.0007798577677748385, 0.0001902487344130185}},
        // S_b^-1.12 infinite or not a number: no transport whatever the discharge.
        DischargeCase{"FlatBed", 4.0, 0.0, true, false, {0.0, 0.0, 0.0}},
        DischargeCase{"RisingBed", 4.0, -0.01, true, false, {0.0, 0.0, 0.0}}),
    [](const ::testing::TestParamInfo<DischargeCase>& info) { return std::string(info.param.name); });

// The published law q_b = 3.1 / (s - 1)^1.5 (D90/D30)^0.2 (q - q_c) S^1.5 with
// q_c = 0.065 (s - 1)^1.67 g^0.5 D^1.5 S^-1.12, applied to every fraction with its share of the active width.
TEST(RickenmannBedloadCapacityBasedOnq, FollowsThePublishedLawPerFraction)
{
    const double s = 2.65;
    const double g = 9.81;
    const double slope = 0.02;
    const double sorting = 0.03509839935022803 / 0.004;
    const std::vector<double> diameters{0.004, 0.016, 0.064};
    const std::vector<double> shares{0.02 / 0.065, 0.03 / 0.065, 0.015 / 0.065};
    const NoHiding hiding;
    for (const double discharge : {0.04, 1.0, 4.0})
    {
        StandardCapacityCell cell;
        cell.regular().discharge = discharge;
        const RickenmannBedloadCapacityBasedOnq capacity(false, &hiding);
        const double q = discharge / 4.0;
        std::vector<double> expected;
        for (std::size_t i = 0; i < diameters.size(); ++i)
        {
            const double qc = 0.065 * std::pow(s - 1.0, 1.67) * std::sqrt(g) * std::pow(diameters[i], 1.5) * std::pow(slope, -1.12);
            const double qb = q > qc ? 3.1 / std::pow(s - 1.0, 1.5) * std::pow(sorting, 0.2) * (q - qc) * std::pow(slope, 1.5) : 0.0;
            expected.push_back(qb * 4.0 * shares[i]);
        }
        expectCapacities(capacity.calculate(cell.reach(), cell.overallMethods), expected, "Q " + std::to_string(discharge));
    }
}

TEST(RickenmannBedloadCapacityBasedOnq, RecordAndCopy)
{
    const PowerLawHidingFunction hiding(50.0, -0.6);
    auto capacity = std::make_unique<RickenmannBedloadCapacityBasedOnq>(true, &hiding);
    const ConstructionVariables record = capacity->createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::CalcBedloadCapacity);
    EXPECT_EQ(record.realisationType, "RickenmannBedloadCapacityBasedOnq");
    EXPECT_EQ(record.labelledBools, (std::map<std::string, std::vector<bool>>{{"correctionForBedloadWeightAtSteepSlopes", {true}}}));
    EXPECT_TRUE(record.labelledDoubles.empty());
    ASSERT_EQ(record.labelledObjects.size(), 1u);
    EXPECT_EQ(recordDifference(record.labelledObjects.at("hidingFactorsCalculationMethod").at(0), hiding.createConstructionVariables()), "");

    const std::unique_ptr<CalcBedloadCapacity> copy(capacity->createCalcBedloadCapacityMethodPointerCopy());
    capacity.reset();
    EXPECT_EQ(recordDifference(copy->createConstructionVariables(), record), "");
}

} // namespace
} // namespace Kavrino
