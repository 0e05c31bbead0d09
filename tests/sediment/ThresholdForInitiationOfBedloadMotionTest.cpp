/*
 * Checks three ways to set the critical shear stress at which bedload starts to move: a slope law
 * with a lower bound, a constant, and a random draw smoothed over earlier values. A last test runs
 * a bed sorting method on top of the slope law. The fixture lends one reach, whose slope and width
 * are set just before a threshold is calculated from it. The stochastic threshold draws from a
 * static generator and seeds it on construction, so the order of constructions, calculations and
 * direct draws decides its expected numbers. Failures are compared by message, copies by their
 * records and results.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/PortableRandomNumberGenerator.h"
#include "sediment/CalcThresholdForInitiationOfBedloadMotion.h"
#include "sediment/ConstantThresholdForInitiationOfBedloadMotion.h"
#include "sediment/LambEtAlCriticalTheta.h"
#include "sediment/StochasticThresholdForInitiationOfBedloadMotion.h"
#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"
#include "state/TwoLayerWithShearStressBasedUpdate.h"
#include "support/GrainMixtures.h"
#include "support/NetworkFixtures.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using Threshold = CalcThresholdForInitiationOfBedloadMotion;

// sin(atan(0.2) + 40 degrees) / sin(40 degrees): the counter-slope factor at |bedslope| 0.2.
constexpr double counterSlopeFactor = 1.2143027843075427;

// The Gumbel draw by inversion for an integer k of the generator.
double gumbel(double miu, double beta, int k)
{
    // k runs from 0 to 32767, so the fraction stays strictly between 0 and 1 and both logarithms
    // are finite. For k = 0, -ln(1 / 32769) = 10.397 and ln(10.397) = 2.3415, so miu 0.05 and beta
    // 0.01 give 0.05 - 0.023415 = 0.026585.
    return miu - beta * std::log(-std::log((k + 1.0) / 32769.0));
}

// GoogleTest builds a new fixture for each test, so slopes and widths do not carry over from one
// to the next. The generator is static and does carry over: a test that relies on certain draws
// has to seed it first, which building a stochastic threshold does.
class ThresholdTest : public ::testing::Test
{
protected:
    // The reach is given the address of the parameters held by the fixture, so they must exist
    // before it and outlive it.
    ThresholdTest() : overall(NetworkFixtures::createOverallParameters()), reach(overall.get()) {}

    // Changes the fixture's only reach and returns a reference to it, not a copy. A reference kept
    // from an earlier call would show the later slope and width, so pass the result straight to
    // calculate.
    const RegularRiverReachProperties& reachWith(double bedslope, double activeWidth = 4.0)
    {
        reach.bedslope = bedslope;
        reach.activeWidth = activeWidth;
        return reach;
    }

    // Builds a threshold with miu 0.05 and beta 0.01 and, as a side effect, restarts the shared
    // generator from the seed. Weights are given in the order current, previous, pre-previous, and
    // need not sum to 1.
    static StochasticThresholdForInitiationOfBedloadMotion stochastic(int seed, std::vector<double> weights,
                                                                      double minimum = 0.0, bool correction = false,
                                                                      std::vector<double> widths = {},
                                                                      std::vector<double> mius = {},
                                                                      std::vector<double> betas = {})
    {
        // at() throws when fewer than three weights are given, so a short list fails here and not
        // inside the threshold.
        return StochasticThresholdForInitiationOfBedloadMotion(minimum, 0.05, 0.01, seed, weights.at(0), weights.at(1),
                                                               weights.at(2), correction, widths, mius, betas);
    }

    // Must stay declared before reach: members are initialised in declaration order, and the
    // constructor passes overall.get() to the reach.
    std::unique_ptr<OverallParameters> overall;
    RegularRiverReachProperties reach;
};

TEST_F(ThresholdTest, LambThresholdFollowsTheSlopeAboveItsMinimum)
{
    // On downhill slopes the expected values follow 0.15 * slope^0.25, held up by the minimum. At
    // slope 0.01 that is 0.15 * 0.31623 = 0.047434, which beats a minimum of 0.03 but not one of
    // 0.05. The corrected counter slope starts from the minimum: 0.03 * 1.2143 = 0.036429.
    const struct
    {
        const char* name;
        double minimum;
        bool correction;
        double bedslope;
        double expected;
    } cases[] = {
        {"slope 0.01", 0.03, false, 0.01, 0.0474341649025257},
        {"slope 0.1", 0.03, false, 0.1, 0.08435119877855237},
        {"slope 1", 0.03, false, 1.0, 0.15},
        {"flat bed gives the minimum", 0.03, false, 0.0, 0.03},
        {"minimum above the slope value", 0.05, false, 0.01, 0.05},
        {"counter slope gives the minimum", 0.03, false, -0.2, 0.03},
        {"counter slope corrected", 0.03, true, -0.2, 0.03 * counterSlopeFactor},
        {"downhill slope never corrected", 0.03, true, 0.01, 0.0474341649025257},
    };
    for (const auto& c : cases)
    {
        const LambEtAlCriticalTheta threshold(c.minimum, c.correction);
        EXPECT_NEAR(threshold.calculate(reachWith(c.bedslope)), c.expected, 1e-15) << c.name;
    }
    // Exact comparison, unlike the loop: without the correction a counter slope returns the
    // minimum itself, with no arithmetic that could round it.
    EXPECT_EQ(LambEtAlCriticalTheta(0.03, false).calculate(reachWith(-0.2)), 0.03);
}

TEST_F(ThresholdTest, ConstantThresholdIsCorrectedOnlyOnCounterSlopes)
{
    // The correction acts on negative slopes only; a flat bed and a downhill slope of the same
    // size, 0.2, leave the constant alone. At -0.2 it gives 0.05 * 1.2143 = 0.060715.
    const struct
    {
        const char* name;
        bool correction;
        double bedslope;
        double expected;
    } cases[] = {
        {"uncorrected, downhill", false, 0.1, 0.05},
        {"uncorrected, counter slope", false, -0.2, 0.05},
        {"corrected, flat bed", true, 0.0, 0.05},
        {"corrected, downhill", true, 0.2, 0.05},
        {"corrected, counter slope", true, -0.2, 0.05 * counterSlopeFactor},
    };
    for (const auto& c : cases)
    {
        const ConstantThresholdForInitiationOfBedloadMotion threshold(0.05, c.correction);
        EXPECT_NEAR(threshold.calculate(reachWith(c.bedslope)), c.expected, 1e-15) << c.name;
    }
}

TEST_F(ThresholdTest, StochasticDrawsOfTheGumbelDistribution)
{
    // Seeds whose first draw is the given k; with all weight on the current draw the threshold is
    // the draw itself: miu - beta * ln(-ln((k + 1) / 32769)).
    const struct
    {
        const char* name;
        int seed;
        // Multiple of beta added to miu. The ends of the range give 0.05 - 0.023415 = 0.026585 and
        // 0.05 + 0.103972 = 0.153972.
        double betaFactor;
    } cases[] = {
        {"smallest draw", 0, -2.3415402156420266},
        {"largest draw, still finite", 24884, 10.397222966994192},
        {"middle draw", 12442, 0.36646889466399185},
    };
    for (const auto& c : cases)
    {
        // Built anew for each row, since construction is what seeds the generator; the first
        // calculate then takes the draw named by the row.
        const StochasticThresholdForInitiationOfBedloadMotion threshold = stochastic(c.seed, {1.0, 0.0, 0.0});
        EXPECT_NEAR(threshold.calculate(reachWith(0.01)), 0.05 + c.betaFactor * 0.01, 1e-15) << c.name;
    }
}

TEST_F(ThresholdTest, StochasticHistoriesAreSmoothedPerActiveWidth)
{
    // Seed 1 draws 16838, 5758, 10113; weights (2, 1, 1) act as (0.5, 0.25, 0.25).
    const StochasticThresholdForInitiationOfBedloadMotion threshold = stochastic(1, {2.0, 1.0, 1.0});
    // The three results are stored in separate statements because each call takes the next draw,
    // whatever the width: width 3 gets 16838, width 5 gets 5758, then width 3 gets 10113.
    // Reordering the calls would change all the values below.
    const double firstAtWidth3 = threshold.calculate(reachWith(0.01, 3.0));
    const double firstAtWidth5 = threshold.calculate(reachWith(0.01, 5.0));
    const double secondAtWidth3 = threshold.calculate(reachWith(0.01, 3.0));
    const double expectedFirstAtWidth3 = 0.5 * gumbel(0.05, 0.01, 16838) + 0.25 * 0.05 + 0.25 * 0.05;
    // Pins the helper formula to a plain number, so that a mistake in gumbel cannot cancel against
    // the same mistake in the class. The draw is 0.0540679, and half of it plus 0.025 gives
    // 0.052034.
    EXPECT_NEAR(expectedFirstAtWidth3, 0.0520339399994588, 1e-15);
    EXPECT_NEAR(firstAtWidth3, expectedFirstAtWidth3, 1e-15);
    // Width 5 starts its own history at miu; width 3 continues its own.
    EXPECT_NEAR(firstAtWidth5, 0.5 * gumbel(0.05, 0.01, 5758) + 0.5 * 0.05, 1e-15);
    // On the second call for a width the first result has become the previous value, while the
    // pre-previous one is still the starting miu.
    EXPECT_NEAR(secondAtWidth3, 0.5 * gumbel(0.05, 0.01, 10113) + 0.25 * expectedFirstAtWidth3 + 0.25 * 0.05, 1e-15);
    // By the third call at width 3 both starting values have dropped out of its history. The
    // fourth draw, 17515, is combined with the two results before it.
    EXPECT_NEAR(threshold.calculate(reachWith(0.01, 3.0)),
                0.5 * gumbel(0.05, 0.01, 17515) + 0.25 * secondAtWidth3 + 0.25 * expectedFirstAtWidth3, 1e-15);
}

TEST_F(ThresholdTest, StochasticSmoothsTheFinalValueAfterBoundAndCorrection)
{
    // Seed 0 draws 0, 21468. First: 0.5 g(0) + 0.5 miu = 0.0383 lies below the minimum 0.045,
    // and the minimum, not the draw, enters the second value.
    const StochasticThresholdForInitiationOfBedloadMotion bounded = stochastic(0, {1.0, 1.0, 0.0}, 0.045);
    // An exact match shows that the bound itself is returned, not a value computed near it.
    EXPECT_EQ(bounded.calculate(reachWith(0.01)), 0.045);
    // Half of the draw 0.058607 plus half of 0.045 gives 0.051803. Had the unbounded 0.0383 been
    // kept in the history, the result would be about 0.0484.
    EXPECT_NEAR(bounded.calculate(reachWith(0.01)), 0.5 * gumbel(0.05, 0.01, 21468) + 0.5 * 0.045, 1e-15);

    // All weight on the previous value: the corrected value is corrected again on the next call.
    const StochasticThresholdForInitiationOfBedloadMotion corrected = stochastic(0, {0.0, 1.0, 0.0}, 0.0, true);
    // The draw has no weight here, so the starting miu passes through and only the correction
    // changes it: 0.05 * 1.2143 = 0.060715.
    EXPECT_NEAR(corrected.calculate(reachWith(-0.2)), 0.05 * counterSlopeFactor, 1e-15);
    // The history holds 0.060715, which is multiplied by the factor once more: 0.073727.
    EXPECT_NEAR(corrected.calculate(reachWith(-0.2)), 0.05 * counterSlopeFactor * counterSlopeFactor, 1e-15);
    // On a downhill slope no factor is applied, but the twice corrected value stays in the history
    // and is returned again.
    EXPECT_NEAR(corrected.calculate(reachWith(0.2)), 0.05 * counterSlopeFactor * counterSlopeFactor, 1e-15);
}

TEST_F(ThresholdTest, SpecialWidthsTakeTheirOwnMiuAndBeta)
{
    // Weight on the previous value only: the first value of a width is its miu, though a draw is consumed.
    const StochasticThresholdForInitiationOfBedloadMotion threshold =
        stochastic(1, {0.0, 1.0, 0.0}, 0.0, false, {2.0, 2.0}, {0.04, 0.06}, {0.01, 0.02});
    EXPECT_EQ(threshold.calculate(reachWith(0.01, 2.0)), 0.06); // the later pair of a repeated width
    // Special widths are matched exactly: the next double above 2.0 already counts as an ordinary
    // width and starts from the general miu.
    EXPECT_EQ(threshold.calculate(reachWith(0.01, std::nextafter(2.0, 3.0))), 0.05);
    // Both calculations above took a draw although its weight was 0, so a direct draw now gets the
    // third number.
    EXPECT_EQ(PortableRandomNumberGenerator::draw(), 10113); // the third draw of seed 1

    // With an empty width list the other two lists are not looked at.
    EXPECT_EQ(thrownText([] { stochastic(1, {1.0, 0.0, 0.0}, 0.0, false, {}, {0.04}, {}); }), nothingThrown);
}

TEST_F(ThresholdTest, StochasticIsReproducibleForASeedAndCopiesCarryTheHistory)
{
    // The two runs are collected in full and compared exactly: the same seed and the same calls
    // must give identical doubles, not just close ones.
    std::vector<double> firstRun;
    std::vector<double> secondRun;
    for (std::vector<double>* run : {&firstRun, &secondRun})
    {
        // Each pass builds a new threshold, which restarts the generator and begins with an empty
        // record of earlier results.
        const StochasticThresholdForInitiationOfBedloadMotion threshold = stochastic(5, {1.0, 1.0, 1.0});
        for (int i = 0; i < 4; ++i)
        {
            run->push_back(threshold.calculate(reachWith(0.01)));
        }
    }
    EXPECT_EQ(firstRun, secondRun);

    // Seeding with 5 again makes the first result of this object equal to firstRun[0], which the
    // last check relies on.
    StochasticThresholdForInitiationOfBedloadMotion original = stochastic(5, {1.0, 1.0, 1.0});
    original.calculateNotConst(reachWith(0.01));
    // Seeds the generator with something other than the object's own seed before the copy is made;
    // a copy that seeded again with 5 would then draw a different number.
    PortableRandomNumberGenerator::seed(77u);
    const std::unique_ptr<Threshold> copy(original.createCalcThresholdForInitiationOfBedloadMotionPointerCopy());
    // The copy does not re-seed: the next draw is still the first of seed 77 (18597).
    const double fromCopy = copy->calculate(reachWith(0.01));
    // Rewinds the generator so that the original meets the same draw as the copy did. Equal
    // results then also show that calculating with the copy left the original's history as it was.
    PortableRandomNumberGenerator::seed(77u);
    const double fromOriginal = original.calculate(reachWith(0.01));
    EXPECT_EQ(fromCopy, fromOriginal);
    // Equal weights become one third each: the new draw, the one result copied from the original,
    // and the starting miu of 0.05.
    EXPECT_NEAR(fromCopy, (gumbel(0.05, 0.01, 18597) + firstRun[0] + 0.05) / 3.0, 1e-15);
}

TEST_F(ThresholdTest, StochasticRecordHoldsTheNormalisedParametersButNoHistory)
{
    // The negative seed is used and recorded by its absolute value, and the weights 2, 1, 1 are
    // divided by their sum 4.
    StochasticThresholdForInitiationOfBedloadMotion threshold(0.01, 0.05, 0.008, -7, 2.0, 1.0, 1.0, true, {2.0, 2.0},
                                                              {0.04, 0.06}, {0.01, 0.02});
    EXPECT_EQ(PortableRandomNumberGenerator::draw(), 19564); // seeded with 7
    // Gives the object a history before the record is written, so that the comparison below would
    // notice any extra entry for it.
    threshold.calculate(reachWith(0.01, 2.0));
    const ConstructionVariables record = threshold.createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::CalcThresholdForInitiationOfBedloadMotion);
    EXPECT_EQ(record.realisationType, "StochasticThresholdForInitiationOfBedloadMotion");
    // Whole maps are compared, so an additional or missing label fails too. Exact equality works
    // for the weights because 2 / 4 and 1 / 4 have no rounding error in binary.
    const std::map<std::string, std::vector<double>> doubles{
        {"minimumThresholdValue", {0.01}}, {"miu", {0.05}}, {"beta", {0.008}},
        {"weightForCurrent", {0.5}}, {"weightForPrevious", {0.25}}, {"weightForPrePrevious", {0.25}},
        {"widthsForSpecialValues", {2.0, 2.0}}, {"miuSpecialValues", {0.04, 0.06}}, {"betaSpecialValues", {0.01, 0.02}}};
    EXPECT_EQ(record.labelledDoubles, doubles);
    EXPECT_EQ(record.labelledInts, (std::map<std::string, std::vector<int>>{{"seed", {7}}}));
    EXPECT_EQ(record.labelledBools, (std::map<std::string, std::vector<bool>>{{"correctionForBedloadWeightAtSteepCounterSlopes", {true}}}));
    EXPECT_TRUE(record.labelledObjects.empty());
    EXPECT_TRUE(record.labelledStrings.empty());
    // A copy writes the same record.
    const std::unique_ptr<Threshold> copy(threshold.createCalcThresholdForInitiationOfBedloadMotionPointerCopy());
    // The weights were already normalised when copied; dividing by their sum of 1 again would
    // leave them unchanged.
    EXPECT_EQ(copy->createConstructionVariables().labelledDoubles, doubles);
}

TEST_F(ThresholdTest, SmallestIntSeedIsAccepted)
{
    // The absolute value of INT_MIN is one larger than the largest int, so it must be formed in an
    // unsigned or wider type.
    const StochasticThresholdForInitiationOfBedloadMotion threshold = stochastic(INT_MIN, {1.0, 0.0, 0.0});
    // Seeded with 2147483648, whose first draw is 0. No int holds that absolute value: the record
    // holds the smallest int, whose absolute value seeds alike.
    EXPECT_NEAR(threshold.calculate(reachWith(0.01)), 0.05 - 2.3415402156420266 * 0.01, 1e-15);
    EXPECT_EQ(threshold.createConstructionVariables().labelledInts.at("seed"), std::vector<int>{INT_MIN});
}

TEST_F(ThresholdTest, ConstructorFailures)
{
    const double infinity = std::numeric_limits<double>::infinity();
    const char* weightsMessage = "The sum of weightForCurrent, weightForPrevious and weightForPrePrevious needs to be "
                                 "positive and finite for StochasticThresholdForInitiationOfBedloadMotion.";
    const char* listsMessage = "The variables widthsForSpecialValues, miuSpecialValues and betaSpecialValues need to "
                               "have all the same length for StochasticThresholdForInitiationOfBedloadMotion.";
    const struct
    {
        const char* name;
        // Construction is wrapped in a function so that it runs inside thrownText, where its
        // exception is caught, and not while the table is being built.
        std::function<void()> construct;
        // Either the full exception text or nothingThrown for input that must be accepted. The
        // weight rows turn on the sum alone: 1 - 1 = 0 is refused, while 2 - 1 = 1 passes despite
        // the negative weight.
        const char* message;
    } cases[] = {
        {"negative Lamb minimum", [] { LambEtAlCriticalTheta(-0.001, false); },
         "Negative values are not allowed for minimumCriticalDimensionlessShearStress in LambEtAlCriticalTheta."},
        {"zero Lamb minimum", [] { LambEtAlCriticalTheta(0.0, false); }, nothingThrown},
        {"weights summing to zero", [] { stochastic(1, {1.0, -1.0, 0.0}); }, weightsMessage},
        {"all weights zero", [] { stochastic(1, {0.0, 0.0, 0.0}); }, weightsMessage},
        {"negative sum of weights", [] { stochastic(1, {0.0, 0.0, -1.0}); }, weightsMessage},
        {"infinite weight", [=] { stochastic(1, {infinity, 0.0, 0.0}); }, weightsMessage},
        {"weight not a number", [] { stochastic(1, {std::nan(""), 1.0, 0.0}); }, weightsMessage},
        {"one negative weight, positive sum", [] { stochastic(1, {2.0, -1.0, 0.0}); }, nothingThrown},
        {"miu list too short", [] { stochastic(1, {1.0, 0.0, 0.0}, 0.0, false, {2.0, 3.0}, {0.04}, {0.01, 0.02}); }, listsMessage},
        {"beta list too long", [] { stochastic(1, {1.0, 0.0, 0.0}, 0.0, false, {2.0}, {0.04}, {0.01, 0.02}); }, listsMessage},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(thrownText(c.construct), c.message) << c.name;
    }
    // The generator has been seeded before the lists are checked.
    EXPECT_EQ(thrownText([] { stochastic(7, {1.0, 0.0, 0.0}, 0.0, false, {2.0}, {}, {}); }), listsMessage);
    // 19564 is the first draw of seed 7, so a construction that fails on its lists still leaves
    // the shared generator restarted.
    EXPECT_EQ(PortableRandomNumberGenerator::draw(), 19564);
}

TEST_F(ThresholdTest, LambAndConstantRecordsAndCopies)
{
    const LambEtAlCriticalTheta lamb(0.03, true);
    const ConstantThresholdForInitiationOfBedloadMotion constant(0.047, false);
    const struct
    {
        // Points to one of the two locals above, which own the objects; going through the base
        // class exercises the virtual calls.
        const Threshold* threshold;
        const char* realisation;
        const char* doubleLabel;
        double value;
        bool correction;
    } cases[] = {
        {&lamb, "LambEtAlCriticalTheta", "minimumCriticalDimensionlessShearStress", 0.03, true},
        {&constant, "ConstantThresholdForInitiationOfBedloadMotion", "constantThreshold", 0.047, false},
    };
    for (const auto& c : cases)
    {
        const std::unique_ptr<Threshold> copy(c.threshold->createCalcThresholdForInitiationOfBedloadMotionPointerCopy());
        // The original and its copy run through the same checks, so a copy that lost its value or
        // its correction flag fails under the same expectations.
        for (const Threshold* writer : {c.threshold, static_cast<const Threshold*>(copy.get())})
        {
            const ConstructionVariables record = writer->createConstructionVariables();
            EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::CalcThresholdForInitiationOfBedloadMotion);
            EXPECT_EQ(record.realisationType, c.realisation);
            EXPECT_EQ(record.labelledDoubles, (std::map<std::string, std::vector<double>>{{c.doubleLabel, {c.value}}}));
            EXPECT_EQ(record.labelledBools, (std::map<std::string, std::vector<bool>>{
                                                {"correctionForBedloadWeightAtSteepCounterSlopes", {c.correction}}}));
            EXPECT_TRUE(record.labelledInts.empty() && record.labelledObjects.empty() && record.labelledStrings.empty());
        }
        // The counter slope makes the correction flag matter: 0.03 becomes 0.036429 for the first
        // object, while the second stays at 0.047.
        EXPECT_EQ(copy->calculate(reachWith(-0.2)), c.threshold->calculate(reachWith(-0.2))) << c.realisation;
    }
}

TEST_F(ThresholdTest, ShearStressBasedSortingDerivesItsBreakUpFromALambThreshold)
{
    // Fractions 1, 8, 64 mm; active layer all 8 mm (median sqrt(1 * 8) mm), sublayer all 1 mm, so the
    // coarsening factor is 8^(2/3) = 4. theta(median) = 0.125 and Lamb at slope 0.01 gives
    // t = 0.0474341649: the rising material carries x = (0.125 - t) / (4t - t) of the sublayer.
    OverallParameters fractions(1000.0, 2650.0, 0.35, 9.81, 40.0, {0.001, 0.008, 0.064}, 1.0, 0.0, 3600.0, 0.5, 1e-6,
                                1.0, false, false, false);
    RegularRiverReachProperties regular(&fractions);
    regular.bedslope = 0.01;
    // Turns theta 0.125 back into a stress: theta * (2650 - 1000) * 9.81 * D, with the median D of
    // 2.828 mm, gives about 5.72 Pa.
    regular.bedShearStress = 0.125 * 1650.0 * 9.81 * std::sqrt(0.001 * 0.008);
    regular.strataPerUnitBedSurface = {normalOnly({0.0, 0.1, 0.0}), normalOnly({1.0, 0.0, 0.0})};
    const LambEtAlCriticalTheta lamb(0.03, false);
    TwoLayerWithShearStressBasedUpdate sorting(&lamb, false, false, 0.3, false, 2.0, 84.0);
    // The fractions checked below have their expected values only if a sorting took place, so the
    // test stops here otherwise.
    ASSERT_TRUE(sorting.sortStrata(regular, 1));
    const double t = 0.0474341649025257;
    // The denominator is 4t - t = 3t, so the influence is 0.077566 / 0.142302 = 0.5451.
    const double influence = (0.125 - t) / (3.0 * t);
    // The active layer receives 0.2 in total: 0.1090 of 1 mm grains from below and 0.0910 of 8 mm
    // grains, on top of the 0.1 it held. It therefore ends with 0.1090 and 0.1910, together 0.3.
    expectFractions(regular.strataPerUnitBedSurface[0], CombinerVariables::TypesOfGrains::NormalGrains,
                    {0.2 * influence, 0.1 + 0.2 * (1.0 - influence), 0.0}, 1e-12);
    // The sorting writes the threshold's own record.
    const ConstructionVariables nested = sorting.createConstructionVariables().labelledObjects.at("thresholdCalculationMethod").at(0);
    EXPECT_EQ(nested.realisationType, "LambEtAlCriticalTheta");
    EXPECT_EQ(nested.labelledDoubles, lamb.createConstructionVariables().labelledDoubles);
}

} // namespace
} // namespace Kavrino
