/*
 * Exercises a sorting of a bed made of two strata, where index 0 is the active layer and index 1
 * the sublayer. A typical test fills both strata, sets the bed shear stress, calls sortStrata with
 * a cell number and then reads the strata, which the call rewrites in place. A rise towards the
 * target thickness mixes material of both layers in a ratio x that depends on the stress, so
 * fraction sums may change while total volume stays. The sorting also keeps data per cell number,
 * so the order of calls and the numbers used matter wherever one sorting object serves several
 * moves.
 */
#include "state/TwoLayerWithShearStressBasedUpdate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/BasicCalculations.h"
#include "foundation/BitwiseComparison.h"
#include "foundation/NormalGrains.h"
#include "sediment/CalcThresholdForInitiationOfBedloadMotion.h"
#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"
#include "state/TwoLayerWithContinuousUpdate.h"
#include "support/ThrownText.h"
#include "support/GrainMixtures.h"

namespace
{

using namespace Kavrino;

const double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr CombinerVariables::TypesOfGrains normal = CombinerVariables::TypesOfGrains::NormalGrains;

// A threshold whose value the test can change after the sorting has copied it; counts its calls.
class SettableThreshold : public CalcThresholdForInitiationOfBedloadMotion
{
public:
    // Both pointers are shared, so changing the double or reading the counter in a test also
    // reaches copies that a sorting holds.
    SettableThreshold(std::shared_ptr<double> value, std::shared_ptr<int> calls) : value(value), calls(calls) {}

    // The new object belongs to the caller. The implicit copy constructor copies the shared
    // pointers and not the numbers behind them, which keeps the copy adjustable from outside.
    CalcThresholdForInitiationOfBedloadMotion* createCalcThresholdForInitiationOfBedloadMotionPointerCopy() const override
    {
        return new SettableThreshold(*this);
    }
    // The record is a snapshot: it takes the threshold's present value, and later changes through
    // the shared pointer do not reach it. It carries the name of the constant threshold, which the
    // record test looks for in the nested object.
    ConstructionVariables createConstructionVariables() const override
    {
        ConstructionVariables result;
        result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::CalcThresholdForInitiationOfBedloadMotion;
        result.realisationType = "ConstantThresholdForInitiationOfBedloadMotion";
        result.labelledDoubles["constantThreshold"] = std::vector<double>(1, *value);
        return result;
    }
    // The reach is ignored. Counting works in a const method because only the pointer is const
    // here, not the integer it points to.
    double calculate(const RegularRiverReachProperties&) const override
    {
        ++*calls;
        return *value;
    }

private:
    std::shared_ptr<double> value;
    std::shared_ptr<int> calls;
};

// Needs at least two strata, since the indices are not checked.
double totalVolume(const std::vector<Grains>& strata)
{
    return strata[0].getOverallVolume() + strata[1].getOverallVolume();
}


// Fractions 1, 8 and 64 mm: neighbouring fractions differ by a factor 8, so (8)^(2/3) = 4.
class ShearStressSortingTest : public ::testing::Test
{
protected:
    // The last double arguments of the members matter less than the grain sizes in the braces,
    // which are in metres and fix the order of the three fractions used throughout.
    ShearStressSortingTest()
        : overall(1000.0, 2650.0, 0.35, 9.81, 40.0, {0.001, 0.008, 0.064}, 1.0, 0.0, 3600.0, 0.5, 1e-6, 1.0, false,
                  false, false),
          thresholdValue(std::make_shared<double>(0.05)),
          thresholdCalls(std::make_shared<int>(0)),
          threshold(thresholdValue, thresholdCalls),
          regular(&overall)
    {
    }

    // The bed shear stress at which the dimensionless stress at the given diameter is theta.
    double stressFor(double theta, double diameter) const
    {
        // Inverts theta = stress / ((sediment density - water density) * g * diameter). For theta
        // 0.05 at 0.05 m this gives 0.05 * 1650 * 9.81 * 0.05 = 40.47 N/m².
        return theta * (overall.densitySediment - overall.densityWater) * overall.gravityAcceleration * diameter;
    }

    // Replaces both layers completely. Tests call it again before a further move because the
    // previous sortStrata has already changed the volumes.
    void setStrata(const std::vector<double>& active, const std::vector<double>& sublayer)
    {
        regular.strataPerUnitBedSurface = {normalOnly(active), normalOnly(sublayer)};
    }

    // Predefined: reference diameter 0.05, active layer 0.06, sublayer 0.03; target thickness 0.3.
    TwoLayerWithShearStressBasedUpdate predefinedSorting() const
    {
        // With these limits x = (theta - 0.03) / (0.06 - 0.03), held between 0 and 1, where theta
        // is taken at the diameter 0.05. Tests must therefore pass 0.05 to stressFor to hit a
        // chosen theta.
        return TwoLayerWithShearStressBasedUpdate(&threshold, false, true, 0.05, 0.06, 0.03, 0.3, false, 2.0, 84.0);
    }

    // No critical values are passed, so the sorting has to derive them from the threshold method
    // and the bed. The flag decides whether a cell keeps its first result or derives it anew at
    // each move.
    TwoLayerWithShearStressBasedUpdate derivedSorting(bool dynamicBreakUpConditions) const
    {
        return TwoLayerWithShearStressBasedUpdate(&threshold, dynamicBreakUpConditions, false, 0.3, false, 2.0, 84.0);
    }

    // The declaration order is also the order of construction: regular receives the address of
    // overall, and threshold copies the two shared pointers, so these must come first.
    OverallParameters overall;
    std::shared_ptr<double> thresholdValue;
    std::shared_ptr<int> thresholdCalls;
    SettableThreshold threshold;
    RegularRiverReachProperties regular;
};

} // namespace

TEST_F(ShearStressSortingTest, PredefinedConditionsGiveTheClampedSublayerInfluence)
{
    // Active 0.1 of fraction 0, sublayer 1.0 of fraction 1, target 0.3: 0.2 rises, x of it from the sublayer.
    const struct
    {
        // The middle case gives (0.045 - 0.03) / 0.03 = 0.5; the limits 0.03 and 0.06 themselves
        // already give exactly 0 and 1.
        double theta;
        double influence;
    } cases[] = {{0.02, 0.0}, {0.03, 0.0}, {0.045, 0.5}, {0.06, 1.0}, {0.07, 1.0}};
    for (const auto& c : cases)
    {
        // A new sorting for each case keeps data stored for cell 1 from leaking into the next one.
        TwoLayerWithShearStressBasedUpdate sorting = predefinedSorting();
        setStrata({0.1, 0.0, 0.0}, {0.0, 1.0, 0.0});
        regular.bedShearStress = stressFor(c.theta, 0.05);
        ASSERT_TRUE(sorting.sortStrata(regular, 1));
        const std::string what = "theta " + std::to_string(c.theta);
        // For x = 0.5 the rising 0.2 splits into 0.1 of each fraction, giving 0.2 and 0.1. For x =
        // 0 the active layer grows to 0.3 of fraction 0, although the sublayer loses fraction 1.
        expectFractions(regular.strataPerUnitBedSurface[0], normal, {0.1 + 0.2 * (1.0 - c.influence), 0.2 * c.influence, 0.0},
                        what);
        // The sublayer always loses its own composition, and the total volume is kept.
        expectFractions(regular.strataPerUnitBedSurface[1], normal, {0.0, 0.8, 0.0}, what);
        EXPECT_NEAR(totalVolume(regular.strataPerUnitBedSurface), 1.1, 1e-12) << what;
    }
    // Predefined conditions never ask the threshold method.
    EXPECT_EQ(*thresholdCalls, 0);
}

TEST_F(ShearStressSortingTest, RisingMaterialIsBothSharesSummedBitForBit)
{
    // Per value: a + ((a (1 - x)) / V0 + (s x) / V1) * rising, x clamped to 0 and 1; signed zeros in
    // both layers, where a full break-up must give the zero the sum gives.
    const std::vector<double> active{0.1, 0.0, -0.0};
    // With the active values above, fraction 1 pairs 0.0 with -0.0, which sums to 0.0, and
    // fraction 2 pairs two negative zeros, which stay -0.0.
    const std::vector<double> sublayer{0.4, -0.0, -0.0};
    for (const double theta : {0.02, 0.07})
    {
        TwoLayerWithShearStressBasedUpdate sorting = predefinedSorting();
        setStrata(active, sublayer);
        regular.bedShearStress = stressFor(theta, 0.05);
        // Both stresses lie well outside the range 0.03 to 0.06, so x is exactly 0 or 1 and no
        // rounding of x disturbs the bit comparison.
        const double x = theta < 0.03 ? 0.0 : 1.0;
        // The volumes must be read before sorting, which overwrites both layers.
        const double activeVolume = regular.strataPerUnitBedSurface[0].getOverallVolume();
        const double sublayerVolume = regular.strataPerUnitBedSurface[1].getOverallVolume();
        // The rise is limited by what the sublayer holds: min(0.4, 0.3 - 0.1) = 0.2.
        const double rising = std::min(sublayerVolume, 0.3 - activeVolume);
        ASSERT_TRUE(sorting.sortStrata(regular, 1));
        const std::vector<double> result = fractionsOf(regular.strataPerUnitBedSurface[0], normal);
        ASSERT_EQ(result.size(), active.size());
        for (std::size_t i = 0; i < active.size(); ++i)
        {
            // The order of operations is part of the expectation, since a regrouped formula could
            // round differently. Fraction 0 ends near 0.3 in both cases: 0.1 + (0.1 / 0.1) * 0.2
            // for x = 0 and 0.1 + (0.4 / 0.4) * 0.2 for x = 1.
            const double expected = active[i] + ((active[i] * (1.0 - x)) / activeVolume + (sublayer[i] * x) / sublayerVolume) * rising;
            EXPECT_EQ(result[i], expected) << "theta " << theta << ", fraction " << i;
            // The sign needs its own check because 0.0 == -0.0 holds, so the comparison above
            // cannot tell them apart.
            EXPECT_EQ(std::signbit(result[i]), std::signbit(expected)) << "theta " << theta << ", fraction " << i;
        }
    }
}

TEST_F(ShearStressSortingTest, RisingInOnePassGivesTheBitsOfTheSteps)
{
    // Layers whose layouts are looked up, as a cell's are, rise in one pass; fresh ones by the steps
    // through the exchange mixtures. No, half and full break-up (the sublayer's share alone).
    const std::vector<double> active{0.1, 0.03, 0.0};
    // The volumes 0.13 and 1.3 make 0.17 rise. These uneven numbers make a different order of
    // rounding likely to show in the bits.
    const std::vector<double> sublayer{0.4, 0.7, 0.2};
    for (const double theta : {0.02, 0.045, 0.07})
    {
        const std::string what = "theta " + std::to_string(theta);
        TwoLayerWithShearStressBasedUpdate sorting = predefinedSorting();
        setStrata(active, sublayer);
        regular.bedShearStress = stressFor(theta, 0.05);
        ASSERT_TRUE(sorting.sortStrata(regular, 1)) << what;
        // This has to be a copy, because the strata are replaced and sorted a second time below.
        const std::vector<Grains> bySteps = regular.strataPerUnitBedSurface;
        // Starts from the same values, stress and cell as the first run, so only the layout of the
        // grains differs.
        regular.strataPerUnitBedSurface = {withLayoutLookedUp(normalOnly(active)), withLayoutLookedUp(normalOnly(sublayer))};
        ASSERT_TRUE(sorting.sortStrata(regular, 1)) << what;
        for (std::size_t layer = 0; layer < 2; ++layer)
        {
            const Grains& result = regular.strataPerUnitBedSurface[layer];
            EXPECT_TRUE(BitwiseComparison::sameBits(fractionsOf(result, normal), fractionsOf(bySteps[layer], normal)))
                << what << ", layer " << layer;
            // The volume reported by the sorted layer must also agree bit for bit with the volume
            // reported by a copy of it.
            EXPECT_TRUE(BitwiseComparison::sameBits(result.getOverallVolume(), Grains(result).getOverallVolume())) << what << ", layer " << layer;
        }
    }
}

// At x = 1 the active layer gains exactly what the sublayer loses, so the sum of each fraction is
// kept, which a smaller x does not ensure. Here 0.2 of 1.0 rises: the active layer becomes 0.07,
// 0.15, 0.08 and the sublayer 0.16, 0.4, 0.24.
TEST_F(ShearStressSortingTest, FullBreakUpConservesEveryFractionAndMatchesContinuousUpdate)
{
    const std::vector<double> active{0.03, 0.05, 0.02};
    const std::vector<double> sublayer{0.2, 0.5, 0.3};
    TwoLayerWithShearStressBasedUpdate sorting = predefinedSorting();
    setStrata(active, sublayer);
    regular.bedShearStress = stressFor(0.08, 0.05);
    const std::vector<double> before = fractionSums(regular.strataPerUnitBedSurface, normal);
    ASSERT_TRUE(sorting.sortStrata(regular, 1));
    const std::vector<double> after = fractionSums(regular.strataPerUnitBedSurface, normal);
    for (std::size_t i = 0; i < before.size(); ++i)
    {
        EXPECT_NEAR(after[i], before[i], 1e-15) << "fraction " << i;
    }

    // The comparison needs its own reach with the starting values, as the first one has already
    // been sorted.
    RegularRiverReachProperties continuous(&overall);
    continuous.strataPerUnitBedSurface = {normalOnly(active), normalOnly(sublayer)};
    TwoLayerWithContinuousUpdate(0.3, false, 2.0, 84.0).sortStrata(continuous, 1);
    for (std::size_t layer = 0; layer < 2; ++layer)
    {
        expectFractions(regular.strataPerUnitBedSurface[layer], normal,
                        fractionsOf(continuous.strataPerUnitBedSurface[layer], normal),
                        "layer " + std::to_string(layer));
    }
}

TEST_F(ShearStressSortingTest, EmptyActiveLayerReceivesExactlyWhatTheSublayerGivesUp)
{
    // Without an active composition to lend, sublayer material alone rises whatever the break-up
    // conditions say (here they would say x = 0 or leave x undefined).
    const std::vector<double> sublayer{0.2, 0.6, 0.2};
    const struct
    {
        const char* name;
        bool predefined;
        // Requests a move in the same cell beforehand, so that derived conditions already exist
        // when the active layer is found empty.
        bool earlierMove;
    } cases[] = {
        {"predefined conditions, x = 0", true, false},
        {"derived conditions, none yet", false, false},
        {"derived conditions from an earlier move", false, true},
    };
    for (const auto& c : cases)
    {
        TwoLayerWithShearStressBasedUpdate sorting = c.predefined ? predefinedSorting() : derivedSorting(false);
        // Zero stress gives theta = 0 and so x = 0 with predefined limits, which would draw the
        // whole rise from an active layer that has nothing to offer.
        regular.bedShearStress = 0.0;
        if (c.earlierMove)
        {
            setStrata({0.0, 0.1, 0.0}, {1.0, 0.0, 0.0});
            // Uses cell 7 like the checked call below; under another number the stored conditions
            // would not apply to it.
            sorting.sortStrata(regular, 7);
        }
        setStrata({0.0, 0.0, 0.0}, sublayer);
        const std::vector<double> before = fractionSums(regular.strataPerUnitBedSurface, normal);
        ASSERT_TRUE(sorting.sortStrata(regular, 7)) << c.name;
        // The empty layer needs the full 0.3, which is 30 percent of each sublayer fraction: 0.06,
        // 0.18 and 0.06.
        expectFractions(regular.strataPerUnitBedSurface[0], normal, {0.06, 0.18, 0.06}, c.name);
        expectFractions(regular.strataPerUnitBedSurface[1], normal, {0.14, 0.42, 0.14}, c.name);
        const std::vector<double> after = fractionSums(regular.strataPerUnitBedSurface, normal);
        for (std::size_t i = 0; i < before.size(); ++i)
        {
            EXPECT_NEAR(after[i], before[i], 1e-15) << c.name << ", fraction " << i;
        }
    }
}

TEST_F(ShearStressSortingTest, UsedUpSublayerIsRememberedPerCellAndCarriedByCopies)
{
    TwoLayerWithShearStressBasedUpdate sorting = predefinedSorting();
    regular.bedShearStress = stressFor(0.01, 0.05); // x = 0
    // The target asks for 0.2 but the sublayer holds only 0.1, so the rise stops at 0.1 and
    // empties it. Its composition, all fraction 1, is then what cell 3 has to remember.
    setStrata({0.1, 0.0, 0.0}, {0.0, 0.1, 0.0});
    ASSERT_TRUE(sorting.sortStrata(regular, 3));
    expectFractions(regular.strataPerUnitBedSurface[0], normal, {0.2, 0.0, 0.0}, "after rising");
    EXPECT_NEAR(regular.strataPerUnitBedSurface[1].getOverallVolume(), 0.0, 1e-15);

    // The copy is made only after the sublayer was used up, so the remembered composition must
    // travel with it. The unique_ptr takes over the raw pointer and deletes it.
    const std::unique_ptr<StrataSorting> copy(sorting.createStrataSortingPointerCopy());
    for (StrataSorting* s : {static_cast<StrataSorting*>(&sorting), copy.get()})
    {
        // The sinking 0.2 takes the remembered composition, the active layer keeps its own.
        setStrata({0.0, 0.0, 0.5}, {0.0, 0.0, 0.0});
        ASSERT_TRUE(s->sortStrata(regular, 3));
        // Of 0.5 in fraction 2 the active layer keeps 0.3. The sunk 0.2 appears as fraction 1 in
        // the sublayer, so the total volume is kept but the fraction sums are not.
        expectFractions(regular.strataPerUnitBedSurface[0], normal, {0.0, 0.0, 0.3}, "active");
        expectFractions(regular.strataPerUnitBedSurface[1], normal, {0.0, 0.2, 0.0}, "remembered");
    }
    // Another cell has no remembered sublayer: the sinking volume takes the active layer's proportions.
    setStrata({0.1, 0.0, 0.4}, {0.0, 0.0, 0.0});
    ASSERT_TRUE(sorting.sortStrata(regular, 4));
    // The surplus 0.2 splits like the active layer, 0.1 to 0.4, which moves 0.04 and 0.16 down.
    expectFractions(regular.strataPerUnitBedSurface[0], normal, {0.06, 0.0, 0.24}, "other cell, active");
    expectFractions(regular.strataPerUnitBedSurface[1], normal, {0.04, 0.0, 0.16}, "other cell, sublayer");
}

TEST_F(ShearStressSortingTest, DownwardIntoNonEmptySublayerKeepsBothCompositions)
{
    TwoLayerWithShearStressBasedUpdate sorting = predefinedSorting();
    setStrata({0.1, 0.3, 0.1}, {0.5, 0.25, 0.25});
    ASSERT_TRUE(sorting.sortStrata(regular, 1));
    // The active layer shrinks from 0.5 to 0.3 by the factor 0.6. The sublayer grows from 1.0 to
    // 1.2 by the factor 1.2, so the sunk 0.2 takes the sublayer's proportions.
    expectFractions(regular.strataPerUnitBedSurface[0], normal, {0.06, 0.18, 0.06}, "active");
    expectFractions(regular.strataPerUnitBedSurface[1], normal, {0.6, 0.3, 0.3}, "sublayer");
    // A layer already at its target is left alone.
    EXPECT_FALSE(sorting.sortStrata(regular, 1));
}

TEST_F(ShearStressSortingTest, DerivedConditionsAreFixedOrFollowTheBed)
{
    // Active: all 8 mm (D50 interpolates to sqrt(1 * 8) mm), sublayer all 1 mm: p = 8^(2/3) = 4.
    const double medianDiameter = std::sqrt(0.001 * 0.008);
    // theta(D50) = 0.125; thresholds 0.05 (active 0.2): x = 0.075 / 0.15 = 0.5; 0.1 (active 0.4): x = 0.025 / 0.3.
    const double firstInfluence = 0.5;
    // The higher threshold applies to a later move only if the conditions are derived again, so it
    // separates fixed from dynamic behaviour.
    const double secondInfluence = 0.025 / 0.3;
    for (bool dynamic : {false, true})
    {
        *thresholdValue = 0.05;
        *thresholdCalls = 0;
        // Built inside the loop, so neither mode finds conditions stored by the other.
        TwoLayerWithShearStressBasedUpdate sorting = derivedSorting(dynamic);
        regular.bedShearStress = stressFor(0.125, medianDiameter);
        for (double thresholdAtThisMove : {0.05, 0.1})
        {
            *thresholdValue = thresholdAtThisMove;
            setStrata({0.0, 0.1, 0.0}, {1.0, 0.0, 0.0});
            ASSERT_TRUE(sorting.sortStrata(regular, 1));
            // The active layer starts without fraction 0, so all of it has come from the sublayer.
            // Divided by the rising 0.2 it gives x directly; 0.1 found there means x = 0.5.
            const double influence = fractionsOf(regular.strataPerUnitBedSurface[0], normal)[0] / 0.2;
            const double expected = (dynamic && thresholdAtThisMove == 0.1) ? secondInfluence : firstInfluence;
            EXPECT_NEAR(influence, expected, 1e-12) << "dynamic " << dynamic << ", threshold " << thresholdAtThisMove;
        }
        // Two moves in one cell cost two threshold calls when dynamic, but one when the conditions
        // are fixed at the first move.
        EXPECT_EQ(*thresholdCalls, dynamic ? 2 : 1);
        // A second cell derives its own data from the threshold in force now.
        setStrata({0.0, 0.1, 0.0}, {1.0, 0.0, 0.0});
        // The threshold is still 0.1 from the last pass of the inner loop, so cell 2 gets the
        // second influence in both modes.
        ASSERT_TRUE(sorting.sortStrata(regular, 2));
        EXPECT_NEAR(fractionsOf(regular.strataPerUnitBedSurface[0], normal)[0] / 0.2, secondInfluence, 1e-12);
        EXPECT_EQ(*thresholdCalls, dynamic ? 3 : 2);
    }
}

TEST_F(ShearStressSortingTest, FixedConditionsOfEachCellStayWhenFurtherCellsJoin)
{
    // As above: threshold 0.05 gives x = 0.5, 0.1 gives x = 0.025 / 0.3.
    const double medianDiameter = std::sqrt(0.001 * 0.008);
    TwoLayerWithShearStressBasedUpdate sorting = derivedSorting(false);
    regular.bedShearStress = stressFor(0.125, medianDiameter);
    // Refills the layers, sorts in the given cell and returns x, read as the share of fraction 0
    // in the rising 0.2.
    const auto influenceIn = [&](int cellID) {
        setStrata({0.0, 0.1, 0.0}, {1.0, 0.0, 0.0});
        EXPECT_TRUE(sorting.sortStrata(regular, cellID));
        return fractionsOf(regular.strataPerUnitBedSurface[0], normal)[0] / 0.2;
    };
    // The cell numbers are neither sorted nor consecutive, so a new cell may have to be stored
    // before or after existing ones without mixing up their data.
    const std::vector<std::pair<int, double>> firstVisits{{5, 0.05}, {2, 0.1}, {9, 0.1}};
    for (const auto& [cellID, thresholdAtFirstVisit] : firstVisits)
    {
        *thresholdValue = thresholdAtFirstVisit;
        // The result is not needed; this visit only makes the cell store its conditions.
        influenceIn(cellID);
    }
    EXPECT_EQ(*thresholdCalls, 3);
    *thresholdValue = 0.2;
    // With the threshold now at 0.2, theta = 0.125 would lie below it and give x = 0. Conditions
    // derived again instead of looked up would therefore show at once.
    for (int cellID : {9, 5, 2})
    {
        EXPECT_NEAR(influenceIn(cellID), cellID == 5 ? 0.5 : 0.025 / 0.3, 1e-12) << "cell " << cellID;
    }
    // A copy takes every cell's data along.
    const std::unique_ptr<StrataSorting> copy(sorting.createStrataSortingPointerCopy());
    // The layers are set by hand because influenceIn sorts with the original object, not with the
    // copy.
    setStrata({0.0, 0.1, 0.0}, {1.0, 0.0, 0.0});
    ASSERT_TRUE(copy->sortStrata(regular, 5));
    EXPECT_NEAR(fractionsOf(regular.strataPerUnitBedSurface[0], normal)[0] / 0.2, 0.5, 1e-12);
    // Still the three calls of the first visits: neither the return visits nor the copy asked the
    // threshold again.
    EXPECT_EQ(*thresholdCalls, 3);
}

// With p = 1 both critical values coincide, so the linear rise between them has no width and its
// formula would divide by zero. Break-up is then full only if theta is strictly above the
// threshold.
TEST_F(ShearStressSortingTest, CoarserSublayerMakesTheBreakUpAbrupt)
{
    // Active all 1 mm (D50 = 1 mm), sublayer all 8 mm: p = 1, x jumps from 0 to 1 at the threshold.
    setStrata({0.1, 0.0, 0.0}, {0.0, 1.0, 0.0});
    regular.bedShearStress = 20.0;
    // Theta is taken from the library function, so that it can serve unchanged as the threshold in
    // the case of exact equality.
    const double theta = BasicCalculations::calculateDimensionlessShearStress(0.001, regular);
    const struct
    {
        double threshold;
        double influence;
    } cases[] = {{theta * 0.999, 1.0}, {theta, 0.0}, {theta * 1.001, 0.0}};
    for (const auto& c : cases)
    {
        *thresholdValue = c.threshold;
        TwoLayerWithShearStressBasedUpdate sorting = derivedSorting(false);
        setStrata({0.1, 0.0, 0.0}, {0.0, 1.0, 0.0});
        ASSERT_TRUE(sorting.sortStrata(regular, 1));
        expectFractions(regular.strataPerUnitBedSurface[0], normal, {0.1 + 0.2 * (1.0 - c.influence), 0.2 * c.influence, 0.0},
                        "threshold " + std::to_string(c.threshold));
    }
}

TEST_F(ShearStressSortingTest, RecordHoldsTheParametersButNoPerCellCaches)
{
    TwoLayerWithShearStressBasedUpdate sorting = predefinedSorting();
    // Fill both caches first: they must not reach the record.
    regular.bedShearStress = stressFor(0.045, 0.05);
    setStrata({0.1, 0.0, 0.0}, {0.0, 0.1, 0.0});
    // x = 0.5 is used for this cell, and the rise takes all of the sublayer's 0.1, which leaves a
    // used-up composition to remember.
    sorting.sortStrata(regular, 3);
    const ConstructionVariables record = sorting.createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::StrataSorting);
    EXPECT_EQ(record.realisationType, "TwoLayerWithShearStressBasedUpdate");
    std::set<std::string> doubles;
    for (const auto& entry : record.labelledDoubles)
    {
        doubles.insert(entry.first);
        EXPECT_EQ(entry.second.size(), 1u) << entry.first;
    }
    // Comparing the whole set of names makes an additional label fail as well as a lacking one.
    EXPECT_EQ(doubles, (std::set<std::string>{"layerThickness", "layerThicknessFactor", "referenceGrainSizePercentile",
                                              "referenceMedianDiameter", "thetaCriticalForActiveLayer", "thetaCriticalForSublayer"}));
    EXPECT_EQ(record.labelledBools.size(), 3u);
    EXPECT_EQ(record.labelledBools.at("dynamicLayerThickness"), std::vector<bool>{false});
    EXPECT_EQ(record.labelledBools.at("dynamicBreakUpConditions"), std::vector<bool>{false});
    EXPECT_EQ(record.labelledBools.at("usePredefinedBreakUpConditions"), std::vector<bool>{true});
    EXPECT_TRUE(record.labelledInts.empty());
    EXPECT_TRUE(record.labelledStrings.empty());
    ASSERT_EQ(record.labelledObjects.size(), 1u);
    ASSERT_EQ(record.labelledObjects.at("thresholdCalculationMethod").size(), 1u);
    // The nested record comes from SettableThreshold, which shows that the sorting asks its
    // threshold method to describe itself.
    EXPECT_EQ(record.labelledObjects.at("thresholdCalculationMethod")[0].realisationType, "ConstantThresholdForInitiationOfBedloadMotion");
    EXPECT_DOUBLE_EQ(record.labelledDoubles.at("layerThickness")[0], 0.3);
    EXPECT_DOUBLE_EQ(record.labelledDoubles.at("layerThicknessFactor")[0], 2.0);
    EXPECT_DOUBLE_EQ(record.labelledDoubles.at("referenceGrainSizePercentile")[0], 84.0);
    EXPECT_DOUBLE_EQ(record.labelledDoubles.at("referenceMedianDiameter")[0], 0.05);
    // This tolerance is wider than the few units in the last place that EXPECT_DOUBLE_EQ allows,
    // so a small rounding difference in the active layer's value is accepted.
    EXPECT_NEAR(record.labelledDoubles.at("thetaCriticalForActiveLayer")[0], 0.06, 1e-15);
    EXPECT_DOUBLE_EQ(record.labelledDoubles.at("thetaCriticalForSublayer")[0], 0.03);
}

TEST_F(ShearStressSortingTest, RecordWithoutPredefinedConditionsCarriesNaN)
{
    // The constructor without break-up conditions sets them to NaN, never leaves them indeterminate.
    const ConstructionVariables record = derivedSorting(true).createConstructionVariables();
    for (const char* key : {"referenceMedianDiameter", "thetaCriticalForActiveLayer", "thetaCriticalForSublayer"})
    {
        ASSERT_EQ(record.labelledDoubles.at(key).size(), 1u) << key;
        // NaN is unequal to itself, so an equality check could not confirm it.
        EXPECT_TRUE(std::isnan(record.labelledDoubles.at(key)[0])) << key;
    }
    EXPECT_EQ(record.labelledBools.at("usePredefinedBreakUpConditions"), std::vector<bool>{false});
    EXPECT_EQ(record.labelledBools.at("dynamicBreakUpConditions"), std::vector<bool>{true});
}

TEST_F(ShearStressSortingTest, ConstructorFailures)
{
    const SettableThreshold* method = &threshold;
    const struct
    {
        std::function<void()> construct;
        // The full text is compared, so a changed message fails too. nothingThrown marks the case
        // that must construct without an exception: three NaN values are accepted there even with
        // predefined conditions.
        const char* message;
    } cases[] = {
        {[&] { TwoLayerWithShearStressBasedUpdate(method, false, true, 0.3, false, 2.0, 84.0); },
         "For TwoLayerWithShearStressBasedUpdate the variables referenceMedianDiameter, thetaCriticalForActiveLayer and thetaCriticalForSublayer are needed, if usePredefinedBreakUpConditions."},
        {[&] { TwoLayerWithShearStressBasedUpdate(method, false, false, 0.0, false, 2.0, 84.0); },
         "For TwoLayerWithContinuousUpdate a positive, non-zero layerThickness is needed."},
        {[&] { TwoLayerWithShearStressBasedUpdate(method, false, true, 0.05, 0.06, 0.03, 0.3, false, -1.0, 84.0); },
         "For TwoLayerWithContinuousUpdate a positive, non-zero layerThicknessFactor is needed."},
        // Checked in the order diameter, sublayer, difference.
        {[&] { TwoLayerWithShearStressBasedUpdate(method, false, true, 0.0, 0.01, 0.0, 0.3, false, 2.0, 84.0); },
         "For TwoLayerWithShearStressBasedUpdate a positive, non-zero referenceMedianDiameter is needed."},
        {[&] { TwoLayerWithShearStressBasedUpdate(method, false, true, 0.05, 0.01, 0.0, 0.3, false, 2.0, 84.0); },
         "For TwoLayerWithShearStressBasedUpdate a positive, non-zero thetaCriticalForSublayer is needed."},
        {[&] { TwoLayerWithShearStressBasedUpdate(method, false, true, 0.05, 0.03, 0.03, 0.3, false, 2.0, 84.0); },
         "For TwoLayerWithShearStressBasedUpdate the thetaCriticalForActiveLayer needs to be larger than the thetaCriticalForSublayer."},
        {[&] { TwoLayerWithShearStressBasedUpdate(method, false, true, notANumber, notANumber, notANumber, 0.3, false, 2.0, 84.0); }, nothingThrown},
    };
    for (const auto& c : cases)
    {
        // Where several arguments are invalid, the text also shows which check comes first:
        // diameter 0 and sublayer value 0 together must report the diameter.
        EXPECT_EQ(thrownText(c.construct), c.message);
    }
    TwoLayerWithShearStressBasedUpdate sorting = predefinedSorting();
    // A single layer is refused when sorting, not at construction, since the strata only arrive
    // with the reach.
    regular.strataPerUnitBedSurface = {normalOnly({0.1, 0.0, 0.0})};
    EXPECT_EQ(thrownText([&] { sorting.sortStrata(regular, 1); }), "Action on strata consisting of any other number than two layers.");
}
