/*
 * Checks the scalar flow formulas with plain numbers and the bracket searches with small functions
 * whose roots are known. The formula tests compare against hand-computed values, round trips, and
 * results for zero or negative divisors. The search tests feed in lambdas, partly wrapped in a
 * recorder that logs each argument, so they fix the order and number of evaluations as well as the
 * brackets returned. Failures are checked through the text that thrownText hands back.
 */
#include "foundation/BasicCalculations.h"
#include "support/ThrownText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using Kavrino::BasicCalculations;
using Kavrino::nothingThrown;
using Kavrino::thrownText;

namespace
{

// The tests compare these texts in full, so rewording a message in the calculations means changing
// it here too.
const char* const kineticHeadMessage = "Occurence of negative kinetic hydraulic head. (BasicCalculations::calculateFlowVelocityForGivenHydraulicHeadAndWaterLevel)";
const char* const expectedValueIterationsMessage = "BasicCalculations::findPositiveBracketsStartingFromExpectedValue: Maximum number of iterations exceeded.";
const char* const ambiguousMessage = "BasicCalculations::findPositiveBracketsStartingFromExpectedValue: Ambiguous result.";
const char* const boundaryIterationsMessage = "BasicCalculations::findPositiveBracketsStartingFromBoundary: Maximum number of iterations exceeded.";


// Records every argument it is evaluated at.
struct RecordingFunction
{
    // A plain function pointer, so only lambdas without captures can be passed in.
    double (*function)(double);
    // Not owned. Copies of the recorder write to the same vector, which must outlive them, and the
    // pointer lets the const call operator append.
    std::vector<double>* arguments;
    double operator()(double x) const
    {
        arguments->push_back(x);
        return function(x);
    }
};

} // namespace

TEST(BasicCalculations, ScalarFormulasGiveHandComputedValues)
{
    // The order here is gravity, velocity, depth, while the inverse formula below takes Froude
    // number, depth, gravity.
    EXPECT_DOUBLE_EQ(BasicCalculations::calculateFroude(9.81, 3.0, 2.0), 3.0 / std::sqrt(19.62));
    // Gravity and depth enter only as their product.
    EXPECT_DOUBLE_EQ(BasicCalculations::calculateFroude(2.0, 3.0, 9.81), 3.0 / std::sqrt(19.62));
    EXPECT_DOUBLE_EQ(BasicCalculations::calculateFlowVelocityForGivenFroudeAndMeanFlowDepth(0.5, 2.0, 9.81), 0.5 * std::sqrt(19.62));
    // The kinetic part is v^2 / (2g) = 9 / 19.62 = 4.5 / 9.81, added to 100 + 2.
    EXPECT_DOUBLE_EQ(BasicCalculations::hydraulicHeadBernoulliEquation(100.0, 2.0, 3.0, 9.81), 102.0 + 4.5 / 9.81);
    EXPECT_DOUBLE_EQ(BasicCalculations::hydraulicHeadBernoulliEquationKineticComponent(3.0, 9.81), 4.5 / 9.81);
    // A head of 103 over a water surface at 100 + 2 leaves 1 of kinetic head, so v = sqrt(2 * 9.81
    // * 1).
    EXPECT_DOUBLE_EQ(BasicCalculations::calculateFlowVelocityForGivenHydraulicHeadAndWaterLevel(103.0, 100.0, 2.0, 9.81), std::sqrt(19.62));
}

TEST(BasicCalculations, ConversionsAreInverseToEachOther)
{
    const double velocity = BasicCalculations::calculateFlowVelocityForGivenFroudeAndMeanFlowDepth(0.8, 1.3, 9.81);
    EXPECT_DOUBLE_EQ(BasicCalculations::calculateFroude(9.81, velocity, 1.3), 0.8);

    const double head = BasicCalculations::hydraulicHeadBernoulliEquation(412.5, 0.7, 2.4, 9.81);
    // The head is large against its kinetic part, so only about 1e-13 survives the subtraction.
    EXPECT_NEAR(BasicCalculations::calculateFlowVelocityForGivenHydraulicHeadAndWaterLevel(head, 412.5, 0.7, 9.81), 2.4, 1e-10);
}

TEST(BasicCalculations, NoPositiveKineticHeadFails)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The water surface lies at 102, so the kinetic head is 0, -1 and NaN in turn. Zero is refused
    // as well, and NaN must not slip through the comparison.
    for (double head : {102.0, 101.0, nan})
    {
        EXPECT_EQ(thrownText([head] { BasicCalculations::calculateFlowVelocityForGivenHydraulicHeadAndWaterLevel(head, 100.0, 2.0, 9.81); }), kineticHeadMessage) << head;
    }
}

TEST(BasicCalculations, ZeroDivisorsGiveInfiniteOrNaNWithoutFailure)
{
    EXPECT_TRUE(std::isinf(BasicCalculations::calculateFroude(9.81, 1.0, 0.0)));
    // The negative depth puts -9.81 under the square root, which yields NaN rather than an
    // exception.
    EXPECT_TRUE(std::isnan(BasicCalculations::calculateFroude(9.81, 1.0, -1.0)));
    EXPECT_TRUE(std::isinf(BasicCalculations::hydraulicHeadBernoulliEquationKineticComponent(1.0, 0.0)));
}

TEST(BasicCalculations, ExpectedValueSearchWidensUntilOneEndChangesSign)
{
    std::vector<double> arguments;
    const RecordingFunction function{[](double x) { return x - 3.0; }, &arguments};
    const std::pair<double, double> brackets = BasicCalculations::findPositiveBracketsStartingFromExpectedValue(function, 1.0, 10);
    // The signs at 0.5 and 2 match the start (-2.5 and -1 against -2), then f(4) = 1 differs. The
    // result is the last step at that end, (2, 4), not the whole range (0.25, 4). Halving and
    // doubling are exact in binary, so the pairs can be compared with ==.
    EXPECT_EQ(brackets, std::make_pair(2.0, 4.0));
    // Start value first, then per widening the lower end before the upper one.
    EXPECT_EQ(arguments, (std::vector<double>{1.0, 0.5, 2.0, 0.25, 4.0}));
}

TEST(BasicCalculations, ExpectedValueSearchTakesLowerPairWhenSignBecomesZero)
{
    const auto function = [](double x) { return (x - 1.0) * (x - 5.0); };
    // f(2) = -3, f(1) = 0 and f(4) = -3, so only the lower end changes. If zero counted as
    // negative, the next step would find 2.25 at 0.5 and 21 at 8, a change at both ends.
    EXPECT_EQ(BasicCalculations::findPositiveBracketsStartingFromExpectedValue(function, 2.0, 10), std::make_pair(1.0, 2.0));
}

TEST(BasicCalculations, BothEndsChangingTogetherIsAmbiguousOnlyForTheFroudeSearch)
{
    // f(1) = -0.125, while f(0.5) = 0.25 and f(2) = 0.625, so the first widening changes the sign
    // at both ends. Without the ambiguity check the lower pair wins.
    const auto function = [](double x) { return (x - 0.75) * (x - 1.5); };
    EXPECT_EQ(thrownText([&] { BasicCalculations::findPositiveBracketsStartingFromExpectedValue(function, 1.0, 10); }), ambiguousMessage);
    EXPECT_EQ(BasicCalculations::findPositiveBracketsStartingFromExpectedValueWithoutAmbiguityCheck(function, 1.0, 10), std::make_pair(0.5, 1.0));
}

// The evaluated search evaluates as the plain one and hands over the values it found at both brackets,
// for either end at which the sign changes.
TEST(BasicCalculations, EvaluatedExpectedValueSearchGivesTheValuesAtItsBrackets)
{
    std::vector<double> arguments;
    const RecordingFunction upward{[](double x) { return x - 3.0; }, &arguments};
    const BasicCalculations::EvaluatedBrackets upper =
        BasicCalculations::findEvaluatedPositiveBracketsStartingFromExpectedValueWithoutAmbiguityCheck(upward, 1.0, 10);
    EXPECT_EQ(std::make_pair(upper.lower, upper.upper), std::make_pair(2.0, 4.0));
    // f(2) was found one widening before f(4). The argument list below shows that it is carried
    // over and not evaluated again.
    EXPECT_EQ(std::make_pair(upper.functionAtLower, upper.functionAtUpper), std::make_pair(-1.0, 1.0));
    EXPECT_EQ(arguments, (std::vector<double>{1.0, 0.5, 2.0, 0.25, 4.0}));

    const auto twoRoots = [](double x) { return (x - 0.75) * (x - 1.5); };
    const BasicCalculations::EvaluatedBrackets lower =
        BasicCalculations::findEvaluatedPositiveBracketsStartingFromExpectedValueWithoutAmbiguityCheck(twoRoots, 1.0, 10);
    EXPECT_EQ(std::make_pair(lower.lower, lower.upper), std::make_pair(0.5, 1.0));
    EXPECT_EQ(std::make_pair(lower.functionAtLower, lower.functionAtUpper), std::make_pair(twoRoots(0.5), twoRoots(1.0)));
}

TEST(BasicCalculations, ExpectedValueSearchFailsAfterTheGivenNumberOfWidenings)
{
    std::vector<double> arguments;
    // Positive at every positive x, so no widening can find a sign change.
    const RecordingFunction positive{[](double x) { return x + 1.0; }, &arguments};
    EXPECT_EQ(thrownText([&] { BasicCalculations::findPositiveBracketsStartingFromExpectedValue(positive, 1.0, 3); }), expectedValueIterationsMessage);
    // One start value plus two ends for each of the three widenings.
    EXPECT_EQ(arguments.size(), 7u);

    // The recorder only appends, so the log has to be emptied before the next search is checked.
    arguments.clear();
    EXPECT_EQ(thrownText([&] { BasicCalculations::findPositiveBracketsStartingFromExpectedValueWithoutAmbiguityCheck(positive, 1.0, 0); }), expectedValueIterationsMessage);
    // The start value is evaluated before the limit is tested.
    EXPECT_EQ(arguments, std::vector<double>{1.0});
}

TEST(BasicCalculations, BoundarySearchDoublesUntilTheSignChanges)
{
    std::vector<double> arguments;
    const RecordingFunction function{[](double x) { return x - 3.0; }, &arguments};
    EXPECT_EQ(BasicCalculations::findPositiveBracketsStartingFromBoundary(function, 1.0, 5), std::make_pair(2.0, 4.0));
    // Two doublings need three evaluations, because the old upper end becomes the new lower one
    // with its value kept.
    EXPECT_EQ(arguments, (std::vector<double>{1.0, 2.0, 4.0}));

    arguments.clear();
    // A limit of 1 allows a single doubling to 2, where f is still -1.
    EXPECT_EQ(thrownText([&] { BasicCalculations::findPositiveBracketsStartingFromBoundary(function, 1.0, 1); }), boundaryIterationsMessage);
    EXPECT_EQ(arguments, (std::vector<double>{1.0, 2.0}));

    arguments.clear();
    EXPECT_EQ(thrownText([&] { BasicCalculations::findPositiveBracketsStartingFromBoundary(function, 1.0, 0); }), boundaryIterationsMessage);
    EXPECT_EQ(arguments, std::vector<double>{1.0});
}

TEST(BasicCalculations, BoundarySearchTreatsZeroAsASignOfItsOwn)
{
    // f(2) = 0 differs in sign from f(1) < 0.
    const auto function = [](double x) { return x - 2.0; };
    // The root itself is the upper bracket. Were zero taken as negative, the search would go on to
    // 4 and return (2, 4).
    EXPECT_EQ(BasicCalculations::findPositiveBracketsStartingFromBoundary(function, 1.0, 5), std::make_pair(1.0, 2.0));
}
