/*
 * Builds the construction record of one river cell through StandardInput and compares it with
 * hand-worked values. Small builders make the grain mixtures and the strata-sorting records, and
 * cellRecord feeds them to the reader with the other row values held fixed, so a case varies just
 * the sorting, the grain-size switch, the layer count and the alluvium thickness. One
 * parameterised suite checks how the alluvium is divided into layers, another checks the error
 * texts for incomplete or unusable input. Two single tests cover the thickness written back into
 * the sorting and the complete record. The mixtures and diameters are shared constants, and many
 * expected numbers depend on them.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "input/StandardInput.h"
#include "support/ConstructionRecords.h"
#include "support/RecordComparison.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;

// Grain diameters in metres, ascending, one per fraction. The amounts of a mixture are matched to
// them by position, so a mixture here needs four amounts. Changing a diameter shifts the D50
// values from which several expected thicknesses are worked out.
const std::vector<double> diameters = {0.01, 0.02, 0.04, 0.08};

// The amounts are relative volumes and need not add up to 1. The cell reader scales them to the
// thickness of a layer, so only their proportions reach the result.
ConstructionVariables normalGrains(const std::vector<double>& amounts)
{
    return TestRecord(Interfaces::Grains)
        .objects("constitutingGrainTypes",
                 {TestRecord(Interfaces::GrainType, "NormalGrains").doubles("fractionalAbundance", amounts)});
}

// D50 0.02 m; overall volume 4.
const ConstructionVariables surfaceMixture = normalGrains({1.0, 1.0, 1.0, 1.0});
// D50 0.01 m; overall volume 4.
const ConstructionVariables strataMixture = normalGrains({2.0, 1.0, 0.5, 0.5});

// Used both as input and as the expected sillProperties entry, which shows that the sill record is
// passed through unchanged.
ConstructionVariables sillRecord()
{
    return TestRecord(Interfaces::SillProperties, "PoleniSill")
        .doubles("overfallWidth", {6.0})
        .doubles("poleniFactor", {0.55});
}

// Only these four values differ between the tests. The surface mixture has a D50 twice that of the
// strata mixture, so a thickness derived from the wrong mixture shows up in the result.
ConstructionVariables cellRecord(const ConstructionVariables& sorting, bool useInitialGrainSizes, int numberOfLayers,
                                 double alluvium)
{
    // The arguments go by position, and several neighbours share a type, so a swap would still
    // compile. The whole-record test below shows where they land: 812.5 is the elevation, 6.0 the
    // width, 250.0 the length, 0.07 the bedrock roughness diameter, 813.75 the sill top edge and
    // 2.5 the discharge. The two true values become sillOccurence and the wedge-shaped update
    // switch.
    return StandardInput::createInfinitelyDeepRectangularRiverReachProperties(
        1003, 1004, 812.5, 6.0, 250.0, 0.07, true, 813.75, 2.5, alluvium, true, surfaceMixture, strataMixture, sorting,
        sillRecord(), useInitialGrainSizes, diameters, numberOfLayers);
}

// Returns a reference into the given record, so the cell must be kept in a named variable while
// the result is in use. A missing label or an empty list throws from at() and fails the test.
const ConstructionVariables& regularOf(const ConstructionVariables& cell)
{
    return cell.labelledObjects.at("regularRiverReachProperties").at(0);
}

// Looks at the first grain type only, which suffices because the mixtures here hold NormalGrains
// alone. The reference lives as long as the record passed in.
const std::vector<double>& fractionsOf(const ConstructionVariables& grains)
{
    return grains.labelledObjects.at("constitutingGrainTypes").at(0).labelledDoubles.at("fractionalAbundance");
}

// ----- Sorting records as the strata-sorting reader writes them -----

ConstructionVariables twoLayer(const std::string& realisation, bool dynamicLayerThickness, double layerThickness)
{
    // With factor 10 and percentile 50, a thickness taken from grain sizes is 10 times the D50 of
    // the surface mixture, 10 x 0.02 = 0.2 m. The given layerThickness is 0.5 m in the split
    // cases, so the result tells which source was used.
    return TestRecord(Interfaces::StrataSorting, realisation)
        .bools("dynamicLayerThickness", {dynamicLayerThickness})
        .doubles("layerThickness", {layerThickness})
        .doubles("layerThicknessFactor", {10.0})
        .doubles("referenceGrainSizePercentile", {50.0});
}

// The meaning of lower and upper depends on dynamicThresholds: thicknesses in metres when it is
// false, factors on the D50 of the surface mixture when it is true. The same 0.15 m is thus
// written as 0.15 or as 7.5.
ConstructionVariables thresholdBased(bool dynamicThresholds, double increment, double lower, double upper,
                                     double minimumDifference)
{
    return TestRecord(Interfaces::StrataSorting, "StratigraphyWithThresholdBasedUpdate")
        .doubles("incrementLayerThickness", {increment})
        .bools("dynamicThresholds", {dynamicThresholds})
        .doubles("referenceGrainSizePercentile", {50.0})
        .doubles("valueOrFactorForLowerThresholdForActiveLayerThickness", {lower})
        .doubles("valueOrFactorForUpperThresholdForActiveLayerThickness", {upper})
        .doubles("minimumLowerThresholdForActiveLayerThickness", {0.01})
        .doubles("minimumDifferenceBetweenThresholdsForActiveLayerThickness", {minimumDifference})
        .ints("numberOfLayers", {5});
}

// Fixed thresholds 0.15 and 0.25 with the increment 0.1. The sorting wants a minimum difference
// above the increment, which moves each threshold by 5e-11.
ConstructionVariables workedThresholds()
{
    // The top layer aims at the middle of the thresholds, 0.2 m, with layers of 0.1 m below. For
    // 0.43 m of alluvium, 0.2 + 0.1 + 0.1 leaves 0.03, less than half an increment, which joins
    // the top layer as 0.23. For 0.47 m the 0.07 left over is more than half, so a further 0.1
    // layer is formed and the top layer shrinks to 0.17. The shift of the thresholds stays within
    // the 1e-9 tolerance of the layer check.
    return thresholdBased(false, 0.1, 0.15, 0.25, 0.1000000001);
}

// Both factors multiply the layer thickness. With 0.1 m, 0.4 and 1.4 allow a top layer between
// 0.04 and 0.14 m. From 0.33 m the remainder 0.03 is too thin to stand alone and joins a layer as
// 0.13. From 0.38 m the remainder 0.08 would make 0.18 when joined, which is too thick, so it
// becomes the top layer itself.
ConstructionVariables constantThresholds(double minimumFactor, double maximumFactor)
{
    return TestRecord(Interfaces::StrataSorting, "StratigraphyWithOLDConstantThresholdBasedUpdate")
        .doubles("layerThickness", {0.1})
        .doubles("layerThicknessFactor", {10.0})
        .doubles("referenceGrainSizePercentile", {50.0})
        .doubles("minimumLayerThicknessPerUnitLayerThickness", {minimumFactor})
        .doubles("maximumLayerThicknessPerUnitLayerThickness", {maximumFactor})
        .ints("numberOfLayers", {5});
}

ConstructionVariables singleLayer()
{
    // The 0.4 m does not limit the layer: the split case puts 0.7 m of alluvium into the one
    // layer.
    return TestRecord(Interfaces::StrataSorting, "SingleLayerNoSorting").doubles("layerThickness", {0.4});
}

// ----- How the alluvium is split into layers -----

struct SplitCase
{
    // Becomes the last part of the test name, so it must be unique within the suite and hold only
    // characters GoogleTest accepts there, without spaces.
    const char* name;
    ConstructionVariables sorting;
    // When true, the layer thickness comes from the D50 of the surface mixture instead of the
    // layerThickness in the sorting record. The dynamic flags of the sortings lead to grain sizes
    // too, even with false here.
    bool useInitialGrainSizes;
    // Decides the number of layers for the two stratigraphy sortings, ahead of the 5 in their
    // records: the cases passing 4 and 3 expect four and three layers. The two-layer and
    // single-layer sortings disregard it, which the value 9 makes visible.
    int numberOfLayers;
    double alluvium;
    // Expected thicknesses in metres, top layer first. They add up to the alluvium, since
    // splitting must not gain or lose sediment. Layers that stay empty are still present, with
    // thickness 0.
    std::vector<double> layers;
    // Whether the top layer holds the strata mixture instead of the surface mixture.
    bool topLayerOfStrataMixture = false;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of SplitCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const SplitCase& c, std::ostream* stream)
{
    *stream << c.name;
}

class CellRecordLayers : public ::testing::TestWithParam<SplitCase>
{
};

// Compares shares rather than amounts, because a layer is scaled to its own thickness. A strata
// layer of 0.25 m starts with 0.125, and 0.125 / 0.25 equals 2 / 4 of the mixture. The layer must
// not be empty, as the division by its total would give NaN.
void expectProportionsOf(const std::vector<double>& layer, const ConstructionVariables& mixture, std::size_t slot)
{
    const std::vector<double>& amounts = fractionsOf(mixture);
    const double layerTotal = std::accumulate(layer.begin(), layer.end(), 0.0);
    const double mixtureTotal = std::accumulate(amounts.begin(), amounts.end(), 0.0);
    for (std::size_t i = 0; i < amounts.size(); ++i)
    {
        EXPECT_NEAR(layer.at(i) / layerTotal, amounts[i] / mixtureTotal, 1e-12) << "slot " << slot << " fraction " << i;
    }
}

TEST_P(CellRecordLayers, SplitTheAlluviumAsTheSortingAsks)
{
    const SplitCase& c = GetParam();
    const ConstructionVariables cell = cellRecord(c.sorting, c.useInitialGrainSizes, c.numberOfLayers, c.alluvium);
    const std::vector<ConstructionVariables>& strata = regularOf(cell).labelledObjects.at("strataPerUnitBedSurface");
    // Has to stop the test on a mismatch, because the loop below indexes the expected layers with
    // the slots of the actual ones.
    ASSERT_EQ(strata.size(), c.layers.size());
    for (std::size_t slot = 0; slot < strata.size(); ++slot)
    {
        const std::vector<double>& layer = fractionsOf(strata[slot]);
        ASSERT_EQ(layer.size(), diameters.size());
        // The fractions of a layer add up to its thickness, as they are volumes per unit bed
        // surface. The tolerance leaves room for the tiny shift of the thresholds.
        EXPECT_NEAR(std::accumulate(layer.begin(), layer.end(), 0.0), c.layers[slot], 1e-9) << "slot " << slot;
        // An empty layer has no proportions to compare, and its total of 0 would be a divisor.
        if (c.layers[slot] > 0.0)
        {
            // Only the top layer comes from the surface mixture; the layers below it hold strata.
            // The single-layer sorting is the exception and takes strata material for its one
            // layer.
            const bool surface = slot == 0 && !c.topLayerOfStrataMixture;
            expectProportionsOf(layer, surface ? surfaceMixture : strataMixture, slot);
        }
    }
    // The change records start as 0.4 times the top layer.
    const std::vector<double> top = fractionsOf(strata.at(0));
    for (const char* change : {"erosionRate", "depositionRate", "erosion", "deposition", "erosionPerUnitBedSurface",
                               "depositionPerUnitBedSurface"})
    {
        const std::vector<double>& placeholder = fractionsOf(regularOf(cell).labelledObjects.at(change).at(0));
        // Stops before the loop could read past the end of a shorter placeholder.
        ASSERT_EQ(placeholder.size(), top.size()) << change;
        for (std::size_t i = 0; i < top.size(); ++i)
        {
            EXPECT_DOUBLE_EQ(placeholder[i], top[i] * 0.4) << change << " fraction " << i;
        }
    }
}

// The two-layer cases cap the top layer at the available alluvium: 0.5 m fills it and leaves 0
// below, 0.8 m leaves 0.3. With factors 0.2 and 1.6 the top layer may lie between 0.02 and 0.16 m,
// so the remainders 0.03 and 0.05 could each stand alone or join. The first joins and the second
// does not, which places the switch between them. In the full stratigraphies the bottom layer
// takes what is left, for instance 1.0 - 4 x 0.1 = 0.6.
INSTANTIATE_TEST_SUITE_P(
    Sortings, CellRecordLayers,
    ::testing::Values(
        SplitCase{"TwoLayerAlluviumEqualToTheLayer", twoLayer("TwoLayerWithContinuousUpdate", false, 0.5), false, 9,
                  0.5, {0.5, 0.0}},
        SplitCase{"TwoLayerThickerAlluvium", twoLayer("TwoLayerWithShearStressBasedUpdate", false, 0.5), false, 9, 0.8,
                  {0.5, 0.3}},
        // D50 of the surface mixture 0.02 m times the factor 10 (the strata mixture would give 0.1).
        SplitCase{"TwoLayerThicknessFromSurfaceGrainSizes", twoLayer("TwoLayerWithShearStressBasedUpdate", false, 0.5),
                  true, 9, 0.8, {0.2, 0.6}},
        SplitCase{"TwoLayerDynamicThickness", twoLayer("TwoLayerWithContinuousUpdate", true, 0.5), false, 9, 0.1,
                  {0.1, 0.0}},
        SplitCase{"ThresholdBasedFullStratigraphy", workedThresholds(), false, 5, 1.0, {0.2, 0.1, 0.1, 0.1, 0.5}},
        SplitCase{"ThresholdBasedRemainderBelowHalfAnIncrement", workedThresholds(), false, 5, 0.43,
                  {0.23, 0.1, 0.1, 0.0, 0.0}},
        SplitCase{"ThresholdBasedRemainderAboveHalfAnIncrement", workedThresholds(), false, 5, 0.47,
                  {0.17, 0.1, 0.1, 0.1, 0.0}},
        SplitCase{"ThresholdBasedBelowLowerThresholdPlusIncrement", workedThresholds(), false, 5, 0.24,
                  {0.24, 0.0, 0.0, 0.0, 0.0}},
        SplitCase{"ThresholdBasedAboveLowerThresholdPlusIncrement", workedThresholds(), false, 5, 0.26,
                  {0.16, 0.1, 0.0, 0.0, 0.0}},
        // Thresholds from D50 of the surface mixture: 0.02 x 7.5 = 0.15 and 0.02 x 12.5 = 0.25.
        SplitCase{"ThresholdBasedDynamicThresholdsFromSurfaceGrainSizes", thresholdBased(true, 0.05, 7.5, 12.5, 0.06),
                  false, 4, 0.35, {0.2, 0.05, 0.05, 0.05}},
        SplitCase{"ConstantThresholdsFullStratigraphy", constantThresholds(0.4, 1.4), false, 5, 1.0,
                  {0.1, 0.1, 0.1, 0.1, 0.6}},
        SplitCase{"ConstantThresholdsRemainderBelowMinimumJoins", constantThresholds(0.4, 1.4), false, 5, 0.33,
                  {0.13, 0.1, 0.1, 0.0, 0.0}},
        SplitCase{"ConstantThresholdsRemainderAboveMaximumStandsAlone", constantThresholds(0.4, 1.4), false, 5, 0.38,
                  {0.08, 0.1, 0.1, 0.1, 0.0}},
        SplitCase{"ConstantThresholdsRemainderBelowMidpointJoins", constantThresholds(0.2, 1.6), false, 5, 0.33,
                  {0.13, 0.1, 0.1, 0.0, 0.0}},
        SplitCase{"ConstantThresholdsRemainderAboveMidpointStandsAlone", constantThresholds(0.2, 1.6), false, 5, 0.35,
                  {0.05, 0.1, 0.1, 0.1, 0.0}},
        // Thinner than one layer: the alluvium is kept as the top layer, not lost.
        SplitCase{"ConstantThresholdsThinnerThanOneLayer", constantThresholds(0.4, 1.4), false, 5, 0.03,
                  {0.03, 0.0, 0.0, 0.0, 0.0}},
        SplitCase{"ConstantThresholdsThicknessFromSurfaceGrainSizes", constantThresholds(0.4, 1.4), true, 3, 0.5,
                  {0.2, 0.2, 0.1}},
        SplitCase{"SingleLayerOfStrataMixture", singleLayer(), false, 9, 0.7, {0.7}, true}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(CellRecordSorting, CarriesTheLayerThicknessFromGrainSizes)
{
    // The record has no layerThickness at all, so the value checked below can only come from the
    // grain sizes: D50 0.02 m times factor 10 gives 0.2 m. The dynamic flag alone asks for this,
    // as the grain-size switch is false.
    ConstructionVariables sorting = withoutLabel(twoLayer("TwoLayerWithContinuousUpdate", true, 0.0), "layerThickness");
    const ConstructionVariables cell = cellRecord(sorting, false, 2, 1.0);
    sorting.labelledDoubles["layerThickness"] = {0.2};
    const ConstructionVariables& written = cell.labelledObjects.at("strataSorting").at(0);
    ASSERT_EQ(written.labelledDoubles.at("layerThickness").size(), 1u);
    EXPECT_DOUBLE_EQ(written.labelledDoubles.at("layerThickness").at(0), 0.2);
    // The thickness was computed and is checked above with a floating-point comparison. The other
    // entries of the sorting must come through unchanged.
    EXPECT_EQ(recordDifference(withoutLabel(written, "layerThickness"), withoutLabel(sorting, "layerThickness")), "");
}

// ----- The whole record -----

TEST(CellRecord, HoldsTheRowValuesPlaceholdersAndLayers)
{
    // Surface layer 0.5 m: a quarter of the 4 units per fraction scaled by 0.5 / 4; bottom 0.25 m of strata.
    const ConstructionVariables active = normalGrains({0.125, 0.125, 0.125, 0.125});
    // The strata shares 0.5, 0.25, 0.125 and 0.125 times 0.25 m.
    const ConstructionVariables bottom = normalGrains({0.125, 0.0625, 0.03125, 0.03125});
    // The change records start at 0.4 times the top layer, 0.125 x 0.4 = 0.05 for each fraction.
    const ConstructionVariables placeholder = normalGrains({0.05, 0.05, 0.05, 0.05});
    const ConstructionVariables sorting = twoLayer("TwoLayerWithContinuousUpdate", false, 0.5);

    // The values 4.0 and 0.4 are fixed starting values that do not come from the arguments of
    // cellRecord. The width 6.0 appears twice, as activeWidth and as channelWidth, and both margin
    // flags start as false. The sorting is expected as given because its thickness is not taken
    // from grain sizes.
    const ConstructionVariables expected =
        TestRecord(Interfaces::RiverReachProperties)
            .ints("cellID", {1003})
            .ints("downstreamCellID", {1004})
            .bools("upstreamMarginCell", {false})
            .bools("downstreamMarginCell", {false})
            .objects("additionalRiverReachProperties",
                     {TestRecord(Interfaces::AdditionalRiverReachProperties)
                          .objects("constitutingAdditionalRiverReachPropertyTypes",
                                   {TestRecord(Interfaces::AdditionalRiverReachPropertyType,
                                               "BedrockRoughnessEquivalentRepresentativeGrainDiameter")
                                        .doubles("equivalentGrainDiameter", {0.07})})})
            .objects("regularRiverReachProperties",
                     {TestRecord(Interfaces::RegularRiverReachProperties)
                          .doubles("elevation", {812.5})
                          .doubles("length", {250.0})
                          .bools("sillOccurence", {true})
                          .doubles("sillTopEdgeElevation", {813.75})
                          .doubles("discharge", {2.5})
                          .doubles("flowVelocity", {4.0})
                          .doubles("maximumWaterdepth", {4.0})
                          .doubles("bedShearStress", {4.0})
                          .doubles("activeWidth", {6.0})
                          .doubles("bedslope", {0.4})
                          .doubles("waterVolumeChangeRate", {0.4})
                          .doubles("waterVolumeChange", {0.4})
                          .doubles("waterEnergyslope", {0.4})
                          .doubles("sedimentEnergyslope", {0.4})
                          .doubles("unreducedSedimentEnergyslope", {0.4})
                          .objects("strataPerUnitBedSurface", {active, bottom})
                          .objects("erosionRate", {placeholder})
                          .objects("depositionRate", {placeholder})
                          .objects("erosion", {placeholder})
                          .objects("deposition", {placeholder})
                          .objects("erosionPerUnitBedSurface", {placeholder})
                          .objects("depositionPerUnitBedSurface", {placeholder})})
            .objects("strataSorting", {sorting})
            .objects("geometricalChannelBehaviour",
                     {TestRecord(Interfaces::GeometricalChannelBehaviour, "ParallelShiftOfBasicGeometry")
                          .bools("upstreamOfSillsWedgeShapedInsteadOfParallelUpdate", {true})
                          .objects("alluviumChannel",
                                   {TestRecord(Interfaces::ChannelGeometry, "InfinitelyDeepRectangularChannel")
                                        .doubles("channelWidth", {6.0})})})
            .objects("sillProperties", {sillRecord()});
    // An empty text means that the records agree; otherwise the text shows up in the failure
    // output. The alluvium of 0.75 m is the 0.5 m top layer plus 0.25 m below.
    EXPECT_EQ(recordDifference(cellRecord(sorting, false, 2, 0.75), expected), "");
}

// ----- Failures -----

struct CellFaultCase
{
    const char* name;
    ConstructionVariables sorting;
    // Selects which entries of the sorting are needed: true asks for the factor and the
    // percentile, false for the given layerThickness.
    bool useInitialGrainSizes;
    double alluvium;
    std::string message;
};

void PrintTo(const CellFaultCase& c, std::ostream* stream)
{
    *stream << c.name;
}

class CellRecordFaults : public ::testing::TestWithParam<CellFaultCase>
{
};

TEST_P(CellRecordFaults, StopWithTheirMessage)
{
    const CellFaultCase& c = GetParam();
    // The layer count stays at 5 since no case depends on it. Where no exception is due, the case
    // expects nothingThrown as its text.
    EXPECT_EQ(thrownTextOrRangeError([&] { cellRecord(c.sorting, c.useInitialGrainSizes, 5, c.alluvium); }), c.message);
}

// Label and sorting name are the only parts that vary, so the cases below show which entry is
// reported and under which name.
std::string neededWithin(const std::string& label, const std::string& sorting)
{
    return "The variable " + label + " is needed for the construction of the StrataSorting " + sorting +
           " within StandardInput.";
}

const ConstructionVariables shearStressBased = twoLayer("TwoLayerWithShearStressBasedUpdate", false, 0.5);
const std::string constantThresholdsName = "StratigraphyWithOLDConstantThresholdBasedUpdate";

// Each missing entry is paired with the switch value that makes it necessary, and one case shows
// that the given thickness may be absent when grain sizes supply it. When both dynamicThresholds
// and the increment are missing, the first is named, which fixes the order of the checks. An entry
// that exists but is empty passes the check for its label and fails on reading element 0; that
// expected text is the wording of libstdc++, so another standard library would need a different
// one.
INSTANTIATE_TEST_SUITE_P(
    Records, CellRecordFaults,
    ::testing::Values(
        // Both two-layer sortings name the continuous update.
        CellFaultCase{"TwoLayerWithoutDynamicLayerThickness", withoutLabel(shearStressBased, "dynamicLayerThickness"),
                      false, 1.0, neededWithin("dynamicLayerThickness", "TwoLayerWithContinuousUpdate")},
        CellFaultCase{"TwoLayerWithoutFactor", withoutLabel(shearStressBased, "layerThicknessFactor"), true, 1.0,
                      neededWithin("layerThicknessFactor", "TwoLayerWithContinuousUpdate")},
        CellFaultCase{"TwoLayerWithoutPercentile", withoutLabel(shearStressBased, "referenceGrainSizePercentile"),
                      true, 1.0, neededWithin("referenceGrainSizePercentile", "TwoLayerWithContinuousUpdate")},
        CellFaultCase{"TwoLayerWithoutGivenThickness", withoutLabel(shearStressBased, "layerThickness"), false, 1.0,
                      neededWithin("layerThickness", "TwoLayerWithContinuousUpdate")},
        CellFaultCase{"TwoLayerThicknessFromGrainSizesNeedsNoGivenOne",
                      withoutLabel(shearStressBased, "layerThickness"), true, 1.0, nothingThrown},
        CellFaultCase{"TwoLayerEmptyGivenThickness", withEmptyLabel(shearStressBased, "layerThickness"), false, 1.0,
                      "Out of Range error: vector::_M_range_check: __n (which is 0) >= this->size() (which is 0)"},
        CellFaultCase{"ThresholdBasedWithoutDynamicThresholdsOrIncrementNamesDynamicThresholds",
                      withoutLabel(withoutLabel(workedThresholds(), "incrementLayerThickness"), "dynamicThresholds"),
                      false, 1.0, neededWithin("dynamicThresholds", "StratigraphyWithThresholdBasedUpdate")},
        CellFaultCase{"ThresholdBasedWithoutIncrement", withoutLabel(workedThresholds(), "incrementLayerThickness"),
                      false, 1.0, neededWithin("incrementLayerThickness", "StratigraphyWithThresholdBasedUpdate")},
        CellFaultCase{"ConstantThresholdsWithoutFactor", withoutLabel(constantThresholds(0.4, 1.4), "layerThicknessFactor"),
                      true, 1.0, neededWithin("layerThicknessFactor", constantThresholdsName)},
        CellFaultCase{"ConstantThresholdsWithoutPercentile",
                      withoutLabel(constantThresholds(0.4, 1.4), "referenceGrainSizePercentile"), true, 1.0,
                      neededWithin("referenceGrainSizePercentile", constantThresholdsName)},
        CellFaultCase{"ConstantThresholdsWithoutGivenThickness",
                      withoutLabel(constantThresholds(0.4, 1.4), "layerThickness"), false, 1.0,
                      neededWithin("layerThickness", constantThresholdsName)},
        CellFaultCase{"ConstantThresholdsWithoutMinimumFactor",
                      withoutLabel(constantThresholds(0.4, 1.4), "minimumLayerThicknessPerUnitLayerThickness"), false,
                      1.0, neededWithin("minimumLayerThicknessPerUnitLayerThickness", constantThresholdsName)},
        CellFaultCase{"ConstantThresholdsWithoutMaximumFactor",
                      withoutLabel(constantThresholds(0.4, 1.4), "maximumLayerThicknessPerUnitLayerThickness"), false,
                      1.0, neededWithin("maximumLayerThicknessPerUnitLayerThickness", constantThresholdsName)},
        CellFaultCase{"NegativeAlluvium", shearStressBased, false, -0.1, "Creating negative fractional abundances"},
        CellFaultCase{"UnknownSorting", TestRecord(Interfaces::StrataSorting, "ThreeLayers"), false, 1.0,
                      "String \"ThreeLayers\" not mapped to type of strata sorting."}),
    [](const ::testing::TestParamInfo<CellFaultCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Kavrino
