#include "sediment/CalcBedloadCapacity.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/OverallMethods.h"
#include "support/GrainMixtures.h"
#include "support/NetworkFixtures.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using Kind = CombinerVariables::TypesOfGrains;

// The volume of the composition at every evaluation of a formula, in call order.
using EvaluationLog = std::shared_ptr<std::vector<double>>;

// A fractional formula that returns the same rate per fraction for every reach.
class FixedRatesCapacity : public CalcBedloadCapacity
{
public:
    FixedRatesCapacity(std::vector<double> rates, EvaluationLog log) : rates(std::move(rates)), log(std::move(log)) {}

    CalcBedloadCapacity* createCalcBedloadCapacityMethodPointerCopy() const override { return new FixedRatesCapacity(rates, log); }
    ConstructionVariables createConstructionVariables() const override { return ConstructionVariables(); }
    Grains calculate(const RiverReachProperties& reach, const OverallMethods& overallMethods) const override
    {
        return calculateFractionalCapacity(reach, overallMethods,
                                           [&](const Grains&, double overallVolume, std::vector<double>& fractionalRates)
                                           {
                                               log->push_back(overallVolume);
                                               EXPECT_EQ(fractionalRates, std::vector<double>(rates.size(), 0.0));
                                               fractionalRates = rates;
                                           });
    }

private:
    std::vector<double> rates;
    EvaluationLog log;
};

// A non-fractional formula with the same total for every reach.
class FixedTotalCapacity : public CalcBedloadCapacity
{
public:
    FixedTotalCapacity(double total, SplitOfTotalRate split, EvaluationLog log) : total(total), split(split), log(std::move(log)) {}

    CalcBedloadCapacity* createCalcBedloadCapacityMethodPointerCopy() const override { return new FixedTotalCapacity(total, split, log); }
    ConstructionVariables createConstructionVariables() const override { return ConstructionVariables(); }
    Grains calculate(const RiverReachProperties& reach, const OverallMethods& overallMethods) const override
    {
        return calculateNonFractionalCapacity(reach, overallMethods, split,
                                              [&](const Grains&, double overallVolume)
                                              {
                                                  log->push_back(overallVolume);
                                                  return total;
                                              });
    }

    using CalcBedloadCapacity::SplitOfTotalRate;

private:
    double total;
    SplitOfTotalRate split;
    EvaluationLog log;
};

// Fractional rates like FixedRatesCapacity; with the switch set it throws before the frame, and
// without the frame it returns its rates as a mixture of normal grains.
class SwitchingCapacity : public CalcBedloadCapacity
{
public:
    CalcBedloadCapacity* createCalcBedloadCapacityMethodPointerCopy() const override { return new SwitchingCapacity(*this); }
    ConstructionVariables createConstructionVariables() const override { return ConstructionVariables(); }
    Grains calculate(const RiverReachProperties& reach, const OverallMethods& overallMethods) const override
    {
        if (throwing)
            throw std::string("before the frame");
        if (!useFrame)
            return normalOnly({0.4, 0.5, 0.6});
        return calculateFractionalCapacity(reach, overallMethods,
                                           [](const Grains&, double, std::vector<double>& rates) { rates = {0.1, 0.2, 0.3}; });
    }

    bool throwing = false;
    bool useFrame = true;
};

// The chain 1 -> 2 -> 3 (cells: margin, 1, 2, 3, downstream margin) with three fractions.
class CalcBedloadCapacityTest : public ::testing::Test
{
protected:
    CalcBedloadCapacityTest() :
        fixture(NetworkFixtures::buildChainOfThreeReaches()),
        log(std::make_shared<std::vector<double>>()),
        fractional({0.1, 0.2, 0.3}, log),
        perVolumeThenTotal(0.6, FixedTotalCapacity::SplitOfTotalRate::byVolumeThenByTotal, log),
        totalPerVolume(0.6, FixedTotalCapacity::SplitOfTotalRate::byTotalPerVolume, log)
    {
    }

    void setActiveLayer(int realCellID, const Grains& activeLayer)
    {
        fixture.cell(realCellID).regularRiverReachProperties.strataPerUnitBedSurface.at(0) = activeLayer;
    }
    std::vector<const CalcBedloadCapacity*> allCapacities() const { return {&fractional, &perVolumeThenTotal, &totalPerVolume}; }

    NetworkFixtures::NetworkFixture fixture;
    OverallMethods overallMethods;
    EvaluationLog log;
    FixedRatesCapacity fractional;
    FixedTotalCapacity perVolumeThenTotal;
    FixedTotalCapacity totalPerVolume;
};

TEST_F(CalcBedloadCapacityTest, ReachWithoutStrataIsARangeError)
{
    fixture.reach(2).regularRiverReachProperties.strataPerUnitBedSurface.clear();
    for (const CalcBedloadCapacity* capacity : allCapacities())
    {
        EXPECT_THROW(capacity->calculate(fixture.reach(2), overallMethods), std::out_of_range);
    }
}

TEST_F(CalcBedloadCapacityTest, ZeroWithoutEvaluatingTheFormula)
{
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* name;
        std::vector<double> activeLayer;
    };
    // Reach 1 is fed by its upstream margin only, whose stored rate is zero.
    const std::vector<Case> cases{
        {"empty headwater", {0.0, 0.0, 0.0}},
        {"exactly the empty bound", {1e-9, 0.0, 0.0}},
        {"negative volume", {-0.01, 0.0, 0.0}},
        {"volume not a number", {notANumber, 0.0, 0.0}},
    };
    fixture.cell(0).regularRiverReachProperties.erosionRate = normalAndTracer({0.0, 0.0, 0.0}, {0.0, 0.0, 0.0});
    for (const Case& c : cases)
    {
        setActiveLayer(1, normalAndTracer(c.activeLayer, {0.0, 0.0, 0.0}));
        for (const CalcBedloadCapacity* capacity : allCapacities())
        {
            const Grains result = capacity->calculate(fixture.reach(1), overallMethods);
            EXPECT_EQ(result.getTypesOfGrains(), (std::vector<Kind>{Kind::NormalGrains, Kind::TracerGrains})) << c.name;
            expectFractions(result, Kind::NormalGrains, {0.0, 0.0, 0.0});
            expectFractions(result, Kind::TracerGrains, {0.0, 0.0, 0.0});
        }
        EXPECT_TRUE(log->empty()) << c.name;
    }
}

TEST_F(CalcBedloadCapacityTest, NegativeVolumeDoesNotLookUpstream)
{
    // Adding this upstream rate would fail for its other grain types.
    fixture.cell(0).regularRiverReachProperties.erosionRate = normalAndTracer({0.01, 0.0, 0.0}, {0.0, 0.0, 0.0});
    setActiveLayer(1, normalOnly({-0.01, 0.0, 0.0}));
    EXPECT_EQ(thrownText([&] { fractional.calculate(fixture.reach(1), overallMethods); }), nothingThrown);
    setActiveLayer(1, normalOnly({0.0, 0.0, 0.0}));
    EXPECT_EQ(thrownText([&] { fractional.calculate(fixture.reach(1), overallMethods); }), "Action on not matching number of grain types");
}

TEST_F(CalcBedloadCapacityTest, ActiveLayerAboveTheEmptyBoundIsTheComposition)
{
    fixture.cell(0).regularRiverReachProperties.erosionRate = normalOnly({0.0, 0.01, 0.0});
    setActiveLayer(1, normalOnly({1.1e-9, 0.0, 0.0}));
    // The rate 0.6 goes entirely to the only fraction present; the upstream rate is not added.
    expectFractions(perVolumeThenTotal.calculate(fixture.reach(1), overallMethods), Kind::NormalGrains, {0.6, 0.0, 0.0});
    EXPECT_EQ(*log, std::vector<double>{1.1e-9});
}

TEST_F(CalcBedloadCapacityTest, EmptyActiveLayerIsCompletedByTheStoredRateOfALowerCell)
{
    // Reach 1 (real ID 1) and its upstream margin (real ID 0).
    fixture.cell(0).regularRiverReachProperties.erosionRate = normalOnly({0.0, 0.01, 0.0});
    setActiveLayer(1, normalOnly({5e-10, 0.0, 0.0}));
    const double volume = 0.01 + 5e-10;
    for (const CalcBedloadCapacity* capacity : {&perVolumeThenTotal, &totalPerVolume})
    {
        expectFractions(capacity->calculate(fixture.reach(1), overallMethods), Kind::NormalGrains,
                        {0.6 * 5e-10 / volume, 0.6 * 0.01 / volume, 0.0}, 1e-15);
    }
    // The fractional rates are distributed over the composition's grain types, here one.
    expectFractions(fractional.calculate(fixture.reach(1), overallMethods), Kind::NormalGrains, {0.1, 0.2, 0.3});
    EXPECT_EQ(log->size(), 3u);
    EXPECT_NEAR(log->at(0), volume, 1e-18);
}

TEST_F(CalcBedloadCapacityTest, UpstreamCellOfHigherIDIsEvaluatedAfreshWithTheSameFormula)
{
    // Reach 1 fed by reach 2 (real ID 2, holding material): its stored rate is ignored.
    RiverReachProperties& reach = fixture.reach(1);
    reach.upstreamCells = {&fixture.reach(2)};
    fixture.reach(2).regularRiverReachProperties.erosionRate = normalOnly({5.0, 5.0, 5.0});
    setActiveLayer(1, normalOnly({0.0, 0.0, 0.0}));
    // Reach 2 yields 0.6 split as its active layer (2 : 3 : 1.5); that is reach 1's composition.
    expectFractions(perVolumeThenTotal.calculate(reach, overallMethods), Kind::NormalGrains,
                    {0.6 * 2.0 / 6.5, 0.6 * 3.0 / 6.5, 0.6 * 1.5 / 6.5}, 1e-15);
    ASSERT_EQ(log->size(), 2u);
    EXPECT_NEAR(log->at(0), 0.065, 1e-15); // reach 2's own evaluation first
    EXPECT_NEAR(log->at(1), 0.6, 1e-15);
}

TEST_F(CalcBedloadCapacityTest, RatesFollowTheGrainTypesOfEachFraction)
{
    // Fraction 0 is 3 : 1 normal to tracer; fraction 1 is absent; fraction 2 holds tracers only.
    setActiveLayer(2, normalAndTracer({0.03, 0.0, 0.0}, {0.01, 0.0, 0.04}));
    const Grains rates = fractional.calculate(fixture.reach(2), overallMethods);
    // A fraction absent from the composition shares its rate equally between the grain types.
    expectFractions(rates, Kind::NormalGrains, {0.075, 0.1, 0.0});
    expectFractions(rates, Kind::TracerGrains, {0.025, 0.1, 0.3});

    for (const CalcBedloadCapacity* capacity : {&perVolumeThenTotal, &totalPerVolume})
    {
        const Grains total = capacity->calculate(fixture.reach(2), overallMethods);
        expectFractions(total, Kind::NormalGrains, {0.6 * 0.03 / 0.08, 0.0, 0.0}, 1e-15);
        expectFractions(total, Kind::TracerGrains, {0.6 * 0.01 / 0.08, 0.0, 0.6 * 0.04 / 0.08}, 1e-15);
    }
}

// calculateInto assigns the capacity to the rate in place: whatever the rate held, it ends as the
// mixture calculate returns, with the formula evaluated as often and in the same order.
TEST_F(CalcBedloadCapacityTest, AssignedIntoARateGivesWhatCalculateReturns)
{
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        int realCellID;
    };
    const std::vector<Case> cases{
        {"active layer as composition", [this] { setActiveLayer(3, normalAndTracer({0.03, 0.0, 0.0}, {0.01, 0.0, 0.04})); }, 3},
        {"zero capacity", [this] { setActiveLayer(3, normalOnly({-0.01, 0.0, 0.0})); }, 3},
        {"completed by the stored rate of a lower cell",
         [this]
         {
             fixture.cell(0).regularRiverReachProperties.erosionRate = normalOnly({0.0, 0.01, 0.0});
             setActiveLayer(1, normalOnly({5e-10, 0.0, 0.0}));
         },
         1},
        {"completed by a higher cell evaluated afresh",
         [this]
         {
             fixture.reach(1).upstreamCells = {&fixture.reach(2)};
             setActiveLayer(1, normalOnly({0.0, 0.0, 0.0}));
         },
         1},
    };
    for (const Case& c : cases)
    {
        c.arrange();
        for (const CalcBedloadCapacity* capacity : allCapacities())
        {
            log->clear();
            const Grains expected = capacity->calculate(fixture.reach(c.realCellID), overallMethods);
            const std::vector<double> expectedLog = *log;
            // Other grain types first, then the rate of the evaluation before.
            Grains rate = normalOnly({9.0, 9.0, 9.0});
            for (int evaluation = 0; evaluation < 2; ++evaluation)
            {
                log->clear();
                capacity->calculateInto(fixture.reach(c.realCellID), overallMethods, rate);
                EXPECT_EQ(*log, expectedLog) << c.name;
                ASSERT_EQ(rate.getTypesOfGrains(), expected.getTypesOfGrains()) << c.name;
                for (Kind kind : expected.getTypesOfGrains())
                    EXPECT_EQ(fractionsOf(rate, kind), fractionsOf(expected, kind)) << c.name;
            }
        }
    }
}

// A formula that bypasses the frame has its result assigned all the same; one that fails before
// reaching the frame leaves the rate as it was, and a later evaluation returns its own capacity.
TEST_F(CalcBedloadCapacityTest, RateOfAFormulaOutsideTheFrameOrFailingBeforeIt)
{
    SwitchingCapacity capacity;
    Grains rate = normalOnly({9.0, 9.0, 9.0});
    capacity.useFrame = false;
    capacity.calculateInto(fixture.reach(2), overallMethods, rate);
    EXPECT_EQ(fractionsOf(rate, Kind::NormalGrains), (std::vector<double>{0.4, 0.5, 0.6}));

    capacity.useFrame = true;
    capacity.throwing = true;
    EXPECT_EQ(thrownText([&] { capacity.calculateInto(fixture.reach(2), overallMethods, rate); }), "before the frame");
    EXPECT_EQ(fractionsOf(rate, Kind::NormalGrains), (std::vector<double>{0.4, 0.5, 0.6}));
    capacity.throwing = false;
    const Grains returned = capacity.calculate(fixture.reach(2), overallMethods);
    expectFractions(returned, Kind::NormalGrains, {0.1, 0.2, 0.3});
    EXPECT_EQ(fractionsOf(rate, Kind::NormalGrains), (std::vector<double>{0.4, 0.5, 0.6}));
}

// A refused rate leaves the cell's rate as it was, with the message of calculate; a rate of -0 is
// spread as calculate spreads it.
TEST_F(CalcBedloadCapacityTest, ARefusedRateLeavesTheRateAsItWas)
{
    const FixedRatesCapacity negativeFraction({0.1, -0.2, 0.3}, log);
    const FixedTotalCapacity negativeThenTotal(-0.6, FixedTotalCapacity::SplitOfTotalRate::byVolumeThenByTotal, log);
    const FixedTotalCapacity negativePerVolume(-0.6, FixedTotalCapacity::SplitOfTotalRate::byTotalPerVolume, log);
    for (const CalcBedloadCapacity* capacity :
         std::vector<const CalcBedloadCapacity*>{&negativeFraction, &negativeThenTotal, &negativePerVolume})
    {
        const std::string expected = thrownText([&] { capacity->calculate(fixture.reach(2), overallMethods); });
        ASSERT_NE(expected, nothingThrown);
        Grains rate = normalOnly({9.0, 8.0, 7.0});
        EXPECT_EQ(thrownText([&] { capacity->calculateInto(fixture.reach(2), overallMethods, rate); }), expected);
        EXPECT_EQ(fractionsOf(rate, Kind::NormalGrains), (std::vector<double>{9.0, 8.0, 7.0}));
    }
    const FixedRatesCapacity minusZero({0.1, -0.0, 0.3}, log);
    Grains rate = normalOnly({9.0, 8.0, 7.0});
    minusZero.calculateInto(fixture.reach(2), overallMethods, rate);
    EXPECT_EQ(fractionsOf(rate, Kind::NormalGrains), fractionsOf(minusZero.calculate(fixture.reach(2), overallMethods), Kind::NormalGrains));
}

TEST_F(CalcBedloadCapacityTest, NegativeTotalIsRefused)
{
    const FixedTotalCapacity negative(-0.6, FixedTotalCapacity::SplitOfTotalRate::byTotalPerVolume, log);
    EXPECT_EQ(thrownText([&] { negative.calculate(fixture.reach(2), overallMethods); }), "Creating negative fractional abundances");
}

} // namespace
} // namespace Kavrino
