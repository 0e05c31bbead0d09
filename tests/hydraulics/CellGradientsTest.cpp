/*
 * Checks four gradient calculations, two taking a cell and its downstream neighbour and two taking
 * its upstream and downstream neighbours, each with plain and with centred lengths. One table
 * holds a factory and the expected slopes of each class for a seven-cell network with a junction,
 * a sill and margins, and the parameterised tests run over it. Further tables, combined with the
 * first, vary the property and the top edge at the sill, and the weighting at the junction. The
 * remaining tests cover lists without a network, construction records, copies and the static
 * formulas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "hydraulics/SimpleDownstreamTwoCellGradient.h"
#include "hydraulics/SimpleDownstreamTwoCellGradientWithCenteredValues.h"
#include "hydraulics/SimpleThreeCellGradient.h"
#include "hydraulics/SimpleThreeCellGradientWithCenteredValues.h"
#include "support/GradientListForms.h"
#include "support/NetworkFixtures.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using Property = CombinerVariables::TypesOfRegularRiverReachProperties;
using NetworkFixtures::outletDownstreamUserCellID;

// Marks the positions in a list of expected slopes where a neighbour is missing; the comparisons
// test for it with std::isnan.
const double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double gravity = 9.81;

// The stored bed slope of every cell differs from every gradient of the network.
double storedBedslope(int realCellID)
{
    // Cells 0 to 6 hold 0.5 to 6.5, while the expected elevation gradients do not exceed 0.015. A
    // result therefore shows whether it was stored or calculated, and from which cell it was
    // taken.
    return 0.5 + realCellID;
}

// Headwaters 1 and 2 join in reach 3, which has a sill 0.5 m above its bed and drains into the outlet 4.
// Cells: 0 margin of 1 (12.5 m, 100 m long), 1 reach 1 (12 m, 100 m, 1 m^3/s), 2 margin of 2 (11.5 m, 80 m),
// 3 reach 2 (11 m, 80 m, 3 m^3/s), 4 reach 3 (10 m, 120 m, sill top 10.5 m, 2 m^3/s), 5 outlet (9 m,
// 100 m), 6 downstream margin (8.5 m, 100 m) with a sill below its bed. Active layers weigh 1 : 3 as the
// discharges of reaches 1 and 2 do. Depth 0.5 m and velocity 1 m/s everywhere.
NetworkFixtures::NetworkFixture buildGradientNetwork()
{
    // The sill top lies 0.5 m above the bed, so a gradient towards this cell differs from one that
    // ignores the sill: from reach 1 the drop is 12 - 10.5 = 1.5 m and not 2 m.
    NetworkFixtures::ReachDescription junction{3, 4, 10.0, 120.0};
    junction.sillOccurence = true;
    junction.sillTopEdgeElevation = 10.5;
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildNetwork(
        {{1, 3, 12.0, 100.0}, {2, 3, 11.0, 80.0}, junction, {4, outletDownstreamUserCellID, 9.0, 100.0}});
    // Margin elevations are set outright rather than taken as the network extends the bed.
    fixture.cell(0).regularRiverReachProperties.elevation = 12.5;
    fixture.cell(2).regularRiverReachProperties.elevation = 11.5;
    fixture.cell(1).regularRiverReachProperties.discharge = 1.0;
    fixture.cell(3).regularRiverReachProperties.discharge = 3.0;
    // The active layers need the same ratio as the discharges, because both weightings are checked
    // against one expected mean. A change to either has to be made to the other.
    fixture.cell(3).regularRiverReachProperties.strataPerUnitBedSurface.at(0) = NetworkFixtures::createNormalMixture(0.03);
    // This sill top is far below the bed at 8.5 m, so the elevation gradient of the outlet stays
    // (9 - 8.5) / 100 in the simple two-cell form.
    RegularRiverReachProperties& margin = fixture.cell(6).regularRiverReachProperties;
    margin.elevation = 8.5;
    margin.sillOccurence = true;
    margin.sillTopEdgeElevation = 0.0;
    // The margins are included, since the gradients fall back on the stored slope there.
    for (int cell = 0; cell < 7; ++cell)
        fixture.cell(cell).regularRiverReachProperties.bedslope = storedBedslope(cell);
    return fixture;
}

// Head of the free overfall over a Poleni sill as wide as the 4 m channel.
double poleniHead(double sillTop, double discharge)
{
    // For the top edge at 10.5 m and 2 m^3/s the term in brackets is about 0.293, its power 2/3
    // about 0.44, and the head about 10.94 m.
    return sillTop + std::pow(1.5 * discharge / (std::sqrt(2.0 * gravity) * 4.0 * 0.5773502691896258), 2.0 / 3.0);
}

void expectSameSlopes(const std::vector<double>& expected, const std::vector<double>& actual)
{
    // A fatal assertion, because the loop indexes both lists. It leaves only this helper; the
    // calling test goes on.
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        if (std::isnan(expected[i]))
            EXPECT_TRUE(std::isnan(actual[i])) << "position " << i;
        else
            EXPECT_DOUBLE_EQ(expected[i], actual[i]) << "position " << i;
    }
}

// One realisation with what the network above must give for it.
struct GradientClass
{
    std::string name;
    // Takes both properties for all classes so that the tests can create them alike; the two-cell
    // factories ignore the second one.
    std::function<std::unique_ptr<CalcGradient>(Property propertyOfInterest, Property weightingProperty)> create;
    CombinerVariables::TypesOfGradientCalculationMethod code;
    // Decides which cell supplies the upstream value in the sill test and whether a weighting
    // property is expected in the record.
    bool threeCell;
    // Elevation gradients of cells 0 to 6, weighted by discharge at the junction.
    std::vector<double> elevationSlopes;
    // The gradient in cell 1, whose downstream cell holds the sill, for the downstream value b: from the
    // value in cell 1 (two-cell) or in its upstream cell 0 (three-cell).
    double lengthTowardsSill;
    // Plain lists (5, 3, 1) and (10, 20, 40).
    std::vector<double> listSlopes;
};

void PrintTo(const GradientClass& gradientClass, std::ostream* stream)
{
    *stream << gradientClass.name;
}

// Adapts a class with one constructor argument to the common factory signature by dropping the
// weighting property.
template <typename T>
std::function<std::unique_ptr<CalcGradient>(Property, Property)> twoCell()
{
    return [](Property p, Property) { return std::make_unique<T>(p); };
}

// Passes both properties on, as the three-cell classes need a weighting where several upstream
// cells meet.
template <typename T>
std::function<std::unique_ptr<CalcGradient>(Property, Property)> threeCell()
{
    return [](Property p, Property w) { return std::make_unique<T>(p, w); };
}

using Code = CombinerVariables::TypesOfGradientCalculationMethod;

// The classes differ in the length they divide by. For cell 1, with lengths of 100 m upstream, 100
// m itself and 120 m downstream, the simple two-cell form takes its own 100 m and the centred one
// (100 + 120) / 2 = 110 m. The simple three-cell form takes upstream plus own, 200 m, and the
// centred one 50 + 100 + 60 = 210 m. The lists follow the same pattern: at index 1 the lengths are
// 20, 30, 30 and 45 m.
std::vector<GradientClass> gradientClasses()
{
    // The sill raises cell 4 to 10.5 m only where it is the downstream cell. As the cell itself or
    // as the upstream cell it counts with its bed at 10 m, so the slope of cell 4 is (10 - 9) /
    // 120 and the three-cell slope of cell 5 is (10 - 8.5) / 220. Stored bed slopes are expected
    // where a neighbour is missing: in cell 6 for all classes, and also in cells 0 and 2 for the
    // three-cell ones.
    return {
        {"SimpleDownstreamTwoCellGradient", twoCell<SimpleDownstreamTwoCellGradient>(), Code::SimpleDownstreamTwoCellGradient, false,
         {0.5 / 100, 1.5 / 100, 0.5 / 80, 0.5 / 80, 1.0 / 120, 0.5 / 100, storedBedslope(6)},
         100.0,
         {2.0 / 10, 2.0 / 20, notANumber}},
        {"SimpleDownstreamTwoCellGradientWithCenteredValues", twoCell<SimpleDownstreamTwoCellGradientWithCenteredValues>(),
         Code::SimpleDownstreamTwoCellGradientWithCenteredValues, false,
         {0.5 / 100, 1.5 / 110, 0.5 / 80, 0.5 / 100, 1.0 / 110, 0.5 / 100, storedBedslope(6)},
         110.0,
         {2.0 / 15, 2.0 / 30, notANumber}},
        {"SimpleThreeCellGradient", threeCell<SimpleThreeCellGradient>(), Code::SimpleThreeCellGradient, true,
         {storedBedslope(0), 2.0 / 200, storedBedslope(2), 1.0 / 160, (3.0 / 220 * 1 + 2.0 / 200 * 3) / 4, 1.5 / 220, storedBedslope(6)},
         200.0,
         {notANumber, 4.0 / 30, notANumber}},
        {"SimpleThreeCellGradientWithCenteredValues", threeCell<SimpleThreeCellGradientWithCenteredValues>(),
         Code::SimpleThreeCellGradientWithCenteredValues, true,
         {storedBedslope(0), 2.0 / 210, storedBedslope(2), 1.0 / 180, (3.0 / 220 * 1 + 2.0 / 210 * 3) / 4, 1.5 / 210, storedBedslope(6)},
         210.0,
         {notANumber, 4.0 / 45, notANumber}},
    };
}

// Shared by the suites that take a class as their sole parameter.
std::string nameOf(const ::testing::TestParamInfo<GradientClass>& info)
{
    return info.param.name;
}

class CellGradient : public ::testing::TestWithParam<GradientClass>
{
protected:
    // The default weighting by discharge matches the weighting behind the expected slope of the
    // junction.
    std::unique_ptr<CalcGradient> create(Property propertyOfInterest, Property weightingProperty = Property::discharge) const
    {
        return GetParam().create(propertyOfInterest, weightingProperty);
    }

    // Built anew for each test, so a test may change cells without affecting the others.
    NetworkFixtures::NetworkFixture network = buildGradientNetwork();
};

TEST_P(CellGradient, ElevationGradientOfEveryCellMarginsIncluded)
{
    const std::unique_ptr<CalcGradient> gradient = create(Property::elevation);
    expectSameSlopes(GetParam().elevationSlopes, gradient->calculate(*network.riverSystem));
    // Cell 4 is chosen because the three-cell forms have to average two branches there. The valid
    // positions are 0 to 6, so 7 and -1 are the nearest ones outside and must throw instead of
    // reading past the cells.
    EXPECT_DOUBLE_EQ(GetParam().elevationSlopes[4], gradient->calculate(*network.riverSystem, 4));
    EXPECT_THROW(gradient->calculate(*network.riverSystem, 7), std::out_of_range);
    EXPECT_THROW(gradient->calculate(*network.riverSystem, -1), std::out_of_range);
}

TEST_P(CellGradient, KeptListFormsGiveTheListForms)
{
    expectKeptListFormsAsListForms(*create(Property::elevation), *network.riverSystem);
}

// For these two properties the outlet gives its stored slope of 5.5, although for elevation it has
// a calculated gradient towards the downstream margin.
TEST_P(CellGradient, WaterLevelAndHeadKeepTheStoredBedslopeAtTheOutletAndTheDownstreamMargin)
{
    for (Property property : {Property::waterLevel, Property::hydraulicHead})
    {
        const std::unique_ptr<CalcGradient> gradient = create(property);
        // The downstream margin's own sill does not matter: the outlet answers before it is looked at.
        EXPECT_EQ(storedBedslope(5), gradient->calculate(network.cell(5)));
        // Compared exactly, because a stored value is handed through without any arithmetic.
        EXPECT_EQ(storedBedslope(6), gradient->calculate(network.cell(6)));
    }
    // Away from the outlet and the sill a water level gives a gradient (depths are equal everywhere).
    EXPECT_DOUBLE_EQ(GetParam().elevationSlopes[4], create(Property::waterLevel)->calculate(network.cell(4)));
}

// Creating the calculation with such a property succeeds; the failure comes with the first read in
// a cell. The downstream margin still answers, since it returns its stored slope without reading
// the property.
TEST_P(CellGradient, PropertyThatIsNotANumberFailsWhereItIsRead)
{
    const std::unique_ptr<CalcGradient> gradient = create(Property::strataPerUnitBedSurface);
    EXPECT_EQ("Trying to use a non-double RegularRiverReachProperty as double.", thrownText([&] { gradient->calculate(network.cell(1)); }));
    EXPECT_EQ(storedBedslope(6), gradient->calculate(network.cell(6)));
}

// A plain list has no stored bed slope to fall back on, so a missing neighbour shows as NaN. That
// is the last index for the two-cell forms, and the first and the last for the three-cell ones.
TEST_P(CellGradient, PlainListsGiveNaNWhereANeighbourIsMissing)
{
    const std::unique_ptr<CalcGradient> gradient = create(Property::elevation);
    const std::vector<double> values{5.0, 3.0, 1.0};
    const std::vector<double> lengths{10.0, 20.0, 40.0};
    for (int index = 0; index < 3; ++index)
    {
        const double expected = GetParam().listSlopes[static_cast<std::size_t>(index)];
        const double actual = gradient->calculate(values, lengths, index);
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(actual)) << "index " << index;
        else
            EXPECT_DOUBLE_EQ(expected, actual) << "index " << index;
    }
    expectSameSlopes(GetParam().listSlopes, gradient->calculate(values, lengths));
    // An index outside the list throws, an empty pair of lists gives an empty result, and lists of
    // different size are refused both for one index and for the whole list. Index 1 would be valid
    // for the shorter list, so it is the size check that has to stop it.
    EXPECT_THROW(gradient->calculate(values, lengths, 3), std::out_of_range);
    EXPECT_THROW(gradient->calculate(values, lengths, -1), std::out_of_range);
    EXPECT_TRUE(gradient->calculate(std::vector<double>(), std::vector<double>()).empty());
    EXPECT_EQ("Not corresponding vector sizes", thrownText([&] { gradient->calculate(values, {10.0, 20.0}, 1); }));
    EXPECT_EQ("Not corresponding vector sizes", thrownText([&] { gradient->calculate(values, {10.0, 20.0}); }));
}

TEST_P(CellGradient, RecordAndCopy)
{
    // The weighting differs from the default used in the other tests, so a record or copy that
    // fell back on discharge would be noticed.
    const std::unique_ptr<CalcGradient> gradient = create(Property::hydraulicHead, Property::activeLayerPerUnitBedSurface);
    const ConstructionVariables record = gradient->createConstructionVariables();
    EXPECT_EQ(CombinerVariables::TypesOfCombinersAndInterfaces::CalcGradient, record.interfaceOrCombinerType);
    EXPECT_EQ(GetParam().name, record.realisationType);
    std::map<std::string, std::vector<std::string>> expectedStrings{{"propertyOfInterest", {"hydraulicHead"}}};
    // The two-cell classes must not record a weighting, even though the factory was given one.
    if (GetParam().threeCell)
        expectedStrings["weightingProperty"] = {"activeLayerPerUnitBedSurface"};
    EXPECT_EQ(expectedStrings, record.labelledStrings);
    EXPECT_TRUE(record.labelledDoubles.empty() && record.labelledInts.empty() && record.labelledBools.empty() && record.labelledObjects.empty());
    EXPECT_EQ(GetParam().code, gradient->getTypeOfGradientCalculationMethod());
    EXPECT_FALSE(gradient->usesBedslopeVariable);
    EXPECT_FALSE(gradient->usesWaterEnergyslopeVariable);

    // The copy is compared by its record and by its result at the junction, where the three-cell
    // classes use both properties.
    const std::unique_ptr<CalcGradient> copy(gradient->createCalcGradientMethodPointerCopy());
    EXPECT_EQ(record.realisationType, copy->createConstructionVariables().realisationType);
    EXPECT_EQ(record.labelledStrings, copy->createConstructionVariables().labelledStrings);
    EXPECT_DOUBLE_EQ(gradient->calculate(network.cell(4)), copy->calculate(network.cell(4)));
}

INSTANTIATE_TEST_SUITE_P(Gradients, CellGradient, ::testing::ValuesIn(gradientClasses()), nameOf);

// The value b of the sill cell (cell 4) that the gradient of cell 1 is taken against, or the sill
// message; the sill top edge is set before the gradient is taken.
struct SillCase
{
    std::string name;
    Property property;
    double sillTop;
    // Receives the sill cell after its top edge has been set, so the expected value can be taken
    // from the cell itself.
    std::function<double(const RegularRiverReachProperties& sillCell)> downstreamValue; // empty: the sill message
};

void PrintTo(const SillCase& sill, std::ostream* stream)
{
    *stream << sill.name;
}

// Elevation and head take the higher of the cell's own value and the value given by the sill. With
// its bed at 10 m, the cell has a head of 10 + 0.5 + 0.05 = 10.55 m: a top edge at 10.5 m lifts it
// to about 10.94 m, while one at 5 m leaves it alone. An undefined top edge leaves the elevation
// as it is, and discharge does not depend on the sill.
std::vector<SillCase> sillCases()
{
    const auto elevation = [](const RegularRiverReachProperties& sillCell) { return sillCell.elevation; };
    const auto head = [](const RegularRiverReachProperties& sillCell) { return sillCell.elevation + 0.5 + 1.0 / (2.0 * gravity); };
    return {
        {"ElevationRaisedToTheSillTop", Property::elevation, 10.5, [](const RegularRiverReachProperties&) { return 10.5; }},
        {"ElevationAboveTheSillTop", Property::elevation, 9.5, elevation},
        {"ElevationWithUndefinedSillTop", Property::elevation, notANumber, elevation},
        {"HeadRaisedToTheFreeOverfall", Property::hydraulicHead, 10.5, [](const RegularRiverReachProperties&) { return poleniHead(10.5, 2.0); }},
        {"HeadAboveTheFreeOverfall", Property::hydraulicHead, 5.0, head},
        {"DischargeUnchanged", Property::discharge, 10.5, [](const RegularRiverReachProperties&) { return 2.0; }},
        {"FlowVelocityRefused", Property::flowVelocity, 10.5, nullptr},
        {"WaterDepthRefused", Property::maximumWaterdepth, 10.5, nullptr},
        {"WaterLevelRefused", Property::waterLevel, 10.5, nullptr},
    };
}

class GradientAtSill : public ::testing::TestWithParam<std::tuple<GradientClass, SillCase>>
{
};

// Takes the gradient of cell 1, whose downstream neighbour is the sill cell. For an elevation
// raised to 10.5 m the simple two-cell form gives (12 - 10.5) / 100 = 0.015 and the simple
// three-cell form (12.5 - 10.5) / 200 = 0.01.
TEST_P(GradientAtSill, DownstreamValueFollowsTheSill)
{
    const GradientClass& gradientClass = std::get<0>(GetParam());
    const SillCase& sill = std::get<1>(GetParam());
    NetworkFixtures::NetworkFixture network = buildGradientNetwork();
    RegularRiverReachProperties& sillCell = network.cell(4).regularRiverReachProperties;
    sillCell.sillTopEdgeElevation = sill.sillTop;
    const std::unique_ptr<CalcGradient> gradient = gradientClass.create(sill.property, Property::discharge);

    // A std::function made from nullptr is empty and tests as false; calling it would throw, so
    // the refused properties are handled first and the test ends there.
    if (!sill.downstreamValue)
    {
        EXPECT_EQ(gradientClass.name + ": Gradient calculation based on waterLevel, maximumWaterdepth or flowVelocity is not defined at sills yet.",
                  thrownText([&] { gradient->calculate(network.cell(1)); }));
        return;
    }
    // The two-cell forms start from the cell itself, the three-cell forms from its upstream cell,
    // here the margin.
    const int valueCell = gradientClass.threeCell ? 0 : 1;
    const double value = network.cell(valueCell).regularRiverReachProperties.getDoubleProperty(sill.property);
    EXPECT_DOUBLE_EQ((value - sill.downstreamValue(sillCell)) / gradientClass.lengthTowardsSill, gradient->calculate(network.cell(1)));
}

// Four classes times nine sill cases give 36 tests.
INSTANTIATE_TEST_SUITE_P(Gradients, GradientAtSill, ::testing::Combine(::testing::ValuesIn(gradientClasses()), ::testing::ValuesIn(sillCases())),
                         [](const ::testing::TestParamInfo<std::tuple<GradientClass, SillCase>>& info) {
                             return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
                         });

// The junction (cell 4) of the three-cell gradients under different weightings. Branch gradients:
// from reach 1, 3 / 220 (both classes); from reach 2, 2 / 200 (simple) or 2 / 210 (centred).
struct WeightingCase
{
    std::string name;
    // Weighs the branches against each other; the property whose gradient is taken remains the
    // elevation in all cases.
    Property weightingProperty;
    // Written to cells 1 and 3 for every case, including those that do not weight by discharge.
    double dischargeOfReach1;
    double dischargeOfReach2;
    // Given the two branch gradients; empty where the message is expected.
    std::function<double(double fromReach1, double fromReach2)> expected;
    // Text of the expected exception; left empty where a slope is expected.
    std::string message;
};

void PrintTo(const WeightingCase& weighting, std::ostream* stream)
{
    *stream << weighting.name;
}

std::vector<WeightingCase> weightingCases()
{
    // With the simple class the branches are 3 / 220 = 0.01364 and 2 / 200 = 0.01, so the mean is
    // (0.01364 + 3 * 0.01) / 4, about 0.0109. A plain mean would give about 0.0118, and swapped
    // weights about 0.0127.
    const auto oneToThree = [](double g1, double g2) { return (g1 * 1 + g2 * 3) / 4; };
    return {
        {"ByDischarge", Property::discharge, 1.0, 3.0, oneToThree, ""},
        {"ByActiveLayerVolume", Property::activeLayerPerUnitBedSurface, 1.0, 3.0, oneToThree, ""},
        {"ZeroWeightDropsOut", Property::discharge, 0.0, 3.0, [](double, double g2) { return g2; }, ""},
        // Dry tributaries must not turn the slope into NaN: the plain mean of the branches is taken.
        {"AllWeightsZeroGiveThePlainMean", Property::discharge, 0.0, 0.0, [](double g1, double g2) { return (g1 + g2) / 2; }, ""},
        {"StrataWithPoresRefusedInTheAccess", Property::strataPerUnitBedSurfaceIncludingPoreVolume, 1.0, 3.0, nullptr,
         "Trying to use a Grains vector as Grains."},
        {"FlagRefusedInTheAccess", Property::sillOccurence, 1.0, 3.0, nullptr,
         "Trying to use a non-double RegularRiverReachProperty as double."},
    };
}

class JunctionWeighting : public ::testing::TestWithParam<std::tuple<GradientClass, WeightingCase>>
{
};

TEST_P(JunctionWeighting, WeightedMeanOfTheBranches)
{
    const GradientClass& gradientClass = std::get<0>(GetParam());
    const WeightingCase& weighting = std::get<1>(GetParam());
    NetworkFixtures::NetworkFixture network = buildGradientNetwork();
    // Both discharges are set before the gradient is taken. The elevations stay as built, so the
    // two branch gradients are the same in all cases and only the weights move the result.
    network.cell(1).regularRiverReachProperties.discharge = weighting.dischargeOfReach1;
    network.cell(3).regularRiverReachProperties.discharge = weighting.dischargeOfReach2;
    const std::unique_ptr<CalcGradient> gradient = gradientClass.create(Property::elevation, weighting.weightingProperty);

    // An empty function marks a weighting property that fails when it is read, which is expected
    // at the junction alone.
    if (!weighting.expected)
    {
        EXPECT_EQ(weighting.message, thrownText([&] { gradient->calculate(network.cell(4)); }));
        // Cells with one upstream cell never read the weighting property.
        EXPECT_DOUBLE_EQ(gradientClass.elevationSlopes[1], gradient->calculate(network.cell(1)));
        return;
    }
    // Only this branch tells the classes apart: the simple length is 80 + 120 = 200 m, the centred
    // one 40 + 120 + 50 = 210 m. For reach 1 both come to 220 m, as 100 + 120 and as 50 + 120 +
    // 50. A further three-cell class would need its own length here.
    const double fromReach2 = gradientClass.name == "SimpleThreeCellGradient" ? 2.0 / 200 : 2.0 / 210;
    EXPECT_DOUBLE_EQ(weighting.expected(3.0 / 220, fromReach2), gradient->calculate(network.cell(4)));
}

// Filters the common table, so the weighting tests run with the same factories and expected slopes
// as the others.
std::vector<GradientClass> threeCellClasses()
{
    std::vector<GradientClass> result;
    for (const GradientClass& gradientClass : gradientClasses())
        if (gradientClass.threeCell)
            result.push_back(gradientClass);
    return result;
}

INSTANTIATE_TEST_SUITE_P(ThreeCellGradients, JunctionWeighting,
                         ::testing::Combine(::testing::ValuesIn(threeCellClasses()), ::testing::ValuesIn(weightingCases())),
                         [](const ::testing::TestParamInfo<std::tuple<GradientClass, WeightingCase>>& info) {
                             return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
                         });

class ThreeCellGradient : public ::testing::TestWithParam<GradientClass>
{
};

// Unlike the properties that fail on reading at the junction, this weighting has to be refused
// everywhere. Cells 0 and 6 would otherwise return their stored slope and cell 1 has a single
// upstream cell, so the check has to come before these cases are told apart.
TEST_P(ThreeCellGradient, StrataWeightingFailsInEveryCell)
{
    NetworkFixtures::NetworkFixture network = buildGradientNetwork();
    // Creation stands outside the caught call: it has to succeed, and the message is expected from
    // calculate() alone.
    const std::unique_ptr<CalcGradient> gradient = GetParam().create(Property::elevation, Property::strataPerUnitBedSurface);
    for (int cell : {0, 1, 4, 6})
        EXPECT_EQ(GetParam().name + " is not defined for strataPerUnitBedSurface as weightingProperty.",
                  thrownText([&] { gradient->calculate(network.cell(cell)); }))
            << "cell " << cell;
}

INSTANTIATE_TEST_SUITE_P(ThreeCellGradients, ThreeCellGradient, ::testing::ValuesIn(threeCellClasses()), nameOf);

// Calls the static formulas with plain numbers. A drop of 1 m over 50 m gives 0.02, and over the
// centred length (50 + 150) / 2 = 100 m it gives 0.01. A drop of 2 m over 100 + 100 m gives 0.01,
// and over 50 + 100 + 150 = 300 m it gives 2 / 300.
TEST(CellGradientFormulas, NumericFormsOfTheClasses)
{
    EXPECT_DOUBLE_EQ(0.02, SimpleDownstreamTwoCellGradient::calculate(100.0, 99.0, 50.0));
    EXPECT_DOUBLE_EQ(0.01, SimpleDownstreamTwoCellGradientWithCenteredValues::calculate(100.0, 99.0, 50.0, 150.0));
    EXPECT_DOUBLE_EQ(0.01, SimpleThreeCellGradient::calculate(101.0, 99.0, 100.0, 100.0));
    EXPECT_DOUBLE_EQ(2.0 / 300, SimpleThreeCellGradientWithCenteredValues::calculate(101.0, 99.0, 100.0, 100.0, 300.0));
    // A bed rising downstream gives a counter slope, returned as it comes.
    EXPECT_DOUBLE_EQ(-0.02, SimpleDownstreamTwoCellGradient::calculate(99.0, 100.0, 50.0));
}

} // namespace
} // namespace Kavrino
