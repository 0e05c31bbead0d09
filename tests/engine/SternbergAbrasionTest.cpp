/*
 * Runs two abrasion methods on small river networks and compares the deposit left in a cell with
 * values worked out by hand. Each upstream cell contributes a factor exp(-coefficient × length in
 * km), and where several cells join, the factors are averaged with the eroded volumes as weights.
 * Tests set the upstream erosion and the deposit, call typeSpecificAction on the receiving cell,
 * then read the deposit back from that same cell. The abrasion objects keep state between calls,
 * so the order of calls, copies and rebuilt objects is part of what is checked. The later tests
 * cover the fining variant, which also moves volume from each fraction to the next finer one.
 */
#include "engine/SternbergAbrasionIncludingFining.h"
#include "engine/SternbergAbrasionWithoutFining.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/AdditionalRiverReachMethods.h"
#include "engine/InstantaneousSedimentInputs.h"
#include "engine/RegularRiverReachMethods.h"
#include "foundation/NormalGrains.h"
#include "foundation/TracerGrains.h"
#include "support/NetworkFixtures.h"
#include "support/ThrownText.h"
#include "support/GrainMixtures.h"

namespace Kavrino
{
namespace
{

using Kind = CombinerVariables::TypesOfGrains;
using NetworkFixtures::outletDownstreamUserCellID;

std::vector<double> scaled(const std::vector<double>& values, double factor)
{
    std::vector<double> result;
    for (double value : values)
        result.push_back(value * factor);
    return result;
}


using Factory = std::function<std::unique_ptr<AdditionalRiverReachMethodType>(double)>;

std::vector<std::pair<std::string, Factory>> bothMethods()
{
    // The name serves as the trace label, and one test also compares it with a literal to decide
    // whether fining is expected. Renaming an entry here without changing that comparison would
    // make it pick the wrong expectation.
    return {{"SternbergAbrasionWithoutFining",
             [](double alpha) { return std::unique_ptr<AdditionalRiverReachMethodType>(new SternbergAbrasionWithoutFining(alpha)); }},
            {"SternbergAbrasionIncludingFining",
             [](double alpha) { return std::unique_ptr<AdditionalRiverReachMethodType>(new SternbergAbrasionIncludingFining(alpha)); }}};
}

const std::vector<double> deposit{2.0, 3.0, 1.5};
// These add up to 0.065, the total that expectDepositScaledBy uses when it checks volume alone.
// Change both together.
const std::vector<double> depositPerUnitBedSurface{0.02, 0.03, 0.015};

// Reach 2 has one upstream cell, reach 1, 2000 m long.
NetworkFixtures::NetworkFixture singleUpstreamNetwork()
{
    // The second entry of a row names the cell downstream and the last one is the length in
    // metres. Abrasion in reach 2 depends on the 2000 m of reach 1, not on its own 100 m.
    return NetworkFixtures::buildNetwork({{1, 2, 10.0, 2000.0}, {2, outletDownstreamUserCellID, 8.0, 100.0}});
}

// Reach 3 gathers reach 1 (1000 m) and reach 2 (3000 m).
NetworkFixtures::NetworkFixture twoUpstreamNetwork()
{
    return NetworkFixtures::buildNetwork({{1, 3, 12.0, 1000.0}, {2, 3, 11.0, 3000.0}, {3, outletDownstreamUserCellID, 10.0, 100.0}});
}

// The action scales the deposit in place, so tests call this again before each further action.
// Without the reset, two actions with factor exp(-0.1) would leave exp(-0.2) of the deposit and
// the comparison would fail.
void setDeposit(RiverReachProperties& cell)
{
    cell.regularRiverReachProperties.deposition = normalOnly(deposit);
    cell.regularRiverReachProperties.depositionRate = normalOnly(deposit);
    cell.regularRiverReachProperties.depositionPerUnitBedSurface = normalOnly(depositPerUnitBedSurface);
}

// With fining the deposit per unit bed surface keeps only its scaled volume, not its distribution.
void expectDepositScaledBy(const RiverReachProperties& cell, double factor, bool withFining = false)
{
    const RegularRiverReachProperties& properties = cell.regularRiverReachProperties;
    expectFractions(properties.deposition, Kind::NormalGrains, scaled(deposit, factor));
    if (withFining)
        EXPECT_NEAR(properties.depositionPerUnitBedSurface.getOverallVolume(), 0.065 * factor, 1e-12);
    else
        expectFractions(properties.depositionPerUnitBedSurface, Kind::NormalGrains, scaled(depositPerUnitBedSurface, factor));
    // The rate is compared with the unscaled deposit: abrasion changes the deposited volumes but
    // must leave the rate as it was.
    expectFractions(properties.depositionRate, Kind::NormalGrains, deposit);
}

class SternbergAbrasionTest : public ::testing::Test
{
protected:
    RegularRiverReachMethods methods;
};

TEST_F(SternbergAbrasionTest, CoefficientIsCheckedAtConstruction)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double coefficient;
        const char* expected;
    };
    for (const auto& method : bothMethods())
    {
        // Negative infinity has to be reported as negative, while NaN needs a check of its own
        // because every ordering comparison with NaN is false. Zero is a valid coefficient and
        // marks the lower end of the accepted range.
        for (const Case& c : {Case{-0.1, "The sternbergAbrasionCoefficient cannot have a negativeValue."},
                              Case{-std::numeric_limits<double>::infinity(), "The sternbergAbrasionCoefficient cannot have a negativeValue."},
                              Case{nan, "The sternbergAbrasionCoefficient cannot have a NaN value."},
                              Case{0.0, nothingThrown}, Case{0.5, nothingThrown}})
        {
            SCOPED_TRACE(method.first + " with " + std::to_string(c.coefficient));
            EXPECT_EQ(thrownText([&] { method.second(c.coefficient); }), c.expected);
        }
    }
}

TEST_F(SternbergAbrasionTest, SingleUpstreamFactorIsComputedOnceAndReused)
{
    for (const auto& method : bothMethods())
    {
        SCOPED_TRACE(method.first);
        NetworkFixtures::NetworkFixture fixture = singleUpstreamNetwork();
        // With 0.05 per km and 2000 m the exponent is 0.05 × 2 = 0.1, hence the expected factor
        // exp(-0.1), about 0.905.
        std::unique_ptr<AdditionalRiverReachMethodType> abrasion = method.second(0.05);
        RiverReachProperties& cell = fixture.reach(2);
        fixture.reach(1).regularRiverReachProperties.erosion = normalOnly({1.0, 1.0, 1.0});

        setDeposit(cell);
        abrasion->typeSpecificAction(cell, methods);
        expectDepositScaledBy(cell, std::exp(-0.1));
        EXPECT_NEAR(std::exp(-0.1), 0.904837, 1e-6);
        // The action reads the upstream cell but must not alter its erosion.
        expectFractions(fixture.reach(1).regularRiverReachProperties.erosion, Kind::NormalGrains, {1.0, 1.0, 1.0});

        // A later length change is not seen: the factor of a single upstream cell is cached.
        fixture.reach(1).regularRiverReachProperties.length = 5000.0;
        setDeposit(cell);
        abrasion->typeSpecificAction(cell, methods);
        expectDepositScaledBy(cell, std::exp(-0.1));

        // ... and travels with a copy, while a rebuilt object starts afresh.
        std::unique_ptr<AdditionalRiverReachMethodType> copy(abrasion->createAdditionalRiverReachMethodTypeCopy());
        setDeposit(cell);
        copy->typeSpecificAction(cell, methods);
        expectDepositScaledBy(cell, std::exp(-0.1));

        // The new object has no cached factor and so reads the changed length: 0.05 × 5 km gives
        // exp(-0.25). This also shows that the length change above did reach the cell, so the
        // earlier exp(-0.1) results really came from the cache.
        std::unique_ptr<AdditionalRiverReachMethodType> rebuilt = method.second(0.05);
        setDeposit(cell);
        rebuilt->typeSpecificAction(cell, methods);
        expectDepositScaledBy(cell, std::exp(-0.25));
    }
}

TEST_F(SternbergAbrasionTest, SeveralUpstreamCellsAreWeightedByTheirErodedVolumeInEveryStep)
{
    for (const auto& method : bothMethods())
    {
        SCOPED_TRACE(method.first);
        // With more than one upstream cell the fining variant shifts volume between fractions of
        // the deposit per unit bed surface. Its separate fractions then no longer equal the scaled
        // input, but their sum still does.
        const bool withFining = method.first == "SternbergAbrasionIncludingFining";
        NetworkFixtures::NetworkFixture fixture = twoUpstreamNetwork();
        std::unique_ptr<AdditionalRiverReachMethodType> abrasion = method.second(0.1);
        RiverReachProperties& cell = fixture.reach(3);
        RegularRiverReachProperties& first = fixture.reach(1).regularRiverReachProperties;
        RegularRiverReachProperties& second = fixture.reach(2).regularRiverReachProperties;
        ASSERT_EQ(cell.upstreamCells.size(), 2u);

        // The eroded volumes are 0.5 + 0.5 = 1 and 1 + 1 + 1 = 3, so the weights are 1/4 and 3/4.
        // The factors are exp(-0.1) for 1 km and exp(-0.3) for 3 km.
        first.erosion = normalOnly({0.5, 0.5, 0.0});
        second.erosion = normalOnly({1.0, 1.0, 1.0});
        setDeposit(cell);
        abrasion->typeSpecificAction(cell, methods);
        const double weighted = 0.25 * std::exp(-0.1) + 0.75 * std::exp(-0.3);
        EXPECT_NEAR(weighted, 0.781823, 1e-6);
        expectDepositScaledBy(cell, weighted, withFining);

        // Neither upstream cell erodes: nothing arrives, nothing is abraded.
        first.erosion = normalOnly({0.0, 0.0, 0.0});
        second.erosion = normalOnly({0.0, 0.0, 0.0});
        // A total eroded volume of zero would make the weights 0/0. The expected outcome is a
        // factor of exactly 1, which leaves the deposit unchanged.
        setDeposit(cell);
        abrasion->typeSpecificAction(cell, methods);
        expectDepositScaledBy(cell, 1.0, withFining);

        // New weights, the per-upstream factors kept from the first call (lengths changed meanwhile).
        first.length = 9000.0;
        // Volumes of 3 and 1 turn the weights round to 3/4 and 1/4. If the factor of the first
        // cell were computed again from 9000 m, it would be exp(-0.9) instead of the exp(-0.1)
        // expected below.
        first.erosion = normalOnly({3.0, 0.0, 0.0});
        second.erosion = normalOnly({0.0, 1.0, 0.0});
        setDeposit(cell);
        abrasion->typeSpecificAction(cell, methods);
        const double reweighted = 0.75 * std::exp(-0.1) + 0.25 * std::exp(-0.3);
        expectDepositScaledBy(cell, reweighted, withFining);

        // The copy has to bring the per-upstream factors with it. Computing them anew would use
        // the 9000 m now set on the first cell and miss the expected value.
        std::unique_ptr<AdditionalRiverReachMethodType> copy(abrasion->createAdditionalRiverReachMethodTypeCopy());
        setDeposit(cell);
        copy->typeSpecificAction(cell, methods);
        expectDepositScaledBy(cell, reweighted, withFining);
    }
}

TEST_F(SternbergAbrasionTest, ObjectAppliedToAnotherCellRecomputesItsFactor)
{
    NetworkFixtures::NetworkFixture fixture = twoUpstreamNetwork();
    SternbergAbrasionWithoutFining abrasion(0.1);
    fixture.reach(1).regularRiverReachProperties.erosion = normalOnly({1.0, 0.0, 0.0});
    fixture.reach(2).regularRiverReachProperties.erosion = normalOnly({3.0, 0.0, 0.0});
    setDeposit(fixture.reach(3));
    abrasion.typeSpecificAction(fixture.reach(3), methods);
    // The cached factors belong to one cell, identified by its internal ID. When the object meets
    // a cell with another ID, it must replace them; otherwise reach 1 below would be abraded with
    // the two factors of reach 3.
    EXPECT_EQ(abrasion.getAbrasionFactors().cachedInternalCellID, fixture.reach(3).internalCellID);

    // Reach 1 is fed by its upstream margin cell, a copy of itself (1000 m).
    setDeposit(fixture.reach(1));
    abrasion.typeSpecificAction(fixture.reach(1), methods);
    expectDepositScaledBy(fixture.reach(1), std::exp(-0.1));
    EXPECT_EQ(abrasion.getAbrasionFactors().cachedInternalCellID, fixture.reach(1).internalCellID);
}

TEST_F(SternbergAbrasionTest, ZeroCoefficientAndUpstreamMarginCellsChangeNothing)
{
    for (const auto& method : bothMethods())
    {
        SCOPED_TRACE(method.first);
        NetworkFixtures::NetworkFixture fixture = singleUpstreamNetwork();
        fixture.reach(1).regularRiverReachProperties.erosion = normalOnly({1.0, 1.0, 1.0});

        // A zero coefficient gives exp(0) = 1 whatever the length, so even a cell with an eroding
        // upstream neighbour keeps its full deposit.
        std::unique_ptr<AdditionalRiverReachMethodType> noAbrasion = method.second(0.0);
        setDeposit(fixture.reach(2));
        noAbrasion->typeSpecificAction(fixture.reach(2), methods);
        expectDepositScaledBy(fixture.reach(2), 1.0);

        // The coefficient is made large so that any abrasion at the margin cell would show
        // clearly: over 1 km alone the factor would be exp(-5), below 0.01.
        std::unique_ptr<AdditionalRiverReachMethodType> strongAbrasion = method.second(5.0);
        ASSERT_TRUE(fixture.cell(0).upstreamMarginCell);
        setDeposit(fixture.cell(0));
        strongAbrasion->typeSpecificAction(fixture.cell(0), methods);
        expectDepositScaledBy(fixture.cell(0), 1.0);
    }
}

TEST_F(SternbergAbrasionTest, NegativeErosionUpstreamGivesANegativeFactorThatIsRefused)
{
    NetworkFixtures::NetworkFixture fixture = twoUpstreamNetwork();
    SternbergAbrasionWithoutFining abrasion(0.1);
    // Weights -10 and 11: f = -10 exp(-0.1) + 11 exp(-0.3) < 0.
    fixture.reach(1).regularRiverReachProperties.erosion = normalOnly({-10.0, 0.0, 0.0});
    fixture.reach(2).regularRiverReachProperties.erosion = normalOnly({11.0, 0.0, 0.0});
    setDeposit(fixture.reach(3));
    EXPECT_EQ(thrownText([&] { abrasion.typeSpecificAction(fixture.reach(3), methods); }),
              "Creating negative fractional abundances");
    expectDepositScaledBy(fixture.reach(3), 1.0);
}

TEST_F(SternbergAbrasionTest, RecordHoldsOnlyTheCoefficient)
{
    NetworkFixtures::NetworkFixture fixture = twoUpstreamNetwork();
    fixture.reach(1).regularRiverReachProperties.erosion = normalOnly({1.0, 0.0, 0.0});
    SternbergAbrasionWithoutFining withoutFining(0.25);
    SternbergAbrasionIncludingFining includingFining(0.25);
    // Several steps run before the records are taken, so the objects already hold computed
    // factors. The records must still contain nothing but the coefficient; an object built from
    // one therefore works out its factors again.
    for (int step = 0; step < 3; ++step)
    {
        withoutFining.typeSpecificAction(fixture.reach(3), methods);
        includingFining.typeSpecificAction(fixture.reach(3), methods);
    }
    const std::vector<std::pair<const AdditionalRiverReachMethodType*, std::string>> cases{
        {&withoutFining, "SternbergAbrasionWithoutFining"}, {&includingFining, "SternbergAbrasionIncludingFining"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.second);
        const ConstructionVariables record = c.first->createConstructionVariables();
        EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::AdditionalRiverReachMethodType);
        EXPECT_EQ(record.realisationType, c.second);
        ASSERT_EQ(record.labelledDoubles.size(), 1u);
        EXPECT_EQ(record.labelledDoubles.at("sternbergAbrasionCoefficient"), std::vector<double>{0.25});
        EXPECT_TRUE(record.labelledInts.empty());
        EXPECT_TRUE(record.labelledBools.empty());
        EXPECT_TRUE(record.labelledObjects.empty());
    }
    EXPECT_EQ(withoutFining.typeOfAdditionalRiverReachPropertyAndMethod,
              CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod::SternbergAbrasionWithoutFining);
    EXPECT_EQ(includingFining.typeOfAdditionalRiverReachPropertyAndMethod,
              CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod::SternbergAbrasionIncludingFining);
}

TEST_F(SternbergAbrasionTest, InputListedBeforeTheAbrasionIsAbradedAndAfterItIsNot)
{
    struct Case
    {
        const char* name;
        bool inputFirst;
        double expectedShare;
    };
    for (const Case& c : {Case{"input first", true, std::exp(-0.1)}, Case{"abrasion first", false, 1.0}})
    {
        SCOPED_TRACE(c.name);
        NetworkFixtures::NetworkFixture fixture = singleUpstreamNetwork();
        // The step runs from 0 s to 1 s, so the input timed at 0.5 s falls within it and adds its
        // 10.0 to the deposit.
        fixture.overallParameters->elapsedSeconds = 0.0;
        fixture.overallParameters->currentTimeStepLengthInSeconds = 1.0;
        InstantaneousSedimentInputs inputs({0.5}, {normalOnly({10.0, 0.0, 0.0})});
        SternbergAbrasionWithoutFining abrasion(0.05);
        std::vector<AdditionalRiverReachMethodType*> list{&inputs, &abrasion};
        // The actions run in list order. With the input first, the abrasion finds the 10.0 and
        // leaves 10 × exp(-0.1), about 9.05; with the abrasion first, the input arrives afterwards
        // and stays at 10.0.
        if (!c.inputFirst)
            std::swap(list[0], list[1]);
        AdditionalRiverReachMethods cellMethods(list);

        cellMethods.performTypeSpecificActions(fixture.reach(2), methods);

        expectFractions(fixture.reach(2).regularRiverReachProperties.deposition, Kind::NormalGrains,
                        {10.0 * c.expectedShare, 0.0, 0.0});
    }
}

// Fining works on as many fractions as the overall parameters name; the fixture cells get
// mixtures of that size where the fining reads them.
class SternbergAbrasionFiningTest : public SternbergAbrasionTest
{
protected:
    NetworkFixtures::NetworkFixture fixture = twoUpstreamNetwork();

    // Call this before the first action of a fining object, because the object takes the diameters
    // once and does not see later changes.
    void useDiameters(const std::vector<double>& diameters)
    {
        fixture.overallParameters->fractionalGrainDiameters = diameters;
    }
    RegularRiverReachProperties& confluence() { return fixture.reach(3).regularRiverReachProperties; }
};

TEST_F(SternbergAbrasionFiningTest, ClassWidthsFollowTheFractionDiameters)
{
    struct Case
    {
        std::vector<double> diameters;
        std::vector<double> widths;
    };
    // The expected widths follow three rules. An inner fraction spans half the distance between
    // its neighbours: (0.004 - 0.001) / 2 = 0.0015. The first reaches from zero to the midpoint
    // with the next: (0.001 + 0.002) / 2 = 0.0015. The last takes the distance to its finer
    // neighbour: 0.008 - 0.004 = 0.004. A lone fraction gets twice its diameter, 0.006 for 0.003.
    for (const Case& c : {Case{{0.001, 0.002, 0.004, 0.008}, {0.0015, 0.0015, 0.003, 0.004}},
                          Case{{0.003}, {0.006}}, Case{{0.001, 0.003}, {0.002, 0.002}}})
    {
        SCOPED_TRACE(c.diameters.size());
        NetworkFixtures::NetworkFixture single = singleUpstreamNetwork();
        single.overallParameters->fractionalGrainDiameters = c.diameters;
        const std::vector<double> zeros(c.diameters.size(), 0.0);
        single.reach(2).regularRiverReachProperties.depositionPerUnitBedSurface = normalOnly(zeros);
        SternbergAbrasionIncludingFining fining(0.1);
        fining.typeSpecificAction(single.reach(2), methods);
        EXPECT_EQ(fining.getFiningGrainDiameters(), c.diameters);
        ASSERT_EQ(fining.getFiningClassWidths().size(), c.widths.size());
        for (std::size_t i = 0; i < c.widths.size(); ++i)
            EXPECT_NEAR(fining.getFiningClassWidths()[i], c.widths[i], 1e-15) << i;

        // Taken once: later changes of the diameters are not seen, and copies keep them.
        single.overallParameters->fractionalGrainDiameters = std::vector<double>(c.diameters.size(), 1.0);
        // By now every diameter in the parameters is 1.0. Had this second call read them again,
        // the comparison of the copy's diameters with the original ones below would fail.
        fining.typeSpecificAction(single.reach(2), methods);
        std::unique_ptr<AdditionalRiverReachMethodType> copy(fining.createAdditionalRiverReachMethodTypeCopy());
        const auto* finingCopy = dynamic_cast<const SternbergAbrasionIncludingFining*>(copy.get());
        ASSERT_NE(finingCopy, nullptr);
        EXPECT_EQ(finingCopy->getFiningClassWidths(), fining.getFiningClassWidths());
        EXPECT_EQ(finingCopy->getFiningGrainDiameters(), c.diameters);
    }
}

TEST_F(SternbergAbrasionFiningTest, WithoutAbrasionTheWholeUpstreamErosionOfAFractionMovesOneFractionDown)
{
    useDiameters({0.001, 0.002, 0.004, 0.008});
    // Every diameter from fraction 1 upwards exceeds its class width, so with no abrasion the
    // share is capped at 1 and the whole eroded volume counts. The 0.3 eroded from fraction 0 has
    // no effect, as there is no finer fraction to receive it.
    fixture.reach(1).regularRiverReachProperties.erosion = normalOnly({0.0, 0.01, 0.02, 0.0});
    fixture.reach(2).regularRiverReachProperties.erosion = normalOnly({0.3, 0.01, 0.0, 0.5});
    confluence().depositionPerUnitBedSurface = normalOnly({1.0, 1.0, 1.0, 0.1});
    // The values differ from those per unit bed surface so that a shift applied to the wrong
    // mixture would show. Fining must leave this one alone.
    confluence().deposition = normalOnly({7.0, 7.0, 7.0, 7.0});
    SternbergAbrasionIncludingFining fining(0.0);

    fining.typeSpecificAction(fixture.reach(3), methods);

    // Moved: 0.02 from fraction 1, 0.02 from fraction 2, and of the 0.5 of fraction 3 only the 0.1 held.
    expectFractions(confluence().depositionPerUnitBedSurface, Kind::NormalGrains, {1.02, 1.0, 1.08, 0.0});
    EXPECT_NEAR(confluence().depositionPerUnitBedSurface.getOverallVolume(), 3.1, 1e-12);
    expectFractions(confluence().deposition, Kind::NormalGrains, {7.0, 7.0, 7.0, 7.0});
    EXPECT_EQ(fining.getUpstreamErosions().size(), 2u);

    std::unique_ptr<AdditionalRiverReachMethodType> copy(fining.createAdditionalRiverReachMethodTypeCopy());
    // The upstream erosions are working data of a step and do not travel with a copy, unlike the
    // diameters and class widths.
    EXPECT_TRUE(dynamic_cast<const SternbergAbrasionIncludingFining&>(*copy).getUpstreamErosions().empty());
}

TEST_F(SternbergAbrasionFiningTest, AbradedDiameterLimitsTheShareAndMovedVolumeFollowsTheGrainTypesPresent)
{
    useDiameters({0.001, 0.002, 0.004, 0.008});
    const double alpha = 1.0;
    fixture.reach(1).regularRiverReachProperties.erosion = normalOnly({0.0, 0.01, 0.01, 0.01});
    // Normal and tracer grains count together in the eroded volume: 0.06 here against 0.03 from
    // reach 1, which gives the weights 2/3 and 1/3 used for f below.
    fixture.reach(2).regularRiverReachProperties.erosion = normalAndTracer({0.0, 0.01, 0.01, 0.01}, {0.0, 0.01, 0.01, 0.01});
    confluence().depositionPerUnitBedSurface = normalAndTracer({1.0, 0.75, 0.5, 1.0}, {0.0, 0.25, 0.5, 1.0});
    SternbergAbrasionIncludingFining fining(alpha);

    fining.typeSpecificAction(fixture.reach(3), methods);

    const double firstFactor = std::exp(-alpha * 1.0);
    const double secondFactor = std::exp(-alpha * 3.0);
    const double f = firstFactor / 3.0 + secondFactor * 2.0 / 3.0;
    // The share uses the abraded diameter D * e against the class width, at most 1.
    const std::vector<double> d{0.001, 0.002, 0.004, 0.008};
    const std::vector<double> w{0.0015, 0.0015, 0.003, 0.004};
    // Abrasion factors apply to volume, and volume goes with the cube of the diameter, so the
    // diameter shrinks by the cube root: exp(-1/3), about 0.717, for the 1 km reach and exp(-1),
    // about 0.368, for the 3 km reach.
    const double e1 = std::cbrt(firstFactor);
    const double e2 = std::cbrt(secondFactor);
    std::vector<double> s(4, 0.0);
    for (std::size_t i = 1; i < 4; ++i)
        s[i] = 0.01 * std::min(1.0, d[i] * e1 / w[i]) + 0.02 * std::min(1.0, d[i] * e2 / w[i]);
    // These two guards keep both sides of the limit covered. For reach 1, fraction 1 gives 0.002 ×
    // 0.717 / 0.0015, about 0.96, while fraction 3 gives about 1.43 and is cut to 1.
    ASSERT_LT(d[1] * e1 / w[1], 1.0);
    ASSERT_GT(d[3] * e1 / w[3], 1.0);

    // The deposit is scaled by f first, then the volumes s are moved without further scaling. A
    // volume leaves in the grain type proportions of its source fraction and enters in those of
    // the receiving one: s[1] takes 0.75 normal and 0.25 tracer from fraction 1, but arrives
    // wholly as normal grains, since fraction 0 holds no tracers. The overall volume is therefore
    // kept at 5 f, while the total of each grain type is not.
    const Grains& p = confluence().depositionPerUnitBedSurface;
    expectFractions(p, Kind::NormalGrains,
                    {1.0 * f + s[1], 0.75 * f - 0.75 * s[1] + 0.75 * s[2], 0.5 * f - 0.5 * s[2] + 0.5 * s[3], 1.0 * f - 0.5 * s[3]});
    expectFractions(p, Kind::TracerGrains,
                    {0.0, 0.25 * f - 0.25 * s[1] + 0.25 * s[2], 0.5 * f - 0.5 * s[2] + 0.5 * s[3], 1.0 * f - 0.5 * s[3]});
    EXPECT_NEAR(p.getOverallVolume(), 5.0 * f, 1e-12);
}

TEST_F(SternbergAbrasionFiningTest, SingleUpstreamCellMovesNothingBetweenFractions)
{
    NetworkFixtures::NetworkFixture single = singleUpstreamNetwork();
    // The erosion is far larger than the deposit per unit bed surface, so any movement between
    // fractions would be plain to see. With one upstream cell the deposit is only scaled, and the
    // check below can compare fraction by fraction.
    single.reach(1).regularRiverReachProperties.erosion = normalOnly({5.0, 5.0, 5.0});
    setDeposit(single.reach(2));
    SternbergAbrasionIncludingFining fining(0.05);
    for (int step = 0; step < 2; ++step)
    {
        setDeposit(single.reach(2));
        fining.typeSpecificAction(single.reach(2), methods);
        expectDepositScaledBy(single.reach(2), std::exp(-0.1));
    }
    EXPECT_TRUE(fining.getUpstreamErosions().empty());
}

TEST_F(SternbergAbrasionFiningTest, ModelsTheFiningCannotWorkOnAreRefused)
{
    SternbergAbrasionIncludingFining noDiameters(0.1);
    useDiameters({});
    confluence().depositionPerUnitBedSurface = normalOnly({1.0, 1.0, 1.0});
    EXPECT_EQ(thrownText([&] { noDiameters.typeSpecificAction(fixture.reach(3), methods); }),
              "SternbergAbrasionIncludingFining needs at least one fractional grain diameter.");

    // Upstream erosions with another number of fractions than diameters.
    SternbergAbrasionIncludingFining fining(0.1);
    useDiameters({0.001, 0.002, 0.004, 0.008});
    // The bed mixture matches the four diameters, so the mismatch under test comes from the
    // three-fraction erosion of reach 1.
    confluence().depositionPerUnitBedSurface = normalOnly({1.0, 1.0, 1.0, 1.0});
    fixture.reach(1).regularRiverReachProperties.erosion = normalOnly({1.0, 1.0, 1.0});
    EXPECT_EQ(thrownText([&] { fining.typeSpecificAction(fixture.reach(3), methods); }),
              "Action on not matching number of fractions");
}

} // namespace
} // namespace Kavrino
