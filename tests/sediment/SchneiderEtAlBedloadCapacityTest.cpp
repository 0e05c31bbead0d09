/*
 * Checks a bedload capacity formula against numbers worked out by hand. A parameterised fixture
 * writes bed shear stress and slopes into a standard cell, lets the capacity object compute one
 * rate per grain fraction and compares the rates with a table. Separate tests look at the
 * intermediate results: the dimensionless reference stress, which is the larger of a slope-based
 * value and a given minimum, and the transport function on both sides of its switch at phi = 1.3.
 * The last test follows the constructor arguments into the construction record and through a
 * polymorphic copy.
 */
#include "sediment/SchneiderEtAlBedloadCapacity.h"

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

// Worked by hand for the standard cell as for Wilcock-Crowe, with tau*_rm = 0.47 S^0.42 (0.090893 at
// S = 0.02) or (D84 / D30)^0.31 * 0.25 S^0.38 (D84 / D30 = 6.1192: 0.099130), at least the minimum, and
// W*_i = 0.002 phi_i^13.3 below 1.3, else 14 (1 - 0.894 / phi_i^0.9)^4.5.
struct SchneiderCase
{
    const char* name;
    double bedShearStress;
    double minimum;
    bool basedOnSlopeAndGrainSizeDistribution;
    double bedslope;
    // Takes the place of the bed slope when that is 0: with bedslope 0.0 and 0.01 here, S is 0.01.
    double sedimentEnergyslope;
    // One rate per grain fraction, finest first, so its length has to match the fractions of the
    // standard cell.
    std::vector<double> expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct; without it a failing case would be printed as raw bytes.
void PrintTo(const SchneiderCase& c, std::ostream* os)
{
    *os << c.name;
}

class SchneiderEtAlRates : public ::testing::TestWithParam<SchneiderCase>
{
protected:
    StandardCapacityCell cell;
};

TEST_P(SchneiderEtAlRates, PerFractionOfTheStandardCell)
{
    const SchneiderCase& c = GetParam();
    cell.regular().bedShearStress = c.bedShearStress;
    cell.regular().bedslope = c.bedslope;
    cell.regular().sedimentEnergyslope = c.sedimentEnergyslope;
    // The object carries just the minimum and the choice of formula; stress and slopes come from
    // the cell and must be set before calculate runs.
    const SchneiderEtAlBedloadCapacity capacity(c.minimum, c.basedOnSlopeAndGrainSizeDistribution);
    expectCapacities(capacity.calculate(cell.reach(), cell.overallMethods), c.expected, c.name);
}

// The values with a minimum of 0.1: tau*_rm = 0.1.
const std::vector<double> atTheMinimum{0.0014159264962330194, 0.0011050637059613338, 1.073926763204834e-07};

// Raising tau*_rm from 0.090893 to the minimum of 0.1 scales tau_ri of the coarsest fraction from
// 54.738 to 60.22 Pa; phi is then 50 / 60.22 = 0.830, so that fraction stays in the lower branch
// while the two finer ones are in the upper. The formula with the grain-size distribution gives
// 0.099130, just under 0.1, hence rates slightly above those at the minimum.
INSTANTIATE_TEST_SUITE_P(
    HandComputed, SchneiderEtAlRates,
    ::testing::Values(
        // tau_ri = 17.408, 21.779, 54.738 Pa; phi = 0.5745, 0.4592, 0.1827.
        SchneiderCase{"LowerBranch", 10.0, 0.03, false, 0.02, 0.02, {9.55428467419337e-11, 7.282027162082438e-12, 1.7288747638854117e-17}},
        // phi = 1.3040 just into the upper branch for the finest fraction; 1.0423 and 0.4147 below.
        SchneiderCase{"NearTransition", 22.7, 0.03, false, 0.02, 0.02,
                      {1.5202401830366798e-05, 1.3534274514226571e-06, 3.213262616896421e-12}},
        // phi = 8.617, 6.887, 2.740.
        SchneiderCase{"UpperBranch", 150.0, 0.03, false, 0.02, 0.02, {0.03327213742764961, 0.042914671656453865, 0.006188315329803959}},
        SchneiderCase{"SlopeAndGrainSizeDistribution", 50.0, 0.03, true, 0.02, 0.02,
                      {0.0014463657468188292, 0.0011387841571873496, 1.2062490443381018e-07}},
        SchneiderCase{"MinimumAboveTheSlopeValue", 50.0, 0.1, false, 0.02, 0.02, atTheMinimum},
        // S = S_e = 0.01: tau*_rm = 0.067936.
        SchneiderCase{"FlatBedTakesTheEnergySlope", 50.0, 0.03, false, 0.0, 0.01,
                      {0.00295674637050332, 0.0030323170581570856, 1.8368477261069516e-05}},
        // (-0.01)^0.42 is not a number: the minimum holds.
        SchneiderCase{"CounterSlopesTakeTheMinimum", 50.0, 0.1, false, -0.01, -0.01, atTheMinimum}),
    [](const ::testing::TestParamInfo<SchneiderCase>& info) { return std::string(info.param.name); });

TEST(SchneiderEtAlBedloadCapacity, ReferenceStressOfTheMeanDiameter)
{
    StandardCapacityCell cell;
    cell.regular().bedslope = 0.01;
    // The shares 3.0, 5.4 and 1.6 used below add up to 10, so the cumulative curve reaches exactly
    // 30 % at the first diameter and 84 % at the second.
    const std::vector<double>& diameters = NetworkFixtures::fractionalGrainDiameters();
    // D30 = 4 mm, D84 = 16 mm.
    const Grains composition = normalOnly({3.0, 5.4, 1.6});
    EXPECT_NEAR(SchneiderEtAlBedloadCapacity_calculateDimlessRefShearStressBasedOnSlopeOnly(cell.reach(), &composition, diameters),
                0.0679357, 1e-7);
    // 4^0.31 * 0.25 * 0.01^0.38 = 1.5369 * 0.043445 = 0.06677.
    EXPECT_NEAR(SchneiderEtAlBedloadCapacity_calculateDimlessRefShearStressBasedOnSlopeAndGSD(cell.reach(), &composition, diameters),
                0.0667696, 1e-7);
    EXPECT_NEAR(SchneiderEtAlBedloadCapacity(0.05).calculateDimensionlessReferenceShearStressForMeanDiameter(cell.reach(), &composition,
                                                                                                           diameters),
                0.0679357, 1e-7);
    EXPECT_NEAR(SchneiderEtAlBedloadCapacity(0.05, true).calculateDimensionlessReferenceShearStressForMeanDiameter(cell.reach(),
                                                                                                                 &composition, diameters),
                0.0667696, 1e-7);
    // The slope value 0.0679 lies below 0.1, so the minimum comes back unchanged and can be
    // compared exactly; the 0.05 used before lies below both formulas and has no effect.
    EXPECT_EQ(SchneiderEtAlBedloadCapacity(0.1).calculateDimensionlessReferenceShearStressForMeanDiameter(cell.reach(), &composition,
                                                                                                        diameters),
              0.1);
}

// Its transport function drops where phi reaches 1.3: the lower branch ends above where the upper one starts.
TEST(SchneiderEtAlBedloadCapacity, TransportFunctionDropsAtItsSwitch)
{
    const SchneiderEtAlBedloadCapacity capacity(0.1); // tau*_rm = 0.1 on the 16 mm cell
    struct Case
    {
        double phi;
        double expected;
    };
    // At the switch the lower branch gives 0.002 * 1.3^13.3 = 0.0655 and the upper one 0.0567. The
    // tolerance is relative because the table holds six significant digits.
    const std::vector<Case> cases{{1.299999, 0.0655348}, {1.3 * (1.0 + 1e-12), 0.0567370}, {2.0, 0.744025}};
    for (const Case& c : cases)
        EXPECT_NEAR(wilcockCroweTransportFunctionAt(capacity, c.phi, 0.1), c.expected, 1e-5 * c.expected) << "phi " << c.phi;
    // The lower branch rises with phi, so this inequality can hold only if 1.3 itself already
    // belongs to the upper branch.
    EXPECT_GT(wilcockCroweTransportFunctionAt(capacity, 1.3 * (1.0 - 1e-12), 0.1), wilcockCroweTransportFunctionAt(capacity, 1.3, 0.1));
}

TEST(SchneiderEtAlBedloadCapacity, RecordAndCopy)
{
    for (const bool basedOnGrainSizeDistribution : {false, true})
    {
        auto capacity = std::make_unique<SchneiderEtAlBedloadCapacity>(0.045, basedOnGrainSizeDistribution);
        const ConstructionVariables record = capacity->createConstructionVariables();
        EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::CalcBedloadCapacity);
        EXPECT_EQ(record.realisationType, "SchneiderEtAlBedloadCapacity");
        // Nothing of the Wilcock-Crowe sand fraction.
        EXPECT_EQ(record.labelledBools, (std::map<std::string, std::vector<bool>>{
                                            {"referenceShearStressBasedOnSlopeANDGrainsizeDistribution", {basedOnGrainSizeDistribution}}}));
        EXPECT_EQ(record.labelledDoubles,
                  (std::map<std::string, std::vector<double>>{{"minimumDimensionlessReferenceShearStressForMeanDiameter", {0.045}}}));
        EXPECT_TRUE(record.labelledObjects.empty());
        // The copy is returned as a raw pointer that the caller owns, hence the immediate
        // unique_ptr.
        const std::unique_ptr<CalcBedloadCapacity> copy(capacity->createCalcBedloadCapacityMethodPointerCopy());
        EXPECT_EQ(recordDifference(copy->createConstructionVariables(), record), "");
    }
    // The second constructor argument defaults to false, the formula based on slope alone.
    EXPECT_EQ(SchneiderEtAlBedloadCapacity(0.045).createConstructionVariables().labelledBools.at(
                  "referenceShearStressBasedOnSlopeANDGrainsizeDistribution"),
              std::vector<bool>{false});
}

} // namespace
} // namespace Kavrino
