/*
 * Checks how hiding functions turn grain diameters, abundances and a reach into one factor per
 * diameter. The power law and Wilcock-Crowe both divide each diameter by a reference diameter,
 * which comes from the abundances and is shifted towards the first diameter where bedrock shows;
 * NoHiding gives ones. The fixture supplies the two beds this needs, a covered reach 1 and a reach
 * 2 rebuilt on each request with a chosen fill. After the worked values, records, copies and the
 * in-place variant are held against the plain call.
 */
#include "sediment/CalcHidingFactors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "sediment/NoHiding.h"
#include "sediment/PowerLawHidingFunction.h"
#include "sediment/WilcockCroweHidingFunction.h"
#include "state/SingleLayerNoSorting.h"
#include "support/GrainMixtures.h"
#include "support/NetworkFixtures.h"
#include "support/RecordComparison.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

// Equal abundances over 4, 8, 16 and 32 mm put the median exactly on 8 mm, so r = 0.5, 1, 2, 4.
const std::vector<double> diameters{0.004, 0.008, 0.016, 0.032};
// These sum to 4, not 1, so the percentiles rest on relative shares: 25, 50, 75 and 100 % are
// reached at the four diameters.
const std::vector<double> equalAbundances{1.0, 1.0, 1.0, 1.0};

class CalcHidingFactorsTest : public ::testing::Test
{
protected:
    CalcHidingFactorsTest() : fixture(NetworkFixtures::buildChainOfThreeReaches()) {}

    // Reach 1 covered by its sublayer: no bedrock contribution.
    const RiverReachProperties& coveredReach() { return fixture.reach(1); }
    // Reach 2 on one stratum filling the given share of a 0.1 m layer: bedrock contribution 1 - share.
    const RiverReachProperties& partlyBedrockReach(double filledShare)
    {
        RiverReachProperties& reach = fixture.reach(2);
        // Replacing the whole list leaves no sublayer to cover the bed. A share of 0.75 stores
        // 0.075 in the 0.1 m layer, hence a bedrock contribution of 0.25. The 0.1 here and in the
        // sorting below must stay equal.
        reach.regularRiverReachProperties.strataPerUnitBedSurface = {normalOnly({0.1 * filledShare, 0.0, 0.0})};
        reach.strataSorting = std::make_unique<SingleLayerNoSorting>(0.1);
        return reach;
    }

    // The tolerance is relative, so an expected 0 would demand an exact match and an expected NaN
    // would always fail.
    static void expectFactors(const std::vector<double>& actual, const std::vector<double>& expected, const std::string& what)
    {
        // A failed ASSERT leaves only this helper, before the loop could index past the shorter
        // list; the calling test carries on.
        ASSERT_EQ(actual.size(), expected.size()) << what;
        for (std::size_t i = 0; i < expected.size(); ++i)
        {
            EXPECT_NEAR(actual[i], expected[i], 1e-12 * std::abs(expected[i])) << what << ", fraction " << i;
        }
    }

    NetworkFixtures::NetworkFixture fixture;
};

TEST_F(CalcHidingFactorsTest, PowerLawOnTheReferencePercentile)
{
    struct Case
    {
        double percentile;
        double exponent;
        std::vector<double> expected;
    };
    // Each factor is (D_i / D_ref) to the power of the exponent. For 4 mm on the 8 mm median, 0.5
    // to the power -0.5 gives sqrt(2).
    const std::vector<Case> cases{
        {50.0, -1.0, {2.0, 1.0, 0.5, 0.25}}, // equal mobility: D_ref / D_i
        {50.0, 0.0, {1.0, 1.0, 1.0, 1.0}},   // no hiding
        {50.0, -0.5, {std::sqrt(2.0), 1.0, std::sqrt(0.5), 0.5}},
        {75.0, -1.0, {4.0, 2.0, 1.0, 0.5}}, // D75 = 16 mm
    };
    for (const Case& c : cases)
    {
        const PowerLawHidingFunction hiding(c.percentile, c.exponent);
        expectFactors(hiding.calculateFractionalHidingFactors(diameters, equalAbundances, coveredReach()), c.expected,
                      "D" + std::to_string(c.percentile) + " exponent " + std::to_string(c.exponent));
    }
}

TEST_F(CalcHidingFactorsTest, PowerLawExponentLimitsIncluded)
{
    const std::string message =
        "No values smaller than -2.5 or larger than 0.0 are allowed for the exponent in PowerLawHidingFunction. "
        "(The value of -1.0 represents equal mobility.)";
    for (const auto& [exponent, expected] : std::vector<std::pair<double, std::string>>{
             {-2.5, nothingThrown}, {0.0, nothingThrown}, {-2.6, message}, {0.1, message}})
    {
        // The check sits in the constructor, so building a temporary is enough to trigger it. The
        // init capture is there because a structured binding cannot be captured directly before
        // C++20.
        EXPECT_EQ(thrownText([e = exponent] { PowerLawHidingFunction(50.0, e); }), expected) << exponent;
    }
}

TEST_F(CalcHidingFactorsTest, WilcockCroweOnTheMedian)
{
    // The exponent varies with r as 0.67 / (1 + exp(1.5 - r)) - 1. At r = 1 the factor is 1
    // whatever the exponent.
    const WilcockCroweHidingFunction hiding;
    // r = 2: exponent 0.67 / (1 + e^-0.5) - 1 = -0.58295.
    expectFactors(hiding.calculateFractionalHidingFactors(diameters, equalAbundances, coveredReach()),
                  {1.7651725870356088, 1.0, 0.6675962481162303, 0.5898213861829387}, "Wilcock-Crowe");
}

TEST_F(CalcHidingFactorsTest, BedrockMovesTheReferenceTowardsTheFirstDiameter)
{
    // Median 40 mm, first diameter 2 mm, bedrock contribution 0.25: D_ref = 0.04 * 0.75 + 0.25 * 0.002 = 30.5 mm.
    const std::vector<double> coarse{0.002, 0.04, 0.08};
    const PowerLawHidingFunction powerLaw(50.0, -1.0);
    expectFactors(powerLaw.calculateFractionalHidingFactors(coarse, {1.0, 1.0, 2.0}, partlyBedrockReach(0.75)),
                  {15.25, 0.7625, 0.38125}, "blended");

    // Abundances summing to 0 leave no median: with bedrock the first diameter serves, without it nothing does.
    expectFactors(powerLaw.calculateFractionalHidingFactors(coarse, {0.0, 0.0, 0.0}, partlyBedrockReach(0.75)),
                  {1.0, 0.05, 0.025}, "first diameter");
    const std::vector<double> undefined = powerLaw.calculateFractionalHidingFactors(coarse, {0.0, 0.0, 0.0}, coveredReach());
    ASSERT_EQ(undefined.size(), 3u);
    // NaN compares unequal even to itself, so these entries need isnan instead of expectFactors.
    EXPECT_TRUE(std::isnan(undefined[0]) && std::isnan(undefined[1]) && std::isnan(undefined[2]));
    // std::pow returns 1 for an exponent of 0 even when the base is NaN, so the undefined
    // reference does not show in the factors.
    const PowerLawHidingFunction noExponent(50.0, 0.0);
    expectFactors(noExponent.calculateFractionalHidingFactors(coarse, {0.0, 0.0, 0.0}, coveredReach()), {1.0, 1.0, 1.0},
                  "exponent 0");

    // Wilcock-Crowe uses the same reference: r = 0.002 / 0.0305 ... 0.08 / 0.0305.
    const WilcockCroweHidingFunction wilcockCrowe;
    const std::vector<double> factors = wilcockCrowe.calculateFractionalHidingFactors(coarse, {1.0, 1.0, 2.0}, partlyBedrockReach(0.75));
    // r is about 1.311, which gives an exponent of about -0.697 and a factor of about 0.828.
    const double r = 0.04 / 0.0305;
    EXPECT_NEAR(factors.at(1), std::pow(r, 0.67 / (1.0 + std::exp(1.5 - r)) - 1.0), 1e-12);
}

TEST_F(CalcHidingFactorsTest, NoHidingGivesOnesAsLongAsTheDiameters)
{
    const NoHiding hiding;
    // The empty abundances show that the length follows the diameters alone.
    EXPECT_EQ(hiding.calculateFractionalHidingFactors(diameters, {}, coveredReach()), std::vector<double>(4, 1.0));
    EXPECT_TRUE(hiding.calculateFractionalHidingFactors({}, {}, coveredReach()).empty());
}

TEST_F(CalcHidingFactorsTest, RecordsAndCopies)
{
    const PowerLawHidingFunction powerLaw(84.0, -0.8);
    const WilcockCroweHidingFunction wilcockCrowe;
    const NoHiding noHiding;
    struct Case
    {
        const CalcHidingFactors* hiding;
        std::string realisation;
        std::map<std::string, std::vector<double>> doubles;
    };
    for (const Case& c : std::vector<Case>{{&powerLaw, "PowerLawHidingFunction", {{"exponent", {-0.8}}, {"referenceDiameterPercentile", {84.0}}}},
                                           {&wilcockCrowe, "WilcockCroweHidingFunction", {}},
                                           {&noHiding, "NoHiding", {}}})
    {
        const ConstructionVariables record = c.hiding->createConstructionVariables();
        EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::CalcHidingFactors);
        EXPECT_EQ(record.realisationType, c.realisation);
        EXPECT_EQ(record.labelledDoubles, c.doubles) << c.realisation;
        EXPECT_TRUE(record.labelledBools.empty() && record.labelledObjects.empty());
        const std::unique_ptr<CalcHidingFactors> copy(c.hiding->createCalcHidingFactorsMethodPointerCopy());
        EXPECT_EQ(recordDifference(copy->createConstructionVariables(), record), "");
        // Compared without tolerance: a copy has to reproduce the factors exactly, not just the
        // recorded parameters.
        EXPECT_EQ(copy->calculateFractionalHidingFactors(diameters, equalAbundances, coveredReach()),
                  c.hiding->calculateFractionalHidingFactors(diameters, equalAbundances, coveredReach()));
    }
}

TEST_F(CalcHidingFactorsTest, InPlaceFactorsEqualTheReturnedOnesWhateverTheListHeld)
{
    const PowerLawHidingFunction powerLaw(84.0, -0.8);
    const WilcockCroweHidingFunction wilcockCrowe;
    const NoHiding noHiding;
    // Cumulated 1, 4, 4.5 and 6.5: 84 % is 5.46, between 16 and 32 mm, and the median 3.25 lies
    // between 4 and 8 mm. Neither reference coincides with a given diameter.
    const std::vector<double> uneven{1.0, 3.0, 0.5, 2.0};
    for (const CalcHidingFactors* hiding : std::vector<const CalcHidingFactors*>{&powerLaw, &wilcockCrowe, &noHiding})
    {
        // A longer, a shorter and an empty list beforehand; the result is compared bit for bit.
        for (std::vector<double> factors : std::vector<std::vector<double>>{{7.0, 7.0, 7.0, 7.0, 7.0, 7.0}, {7.0}, {}})
        {
            // The loop variable is a copy, so every hiding function meets the same stale contents.
            // Asking for the reach again below rebuilds the same bed, so both calls see equal
            // input.
            hiding->calculateFractionalHidingFactorsInto(diameters, uneven, partlyBedrockReach(0.75), factors);
            EXPECT_EQ(factors, hiding->calculateFractionalHidingFactors(diameters, uneven, partlyBedrockReach(0.75)))
                << hiding->createConstructionVariables().realisationType;
        }
    }
}

} // namespace
} // namespace Kavrino
