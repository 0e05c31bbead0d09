/*
 * Checks how strata sortings bring the active layer, element 0, back to its target thickness by
 * exchanging grains with the layer below. A test fills the strata of the fixture's cell, calls the
 * sorting and reads the same strata back, since they are changed in place; the return value tells
 * whether material moved. One sorting leaves the strata alone. The other needs exactly two layers
 * and may first recompute its thickness from the active layer's grains. Volumes must be conserved
 * per grain kind and fraction, not just in total.
 */
#include "state/SingleLayerNoSorting.h"
#include "state/TwoLayerWithContinuousUpdate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/NormalGrains.h"
#include "foundation/TracerGrains.h"
#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"
#include "support/ThrownText.h"
#include "support/GrainMixtures.h"

namespace
{

using namespace Kavrino;
using GrainKind = CombinerVariables::TypesOfGrains;

const std::string notTwoLayers = "Action on strata consisting of any other number than two layers.";

// Active layers and sublayers of one fraction each, so volumes are read off directly.
Grains single(double volume)
{
    return normalAndTracer({volume}, {0.0});
}


// Per kind and fraction, the sum over all layers.
std::vector<std::vector<double>> columnSums(const std::vector<Grains>& strata)
{
    return {fractionSums(strata, GrainKind::NormalGrains), fractionSums(strata, GrainKind::TracerGrains)};
}

void expectConserved(const std::vector<std::vector<double>>& before, const std::vector<Grains>& strata)
{
    const std::vector<std::vector<double>> after = columnSums(strata);
    // A failed assertion leaves only this helper, which is enough to keep the loops below from
    // indexing past the shorter result.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t k = 0; k < before.size(); ++k)
    {
        for (std::size_t i = 0; i < before[k].size(); ++i)
        {
            EXPECT_NEAR(after[k][i], before[k][i], 1e-14) << "kind " << k << " fraction " << i;
        }
    }
}

class StrataSortingTest : public ::testing::Test
{
protected:
    StrataSortingTest()
        : overall(1000.0, 2650.0, 0.2, 9.81, 40.0, {0.025, 0.05, 0.1}, 1.0, 0.0, 100.0, 0.5, 0.01, 1.0, false, false, false),
          cell(&overall)
    {
    }

    OverallParameters overall;
    RegularRiverReachProperties cell;
};

TEST_F(StrataSortingTest, SingleLayerNoSortingNeverChangesAnything)
{
    SingleLayerNoSorting sorting(0.3);
    // An empty stratigraphy is accepted here, whereas the two-layer sorting throws for it.
    EXPECT_FALSE(sorting.sortStrata(cell, 4)); // no layers at all
    // The active layer is well below the thickness of 0.3 and there are three layers. Either would
    // matter to the two-layer sorting, but nothing may move here.
    cell.strataPerUnitBedSurface = {single(0.1), single(1.0), single(2.0)};
    EXPECT_FALSE(sorting.sortStrata(cell, 4));
    sorting.updateLayerThickness(cell);
    EXPECT_DOUBLE_EQ(sorting.layerThickness, 0.3);
    EXPECT_DOUBLE_EQ(cell.strataPerUnitBedSurface[0].getOverallVolume(), 0.1);

    const ConstructionVariables record = sorting.createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::StrataSorting);
    EXPECT_EQ(record.realisationType, "SingleLayerNoSorting");
    EXPECT_EQ(record.labelledDoubles.at("layerThickness"), std::vector<double>{0.3});
    EXPECT_EQ(record.labelledDoubles.size(), 1u);

    std::unique_ptr<StrataSorting> copy(sorting.createStrataSortingPointerCopy());
    ASSERT_NE(dynamic_cast<SingleLayerNoSorting*>(copy.get()), nullptr);
    EXPECT_DOUBLE_EQ(copy->layerThickness, 0.3);
}

// Layer volumes before and after one call. In the case \"Upward\" the active layer of 0.1 lacks
// 0.2 to the target of 0.3, so the sublayer falls from 1.0 to 0.8. An empty sublayer has nothing
// to give, so the deficit remains and the call reports no change.
struct TwoLayerCase
{
    const char* name;
    double active;
    double sublayer;
    bool changed;
    double activeAfter;
    double sublayerAfter;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const TwoLayerCase& c, std::ostream* os)
{
    *os << c.name;
}

// The fixture derives from the plain test class, so the parameter access is mixed in as a second
// base.
class TwoLayerVolumes : public StrataSortingTest, public ::testing::WithParamInterface<TwoLayerCase>
{
};

TEST_P(TwoLayerVolumes, RestoresTargetThickness)
{
    const TwoLayerCase& c = GetParam();
    TwoLayerWithContinuousUpdate sorting(0.3, false, 1.0, 84.0);
    cell.strataPerUnitBedSurface = {single(c.active), single(c.sublayer)};
    EXPECT_EQ(sorting.sortStrata(cell, 0), c.changed);
    EXPECT_NEAR(cell.strataPerUnitBedSurface[0].getOverallVolume(), c.activeAfter, 1e-15);
    EXPECT_NEAR(cell.strataPerUnitBedSurface[1].getOverallVolume(), c.sublayerAfter, 1e-15);
    EXPECT_DOUBLE_EQ(sorting.layerThickness, 0.3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TwoLayerVolumes,
    ::testing::Values(TwoLayerCase{"Upward", 0.1, 1.0, true, 0.3, 0.8},
                      TwoLayerCase{"Downward", 0.5, 1.0, true, 0.3, 1.2},
                      TwoLayerCase{"OnTarget", 0.3, 1.0, false, 0.3, 1.0},
                      TwoLayerCase{"EmptySublayer", 0.1, 0.0, false, 0.1, 0.0},
                      TwoLayerCase{"WholeSublayerRises", 0.1, 0.1, true, 0.2, 0.0},
                      TwoLayerCase{"DownwardIntoEmptySublayer", 0.5, 0.0, true, 0.3, 0.2}),
    [](const ::testing::TestParamInfo<TwoLayerCase>& info) { return std::string(info.param.name); });

TEST_F(StrataSortingTest, TwoLayerMovesMaterialWithTheSourceCompositionAndConservesEveryFraction)
{
    TwoLayerWithContinuousUpdate sorting(0.3, false, 1.0, 84.0);

    // Upward: 0.2 of the sublayer's composition rises.
    cell.strataPerUnitBedSurface = {normalAndTracer({0.05, 0.05, 0.0}, {0.0, 0.0, 0.0}),
                                    normalAndTracer({0.1, 0.4, 0.3}, {0.05, 0.15, 0.0})};
    auto before = columnSums(cell.strataPerUnitBedSurface);
    EXPECT_TRUE(sorting.sortStrata(cell, 0));
    expectFractions(cell.strataPerUnitBedSurface[0], GrainKind::NormalGrains, {0.07, 0.13, 0.06}, 1e-14);
    expectFractions(cell.strataPerUnitBedSurface[0], GrainKind::TracerGrains, {0.01, 0.03, 0.0}, 1e-14);
    expectConserved(before, cell.strataPerUnitBedSurface);

    // Downward: 0.2 of the active layer's composition sinks.
    cell.strataPerUnitBedSurface = {normalAndTracer({0.1, 0.2, 0.1}, {0.1, 0.0, 0.0}),
                                    normalAndTracer({0.0, 0.0, 0.0}, {0.0, 0.0, 0.0})};
    before = columnSums(cell.strataPerUnitBedSurface);
    EXPECT_TRUE(sorting.sortStrata(cell, 0));
    expectFractions(cell.strataPerUnitBedSurface[1], GrainKind::NormalGrains, {0.04, 0.08, 0.04}, 1e-14);
    expectFractions(cell.strataPerUnitBedSurface[1], GrainKind::TracerGrains, {0.04, 0.0, 0.0}, 1e-14);
    expectConserved(before, cell.strataPerUnitBedSurface);

    // A sublayer that holds less than the deficit rises whole; nothing is created.
    cell.strataPerUnitBedSurface = {normalAndTracer({0.02, 0.0, 0.0}, {0.0, 0.0, 0.0}),
                                    normalAndTracer({0.01, 0.03, 0.0}, {0.0, 0.02, 0.04})};
    before = columnSums(cell.strataPerUnitBedSurface);
    EXPECT_TRUE(sorting.sortStrata(cell, 0));
    // The deficit is 0.28 but the sublayer holds only 0.1. It must end at zero, without rounding
    // remains, positive or negative.
    EXPECT_TRUE(cell.strataPerUnitBedSurface[1].areFractionsZero());
    expectFractions(cell.strataPerUnitBedSurface[0], GrainKind::NormalGrains, {0.03, 0.03, 0.0}, 1e-14);
    expectFractions(cell.strataPerUnitBedSurface[0], GrainKind::TracerGrains, {0.0, 0.02, 0.04}, 1e-14);
    expectConserved(before, cell.strataPerUnitBedSurface);
}

// The sortings of all cells form what moves in mixtures they share: a sorting after cells of another
// layout, in either direction, gives bit for bit what it gives first.
TEST_F(StrataSortingTest, TwoLayerResultsDoNotDependOnTheCellsSortedBefore)
{
    // The layouts differ in the number of fractions and in whether tracers are present, and the
    // moves go both up and down. Remains of an earlier cell in a shared mixture would therefore
    // show as a wrong size, kind or value.
    const std::vector<std::vector<Grains>> cases = {
        {normalOnly({0.05, 0.05, 0.0}), normalOnly({0.1, 0.4, 0.3})},
        {normalAndTracer({0.1, 0.2, 0.1}, {0.1, 0.0, 0.0}), normalAndTracer({0.0, 0.3, 0.0}, {0.2, 0.0, 0.1})},
        {normalOnly({0.3, 0.2}), normalOnly({0.5, 0.25})},
        {normalAndTracer({0.02, 0.0, 0.0}, {0.0, 0.0, 0.0}), normalAndTracer({0.01, 0.03, 0.0}, {0.0, 0.02, 0.04})}};
    std::vector<std::vector<Grains>> first;
    for (const std::vector<Grains>& strata : cases)
    {
        TwoLayerWithContinuousUpdate sorting(0.3, false, 1.0, 84.0);
        cell.strataPerUnitBedSurface = strata;
        EXPECT_TRUE(sorting.sortStrata(cell, 0));
        first.push_back(cell.strataPerUnitBedSurface);
    }
    // Again in the opposite order, each by a sorting of its own.
    for (std::size_t c = cases.size(); c-- > 0;)
    {
        TwoLayerWithContinuousUpdate sorting(0.3, false, 1.0, 84.0);
        cell.strataPerUnitBedSurface = cases[c];
        EXPECT_TRUE(sorting.sortStrata(cell, 0));
        for (std::size_t layer = 0; layer < 2; ++layer)
        {
            for (GrainKind kind : cell.strataPerUnitBedSurface[layer].getTypesOfGrains())
            {
                // Compared without tolerance on purpose: even a difference in the last bit would
                // mean that the order of the cells influences the result.
                EXPECT_EQ(fractionsOf(cell.strataPerUnitBedSurface[layer], kind), fractionsOf(first[c][layer], kind))
                    << "case " << c << " layer " << layer;
            }
        }
    }
}

TEST_F(StrataSortingTest, TwoLayerNeedsExactlyTwoLayers)
{
    TwoLayerWithContinuousUpdate sorting(0.3, false, 1.0, 84.0);
    for (std::size_t layers : {0u, 1u, 3u})
    {
        cell.strataPerUnitBedSurface.assign(layers, single(0.1));
        EXPECT_EQ(thrownText([&] { sorting.sortStrata(cell, 0); }), notTwoLayers) << layers << " layers";
        // The layer count has to be checked before grains move, so a refused call leaves the
        // strata as they were.
        for (const Grains& layer : cell.strataPerUnitBedSurface)
        {
            EXPECT_DOUBLE_EQ(layer.getOverallVolume(), 0.1);
        }
    }
}

TEST_F(StrataSortingTest, TwoLayerConstructorChecks)
{
    const std::string thickness = "For TwoLayerWithContinuousUpdate a positive, non-zero layerThickness is needed.";
    const std::string factor = "For TwoLayerWithContinuousUpdate a positive, non-zero layerThicknessFactor is needed.";
    EXPECT_EQ(thrownText([] { TwoLayerWithContinuousUpdate(0.0, false, 1.0, 50.0); }), thickness);
    EXPECT_EQ(thrownText([] { TwoLayerWithContinuousUpdate(-0.1, true, -1.0, 50.0); }), thickness); // thickness first
    EXPECT_EQ(thrownText([] { TwoLayerWithContinuousUpdate(0.1, false, 0.0, 50.0); }), factor);     // also when not dynamic
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Neither a NaN thickness, a NaN factor nor a percentile of 500 is refused by the constructor,
    // so acceptance there does not prove that the values are usable.
    EXPECT_NO_THROW(TwoLayerWithContinuousUpdate(nan, false, nan, 500.0));
}

TEST_F(StrataSortingTest, DynamicThicknessIsUpdatedBeforeTheComparison)
{
    // The start value of 0.3 must be replaced before sorting. With 2.0 times the median the target
    // is 0.1, the active layer of 0.04 takes 0.06, and the sublayer of 1.0 keeps 0.94. Sorting
    // with the old 0.3 would leave 0.74.
    TwoLayerWithContinuousUpdate sorting(0.3, true, 2.0, 50.0);
    // Median of fractions (1, 1, 2) over diameters (0.025, 0.05, 0.1) is 0.05: thickness 0.1.
    cell.strataPerUnitBedSurface = {normalAndTracer({0.01, 0.01, 0.02}, {0.0, 0.0, 0.0}),
                                    normalAndTracer({0.25, 0.25, 0.5}, {0.0, 0.0, 0.0})};
    EXPECT_TRUE(sorting.sortStrata(cell, 0));
    EXPECT_NEAR(sorting.layerThickness, 0.1, 1e-15);
    EXPECT_NEAR(cell.strataPerUnitBedSurface[0].getOverallVolume(), 0.1, 1e-15);
    EXPECT_NEAR(cell.strataPerUnitBedSurface[1].getOverallVolume(), 0.94, 1e-15);
    // The record holds the recomputed thickness, not the constructor argument.
    EXPECT_NEAR(sorting.createConstructionVariables().labelledDoubles.at("layerThickness").at(0), 0.1, 1e-15);

    // The copy carries the recomputed thickness and is independent of its source.
    std::unique_ptr<StrataSorting> copy(sorting.createStrataSortingPointerCopy());
    ASSERT_NE(dynamic_cast<TwoLayerWithContinuousUpdate*>(copy.get()), nullptr);
    EXPECT_NEAR(copy->layerThickness, 0.1, 1e-15);
    sorting.layerThickness = 0.7;
    EXPECT_NEAR(copy->layerThickness, 0.1, 1e-15);

    // An empty active layer has no median: the previous thickness stays.
    TwoLayerWithContinuousUpdate fresh(0.3, true, 2.0, 50.0);
    cell.strataPerUnitBedSurface = {normalAndTracer({0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}),
                                    normalAndTracer({0.25, 0.25, 0.5}, {0.0, 0.0, 0.0})};
    fresh.updateLayerThickness(cell);
    EXPECT_DOUBLE_EQ(fresh.layerThickness, 0.3);
    EXPECT_TRUE(fresh.sortStrata(cell, 0));
    // The sorting has just filled the active layer with grains of median 0.05, which would now
    // give 0.1. The thickness still reads 0.3 because it is computed before the move and not again
    // after it.
    EXPECT_DOUBLE_EQ(fresh.layerThickness, 0.3);
    EXPECT_NEAR(cell.strataPerUnitBedSurface[0].getOverallVolume(), 0.3, 1e-15);
}

TEST_F(StrataSortingTest, TwoLayerRecord)
{
    TwoLayerWithContinuousUpdate sorting(0.3, true, 2.5, 84.0);
    const ConstructionVariables record = sorting.createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::StrataSorting);
    EXPECT_EQ(record.realisationType, "TwoLayerWithContinuousUpdate");
    EXPECT_EQ(record.labelledDoubles.at("layerThickness"), std::vector<double>{0.3});
    EXPECT_EQ(record.labelledBools.at("dynamicLayerThickness"), std::vector<bool>{true});
    EXPECT_EQ(record.labelledDoubles.at("layerThicknessFactor"), std::vector<double>{2.5});
    EXPECT_EQ(record.labelledDoubles.at("referenceGrainSizePercentile"), std::vector<double>{84.0});
    // The sizes are checked as well, so an entry added to the record fails here until this test is
    // extended.
    EXPECT_EQ(record.labelledDoubles.size(), 3u);
    EXPECT_EQ(record.labelledBools.size(), 1u);
    EXPECT_TRUE(record.labelledObjects.empty());
}

} // namespace
