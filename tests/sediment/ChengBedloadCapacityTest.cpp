/*
 * Checks the rates ChengBedloadCapacity computes for one river reach against values worked out by
 * hand. The fixture prepares reach 2 of a three-reach chain and holds the slope method and a
 * threshold that counts its calls; each test then sets slopes, picks a hiding function and builds
 * its own capacity object from raw pointers to the last two. The cell and the slope method are
 * handed over anew with each calculation, so tests can change them between calls. A table-driven
 * suite covers slopes and hiding, and single tests cover zero rates, scaling, grain types,
 * threshold calls, error texts and records.
 */
#include "sediment/ChengBedloadCapacity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/OverallMethods.h"
#include "hydraulics/ReducedWaterEnergyslope.h"
#include "sediment/NoHiding.h"
#include "sediment/PowerLawHidingFunction.h"
#include "sediment/WilcockCroweHidingFunction.h"
#include "support/EngineDoubles.h"
#include "support/GrainMixtures.h"
#include "support/NetworkFixtures.h"
#include "support/RecordComparison.h"
#include "support/SedimentDoubles.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using Kind = CombinerVariables::TypesOfGrains;

// Worked by hand for the standard cell below with a threshold of 0.05 and factor 13:
// theta_i = 20 / (1650 * 9.81 * D_i), K = sqrt(1.65 * 9.81) * (13 / 0.065) * 4,
// rate_i = K * F_i * exp(-thetaC * h_i / theta_i^1.5) * (theta_i * D_i)^1.5.
const std::vector<double> unadjustedRates{0.0020894405602874403, 0.00040808182717460553, 1.6854856509332643e-11};

// Selects the factor h_i that multiplies the threshold of fraction i. With powerLaw the 4 mm
// grains get (4 / 7.127)^-1 = 1.7818 and move less than without hiding, while the 64 mm grains get
// 0.11136 and move more.
enum class Hiding
{
    none,
    powerLaw,     // D50 = 7.127 mm, exponent -1
    wilcockCrowe, // on the same D50
};

enum class SedimentSlope
{
    plain,   // a slope method that is no reduced slope
    reduced, // ReducedWaterEnergyslope(1.5, on depth, Fr 1.5, no minimum)
};

// One row of the rate table: the inputs that differ between rows and the rates they must give.
// Everything else comes from the fixture's standard cell.
struct RateCase
{
    // Becomes the suffix of the generated test name, so it must be unique and hold no spaces or
    // punctuation.
    const char* name;
    Hiding hiding;
    // If false, the threshold is scaled by the cell's stored slopes. If true, the reduction is
    // worked out at the critical hydraulic radius instead: for stored slopes 0.005 and 0.02 the
    // ratio would give 0.05 * 0.25 = 0.0125, but the expected threshold is 0.013074.
    bool thetaCriticalBasedOnConstantSred;
    SedimentSlope sedimentSlope;
    double reducedSlope;
    double unreducedSlope;
    // One rate per fraction, from fine to coarse; its length is also the number of fractions the
    // result must have.
    std::vector<double> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RateCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const RateCase& c, std::ostream* os)
{
    *os << c.name;
}

// The caller owns the result and must keep it alive while a capacity built on its raw pointer is
// in use.
std::unique_ptr<CalcHidingFactors> createHiding(Hiding hiding)
{
    switch (hiding)
    {
    case Hiding::powerLaw:
        return std::make_unique<PowerLawHidingFunction>(50.0, -1.0);
    case Hiding::wilcockCrowe:
        return std::make_unique<WilcockCroweHidingFunction>();
    case Hiding::none:
        // Leaves the switch for the NoHiding return below, which also gives the function a return
        // value on every path.
        break;
    }
    return std::make_unique<NoHiding>();
}

// Reach 2 of the chain: tau = 20 N/m², active width 4 m in a 4 m wide channel, 2 m³/s at 0.5 m depth,
// active layer 0.02, 0.03 and 0.015 m over 4, 16 and 64 mm (V = 0.065 m) on a covering sublayer.
class ChengBedloadCapacityTest : public ::testing::Test
{
protected:
    // The body already goes through reach(), which needs the fixture member to be built; the
    // initialiser list has done that by then. The stored slopes are not set here, so tests call
    // setSlopes themselves.
    ChengBedloadCapacityTest() : fixture(NetworkFixtures::buildChainOfThreeReaches()), threshold(0.05)
    {
        RegularRiverReachProperties& regular = reach().regularRiverReachProperties;
        regular.bedShearStress = 20.0;
        // Rates grow linearly with this width: it is the last factor, 4, in K.
        regular.activeWidth = 4.0;
        regular.discharge = 2.0;
        regular.maximumWaterdepth = 0.5;
        // Gives every test a slope method from the start; tests that need the reduced one replace
        // it later.
        useSedimentSlope(SedimentSlope::plain);
    }

    // Returns a reference into the fixture, so writing through it changes the cell that the next
    // calculation sees.
    RiverReachProperties& reach() { return fixture.reach(2); }
    // Both arguments are plain doubles, so swapping them compiles and turns the ratio round: 0.01
    // over 0.02 halves the threshold, 0.02 over 0.01 would not. Equal slopes leave the threshold
    // at 0.05.
    void setSlopes(double reduced, double unreduced)
    {
        reach().regularRiverReachProperties.sedimentEnergyslope = reduced;
        reach().regularRiverReachProperties.unreducedSedimentEnergyslope = unreduced;
    }
    // The assignment destroys the previous method, so no pointer to it may be kept across this
    // call.
    void useSedimentSlope(SedimentSlope slope)
    {
        if (slope == SedimentSlope::reduced)
        {
            overallMethods.sedimentEnergySlopeCalculationMethod = std::make_unique<ReducedWaterEnergyslope>(1.5, false, 1.5, false, 0.0);
        }
        else
        {
            // This 0.02 does not enter the expected rates: the row with stored slopes 0.01 and
            // 0.04 expects a threshold scaled by 0.25, taken from the cell alone.
            overallMethods.sedimentEnergySlopeCalculationMethod = std::make_unique<FixedValueCalcGradient>(0.02);
        }
    }
    // Compares only the normal grains; tracer grains need a check of their own.
    static void expectRates(const Grains& result, const std::vector<double>& expected, const std::string& what)
    {
        // A fatal assertion leaves only this helper, which must therefore return void. It keeps
        // the loop from asking for fractions the result does not have.
        ASSERT_EQ(result.getNumberOfFractions(), static_cast<int>(expected.size())) << what;
        for (std::size_t i = 0; i < expected.size(); ++i)
        {
            const double rate = result.getSingleFraction(Kind::NormalGrains, static_cast<int>(i));
            EXPECT_TRUE(std::isfinite(rate)) << what << ", fraction " << i;
            // The tolerance is relative, because the rates span about eight orders of magnitude.
            // For an expected 0 it becomes 0, so the rate has to be exactly zero.
            EXPECT_NEAR(rate, expected[i], 1e-12 * std::abs(expected[i])) << what << ", fraction " << i;
        }
    }

    NetworkFixtures::NetworkFixture fixture;
    OverallMethods overallMethods;
    // Returns 0.05 as the base threshold and counts how often it is asked. Tests read the count
    // from this member although the capacity makes the calls through its pointer.
    CountingCalcThreshold threshold;
};

class ChengRates : public ChengBedloadCapacityTest, public ::testing::WithParamInterface<RateCase>
{
};

TEST_P(ChengRates, PerFractionOfTheStandardCell)
{
    const RateCase& c = GetParam();
    setSlopes(c.reducedSlope, c.unreducedSlope);
    useSedimentSlope(c.sedimentSlope);
    const std::unique_ptr<CalcHidingFactors> hiding = createHiding(c.hiding);
    const ChengBedloadCapacity capacity(&threshold, hiding.get(), c.thetaCriticalBasedOnConstantSred);
    expectRates(capacity.calculate(reach(), overallMethods), c.expected, c.name);
    // Three fractions share one threshold call, and building the capacity makes none.
    EXPECT_EQ(threshold.numberOfCalls(), 1);
}

const double infinity = std::numeric_limits<double>::infinity();

// HalfReducedSlope traced: the threshold falls to 0.05 * 0.01 / 0.02 = 0.025, so the exponent of
// the 4 mm grains goes from -0.291 to -0.146 and their rate from 0.00209 to 0.00242. For 64 mm it
// goes from -18.6 to -9.3, which raises the rate about ten thousandfold; the coarse fraction is
// the most sensitive check of the threshold.
INSTANTIATE_TEST_SUITE_P(
    HandComputed, ChengRates,
    ::testing::Values(
        // Reduced slope over unreduced slope scales the threshold.
        RateCase{"EqualSlopesKeepTheThreshold", Hiding::none, false, SedimentSlope::plain, 0.02, 0.02, unadjustedRates},
        RateCase{"HalfReducedSlope", Hiding::none, false, SedimentSlope::plain, 0.01, 0.02,
                 {0.002416968680462091, 0.0013082033874063502, 1.87996244537267e-07}},
        RateCase{"QuarterReducedSlope", Hiding::none, false, SedimentSlope::plain, 0.01, 0.04,
                 {0.0025995101868399395, 0.0023422825152297306, 1.985460406284999e-05}},
        // Hiding factors 1.7818, 0.44545, 0.11136 and 1.5981, 0.64321, 0.48424.
        RateCase{"PowerLawHiding", Hiding::powerLaw, false, SedimentSlope::plain, 0.02, 0.02,
                 {0.0016639746851165266, 0.0014855000276624644, 0.0002630946695854319}},
        RateCase{"WilcockCroweHiding", Hiding::wilcockCrowe, false, SedimentSlope::plain, 0.02, 0.02,
                 {0.0017554199501293329, 0.0009370622448542456, 2.5217357209568497e-07}},
        // The reduction at the hydraulic radius R_c = 1.65 * 0.05 * D50 / S_u: at S_u = 0.01 R_c = 0.0588 m,
        // S_c = 0.0049283 and thetaC = 0.024641; at 0.02 thetaC = 0.013074; at 0.05 thetaC = 0.0046203.
        RateCase{"ConstantSredAtUnreducedSlope001", Hiding::none, true, SedimentSlope::reduced, 0.005, 0.01,
                 {0.0024220210755156522, 0.0013302413092694276, 2.1487726186174402e-07}},
        RateCase{"ConstantSredAtUnreducedSlope002", Hiding::none, true, SedimentSlope::reduced, 0.005, 0.02,
                 {0.0025908361948479685, 0.0022804824399387325, 1.6031009766193753e-05}},
        RateCase{"ConstantSredAtUnreducedSlope005", Hiding::none, true, SedimentSlope::reduced, 0.005, 0.05,
                 {0.0027215997076222038, 0.0033814353152025944, 0.0003745895791948014}},
        RateCase{"ConstantSredNeedsAReducedSlopeMethod", Hiding::none, true, SedimentSlope::plain, 0.01, 0.02, unadjustedRates},
        // Without an unreduced slope there is nothing to adjust by.
        RateCase{"FlatEnergyLineKeepsTheThreshold", Hiding::none, false, SedimentSlope::plain, 0.0, 0.0, unadjustedRates},
        RateCase{"FlatEnergyLineKeepsTheThresholdAtConstantSred", Hiding::none, true, SedimentSlope::reduced, 0.0, 0.0,
                 unadjustedRates},
        RateCase{"InfiniteUnreducedSlopeKeepsTheThreshold", Hiding::none, false, SedimentSlope::plain, 0.01, infinity,
                 unadjustedRates}),
    [](const ::testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

// Without shear stress theta_i is 0 and the formula divides by theta_i^1.5. In the dry row the
// threshold is 0 as well, so the exponent read literally is 0 / 0; the result must still be
// exactly zero and finite.
TEST_F(ChengBedloadCapacityTest, FlatOrDryReachMovesNothing)
{
    const NoHiding hiding;
    struct Case
    {
        const char* name;
        bool thetaCriticalBasedOnConstantSred;
        SedimentSlope sedimentSlope;
        double unreducedSlope;
        double discharge;
    };
    const std::vector<Case> cases{
        {"flat", false, SedimentSlope::plain, 0.0, 2.0},
        {"flat, reduced slope", true, SedimentSlope::reduced, 0.0, 2.0},
        // A dry cell reduces the critical slope to 0 and so the threshold.
        {"dry on a slope, reduced slope", true, SedimentSlope::reduced, 0.02, 0.0},
    };
    // The cases share one cell, so each pass sets every input that another pass may have changed.
    for (const Case& c : cases)
    {
        RegularRiverReachProperties& regular = reach().regularRiverReachProperties;
        regular.bedShearStress = 0.0;
        regular.discharge = c.discharge;
        regular.maximumWaterdepth = c.discharge == 0.0 ? 0.0 : 0.5;
        setSlopes(0.0, c.unreducedSlope);
        useSedimentSlope(c.sedimentSlope);
        const ChengBedloadCapacity capacity(&threshold, &hiding, c.thetaCriticalBasedOnConstantSred);
        expectRates(capacity.calculate(reach(), overallMethods), {0.0, 0.0, 0.0}, c.name);
    }
}

// The factor stands outside the exponential, so 6.5, half of the default 13, halves each rate
// exactly as written.
TEST_F(ChengBedloadCapacityTest, FactorScalesEveryRate)
{
    setSlopes(0.02, 0.02);
    const NoHiding hiding;
    const ChengBedloadCapacity capacity(&threshold, &hiding, false, 6.5);
    expectRates(capacity.calculate(reach(), overallMethods),
                {0.5 * unadjustedRates[0], 0.5 * unadjustedRates[1], 0.5 * unadjustedRates[2]}, "factor 6.5");
}

// NoHiding and equal slopes keep the exponent independent of the mixture, so standard rates can be
// rescaled by share alone. For 4 mm: 0.0020894 * 2 * 0.065 / 0.055 = 0.0049387, split into
// 0.0037040 normal and 0.0012347 tracer. The absent 16 mm fraction has no grains to split by and
// must give 0.
TEST_F(ChengBedloadCapacityTest, EveryFractionPresentMovesAndIsSharedByItsGrainTypes)
{
    setSlopes(0.02, 0.02);
    // The 16 mm fraction is absent; the 4 mm fraction is 3 : 1 normal to tracer.
    reach().regularRiverReachProperties.strataPerUnitBedSurface.at(0) = normalAndTracer({0.03, 0.0, 0.015}, {0.01, 0.0, 0.0});
    const NoHiding hiding;
    const ChengBedloadCapacity capacity(&threshold, &hiding, false);
    const Grains rates = capacity.calculate(reach(), overallMethods);
    // F = (0.04, 0, 0.015), V = 0.055: the standard cell's rates times F_i / F_i,standard * 0.065 / 0.055.
    const double fraction0 = unadjustedRates[0] * (0.04 / 0.02) * (0.065 / 0.055);
    const double fraction2 = unadjustedRates[2] * (0.065 / 0.055);
    expectFractions(rates, Kind::NormalGrains, {0.75 * fraction0, 0.0, fraction2}, 1e-15);
    expectFractions(rates, Kind::TracerGrains, {0.25 * fraction0, 0.0, 0.0}, 1e-15);
}

// The counter is never reset, so each expected number includes the calls of the steps before and
// the order of the steps matters.
TEST_F(ChengBedloadCapacityTest, ThresholdIsAskedOncePerEvaluation)
{
    setSlopes(0.02, 0.02);
    const NoHiding hiding;
    const ChengBedloadCapacity capacity(&threshold, &hiding, false);
    capacity.calculate(reach(), overallMethods);
    EXPECT_EQ(threshold.numberOfCalls(), 1);

    // No supply: zero without a formula, so without a threshold.
    RiverReachProperties& headwater = fixture.reach(1);
    headwater.regularRiverReachProperties.strataPerUnitBedSurface.at(0) = normalOnly({0.0, 0.0, 0.0});
    capacity.calculate(headwater, overallMethods);
    EXPECT_EQ(threshold.numberOfCalls(), 1);

    // Fed by a reach of higher real ID, which is evaluated as well.
    headwater.upstreamCells = {&reach()};
    capacity.calculate(headwater, overallMethods);
    // Two more calls than before: one for the headwater and one for the reach that feeds it.
    EXPECT_EQ(threshold.numberOfCalls(), 3);

    // Zero shear stress gives zero rates, still after one threshold call.
    reach().regularRiverReachProperties.bedShearStress = 0.0;
    expectRates(capacity.calculate(reach(), overallMethods), {0.0, 0.0, 0.0}, "no shear stress");
    EXPECT_EQ(threshold.numberOfCalls(), 4);
}

// The capacity neither catches nor rewords what the slope method throws. The texts are compared
// whole, so a changed message must be changed here too.
TEST_F(ChengBedloadCapacityTest, FailuresOfTheSlopeReductionPassThrough)
{
    const NoHiding hiding;
    const ChengBedloadCapacity capacity(&threshold, &hiding, true);
    useSedimentSlope(SedimentSlope::reduced);
    setSlopes(-0.005, -0.01);
    EXPECT_EQ(thrownText([&] { capacity.calculate(reach(), overallMethods); }),
              "At reach 2 occurence of negative water energyslope. (ReducedWaterEnergyslope)");
    // A thin sublayer lets bedrock show, whose diameter the cell does not give.
    setSlopes(0.005, 0.01);
    // The slopes are valid again by now, so this second error can only stem from the emptied
    // sublayer.
    reach().regularRiverReachProperties.strataPerUnitBedSurface.at(1) = NetworkFixtures::createZeroMixture();
    EXPECT_EQ(thrownText([&] { capacity.calculate(reach(), overallMethods); }),
              "The AdditionalRiverReachPropertyType BedrockRoughnessEquivalentRepresentativeGrainDiameter is needed for "
              "ReducedWaterEnergyslope.");
}

// The record must carry the constructor arguments, with the threshold and hiding function nested
// as records of their own. An empty difference text means two records agree.
TEST_F(ChengBedloadCapacityTest, RecordAndCopy)
{
    const PowerLawHidingFunction hiding(50.0, -0.7);
    const ChengBedloadCapacity capacity(&threshold, &hiding, true);
    const ConstructionVariables record = capacity.createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::CalcBedloadCapacity);
    EXPECT_EQ(record.realisationType, "ChengBedloadCapacity");
    EXPECT_EQ(record.labelledDoubles, (std::map<std::string, std::vector<double>>{{"factor", {13.0}}}));
    EXPECT_EQ(record.labelledBools, (std::map<std::string, std::vector<bool>>{{"thetaCriticalBasedOnConstantSred", {true}}}));
    ASSERT_EQ(record.labelledObjects.size(), 2u);
    EXPECT_EQ(recordDifference(record.labelledObjects.at("thresholdCalculationMethod").at(0),
                               threshold.createConstructionVariables()),
              "");
    EXPECT_EQ(recordDifference(record.labelledObjects.at("hidingFactorsCalculationMethod").at(0),
                               hiding.createConstructionVariables()),
              "");

    // The copy comes back as a raw pointer that the caller owns, hence the unique_ptr.
    const std::unique_ptr<CalcBedloadCapacity> copy(capacity.createCalcBedloadCapacityMethodPointerCopy());
    EXPECT_EQ(recordDifference(copy->createConstructionVariables(), record), "");
    const ChengBedloadCapacity withFactor(&threshold, &hiding, false, 10.0);
    EXPECT_EQ(withFactor.createConstructionVariables().labelledDoubles.at("factor"), std::vector<double>{10.0});
}

} // namespace
} // namespace Kavrino
