/*
 * Runs five root finders through one shared set of typed tests, then checks what is particular to
 * bisection, secant, Ridders and Brent, and at last solves for a flow depth with the bracket
 * search and the finders together. Test functions travel in TestFunction, which counts through a
 * pointer, so a test can state exactly how often a finder evaluates. The global operator new is
 * replaced by a counting one, and tests read the counter just before and after a search. Failures
 * are compared by their whole text, taken with thrownText.
 */
#include "foundation/BasicCalculations.h"
#include "foundation/BasicCalculations_EquilibriumFlowDepthForGivenFroudeAndDischargeReturnsZero.h"
#include "foundation/BisectionMethod.h"
#include "foundation/BrentMethod.h"
#include "foundation/FalsePositionMethod.h"
#include "foundation/RiddersMethod.h"
#include "foundation/SecantMethod.h"
#include "state/InfinitelyDeepRectangularChannel.h"
#include "state/InfinitelyDeepVShapedChannel.h"
#include "support/ThrownText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

// Counts every allocation of this test program, to show that the searches allocate nothing.
namespace
{
// Start-up code and googletest allocate too, so the value means something only as a difference
// between two readings. It is a plain long, which holds as long as one thread allocates at a time.
long allocationCount = 0;
}

void* operator new(std::size_t size)
{
    ++allocationCount;
    // malloc(0) may return null, which would look like exhausted memory here, so an empty request
    // asks for one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
    {
        return memory;
    }
    throw std::bad_alloc();
}
// Forwards to the single form, so an array is counted once and comes from malloc as well.
void* operator new[](std::size_t size) { return operator new(size); }
// Kept out of line: inlined next to a new-expression, g++ mistakes the free for a mismatch.
__attribute__((noinline)) void operator delete(void* memory) noexcept { std::free(memory); }
__attribute__((noinline)) void operator delete[](void* memory) noexcept { std::free(memory); }
// The sized forms are the ones a compiler may call since C++14. Memory comes from malloc, so each
// form has to hand it to free; the size is not needed.
__attribute__((noinline)) void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
__attribute__((noinline)) void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

using namespace Kavrino;

namespace
{

const double notANumber = std::numeric_limits<double>::quiet_NaN();

// A plain function with an optional evaluation counter.
struct TestFunction
{
    double (*function)(double);
    // Null means that nobody counts. Copies of the functor share the same counter, so evaluations
    // are counted even if a finder works on a copy.
    int* evaluations;
    double operator()(double x) const
    {
        if (evaluations != nullptr)
        {
            ++*evaluations;
        }
        return function(x);
    }
};

double linear(double x) { return x - 2.0; }
double cosineMinusX(double x) { return std::cos(x) - x; }
double cubic(double x) { return x * x * x - 2.0 * x - 5.0; }
// At least 1 everywhere, so no bracket can show a change of sign.
double noRealRoot(double x) { return x * x + 1.0; }
// Zero at 0 and positive up to 5, for example f(2) = 2 * 9 = 18, so on (0, 2) the only root is the
// lower end itself.
double zeroAtLowerEnd(double x) { return x * (x - 5.0) * (x - 5.0) - 0.0; }
double shiftedCube(double x) { return (x - 1.0) * (x - 1.0) * (x - 1.0); }

const double cosineRoot = 0.7390851332151607;
const double cubicRoot = 2.0945514815423265;


// Fixture for each finder type in turn. googletest builds a new one for each test, so evaluations
// starts at 0, but a test that searches in a loop has to reset it. The type is a template
// parameter, hence the this-> before the members in the tests.
template <typename RootFinder>
class NumericRootFinderRealisation : public ::testing::Test
{
protected:
    const RootFinder finder;
    int evaluations = 0;

    // The finders begin their error texts with this name, so one expected text serves all types.
    std::string name() const { return finder.createConstructionVariables().realisationType; }
    TestFunction counted(double (*function)(double)) { return TestFunction{function, &evaluations}; }
};

using Realisations = ::testing::Types<BisectionMethod<TestFunction>, SecantMethod<TestFunction>, FalsePositionMethod<TestFunction>,
    RiddersMethod<TestFunction>, BrentMethod<TestFunction>>;
TYPED_TEST_SUITE(NumericRootFinderRealisation, Realisations);

// Brackets are also given with the larger end first, which must lead to the same root. For the
// cubic the signs are f(2) = -1 and f(3) = 16.
TYPED_TEST(NumericRootFinderRealisation, FindsKnownRootsWithinTheTolerance)
{
    struct Case { double (*function)(double); double lower; double upper; double root; };
    const Case cases[] = {
        {linear, 0.0, 10.0, 2.0},
        {linear, 10.0, 0.0, 2.0},
        {cosineMinusX, 0.0, 1.0, cosineRoot},
        {cosineMinusX, 1.0, 0.0, cosineRoot},
        {cubic, 2.0, 3.0, cubicRoot},
    };
    for (const Case& c : cases)
    {
        const double root = this->finder.findRoot(TestFunction{c.function, nullptr}, c.lower, c.upper, 1e-9, 100);
        EXPECT_NEAR(root, c.root, 1e-9) << this->name() << " on (" << c.lower << ", " << c.upper << ")";
    }
}

// f(-1) = f(1) = 2, so the product 4 is positive and the search must stop after evaluating the two
// ends.
TYPED_TEST(NumericRootFinderRealisation, UnbracketedRootFailsAfterTwoEvaluations)
{
    EXPECT_EQ(thrownText([this] { this->finder.findRoot(this->counted(noRealRoot), -1.0, 1.0, 1e-9, 100); }),
        this->name() + ": Root must be bracketed by the input brackets.");
    EXPECT_EQ(this->evaluations, 2);
}

// A limit of zero or less must fail like an exhausted one, but only after both ends are evaluated.
// Neither end is a root here: f(0) = 1 and f(1) is about -0.46.
TYPED_TEST(NumericRootFinderRealisation, NoIterationsAllowedFailsAfterTwoEvaluations)
{
    for (int limit : {0, -3})
    {
        this->evaluations = 0;
        EXPECT_EQ(thrownText([this, limit] { this->finder.findRoot(this->counted(cosineMinusX), 0.0, 1.0, 1e-9, limit); }),
            this->name() + ": Maximum number of iterations exceeded.");
        EXPECT_EQ(this->evaluations, 2);
    }
}

TYPED_TEST(NumericRootFinderRealisation, ExhaustedIterationsFailWithoutFurtherEvaluations)
{
    // A tolerance of 1e-14 is out of reach in one or two steps, so the limit ends the search. With
    // limit 2 the count is 2 + 2 = 4, and for Ridders 2 + 4 = 6.
    for (int limit : {1, 2})
    {
        this->evaluations = 0;
        EXPECT_EQ(thrownText([this, limit] { this->finder.findRoot(this->counted(cosineMinusX), 0.0, 1.0, 1e-14, limit); }),
            this->name() + ": Maximum number of iterations exceeded.") << limit;
        // Ridders' method evaluates twice per iteration, the others once.
        const int perIteration = (this->name() == "RiddersMethod") ? 2 : 1;
        EXPECT_EQ(this->evaluations, 2 + perIteration * limit);
    }
}

// Given the values at the brackets, every realisation finds the very root it finds without them; Ridders'
// method starts from the values, the others evaluate the brackets as before.
TYPED_TEST(NumericRootFinderRealisation, ValuesAtTheBracketsGiveTheSameRoot)
{
    struct Case { double (*function)(double); double lower; double upper; };
    const Case cases[] = {{linear, 0.0, 10.0}, {cosineMinusX, 1.0, 0.0}, {cubic, 2.0, 3.0}, {zeroAtLowerEnd, 0.0, 2.0}};
    for (const Case& c : cases)
    {
        int plainEvaluations = 0;
        const double plain = this->finder.findRoot(TestFunction{c.function, &plainEvaluations}, c.lower, c.upper, 1e-12, 200);
        this->evaluations = 0;
        // The end values are computed by calling the plain function directly, so these two calls
        // do not enter the counter.
        const double fromValues = this->finder.findRootFromValuesAtBrackets(this->counted(c.function), c.lower, c.upper, c.function(c.lower),
                                                                             c.function(c.upper), 1e-12, 200);
        // Exact equality is meant: the same start values must lead through the same steps to the
        // same last bit.
        EXPECT_EQ(fromValues, plain) << this->name() << " on (" << c.lower << ", " << c.upper << ")";
        // On (0, 2) with the zero at the lower end, Ridders needs only the two end values, so the
        // count falls from 2 to 0.
        const int saved = (this->name() == "RiddersMethod") ? 2 : 0;
        EXPECT_EQ(this->evaluations, plainEvaluations - saved) << this->name() << " on (" << c.lower << ", " << c.upper << ")";
    }
    // The bracket test reads the values given.
    EXPECT_EQ(thrownText([this] { this->finder.findRootFromValuesAtBrackets(this->counted(noRealRoot), -1.0, 1.0, 2.0, 2.0, 1e-9, 100); }),
        this->name() + ": Root must be bracketed by the input brackets.");
}

TYPED_TEST(NumericRootFinderRealisation, AZeroAtAnEndPassesTheBracketTest)
{
    // f(0) = 0 makes the product 0, which is no failure.
    const double root = this->finder.findRoot(TestFunction{zeroAtLowerEnd, nullptr}, 0.0, 2.0, 1e-9, 200);
    EXPECT_NEAR(root, 0.0, 1e-9) << this->name();
}

TYPED_TEST(NumericRootFinderRealisation, SearchDoesNotAllocate)
{
    // Built before the counter is read, so that only the search lies between the two readings.
    const TestFunction function{cosineMinusX, nullptr};
    const long before = allocationCount;
    const double root = this->finder.findRoot(function, 0.0, 1.0, 1e-12, 100);
    // The name is built for the message only when the comparison has failed, so its string cannot
    // disturb the count.
    EXPECT_EQ(allocationCount, before) << this->name();
    EXPECT_NEAR(root, cosineRoot, 1e-12);
}

TYPED_TEST(NumericRootFinderRealisation, CopiesAndRecordsNameTheRealisation)
{
    // The copy comes as a raw pointer that the caller owns, so it goes straight into a unique_ptr.
    const std::unique_ptr<NumericRootFinder<TestFunction>> copy(this->finder.createNumericRootFinderPointerCopy());
    // The copy must have the type of the finder it came from, not merely share its interface.
    // ASSERT stops the test before a null copy is used.
    ASSERT_NE(dynamic_cast<TypeParam*>(copy.get()), nullptr);
    const ConstructionVariables record = copy->createConstructionVariables();
    EXPECT_TRUE(record.interfaceOrCombinerType == CombinerVariables::TypesOfCombinersAndInterfaces::NumericRootFinder);
    EXPECT_TRUE(record.labelledDoubles.empty());
    EXPECT_TRUE(record.labelledInts.empty());
    EXPECT_TRUE(record.labelledBools.empty());
    EXPECT_TRUE(record.labelledObjects.empty());
    EXPECT_TRUE(record.labelledStrings.empty());
    EXPECT_NEAR(copy->findRoot(TestFunction{linear, nullptr}, 0.0, 10.0, 1e-9, 100), 2.0, 1e-9);
}

// Guards SearchDoesNotAllocate, which would also pass with a counter that never moves. Two
// allocations are certain here: the vector object and its buffer for three doubles.
TEST(NumericRootFinder, AllocationCounterSeesAllocations)
{
    const long before = allocationCount;
    const std::unique_ptr<std::vector<double>> allocated(new std::vector<double>(3, 1.0));
    EXPECT_GE(allocationCount, before + 2);
}

// The typed tests take the expected name from the record itself and would not notice a wrong one,
// so the names are spelled out here.
TEST(NumericRootFinder, RecordsCarryTheClassNames)
{
    EXPECT_EQ(BisectionMethod<TestFunction>().createConstructionVariables().realisationType, "BisectionMethod");
    EXPECT_EQ(SecantMethod<TestFunction>().createConstructionVariables().realisationType, "SecantMethod");
    EXPECT_EQ(FalsePositionMethod<TestFunction>().createConstructionVariables().realisationType, "FalsePositionMethod");
    EXPECT_EQ(RiddersMethod<TestFunction>().createConstructionVariables().realisationType, "RiddersMethod");
    EXPECT_EQ(BrentMethod<TestFunction>().createConstructionVariables().realisationType, "BrentMethod");
}

TEST(BisectionMethod, NaNAtAnEndPassesTheBracketTest)
{
    // f(-1) is NaN and f(4) = 1. A product with NaN is NaN, and every ordering comparison with it
    // is false, so the search goes on and must still reach the root 1.
    const TestFunction function{[](double x) { return std::sqrt(x) - 1.0; }, nullptr};
    EXPECT_NEAR(BisectionMethod<TestFunction>().findRoot(function, -1.0, 4.0, 1e-9, 100), 1.0, 1e-9);
}

TEST(BisectionMethod, EachIterationHalvesTheInterval)
{
    int evaluations = 0;
    const TestFunction function{cosineMinusX, &evaluations};
    // Stops once the half width of the halved interval is within the tolerance: 2^-k <= 2^-10.
    const double root = BisectionMethod<TestFunction>().findRoot(function, 0.0, 1.0, std::ldexp(1.0, -10), 100);
    // Two evaluations for the ends and one for each of the ten halvings.
    EXPECT_EQ(evaluations, 2 + 10);
    EXPECT_NEAR(root, cosineRoot, std::ldexp(1.0, -10));
}

TEST(SecantMethod, StartsFromTheEndWithTheSmallerValue)
{
    // f(x) = x - 2 is exact after one step from either end; the first point tried tells which end was the start.
    std::vector<double> arguments;
    // Keeps the arguments in the order of evaluation, in a list outside the functor so that copies
    // write to the same one. The roots are 1 and -3, with f(0) = -3 and f(3) = 12.
    struct Recorder
    {
        std::vector<double>* arguments;
        double operator()(double x) const { arguments->push_back(x); return (x - 1.0) * (x + 3.0); }
    };
    SecantMethod<Recorder>().findRoot(Recorder{&arguments}, 0.0, 3.0, 1e-9, 100);
    // The two brackets are evaluated first, so index 2 is the first point the method computes; the
    // check keeps that access within the list.
    ASSERT_GE(arguments.size(), 3u);
    // |f(0)| = 3 < |f(3)| = 12: the estimate is 0 and the other point 3: 0 + 3 * (-3) / (-3 - 12) = 0.6.
    EXPECT_DOUBLE_EQ(arguments[2], 0.6);
}

// With a limit of 0 other searches fail, but a root at either end needs no iteration: 0 is the
// lower end in the first call, 2 the upper end in the last.
TEST(RiddersMethod, ZeroAtAnEndIsReturnedAtOnceWhateverTheLimit)
{
    int evaluations = 0;
    const TestFunction function{zeroAtLowerEnd, &evaluations};
    EXPECT_EQ(RiddersMethod<TestFunction>().findRoot(function, 0.0, 2.0, 1e-9, 0), 0.0);
    EXPECT_EQ(evaluations, 2);
    EXPECT_EQ(RiddersMethod<TestFunction>().findRoot(TestFunction{linear, nullptr}, 0.0, 2.0, 1e-9, 0), 2.0);
}

// The midpoint 5 gives 3, and the ends give -2 and 8, so the estimate is 5 - 5 * 3 / sqrt(9 + 16)
// = 2. That lies in the stretch from 1 to 3 where the function is NaN, so no comparison of signs
// can pick the next interval. The ends and the midpoint lie outside it.
TEST(RiddersMethod, NaNAtTheNewPointIsReported)
{
    // On (0, 10) the first Ridders estimate of x - 2 is exactly 2.
    const TestFunction function{[](double x) { return (x > 1.0 && x < 3.0) ? std::numeric_limits<double>::quiet_NaN() : x - 2.0; }, nullptr};
    EXPECT_EQ(thrownText([&] { RiddersMethod<TestFunction>().findRoot(function, 0.0, 10.0, 1e-9, 100); }), "RiddersMethod: This point should never be reached.");
}

TEST(BrentMethod, UpperBracketIsReturnedWithoutIteratingWhenItIsARootOrTheBracketIsNarrow)
{
    int evaluations = 0;
    EXPECT_EQ(BrentMethod<TestFunction>().findRoot(TestFunction{linear, &evaluations}, 0.0, 2.0, 1e-9, 5), 2.0);
    EXPECT_EQ(evaluations, 2);
    evaluations = 0;
    // The bracket is as wide as the tolerance, 0.05, so no step is needed. The upper end has the
    // smaller value, about -0.018 against 0.065 at 0.7.
    EXPECT_EQ(BrentMethod<TestFunction>().findRoot(TestFunction{cosineMinusX, &evaluations}, 0.7, 0.75, 0.05, 5), 0.75);
    EXPECT_EQ(evaluations, 2);
    // The limit is still tested before.
    EXPECT_EQ(thrownText([] { BrentMethod<TestFunction>().findRoot(TestFunction{linear, nullptr}, 0.0, 2.0, 1e-9, 0); }), "BrentMethod: Maximum number of iterations exceeded.");
}

TEST(BrentMethod, IteratesToARootInsideWideBrackets)
{
    int evaluations = 0;
    // Bisection needs 40 halvings of (0, 1) here, since 2^-40 is about 9.1e-13 and 2^-39 still
    // exceeds 1e-12.
    const double root = BrentMethod<TestFunction>().findRoot(TestFunction{cosineMinusX, &evaluations}, 0.0, 1.0, 1e-12, 100);
    EXPECT_NEAR(root, cosineRoot, 1e-12);
    // Far fewer evaluations than the 40 of bisection.
    EXPECT_LT(evaluations, 15);

    // A triple root, where interpolation is poor and bisection has to take over.
    const double tripleRoot = BrentMethod<TestFunction>().findRoot(TestFunction{shiftedCube, nullptr}, -4.0, 3.0, 1e-10, 200);
    EXPECT_NEAR(tripleRoot, 1.0, 1e-10);
}

// The depth at which a discharge flows with a given Froude number.
TEST(EquilibriumFlowDepthForGivenFroudeAndDischarge, ValueIsZeroAtTheClosedFormDepth)
{
    const BasicCalculations_EquilibriumFlowDepthForGivenFroudeAndDischargeReturnsZero function;
    const InfinitelyDeepRectangularChannel rectangle(5.0);
    const BasicCalculations_EquilibriumFlowDepthForGivenFroudeAndDischargeReturnsZero::ParameterRecord record{0.8, 12.0, 9.81, &rectangle};
    // Q = Fr * w * h * sqrt(g * h), so h = (Q / (Fr * w * sqrt(g)))^(2/3).
    const double depth = std::pow(12.0 / (0.8 * 5.0 * std::sqrt(9.81)), 2.0 / 3.0);
    EXPECT_NEAR(function(depth, record), 0.0, 1e-12);
    // At depth 1 the area is 5 and the mean depth 1. The value is about 0.034, positive because 1
    // lies above the root near 0.972.
    EXPECT_DOUBLE_EQ(function(1.0, record), 0.8 - 12.0 / (5.0 * std::sqrt(9.81)));
    // A depth that is not above zero has no Froude number and yields NaN instead of an exception;
    // the bracket search has to cope with that.
    EXPECT_TRUE(std::isnan(function(0.0, record)));
    EXPECT_TRUE(std::isnan(function(-1.0, record)));
    EXPECT_TRUE(std::isnan(function(notANumber, record)));
}

TEST(EquilibriumFlowDepthForGivenFroudeAndDischarge, AreaIsAskedBeforeMeanDepth)
{
    // Writes one letter for each conversion and then leaves the work to the real channel. The text
    // is mutable because the conversions are const.
    struct RecordingChannel : InfinitelyDeepRectangularChannel
    {
        RecordingChannel() : InfinitelyDeepRectangularChannel(2.0) {}
        mutable std::string calls;
        double convertMaximumFlowDepthIntoCrossSectionalArea(double h) const override { calls += "A"; return InfinitelyDeepRectangularChannel::convertMaximumFlowDepthIntoCrossSectionalArea(h); }
        double convertMaximumFlowDepthIntoMeanFlowDepth(double h) const override { calls += "m"; return InfinitelyDeepRectangularChannel::convertMaximumFlowDepthIntoMeanFlowDepth(h); }
    };
    const RecordingChannel channel;
    BasicCalculations_EquilibriumFlowDepthForGivenFroudeAndDischargeReturnsZero()(1.0, {1.0, 1.0, 9.81, &channel});
    // The whole text is compared, so a second call of either conversion would fail the test as
    // well as a changed order.
    EXPECT_EQ(channel.calls, "Am");
}

// The depths are about 0.54 for the rectangle and 0.80 for the V. The starts 0.01 and 0.3 lie
// below both and 40 above both, so the bracket search has to work in either direction.
TEST(EquilibriumFlowDepthForGivenFroudeAndDischarge, BracketSearchAndEveryRootFinderFindTheDepthForBothShapes)
{
    using Function = BasicCalculations_EquilibriumFlowDepthForGivenFroudeAndDischargeReturnsZero::BoundFunction;
    const double froude = 0.6;
    const double discharge = 3.0;
    const double gravity = 9.81;
    const InfinitelyDeepRectangularChannel rectangle(4.0);
    const InfinitelyDeepVShapedChannel vShape(0.25);
    // Rectangle: h = (Q / (Fr w sqrt g))^(2/3); V: Q = Fr (h^2 / s) sqrt(g h / 2), so h = (Q s / (Fr sqrt(g / 2)))^(2/5).
    const std::pair<const ChannelGeometry*, double> cases[] = {
        {&rectangle, std::pow(discharge / (froude * 4.0 * std::sqrt(gravity)), 2.0 / 3.0)},
        {&vShape, std::pow(discharge * 0.25 / (froude * std::sqrt(gravity / 2.0)), 0.4)},
    };
    std::unique_ptr<NumericRootFinder<Function>> finders[] = {
        std::make_unique<BisectionMethod<Function>>(), std::make_unique<SecantMethod<Function>>(), std::make_unique<FalsePositionMethod<Function>>(),
        std::make_unique<RiddersMethod<Function>>(), std::make_unique<BrentMethod<Function>>()};
    for (const auto& c : cases)
    {
        // The bound function carries the record and takes only the depth, as the finders require.
        // The record points to the channel, which therefore has to outlive it.
        const Function function({froude, discharge, gravity, c.first});
        for (double expected : {0.01, 0.3, 40.0})
        {
            const long before = allocationCount;
            const std::pair<double, double> brackets = BasicCalculations::findPositiveBracketsStartingFromExpectedValue(function, expected, 50);
            EXPECT_EQ(allocationCount, before);
            // The lower bracket comes first, and either one may coincide with the root.
            EXPECT_LE(brackets.first, c.second);
            EXPECT_GE(brackets.second, c.second);
            for (const auto& finder : finders)
            {
                const double depth = finder->findRoot(function, brackets.first, brackets.second, 1e-10, 100);
                EXPECT_NEAR(depth, c.second, 1e-9) << finder->createConstructionVariables().realisationType << " from " << expected;
            }
        }
    }
}

// The function is NaN at depths of zero or less, so such a start offers no sign to compare. The
// search must then run into its limit and throw instead of returning brackets.
TEST(EquilibriumFlowDepthForGivenFroudeAndDischarge, NonPositiveStartMakesEverySignZero)
{
    const InfinitelyDeepRectangularChannel rectangle(4.0);
    const BasicCalculations_EquilibriumFlowDepthForGivenFroudeAndDischargeReturnsZero::BoundFunction function({0.6, 3.0, 9.81, &rectangle});
    for (double start : {0.0, -1.0})
    {
        EXPECT_EQ(thrownText([&] { BasicCalculations::findPositiveBracketsStartingFromExpectedValue(function, start, 20); }),
            "BasicCalculations::findPositiveBracketsStartingFromExpectedValue: Maximum number of iterations exceeded.");
    }
}

} // namespace
