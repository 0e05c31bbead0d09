/*
 * Checks the sortings that keep the active layer within thresholds by passing slices through a
 * whole stratigraphy. Element 0 is the active layer and the last element is the bottom store. In a
 * rising pass element 1 merges into the active layer and a slice cut from the bottom takes a place
 * in the stack; in a sinking pass a slice of the active layer is inserted below it and the lowest
 * layers merge. The number of layers stays the same. Tests compare layer volumes and the sums per
 * kind and fraction, and also cover constructor checks, derived thresholds, records and copies.
 */
#include "state/StratigraphyWithOLDConstantThresholdBasedUpdate.h"
#include "state/StratigraphyWithThresholdBasedUpdate.h"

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

// Both sortings have to report the same text, which is why it is kept once.
const std::string lessThanTwoLayers = "Action on strata consisting of less than two layers.";
const double nan = std::numeric_limits<double>::quiet_NaN();

// A layer of the given volume whose composition differs from layer to layer.
Grains layer(double volume, int composition)
{
    // The share runs through 0.1, 0.3, 0.5 and 0.7 and repeats after four layers. It is split
    // evenly between normal and tracer grains of fraction 0, and the rest is normal fraction 1, so
    // the parts add up to the volume. Layer 0 with volume 1.0 is {0.05, 0.9} normal and {0.05, 0}
    // tracer. Different compositions reveal a slice taken from the wrong layer even if the volumes
    // fit.
    const double share = 0.1 + 0.2 * (composition % 4);
    return normalAndTracer({volume * share * 0.5, volume * (1.0 - share)}, {volume * share * 0.5, 0.0});
}

std::vector<Grains> strata(const std::vector<double>& volumes)
{
    std::vector<Grains> result;
    for (std::size_t k = 0; k < volumes.size(); ++k)
    {
        result.push_back(layer(volumes[k], static_cast<int>(k)));
    }
    return result;
}


// The normal fractions' sums over all layers, then the tracer fractions'.
std::vector<double> perKindAndFractionSums(const std::vector<Grains>& layers)
{
    std::vector<double> sums = fractionSums(layers, GrainKind::NormalGrains);
    const std::vector<double> tracer = fractionSums(layers, GrainKind::TracerGrains);
    sums.insert(sums.end(), tracer.begin(), tracer.end());
    return sums;
}

void expectConserved(const std::vector<double>& before, const std::vector<Grains>& layers)
{
    const std::vector<double> after = perKindAndFractionSums(layers);
    // Index k runs over the normal fractions first and then the tracers. With two fractions, a
    // failure at 2 concerns tracer fraction 0.
    for (std::size_t k = 0; k < before.size(); ++k)
    {
        EXPECT_NEAR(after[k], before[k], 1e-12) << "kind and fraction " << k;
    }
}

void expectVolumes(const std::vector<Grains>& layers, const std::vector<double>& expected)
{
    // Checks that no layer was added or dropped, and stops this helper before the loop could index
    // past the end.
    ASSERT_EQ(layers.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
    {
        EXPECT_NEAR(layers[k].getOverallVolume(), expected[k], 1e-12) << "layer " << k;
    }
}

class StratigraphyTest : public ::testing::Test
{
protected:
    StratigraphyTest()
        : overall(1000.0, 2650.0, 0.2, 9.81, 40.0, {0.1, 0.2}, 1.0, 0.0, 100.0, 0.5, 0.01, 1.0, false, false, false),
          cell(&overall)
    {
    }

    OverallParameters overall;
    RegularRiverReachProperties cell;
};

// Increment 0.125, static thresholds 0.25 and 0.75, minimum lower 0.125, minimum difference 0.25:
// lower 0.25, upper 0.75, target 0.5.
StratigraphyWithThresholdBasedUpdate standardThresholdSorting()
{
    // These values are exact in binary, so repeated steps of 0.125 land exactly on 0.5 and the
    // cases do not depend on rounding.
    return StratigraphyWithThresholdBasedUpdate(0.125, false, 50.0, 0.25, 0.75, 0.125, 0.25);
}

// Layer volumes from the active layer down to the bottom, before and after one call. The struct
// serves both stratigraphy sortings, each with its own list of cases.
struct SortingCase
{
    const char* name;
    std::vector<double> before;
    bool changed;
    std::vector<double> after;
};

void PrintTo(const SortingCase& c, std::ostream* os)
{
    *os << c.name;
}

class ThresholdSorting : public StratigraphyTest, public ::testing::WithParamInterface<SortingCase>
{
};

TEST_P(ThresholdSorting, MovesSlicesAndConservesEveryFraction)
{
    const SortingCase& c = GetParam();
    StratigraphyWithThresholdBasedUpdate sorting = standardThresholdSorting();
    cell.strataPerUnitBedSurface = strata(c.before);
    const std::vector<double> before = perKindAndFractionSums(cell.strataPerUnitBedSurface);
    EXPECT_EQ(sorting.sortStrata(cell, 3), c.changed);
    expectVolumes(cell.strataPerUnitBedSurface, c.after);
    expectConserved(before, cell.strataPerUnitBedSurface);
    // Static thresholds fix the target at their middle, (0.25 + 0.75) / 2, and sorting must not
    // change it.
    EXPECT_DOUBLE_EQ(sorting.layerThickness, 0.5);
}

// In \"ThreeLayersTooThin\" three passes each lift element 1 and refill it with 0.125 from the
// bottom: the active layer grows from 0.125 to 0.5, the middle stays at 0.125 and the bottom falls
// from 1.0 to 0.625. In \"BottomTooSmallForAllSlices\" 0.375 would be needed but only 0.2 exists,
// so it rises whole. An empty element 1 prevents a move even when a deeper layer holds material.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThresholdSorting,
    ::testing::Values(
        SortingCase{"TwoLayersTooThin", {0.125, 1.0}, true, {0.5, 0.625}},
        SortingCase{"TwoLayersTooThick", {1.0, 1.0}, true, {0.5, 1.5}},
        SortingCase{"ThreeLayersTooThin", {0.125, 0.125, 1.0}, true, {0.5, 0.125, 0.625}},
        SortingCase{"ThreeLayersTooThick", {1.0, 0.125, 1.0}, true, {0.5, 0.125, 1.5}},
        SortingCase{"FourLayersTooThick", {0.875, 0.125, 0.125, 1.0}, true, {0.5, 0.125, 0.125, 1.375}},
        SortingCase{"InsideTheBand", {0.5, 1.0}, false, {0.5, 1.0}},
        SortingCase{"NothingBelowTheActiveLayer", {0.125, 0.0, 1.0}, false, {0.125, 0.0, 1.0}},
        SortingCase{"BottomTooSmallForAllSlices", {0.125, 0.2}, true, {0.325, 0.0}},
        // A thick layer below a thin active layer merges into it and carries it past the band;
        // the sorting stops there instead of merging the whole stratigraphy.
        SortingCase{"MergedLayerOvershootsTheBand", {0.125, 1.0, 1.0}, true, {1.125, 0.125, 0.875}}),
    [](const ::testing::TestParamInfo<SortingCase>& info) { return std::string(info.param.name); });

TEST_F(StratigraphyTest, ThickPassesStopWhenRoundingCarriesTheActiveLayerPastTheBand)
{
    // Target 0.525, band 0.45 to 0.6; after four passes rounding leaves the active layer just
    // above 0.6 and the fifth lands just outside the band on the other side.
    StratigraphyWithThresholdBasedUpdate sorting(0.15, false, 50.0, 0.3, 0.75, 0.15, 0.225);
    // The expectations below rest on this target, so the test ends here if it differs.
    ASSERT_DOUBLE_EQ(sorting.layerThickness, 0.525);
    cell.strataPerUnitBedSurface = {normalAndTracer({0.12, 1.08}, {0.0, 0.0}), normalAndTracer({1.0, 1.0}, {0.0, 0.0})};
    const std::vector<double> before = perKindAndFractionSums(cell.strataPerUnitBedSurface);
    EXPECT_TRUE(sorting.sortStrata(cell, 0));
    const double active = cell.strataPerUnitBedSurface[0].getOverallVolume();
    EXPECT_LE(active, 0.525 + 0.075);
    // Pins that the fifth pass took place and that no sixth followed.
    EXPECT_NEAR(active, 0.45, 1e-12);
    EXPECT_EQ(cell.strataPerUnitBedSurface.size(), 2u);
    expectConserved(before, cell.strataPerUnitBedSurface);
}

TEST_F(StratigraphyTest, SortingThatCannotConvergeFailsClearly)
{
    StratigraphyWithThresholdBasedUpdate sorting = standardThresholdSorting();
    const double infinity = std::numeric_limits<double>::infinity();
    // An active layer without a finite volume never reaches the band.
    cell.strataPerUnitBedSurface = {normalAndTracer({infinity, 0.0}, {0.0, 0.0}), normalAndTracer({1.0, 0.0}, {0.0, 0.0})};
    EXPECT_EQ(thrownText([&] { sorting.sortStrata(cell, 0); }),
              "Maximum number of passes exceeded while sorting a too thick active layer (StratigraphyWithThresholdBasedUpdate).");
}

// The slice moves are shared by both stratigraphy sortings.
class SliceMoves : public StrataSorting
{
public:
    SliceMoves() : StrataSorting(0.0) {}
    void updateLayerThickness(const RegularRiverReachProperties&) override {}
    StrataSorting* createStrataSortingPointerCopy() const override { return new SliceMoves(); }
    ConstructionVariables createConstructionVariables() const override { return ConstructionVariables(); }
    bool sortStrata(RegularRiverReachProperties&, int) override { return false; }
    using StrataSorting::moveStrataDownAndInsertSliceOfActiveLayer;
    using StrataSorting::moveStrataUpAndCutSliceFromBottom;
};

TEST(StratigraphySliceMoves, ElementOneReceivesOnlyWhatTheActiveLayerGaveUp)
{
    std::vector<Grains> layers = {normalAndTracer({0.05, 0.2}, {0.0, 0.03}), normalAndTracer({0.1, 0.1}, {0.0, 0.0}),
                                  normalAndTracer({1.0, 1.0}, {0.0, 0.0})};
    const std::vector<double> before = perKindAndFractionSums(layers);
    // The slice asks for 0.1 of normal fraction 0 while the active layer holds 0.05, and for 0.1
    // of tracer fraction 0 while it holds none. Each fraction is limited to what is there, so
    // element 1 receives {0.05, 0.1} normal and no tracer. Inserting the requested slice unchanged
    // would create material.
    SliceMoves::moveStrataDownAndInsertSliceOfActiveLayer(layers, normalAndTracer({0.1, 0.1}, {0.1, 0.0}));
    EXPECT_DOUBLE_EQ(layers[1].getSingleFraction(GrainKind::NormalGrains, 0), 0.05);
    EXPECT_DOUBLE_EQ(layers[1].getSingleFraction(GrainKind::NormalGrains, 1), 0.1);
    EXPECT_DOUBLE_EQ(layers[1].getSingleFraction(GrainKind::TracerGrains, 0), 0.0);
    EXPECT_DOUBLE_EQ(layers[1].getSingleFraction(GrainKind::TracerGrains, 1), 0.0);
    // The old element 1 with its 0.2 has merged into the bottom layer of 2.0.
    EXPECT_DOUBLE_EQ(layers[2].getOverallVolume(), 2.2);
    expectConserved(before, layers);

    std::vector<Grains> two = {normalAndTracer({0.0, 0.1}, {0.0, 0.0}), normalAndTracer({0.05, 0.0}, {0.02, 0.0})};
    const std::vector<double> beforeTwo = perKindAndFractionSums(two);
    // The requested slice of 1.0 exceeds the 0.07 in the lower layer. With two layers that layer
    // is both element 1 and the bottom, so its whole content goes to the active layer.
    SliceMoves::moveStrataUpAndCutSliceFromBottom(two, 1.0);
    EXPECT_TRUE(two[1].areFractionsZero());
    expectConserved(beforeTwo, two);
}

TEST_F(StratigraphyTest, ThresholdSortingNeedsTwoLayers)
{
    StratigraphyWithThresholdBasedUpdate sorting = standardThresholdSorting();
    StratigraphyWithOLDConstantThresholdBasedUpdate old(0.5, 0.5, 2.0);
    // One layer and no layer are both refused. The count has to be checked before element 1 is
    // touched.
    cell.strataPerUnitBedSurface = strata({0.1});
    EXPECT_EQ(thrownText([&] { sorting.sortStrata(cell, 0); }), lessThanTwoLayers);
    EXPECT_EQ(thrownText([&] { old.sortStrata(cell, 0); }), lessThanTwoLayers);
    cell.strataPerUnitBedSurface.clear();
    EXPECT_EQ(thrownText([&] { sorting.sortStrata(cell, 0); }), lessThanTwoLayers);
    EXPECT_EQ(thrownText([&] { old.sortStrata(cell, 0); }), lessThanTwoLayers);
}

// Constructor arguments with the message expected for them. In the first five cases a later
// argument is invalid too, so they pin the order of the checks and not only their existence.
struct ConstructorCase
{
    const char* name;
    double increment;
    double percentile;
    double lower;
    double upper;
    double minimumLower;
    double minimumDifference;
    const char* message;
};

void PrintTo(const ConstructorCase& c, std::ostream* os)
{
    *os << c.name;
}

class ThresholdConstructor : public ::testing::TestWithParam<ConstructorCase>
{
};

TEST_P(ThresholdConstructor, RejectsInOrder)
{
    const ConstructorCase& c = GetParam();
    EXPECT_EQ(thrownText([&] {
                  StratigraphyWithThresholdBasedUpdate(c.increment, false, c.percentile, c.lower, c.upper, c.minimumLower,
                                                       c.minimumDifference);
              }),
              std::string("For StratigraphyWithThresholdBasedUpdate ") + c.message);
}

// Percentiles of 0 and 100 pass, as the cases \"Lower\" and \"Upper\" get beyond that check. Equal
// values are refused for the upper against the lower threshold (0.5 and 0.5) and for the minimum
// difference against the increment (0.1 and 0.1).
INSTANTIATE_TEST_SUITE_P(
    Cases, ThresholdConstructor,
    ::testing::Values(
        ConstructorCase{"Increment", 0.0, -1.0, 0.0, 0.0, 0.0, 0.0, "a positive, non-zero incrementLayerThickness is needed."},
        ConstructorCase{"Percentile", 0.1, 100.5, 0.0, 0.0, 0.0, 0.0,
                        "the referenceGrainSizePercentile has to be a floating point number between 0 and 100."},
        ConstructorCase{"Lower", 0.1, 0.0, 0.0, 0.0, 0.0, 0.0,
                        "a positive, non-zero valueOrFactorForLowerThresholdForActiveLayerThickness is needed."},
        ConstructorCase{"Upper", 0.1, 100.0, 0.5, 0.5, 0.0, 0.0,
                        "the valueOrFactorForUpperThresholdForActiveLayerThickness has to be larger than the valueOrFactorForLowerThresholdForActiveLayerThickness."},
        ConstructorCase{"MinimumLower", 0.1, 50.0, 0.5, 0.6, -0.1, 0.0,
                        "a positive, non-zero minimumLowerThresholdForActiveLayerThickness is needed."},
        ConstructorCase{"MinimumDifference", 0.1, 50.0, 0.5, 0.6, 0.1, 0.1,
                        "the minimumDifferenceBetweenThresholdsForActiveLayerThickness has to be larger than the incrementLayerThickness."}),
    [](const ::testing::TestParamInfo<ConstructorCase>& info) { return std::string(info.param.name); });

TEST(ThresholdConstructors, DerivedValuesAndDefaults)
{
    // The increment of -1.0 is invalid as well, but the missing percentile is reported first.
    EXPECT_EQ(thrownText([] { StratigraphyWithThresholdBasedUpdate(-1.0, true, 0.25, 0.75); }),
              "For StratigraphyWithThresholdBasedUpdate with dynamicThresholds a referenceGrainSizePercentile is needed.");
    // NaN arguments are not refused, so the constructor cannot be relied on to filter them out.
    EXPECT_NO_THROW(StratigraphyWithThresholdBasedUpdate(nan, false, nan, nan, nan, nan, nan));

    // Without given minimums both are derived from the increment: the difference is 1.1 * 0.1 =
    // 0.11, just above the increment as the check demands, and the lower minimum is half of that,
    // 0.055.
    StratigraphyWithThresholdBasedUpdate second(0.1, false, 30.0, 1.0, 3.0);
    ConstructionVariables record = second.createConstructionVariables();
    EXPECT_NEAR(record.labelledDoubles.at("minimumDifferenceBetweenThresholdsForActiveLayerThickness").at(0), 0.11, 1e-15);
    EXPECT_NEAR(record.labelledDoubles.at("minimumLowerThresholdForActiveLayerThickness").at(0), 0.055, 1e-15);
    EXPECT_DOUBLE_EQ(second.layerThickness, 2.0);

    // The form without a percentile is allowed for static thresholds and records a default of
    // 44.4.
    StratigraphyWithThresholdBasedUpdate first(0.1, false, 1.0, 3.0);
    record = first.createConstructionVariables();
    EXPECT_EQ(record.labelledDoubles.at("referenceGrainSizePercentile"), std::vector<double>{44.4});
    EXPECT_NEAR(record.labelledDoubles.at("minimumLowerThresholdForActiveLayerThickness").at(0), 0.055, 1e-15);

    // Thresholds closer than the minimum difference are spread around their middle.
    StratigraphyWithThresholdBasedUpdate close(0.1, false, 50.0, 0.25, 0.3, 0.1, 0.25);
    const Grains unused = normalAndTracer({0.0, 0.0}, {0.0, 0.0});
    std::pair<double, double> thresholds = close.getThresholdsForActiveLayerThickness(false, unused, {0.05, 0.1});
    EXPECT_NEAR(thresholds.first, 0.15, 1e-15);
    EXPECT_NEAR(thresholds.second, 0.4, 1e-15);
    EXPECT_NEAR(close.layerThickness, 0.275, 1e-15);
    // Spreading would again give 0.15, which is below the minimum lower threshold of 0.2. The
    // lower one is raised to 0.2 and the upper one follows at 0.2 + 0.25 = 0.45, so the difference
    // is kept.
    StratigraphyWithThresholdBasedUpdate raised(0.1, false, 50.0, 0.25, 0.3, 0.2, 0.25);
    thresholds = raised.getThresholdsForActiveLayerThickness(false, unused, {0.05, 0.1});
    EXPECT_NEAR(thresholds.first, 0.2, 1e-15);
    EXPECT_NEAR(thresholds.second, 0.45, 1e-15);
}

TEST_F(StratigraphyTest, DynamicThresholdsFollowTheActiveLayer)
{
    // With dynamic thresholds 2.0 and 6.0 are factors on the reference diameter, not thicknesses.
    // Until a diameter is known, the minimum lower threshold of 0.1 and that value plus the
    // minimum difference of 0.2 are used.
    StratigraphyWithThresholdBasedUpdate sorting(0.1, true, 50.0, 2.0, 6.0, 0.1, 0.2);
    const Grains noActiveLayer = normalAndTracer({0.0, 0.0}, {0.0, 0.0});
    std::pair<double, double> thresholds = sorting.getThresholdsForActiveLayerThickness(false, noActiveLayer, {0.05, 0.1});
    EXPECT_DOUBLE_EQ(thresholds.first, 0.1); // start values until the first update
    EXPECT_NEAR(thresholds.second, 0.3, 1e-15);
    EXPECT_NEAR(sorting.layerThickness, 0.2, 1e-15);

    // An empty active layer has no reference diameter: the thresholds stay finite and unchanged.
    thresholds = sorting.getThresholdsForActiveLayerThickness(true, noActiveLayer, {0.05, 0.1});
    EXPECT_DOUBLE_EQ(thresholds.first, 0.1);
    EXPECT_NEAR(thresholds.second, 0.3, 1e-15);
    // Half the volume lies in the fraction of diameter 0, so the median is 0. Such an update has
    // to be ignored like the one for an empty layer.
    sorting.updateThresholds(normalAndTracer({1.0, 1.0}, {0.0, 0.0}), {0.0, 0.1}); // reference diameter 0
    thresholds = sorting.getThresholdsForActiveLayerThickness(false, noActiveLayer, {0.05, 0.1});
    EXPECT_DOUBLE_EQ(thresholds.first, 0.1);
    EXPECT_NEAR(thresholds.second, 0.3, 1e-15);
    cell.strataPerUnitBedSurface = {noActiveLayer, strata({1.0}).front()};
    sorting.updateLayerThickness(cell);
    EXPECT_NEAR(sorting.layerThickness, 0.2, 1e-15);

    // Median 0.1 m (half the volume in the finer fraction of diameter 0.1 m): lower 0.2, upper 0.6, target 0.4.
    cell.strataPerUnitBedSurface = {normalAndTracer({0.2, 0.2}, {0.0, 0.0}), normalAndTracer({0.5, 0.5}, {0.0, 0.0})};
    // False only means that no grains moved: the active layer of 0.4 already meets the new target.
    // The call has still updated the thresholds and the thickness, from 0.2 to 0.4.
    EXPECT_FALSE(sorting.sortStrata(cell, 0));
    EXPECT_NEAR(sorting.layerThickness, 0.4, 1e-15);
    thresholds = sorting.getThresholdsForActiveLayerThickness(false, noActiveLayer, {0.05, 0.1});
    EXPECT_NEAR(thresholds.first, 0.2, 1e-15);
    EXPECT_NEAR(thresholds.second, 0.6, 1e-15);

    // A copy starts from its constructor values again.
    std::unique_ptr<StrataSorting> copy(sorting.createStrataSortingPointerCopy());
    EXPECT_NEAR(copy->layerThickness, 0.2, 1e-15);
}

TEST(ThresholdRecord, HoldsParametersNotCurrentThresholds)
{
    StratigraphyWithThresholdBasedUpdate sorting(0.125, false, 60.0, 0.25, 0.75, 0.125, 0.25);
    const ConstructionVariables record = sorting.createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::StrataSorting);
    EXPECT_EQ(record.realisationType, "StratigraphyWithThresholdBasedUpdate");
    const std::map<std::string, std::vector<double>> doubles = {
        {"incrementLayerThickness", {0.125}},
        {"layerThickness", {0.5}},
        {"minimumDifferenceBetweenThresholdsForActiveLayerThickness", {0.25}},
        {"minimumLowerThresholdForActiveLayerThickness", {0.125}},
        {"referenceGrainSizePercentile", {60.0}},
        {"valueOrFactorForLowerThresholdForActiveLayerThickness", {0.25}},
        {"valueOrFactorForUpperThresholdForActiveLayerThickness", {0.75}}};
    // Comparing whole maps also catches an entry that is missing or added, and the exact
    // comparison requires the values to be stored unrounded.
    EXPECT_EQ(record.labelledDoubles, doubles);
    EXPECT_EQ(record.labelledBools.at("dynamicThresholds"), std::vector<bool>{false});
    EXPECT_EQ(record.labelledBools.size(), 1u);

    std::unique_ptr<StrataSorting> copy(sorting.createStrataSortingPointerCopy());
    ASSERT_NE(dynamic_cast<StratigraphyWithThresholdBasedUpdate*>(copy.get()), nullptr);
    EXPECT_EQ(copy->createConstructionVariables().labelledDoubles, doubles);
}

// Runs the shared case struct against the older sorting, whose slices are as thick as the layer
// thickness itself, 0.5 here, so single moves are much coarser than with an increment.
class OldSorting : public StratigraphyTest, public ::testing::WithParamInterface<SortingCase>
{
};

TEST_P(OldSorting, MovesWholeLayersAndConservesEveryFraction)
{
    const SortingCase& c = GetParam();
    StratigraphyWithOLDConstantThresholdBasedUpdate sorting(0.5, 0.5, 2.0); // limits 0.25 and 1.0
    cell.strataPerUnitBedSurface = strata(c.before);
    const std::vector<double> before = perKindAndFractionSums(cell.strataPerUnitBedSurface);
    EXPECT_EQ(sorting.sortStrata(cell, 0), c.changed);
    expectVolumes(cell.strataPerUnitBedSurface, c.after);
    expectConserved(before, cell.strataPerUnitBedSurface);
}

// In \"TwoSlicesSink\" the volume goes from 1.3 over 0.8 to 0.3, while \"OneSliceSinks\" stops at
// 0.7. Sinking thus starts above 1.0 but continues at 0.8, so the limit that starts it is not the
// one that ends it. In \"ThreeLayersSink\" the bottom gains the old middle layer of 0.3 and the
// first slice of 0.5, and the second slice becomes the new middle layer: 2.0 + 0.8 = 2.8.
INSTANTIATE_TEST_SUITE_P(
    Cases, OldSorting,
    ::testing::Values(SortingCase{"OneSliceRises", {0.1, 2.0}, true, {0.6, 1.5}},
                      SortingCase{"WholeBottomRises", {0.1, 0.2}, true, {0.3, 0.0}},
                      SortingCase{"TwoSlicesSink", {1.3, 1.0}, true, {0.3, 2.0}},
                      SortingCase{"OneSliceSinks", {1.2, 1.0}, true, {0.7, 1.5}},
                      SortingCase{"WithinLimits", {0.6, 1.0}, false, {0.6, 1.0}},
                      SortingCase{"ThreeLayersRise", {0.1, 0.3, 2.0}, true, {0.4, 0.5, 1.5}},
                      SortingCase{"ThreeLayersSink", {1.3, 0.3, 2.0}, true, {0.3, 0.5, 2.8}}),
    [](const ::testing::TestParamInfo<SortingCase>& info) { return std::string(info.param.name); });

TEST(OldConstructor, ChecksInOrderAndRejectsAThicknessWithoutMeaning)
{
    // The thickness of 0.0 is invalid in these first four calls, yet the factors are reported
    // first. The fourth compares per unit thickness: 0.5 + 1 = 1.5 is larger than 1.2.
    EXPECT_EQ(thrownText([] { StratigraphyWithOLDConstantThresholdBasedUpdate(0.0, -1.0, 0.5); }),
              "Maximum layer thickness per unit layer thickness is smaller than 1");
    EXPECT_EQ(thrownText([] { StratigraphyWithOLDConstantThresholdBasedUpdate(0.0, -1.0, 2.0); }),
              "Negative minimum layer thickness");
    EXPECT_EQ(thrownText([] { StratigraphyWithOLDConstantThresholdBasedUpdate(0.0, 1.5, 3.0); }),
              "Minimum layer thickness per unit layer thickness is larger than 1");
    EXPECT_EQ(thrownText([] { StratigraphyWithOLDConstantThresholdBasedUpdate(0.0, 0.5, 1.2); }),
              "Minimum layer thickness plus layer thickness is larger than maximum layer thickness");
    // NaN is refused as a thickness, in contrast to the NaN factors accepted below.
    for (double thickness : {0.0, -0.5, nan})
    {
        EXPECT_EQ(thrownText([&] { StratigraphyWithOLDConstantThresholdBasedUpdate(thickness, 0.5, 2.0); }),
                  "For StratigraphyWithOLDConstantThresholdBasedUpdate a positive, non-zero layerThickness is needed.")
            << thickness;
    }
    EXPECT_NO_THROW(StratigraphyWithOLDConstantThresholdBasedUpdate(0.5, nan, nan));

    StratigraphyWithOLDConstantThresholdBasedUpdate sorting(0.5, 0.25, 3.0);
    const ConstructionVariables record = sorting.createConstructionVariables();
    EXPECT_EQ(record.realisationType, "StratigraphyWithOLDConstantThresholdBasedUpdate");
    const std::map<std::string, std::vector<double>> doubles = {{"layerThickness", {0.5}},
                                                                {"maximumLayerThicknessPerUnitLayerThickness", {3.0}},
                                                                {"minimumLayerThicknessPerUnitLayerThickness", {0.25}}};
    EXPECT_EQ(record.labelledDoubles, doubles);
    // Copying has to preserve the factors as given, not the limits of 0.125 and 1.5 that result
    // from multiplying them by the thickness.
    std::unique_ptr<StrataSorting> copy(sorting.createStrataSortingPointerCopy());
    EXPECT_EQ(copy->createConstructionVariables().labelledDoubles, doubles);
}

} // namespace
