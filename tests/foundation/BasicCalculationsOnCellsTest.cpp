#include "foundation/BasicCalculations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/BisectionMethod.h"
#include "foundation/BrentMethod.h"
#include "foundation/NormalGrains.h"
#include "state/InfinitelyDeepRectangularChannel.h"
#include "state/InfinitelyDeepVShapedChannel.h"
#include "support/NetworkFixtures.h"
#include "support/ThrownText.h"
#include "support/GrainMixtures.h"

namespace
{

using namespace Kavrino;
using FroudeFunction = BasicCalculations_EquilibriumFlowDepthForGivenFroudeAndDischargeReturnsZero::BoundFunction;

const char* const negativeSlopeEnding = " occurence of negative water energyslope. (BasicCalculations)";
const char* const nonPositiveFroudeMessage =
    "BasicCalculations::calculateMaximumFlowDepthForGivenFroudeAndDischarge is not defined for non-positive Froude numbers.";


// A real channel shape whose power-law descriptions are replaced, so that the closed form can be
// switched off while the depth conversions stay exact. Counts how often the geometry is asked.
template <typename Shape>
class ShapeWithGivenPowerLaws : public Shape
{
public:
    ShapeWithGivenPowerLaws(double parameter, PowerLawRelation area, PowerLawRelation meanDepth)
        : Shape(parameter), area(area), meanDepth(meanDepth)
    {
    }

    PowerLawRelation crossSectionalAreaAsPowerLawFunctionOfMaximumFlowDepth() const override
    {
        ++powerLawQuestions;
        return area;
    }
    PowerLawRelation meanFlowDepthAsPowerLawFunctionOfMaximumFlowDepth() const override
    {
        ++powerLawQuestions;
        return meanDepth;
    }

    mutable int powerLawQuestions = 0;

private:
    PowerLawRelation area;
    PowerLawRelation meanDepth;
};

// Brent's method that counts its calls and remembers the brackets it was given.
class CountingRootFinder : public BrentMethod<FroudeFunction>
{
public:
    double findRoot(const FroudeFunction& function, double lowerBracket, double upperBracket, double tolerance,
                    int maximumNumberOfIterations) const override
    {
        ++calls;
        brackets = std::make_pair(lowerBracket, upperBracket);
        return BrentMethod<FroudeFunction>::findRoot(function, lowerBracket, upperBracket, tolerance, maximumNumberOfIterations);
    }

    mutable int calls = 0;
    mutable std::pair<double, double> brackets{0.0, 0.0};
};

} // namespace

// Both shapes are chosen so that the depth is exactly 4 m:
// rectangle of width 2, g = 4, Fr = 0.5: Q = Fr * 2h * sqrt(g h) = 0.5 * 8 * 2 * 2 = 16;
// V with bank slope 1 (A = h^2, mean depth h / 2), g = 8, Fr = 1: Q = h^2 * sqrt(4 h) = 16 * 4 = 64.
struct FroudeDepthCase
{
    const char* name;
    bool rectangle;
    double froude;
    double discharge;
    double gravity;
};

const FroudeDepthCase froudeDepthCases[] = {
    {"rectangle", true, 0.5, 16.0, 4.0},
    {"V-shape", false, 1.0, 64.0, 8.0},
};

std::unique_ptr<ChannelGeometry> realShape(bool rectangle)
{
    if (rectangle)
    {
        return std::make_unique<InfinitelyDeepRectangularChannel>(2.0);
    }
    return std::make_unique<InfinitelyDeepVShapedChannel>(1.0);
}

template <typename Shape>
std::unique_ptr<ShapeWithGivenPowerLaws<Shape>> shapeWithoutPowerLaws(double parameter)
{
    return std::make_unique<ShapeWithGivenPowerLaws<Shape>>(parameter, PowerLawRelation(false), PowerLawRelation(false));
}

TEST(BasicCalculationsOnCells, ClosedFormDepthForGivenFroudeNeverTouchesTheRootFinder)
{
    for (const FroudeDepthCase& c : froudeDepthCases)
    {
        const std::unique_ptr<ChannelGeometry> geometry = realShape(c.rectangle);
        const CountingRootFinder rootFinder;
        const double depth = BasicCalculations::calculateMaximumFlowDepthForGivenFroudeAndDischarge(
            c.froude, c.discharge, c.gravity, geometry.get(), 1000.0, 1e-12, 1, &rootFinder);
        EXPECT_NEAR(depth, 4.0, 1e-12) << c.name;
        EXPECT_EQ(rootFinder.calls, 0) << c.name;
        // No root finder at all is needed either.
        EXPECT_NEAR(BasicCalculations::calculateMaximumFlowDepthForGivenFroudeAndDischarge(
                        c.froude, c.discharge, c.gravity, geometry.get(), 1.0, 1e-12, 1, nullptr),
                    4.0, 1e-12)
            << c.name;
    }
}

TEST(BasicCalculationsOnCells, IterativeDepthForGivenFroudeFindsTheSameDepthForBothShapes)
{
    for (const FroudeDepthCase& c : froudeDepthCases)
    {
        std::unique_ptr<ChannelGeometry> geometry;
        if (c.rectangle)
        {
            geometry = shapeWithoutPowerLaws<InfinitelyDeepRectangularChannel>(2.0);
        }
        else
        {
            geometry = shapeWithoutPowerLaws<InfinitelyDeepVShapedChannel>(1.0);
        }
        const CountingRootFinder rootFinder;
        const double depth = BasicCalculations::calculateMaximumFlowDepthForGivenFroudeAndDischarge(
            c.froude, c.discharge, c.gravity, geometry.get(), 0.3, 1e-11, 60, &rootFinder);
        EXPECT_NEAR(depth, 4.0, 1e-9) << c.name;
        EXPECT_EQ(rootFinder.calls, 1) << c.name;
        // From 0.3 the search widens to (0.15, 0.6), (0.075, 1.2), (0.0375, 2.4), (0.01875, 4.8): the root lies
        // between the previous and the new upper end.
        EXPECT_DOUBLE_EQ(rootFinder.brackets.first, 2.4) << c.name;
        EXPECT_DOUBLE_EQ(rootFinder.brackets.second, 4.8) << c.name;
    }
}

TEST(BasicCalculationsOnCells, EachBrokenClosedFormConditionLeadsToTheRootFinder)
{
    // A rectangle of width 2 (true relations A = 2h, mean depth h); each case breaks one condition of the closed form.
    const struct
    {
        const char* name;
        PowerLawRelation area;
        PowerLawRelation meanDepth;
    } cases[] = {
        {"area not a power law", PowerLawRelation(false), PowerLawRelation(0.0, 1.0, 1.0)},
        {"mean depth not a power law", PowerLawRelation(0.0, 2.0, 1.0), PowerLawRelation(false)},
        {"area addition", PowerLawRelation(0.5, 2.0, 1.0), PowerLawRelation(0.0, 1.0, 1.0)},
        {"mean depth addition", PowerLawRelation(0.0, 2.0, 1.0), PowerLawRelation(0.1, 1.0, 1.0)},
        {"area factor 0", PowerLawRelation(0.0, 0.0, 1.0), PowerLawRelation(0.0, 1.0, 1.0)},
        {"mean depth factor 0", PowerLawRelation(0.0, 2.0, 1.0), PowerLawRelation(0.0, 0.0, 1.0)},
        {"b = -d/2", PowerLawRelation(0.0, 2.0, -0.5), PowerLawRelation(0.0, 1.0, 1.0)},
    };
    for (const auto& c : cases)
    {
        const ShapeWithGivenPowerLaws<InfinitelyDeepRectangularChannel> geometry(2.0, c.area, c.meanDepth);
        const CountingRootFinder rootFinder;
        const double depth = BasicCalculations::calculateMaximumFlowDepthForGivenFroudeAndDischarge(0.5, 16.0, 4.0, &geometry, 1.0, 1e-11, 60, &rootFinder);
        EXPECT_EQ(rootFinder.calls, 1) << c.name;
        EXPECT_NEAR(depth, 4.0, 1e-9) << c.name;
    }
    // A NaN factor or exponent passes the negated tests and takes the closed form.
    const ShapeWithGivenPowerLaws<InfinitelyDeepRectangularChannel> nanExponent(
        2.0, PowerLawRelation(0.0, 2.0, std::numeric_limits<double>::quiet_NaN()), PowerLawRelation(0.0, 1.0, 1.0));
    const CountingRootFinder rootFinder;
    EXPECT_TRUE(std::isnan(BasicCalculations::calculateMaximumFlowDepthForGivenFroudeAndDischarge(0.5, 16.0, 4.0, &nanExponent, 1.0, 1e-11, 60, &rootFinder)));
    EXPECT_EQ(rootFinder.calls, 0);
}

TEST(BasicCalculationsOnCells, DepthForGivenFroudeFailures)
{
    const auto geometry = shapeWithoutPowerLaws<InfinitelyDeepRectangularChannel>(2.0);
    const CountingRootFinder rootFinder;
    for (double froude : {0.0, -0.5, std::numeric_limits<double>::quiet_NaN()})
    {
        EXPECT_EQ(thrownText([&] {
                      BasicCalculations::calculateMaximumFlowDepthForGivenFroudeAndDischarge(froude, 16.0, 4.0, geometry.get(), 1.0, 1e-11, 60, &rootFinder);
                  }),
                  nonPositiveFroudeMessage);
    }
    // Refused before the geometry is asked.
    EXPECT_EQ(geometry->powerLawQuestions, 0);
    // Messages of the bracket search and of the root finder pass through unchanged.
    EXPECT_EQ(thrownText([&] {
                  BasicCalculations::calculateMaximumFlowDepthForGivenFroudeAndDischarge(0.5, 16.0, 4.0, geometry.get(), 0.01, 1e-11, 2, &rootFinder);
              }),
              "BasicCalculations::findPositiveBracketsStartingFromExpectedValue: Maximum number of iterations exceeded.");
    const BisectionMethod<FroudeFunction> bisection;
    EXPECT_EQ(thrownText([&] {
                  BasicCalculations::calculateMaximumFlowDepthForGivenFroudeAndDischarge(0.5, 16.0, 4.0, geometry.get(), 3.0, 1e-14, 3, &bisection);
              }),
              "BisectionMethod: Maximum number of iterations exceeded.");
}

TEST(BasicCalculationsOnCells, FroudeNumberUsesTheMeanFlowDepthOfTheAlluviumChannel)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    fixture.overallParameters->gravityAcceleration = 10.0;
    RiverReachProperties& reach = fixture.reach(2);
    reach.regularRiverReachProperties.flowVelocity = 3.0;
    reach.regularRiverReachProperties.maximumWaterdepth = 0.9;
    // Rectangle: mean depth = maximum depth, Fr = 3 / sqrt(10 * 0.9) = 1.
    EXPECT_NEAR(BasicCalculations::calculateFroude(reach), 1.0, 1e-15);
    // V-shape: mean depth is half the maximum depth; 1.8 m deep gives the same Froude number.
    reach.geometricalChannelBehaviour->alluviumChannel = std::make_unique<InfinitelyDeepVShapedChannel>(0.5);
    reach.regularRiverReachProperties.maximumWaterdepth = 1.8;
    EXPECT_NEAR(BasicCalculations::calculateFroude(reach), 1.0, 1e-15);
}

TEST(BasicCalculationsOnCells, ShearStressAndHeadFormulasGiveHandComputedValues)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    fixture.overallParameters->gravityAcceleration = 10.0;
    RiverReachProperties& reach = fixture.reach(2);
    RegularRiverReachProperties& regular = reach.regularRiverReachProperties;
    // (2650 - 1000) * 10 = 16500 Pa per m of grain diameter.
    regular.bedShearStress = 66.0;
    EXPECT_NEAR(BasicCalculations::calculateDimensionlessShearStress(0.008, regular), 0.5, 1e-15);
    const std::vector<double> perFraction = BasicCalculations::calculateDimensionlessShearStress(regular);
    ASSERT_EQ(perFraction.size(), 3u);
    EXPECT_NEAR(perFraction[0], 1.0, 1e-15);    // D = 0.004
    EXPECT_NEAR(perFraction[1], 0.25, 1e-15);   // D = 0.016
    EXPECT_NEAR(perFraction[2], 0.0625, 1e-15); // D = 0.064

    // (2.65 - 1) * 0.05 * 0.04 / 0.01
    EXPECT_NEAR(BasicCalculations::calculateHydraulicRadiusFromDimensionlessShearStress(0.05, 0.04, 0.01, reach), 0.33, 1e-15);
    // Without any hydraulic-radius factor.
    EXPECT_DOUBLE_EQ(BasicCalculations::convertDarcyWeisbachFrictionFactorFIntoManningsN(0.08, reach), std::sqrt(0.001));

    // Reach 2 lies at 8 m: 8 + 0.5 + 2^2 / 20.
    regular.flowVelocity = 2.0;
    regular.maximumWaterdepth = 0.5;
    EXPECT_NEAR(BasicCalculations::hydraulicHeadBernoulliEquation(reach), 8.7, 1e-14);
    EXPECT_NEAR(BasicCalculations::hydraulicHeadBernoulliEquationKineticComponent(reach), 0.2, 1e-15);
}

TEST(BasicCalculationsOnCells, DimensionlessDischargeUsesThePercentileOfTheActiveLayer)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    fixture.overallParameters->gravityAcceleration = 10.0;
    RiverReachProperties& reach = fixture.reach(2);
    RegularRiverReachProperties& regular = reach.regularRiverReachProperties;
    // Everything in the 0.016 fraction: D50 is interpolated in log-diameter to sqrt(0.004 * 0.016) = 0.008.
    regular.strataPerUnitBedSurface.at(0) = normalOnly({0.0, 0.1, 0.0});
    // Q = 2: 2 / (4 * sqrt(10 * 0.125 * 0.008^3)) = 2 / (4 * 0.0008).
    EXPECT_NEAR(BasicCalculations::calculateDimensionlessDischargePerUnitFlowWidth(reach, 0.125, 4.0, 50.0), 625.0, 1e-9);
    // A slope of 0 is no failure: the result is infinite.
    EXPECT_TRUE(std::isinf(BasicCalculations::calculateDimensionlessDischargePerUnitFlowWidth(reach, 0.0, 4.0, 50.0)));
    regular.strataPerUnitBedSurface.clear();
    EXPECT_THROW(BasicCalculations::calculateDimensionlessDischargePerUnitFlowWidth(reach, 0.125, 4.0, 50.0), std::out_of_range);
}

TEST(BasicCalculationsOnCells, NegativeSlopeMessageNamesTheCellByItsUserCellID)
{
    // Real cells: 0 margin, 1 reach 1, 2 margin, 3 reach 2, 4 reach 3, 5 reach 4, 6 downstream margin.
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildConfluenceNetwork();
    const struct
    {
        int realCellID;
        const char* place;
    } cases[] = {
        {4, "reach 3"},
        {1, "reach 1"},
        {2, "upstream margin at reach 2"},
        {0, "upstream margin at reach 1"},
        {6, "downstream margin"},
    };
    for (const auto& c : cases)
    {
        const RiverReachProperties& cell = fixture.cell(c.realCellID);
        EXPECT_EQ(thrownText([&] { BasicCalculations::calculateDimensionlessDischargePerUnitFlowWidth(cell, -0.001, 4.0, 50.0); }),
                  std::string("At ") + c.place + negativeSlopeEnding)
            << c.realCellID;
    }
    // A cell flagged as both margins is named as the downstream margin.
    RiverReachProperties& both = fixture.cell(0);
    both.downstreamMarginCell = true;
    EXPECT_EQ(thrownText([&] { BasicCalculations::calculateDimensionlessDischargePerUnitFlowWidth(both, -1.0, 4.0, 50.0); }),
              std::string("At downstream margin") + negativeSlopeEnding);
}
