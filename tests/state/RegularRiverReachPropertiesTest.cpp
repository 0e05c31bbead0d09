/*
 * Checks how a river reach cell answers reads and writes of its properties when the property is
 * named by a kind, either as a double or as a grain mixture. A fixture builds one standard cell
 * with known numbers, and table tests run the listed kinds through the four accesses, expecting
 * either a value or an exact refusal message. Refusals go through a helper that compares the
 * cell's record before and after the access. Further tests cover a setter with a side effect,
 * cells without layers, copies and moves, and the content of the record itself.
 */
#include "state/RegularRiverReachProperties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/NormalGrains.h"
#include "state/OverallParameters.h"
#include "support/GrainMixtures.h"
#include "support/ThrownText.h"

namespace
{

using namespace Kavrino;
using Kind = CombinerVariables::TypesOfRegularRiverReachProperties;
using GrainKind = CombinerVariables::TypesOfGrains;

// The messages are compared word for word, so a new wording in the class has to be repeated here.
// Which one a kind gives depends on the kind and on the access: waterLevel answers M2 when it is
// set as a double but M3 when it is read as grains.
const std::string M1 = "Trying to use a non-double RegularRiverReachProperty as double.";
const std::string M2 = "Trying to use a pure getter property (RegularRiverReachProperty) in a setting context.";
const std::string M3 = "Trying to use a non-Grains RegularRiverReachProperty as Grains.";
const std::string M4 = "Trying to use a Grains vector as Grains.";
const std::string invalidKind = "Invalid Regular River Reach Property";

// Lets a group of mixture kinds be walked as base number plus offset: 34 + 2 is the overall volume
// kind of the second group. The tests therefore rest on the numeric order of the enumeration, and
// a kind inserted in the middle would shift the groups behind it.
Kind kindOf(int value)
{
    return static_cast<Kind>(value);
}

// Normal grains (k, k, k) and tracer grains (0, 0, k): overall abundance k * (1, 1, 2).
Grains mixture(double k)
{
    // The overall volume is 3k + k = 4k, the number behind many expectations below. Tracer grains
    // sit in the third fraction alone, so swapping the two grain types shows in the first two
    // fractions.
    return normalAndTracer({k, k, k}, {0.0, 0.0, k});
}

// Compares two records member by member and calls itself for the records nested in them. Doubles
// are compared exactly, without a tolerance, so a NaN would make a record differ even from its own
// copy.
bool sameRecord(const ConstructionVariables& a, const ConstructionVariables& b)
{
    // The number of object labels has to match before the loop below starts, because that loop
    // tests the left iterator alone for its end; the right one would otherwise run past its own.
    if (a.interfaceOrCombinerType != b.interfaceOrCombinerType || a.realisationType != b.realisationType ||
        a.labelledDoubles != b.labelledDoubles || a.labelledInts != b.labelledInts ||
        a.labelledBools != b.labelledBools || a.labelledStrings != b.labelledStrings ||
        a.labelledObjects.size() != b.labelledObjects.size())
    {
        return false;
    }
    auto left = a.labelledObjects.begin();
    auto right = b.labelledObjects.begin();
    for (; left != a.labelledObjects.end(); ++left, ++right)
    {
        // The nested vectors are indexed together, so their sizes are compared first. Their order
        // counts as well: the same two layers in swapped order are a different record.
        if (left->first != right->first || left->second.size() != right->second.size())
        {
            return false;
        }
        for (std::size_t i = 0; i < left->second.size(); ++i)
        {
            if (!sameRecord(left->second[i], right->second[i]))
            {
                return false;
            }
        }
    }
    return true;
}

// Runs an access that must be refused and checks its exact message and that the cell is unchanged.
void expectRefused(const std::function<void()>& access, const std::string& message,
                   const RegularRiverReachProperties& cell, const std::string& context)
{
    // The record is taken before the access runs. The access must work on the very object passed
    // as cell, otherwise the comparison proves nothing, which is why callers capture their cell by
    // reference.
    const ConstructionVariables before = cell.createConstructionVariables();
    // An access that throws nothing fails here too, since the text returned then is not the
    // expected message.
    EXPECT_EQ(thrownText(access), message) << context;
    EXPECT_TRUE(sameRecord(before, cell.createConstructionVariables())) << context << ": refused access changed the cell";
}

// Googletest creates a new fixture object for each test, so a test may change the parameters
// without touching its neighbours. The values that matter most below are the pore volume fraction
// 0.2, which leaves a solid share of 0.8, the gravity acceleration 9.81 and the three grain
// diameters, one per fraction.
class RegularRiverReachPropertiesTest : public ::testing::Test
{
protected:
    RegularRiverReachPropertiesTest()
        : parameters(1000.0, 2650.0, 0.2, 9.81, 35.0, {0.001, 0.002, 0.004}, 1.0, 0.0, 100.0, 0.5, 0.001, 1.0,
                     false, false, false)
    {
    }

    // The active layer holds mixture(1), the bottom layer mixture(0.5); the six change mixtures hold
    // mixture(2) to mixture(7) in member order, so each group has its own overall volume 4k.
    RegularRiverReachProperties makeCell() const
    {
        // The stored scalars all differ from one another, so a kind wired to the wrong member
        // gives a wrong number. The layers are listed from the top down.
        return RegularRiverReachProperties(&parameters, 100.0, 50.0, true, 101.5, 3.0, 2.0, 1.5, 40.0, 8.0,
                                           {mixture(1.0), mixture(0.5)}, 0.01, 0.011, 0.009, 0.012, 0.5, 7.0,
                                           mixture(2.0), mixture(3.0), mixture(4.0), mixture(5.0), mixture(6.0),
                                           mixture(7.0));
    }

    OverallParameters parameters;
};

// Outcome of one access: an empty message means the access is allowed.
struct SingleKindCase
{
    Kind kind;
    std::string getDouble;
    // Looked at only where getDouble is empty; the refused kinds carry 0.0 here as a filler.
    double value;
    std::string setDouble;
    std::string getGrains;
    std::string setGrains;
};

// Each row takes one cell through reading a double, writing a double, reading grains and writing
// grains, in that order. An empty message switches a double access from the refusal check to the
// value check.
TEST_F(RegularRiverReachPropertiesTest, SingleKindsAnswerWithTheirValueOrTheirMessage)
{
    // Velocity 2 gives 2 * 2 / (2 * 9.81), about 0.204. The two layers hold solid volumes of 4 and
    // 2, and dividing their sum by the solid share gives 6 / 0.8 = 7.5, which puts the bedrock at
    // 100 - 7.5 = 92.5.
    const double kinetic = 2.0 * (0.5 * 2.0) / 9.81;
    const double alluvium = (4.0 + 2.0) / 0.8;
    // Stored scalars allow both double accesses. Derived ones, such as waterLevel with 100 + 1.5 =
    // 101.5, can be read but refuse a write with M2. The sill flag and the two layer kinds refuse
    // doubles altogether. Grains are refused in each row; the layer kinds answer M4 instead of M3
    // because they stand for a vector of mixtures.
    const std::vector<SingleKindCase> cases = {
        {Kind::elevation, "", 100.0, "", M3, M3},
        {Kind::length, "", 50.0, "", M3, M3},
        {Kind::sillOccurence, M1, 0.0, M1, M3, M3},
        {Kind::sillTopEdgeElevation, "", 101.5, "", M3, M3},
        {Kind::discharge, "", 3.0, "", M3, M3},
        {Kind::flowVelocity, "", 2.0, "", M3, M3},
        {Kind::maximumWaterdepth, "", 1.5, "", M3, M3},
        {Kind::waterLevel, "", 101.5, M2, M3, M3},
        {Kind::hydraulicHead, "", 101.5 + kinetic, M2, M3, M3},
        {Kind::kineticComponentOfHydraulicHead, "", kinetic, M2, M3, M3},
        {Kind::bedShearStress, "", 40.0, "", M3, M3},
        {Kind::activeWidth, "", 8.0, "", M3, M3},
        {Kind::strataPerUnitBedSurface, M1, 0.0, M1, M4, M4},
        {Kind::strataPerUnitBedSurfaceIncludingPoreVolume, M1, 0.0, M1, M4, M4},
        {Kind::alluviumThicknessIncludingPoreVolume, "", alluvium, M2, M3, M3},
        {Kind::bedrockElevation, "", 100.0 - alluvium, M2, M3, M3},
        {Kind::bedslope, "", 0.01, "", M3, M3},
        {Kind::waterEnergyslope, "", 0.011, "", M3, M3},
        {Kind::sedimentEnergyslope, "", 0.009, "", M3, M3},
        {Kind::unreducedSedimentEnergyslope, "", 0.012, "", M3, M3},
        {Kind::waterVolumeChangeRate, "", 0.5, "", M3, M3},
        {Kind::waterVolumeChange, "", 7.0, "", M3, M3},
    };
    for (const SingleKindCase& c : cases)
    {
        const std::string name = CombinerVariables::typeOfRegularRiverReachPropertiesToString(c.kind);
        // Each row needs a new cell, because an allowed write leaves 123.25 behind. In elevation,
        // for instance, that would shift the water level, the hydraulic head and the bedrock
        // elevation expected by later rows.
        RegularRiverReachProperties cell = makeCell();
        if (c.getDouble.empty())
        {
            EXPECT_NEAR(cell.getDoubleProperty(c.kind), c.value, 1e-12) << name;
        }
        else
        {
            expectRefused([&] { cell.getDoubleProperty(c.kind); }, c.getDouble, cell, name + " getDouble");
        }
        if (c.setDouble.empty())
        {
            cell.setDoubleProperty(c.kind, 123.25);
            // The comparison is exact because a stored number has to come back unchanged; the
            // tolerance above is there for values that are calculated.
            EXPECT_EQ(cell.getDoubleProperty(c.kind), 123.25) << name;
        }
        else
        {
            expectRefused([&] { cell.setDoubleProperty(c.kind, 123.25); }, c.setDouble, cell, name + " setDouble");
        }
        expectRefused([&] { cell.getGrainsProperty(c.kind); }, c.getGrains, cell, name + " getGrains");
        // No mixture in the cell has the factor 9, so a write that slipped through before the
        // refusal would change the record.
        expectRefused([&] { cell.setGrainsProperty(c.kind, mixture(9.0)); }, c.setGrains, cell, name + " setGrains");
    }
}

struct GroupOffsetCase
{
    // Position of a kind within its group of twelve. Added to the group's base number it gives the
    // kind, for example 46 + 4 = 50.
    int offset;
    std::string getDouble; // empty: the value below, a function of the mixture's factor k
    std::function<double(double)> value;
    std::string setDouble;
    std::string getGrains;
    std::string setGrains;
};

// Runs the twelve offsets through the seven groups, 84 kinds in all. Offsets 0 and 1 are the
// mixture without and with pore volume, 2 and 3 its overall volume in the same two forms, and the
// rest are grain sizes.
TEST_F(RegularRiverReachPropertiesTest, MixtureKindsAnswerWithTheirValueOrTheirMessage)
{
    // Overall abundance k * (1, 1, 2) over the diameters (0.001, 0.002, 0.004): cumulative shares (0.25, 0.5, 1).
    auto constant = [](double v) { return [v](double) { return v; }; };
    // The cumulative share reaches 0.5 exactly at the second diameter, so the median needs no
    // interpolation.
    const double median = 0.002;
    // Sizes between two diameters are interpolated on a logarithmic scale. The share 0.84 lies
    // (0.84 - 0.5) / 0.5 = 0.68 of the way from 0.002 to 0.004, hence 0.002 * 2^0.68, about
    // 0.0032. Offsets 5 and 6 are the weighted arithmetic mean, 0.00275, and the geometric mean,
    // about 0.00238. The factor k cancels out of sizes, so these rows hold for each group alike.
    const std::vector<GroupOffsetCase> offsets = {
        {0, M1, nullptr, M1, "", ""},
        {1, M1, nullptr, M1, "", ""},
        {2, "", [](double k) { return 4.0 * k; }, M2, M3, M2},
        {3, "", [](double k) { return 4.0 * k / 0.8; }, M2, M3, M2},
        {4, "", constant(median), M2, M3, M2},
        {5, "", constant((0.001 + 0.002 + 2.0 * 0.004) / 4.0), M2, M3, M2},
        {6, "", constant(std::exp(0.25 * std::log(0.001) + 0.25 * std::log(0.002) + 0.5 * std::log(0.004))), M2, M3, M2},
        {7, "", constant(0.001), M2, M3, M2},
        {8, "", constant(0.001 * std::pow(2.0, 0.2)), M2, M3, M2},
        {9, "", constant(median), M2, M3, M2},
        {10, "", constant(0.002 * std::pow(2.0, 0.68)), M2, M3, M2},
        {11, "", constant(0.002 * std::pow(2.0, 0.8)), M2, M3, M2},
    };
    // Base number of each group and the factor k of the mixture makeCell() puts there. The bases
    // are 12 apart except after the first, where the numbers 28 to 33 belong to no group.
    const std::vector<std::pair<int, double>> groups = {{16, 1.0}, {34, 2.0}, {46, 3.0}, {58, 4.0},
                                                        {70, 5.0}, {82, 6.0}, {94, 7.0}};
    for (const auto& group : groups)
    {
        const double k = group.second;
        for (const GroupOffsetCase& c : offsets)
        {
            const Kind kind = kindOf(group.first + c.offset);
            const std::string name = CombinerVariables::typeOfRegularRiverReachPropertiesToString(kind);
            RegularRiverReachProperties cell = makeCell();
            if (c.getDouble.empty())
            {
                EXPECT_NEAR(cell.getDoubleProperty(kind), c.value(k), 1e-12) << name;
            }
            else
            {
                expectRefused([&] { cell.getDoubleProperty(kind); }, c.getDouble, cell, name + " getDouble");
            }
            // The active layer's pore-volume kind is the one mixture kind that counts as a pure getter here.
            const std::string setDoubleMessage = (kind == Kind::activeLayerPerUnitBedSurfaceIncludingPoreVolume) ? M2 : c.setDouble;
            expectRefused([&] { cell.setDoubleProperty(kind, 1.0); }, setDoubleMessage, cell, name + " setDouble");
            if (c.getGrains.empty())
            {
                // Reading with pore volume divides by the solid share: for k = 2 each filled
                // fraction comes back as 2 / 0.8 = 2.5.
                const double scale = (c.offset == 1) ? k / 0.8 : k;
                const Grains value = cell.getGrainsProperty(kind);
                expectFractions(value, GrainKind::NormalGrains, {scale, scale, scale});
                expectFractions(value, GrainKind::TracerGrains, {0.0, 0.0, scale});
            }
            else
            {
                expectRefused([&] { cell.getGrainsProperty(kind); }, c.getGrains, cell, name + " getGrains");
            }
            // The message is empty for offsets 0 and 1, whose writes are allowed; the next test
            // checks what such a write does.
            if (!c.setGrains.empty())
            {
                expectRefused([&] { cell.setGrainsProperty(kind, mixture(9.0)); }, c.setGrains, cell, name + " setGrains");
            }
        }
    }
}

// Writes a mixture through both writable kinds of each group, then reads the written group back in
// both forms and the volumes of the seven groups, so a write that lands in a neighbouring member
// is noticed.
TEST_F(RegularRiverReachPropertiesTest, SettingAMixtureKindReplacesOnlyThatMixture)
{
    for (int base : {16, 34, 46, 58, 70, 82, 94})
    {
        for (int offset : {0, 1})
        {
            const Kind kind = kindOf(base + offset);
            const std::string name = CombinerVariables::typeOfRegularRiverReachPropertiesToString(kind);
            RegularRiverReachProperties cell = makeCell();
            cell.setGrainsProperty(kind, mixture(10.0));
            // Pore-inclusive values are stored as solid volumes.
            const double stored = (offset == 1) ? 10.0 * 0.8 : 10.0;
            // Written with pores, the factor 10 is stored as 10 * 0.8 = 8. The plain kind then
            // shows 8, while the pore-inclusive kind divides again and returns 10.
            const Grains plain = cell.getGrainsProperty(kindOf(base));
            expectFractions(plain, GrainKind::NormalGrains, {stored, stored, stored});
            const Grains withPores = cell.getGrainsProperty(kindOf(base + 1));
            expectFractions(withPores, GrainKind::TracerGrains, {0.0, 0.0, stored / 0.8});
            // Every other group keeps its own overall volume.
            const std::vector<std::pair<int, double>> groups = {{16, 1.0}, {34, 2.0}, {46, 3.0}, {58, 4.0},
                                                                {70, 5.0}, {82, 6.0}, {94, 7.0}};
            for (const auto& other : groups)
            {
                // The written group totals 4 * 10 = 40, or 4 * 8 = 32 when written with pores. The
                // others stay at 4k, such as 12 for the group at 46.
                const double expected = (other.first == base) ? 4.0 * stored : 4.0 * other.second;
                EXPECT_NEAR(cell.getDoubleProperty(kindOf(other.first + 2)), expected, 1e-12)
                    << name << " then group " << other.first;
            }
        }
    }
    // The kinds used above reach the active layer alone, so the layer below is read directly from
    // the member. It must keep mixture(0.5), with a volume of 4 * 0.5 = 2.
    RegularRiverReachProperties cell = makeCell();
    cell.setGrainsProperty(Kind::activeLayerPerUnitBedSurface, mixture(3.0));
    ASSERT_EQ(cell.strataPerUnitBedSurface.size(), 2u);
    EXPECT_NEAR(cell.strataPerUnitBedSurface[1].getOverallVolume(), 2.0, 1e-12);
}

TEST_F(RegularRiverReachPropertiesTest, ErosionIncludingPoreVolumeRoundTrips)
{
    RegularRiverReachProperties cell = makeCell();
    // The write multiplies by 0.8 and the read divides by it: 2.5 is stored as 2, which the plain
    // kind shows, and comes back as 2.5.
    cell.setGrainsProperty(Kind::erosionIncludingPoreVolume, mixture(2.5));
    const Grains back = cell.getGrainsProperty(Kind::erosionIncludingPoreVolume);
    expectFractions(back, GrainKind::NormalGrains, {2.5, 2.5, 2.5});
    expectFractions(back, GrainKind::TracerGrains, {0.0, 0.0, 2.5});
    expectFractions(cell.getGrainsProperty(Kind::erosion), GrainKind::NormalGrains, {2.0, 2.0, 2.0});
}

TEST_F(RegularRiverReachPropertiesTest, PoreVolumeAndGravityAreReadAtTheMomentOfTheCall)
{
    RegularRiverReachProperties cell = makeCell();
    // The parameters change after the cell was built. The cell holds a pointer to them, so its
    // answers must follow; a solid share or gravity value remembered at construction would fail
    // the checks below.
    parameters.poreVolumeFraction = 0.5;
    parameters.gravityAcceleration = 4.0;

    // With half of the volume being pores, the 6 of solid material fill 12, the active layer's 4
    // fill 8 and the 28 of depositionPerUnitBedSurface fill 56.
    EXPECT_NEAR(cell.getDoubleProperty(Kind::alluviumThicknessIncludingPoreVolume), 6.0 / 0.5, 1e-12);
    EXPECT_NEAR(cell.getDoubleProperty(Kind::bedrockElevation), 100.0 - 12.0, 1e-12);
    EXPECT_NEAR(cell.getDoubleProperty(Kind::activeLayerPerUnitBedSurfaceOverallVolumeIncludingPoreVolume), 8.0, 1e-12);
    EXPECT_NEAR(cell.getDoubleProperty(Kind::depositionPerUnitBedSurfaceOverallVolumeIncludingPoreVolume), 56.0, 1e-12);
    expectFractions(cell.getGrainsProperty(Kind::erosionRateIncludingPoreVolume), GrainKind::NormalGrains, {4.0, 4.0, 4.0});
    // Writes use the current fraction as well: 2 * (1 - 0.5) = 1 is stored.
    cell.setGrainsProperty(Kind::depositionIncludingPoreVolume, mixture(2.0));
    expectFractions(cell.getGrainsProperty(Kind::deposition), GrainKind::NormalGrains, {1.0, 1.0, 1.0});

    // The kinetic part is 2 * 2 / (2 * 4) = 0.5, on top of a water level of 101.5. The direct
    // method must agree with the kind.
    EXPECT_NEAR(cell.getDoubleProperty(Kind::kineticComponentOfHydraulicHead), 0.5, 1e-12);
    EXPECT_NEAR(cell.getDoubleProperty(Kind::hydraulicHead), 102.0, 1e-12);
    EXPECT_NEAR(cell.hydraulicHead(), 102.0, 1e-12);
}

TEST_F(RegularRiverReachPropertiesTest, BedrockElevationSubtractsTheAlluviumIncludingPores)
{
    RegularRiverReachProperties cell = makeCell();
    // The solid volumes are 0.3 and 0.1. Together they fill 0.4 / 0.8 = 0.5 with pores, which
    // leaves the bedrock at 99.5; subtracting the bare solid volume would give 99.6.
    NormalGrains upper({0.1, 0.2, 0.0});
    NormalGrains lower({0.05, 0.0, 0.05});
    cell.strataPerUnitBedSurface = {Grains({&upper}), Grains({&lower})};
    EXPECT_NEAR(cell.getDoubleProperty(Kind::bedrockElevation), 99.5, 1e-12);
    EXPECT_NEAR(cell.alluviumThicknessIncludingPoreVolume(), 0.5, 1e-12);
}

TEST_F(RegularRiverReachPropertiesTest, SillTopEdgeElevationDecidesWhetherASillExists)
{
    // A finite top edge means there is a sill, even at a negative elevation such as -3. NaN and
    // both infinities mean there is none, yet the value itself is still stored as given.
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::pair<double, bool>> cases = {
        {102.0, true}, {-3.0, true}, {std::nan(""), false}, {inf, false}, {-inf, false}};
    for (const auto& c : cases)
    {
        RegularRiverReachProperties cell = makeCell();
        // The flag starts as the opposite of the expected result, so the setter has to write it in
        // both directions to pass.
        cell.sillOccurence = !c.second;
        cell.setDoubleProperty(Kind::sillTopEdgeElevation, c.first);
        EXPECT_EQ(cell.sillOccurence, c.second) << c.first;
        const double stored = cell.getDoubleProperty(Kind::sillTopEdgeElevation);
        // NaN is unequal to itself, so it cannot be checked with EXPECT_EQ.
        if (std::isnan(c.first))
        {
            EXPECT_TRUE(std::isnan(stored));
        }
        else
        {
            EXPECT_EQ(stored, c.first);
        }
    }
}

TEST_F(RegularRiverReachPropertiesTest, KindsOutsideTheEnumerationAreInvalidInAllFourOperations)
{
    RegularRiverReachProperties cell = makeCell();
    // The two tables above cover 22 single kinds and 7 * 12 mixture kinds, 106 in all, and the
    // highest number they use is 94 + 11 = 105. The value 106 is therefore the first one past the
    // end.
    for (int value : {106, -1, 1000})
    {
        const Kind kind = kindOf(value);
        const std::string context = "kind " + std::to_string(value);
        expectRefused([&] { cell.getDoubleProperty(kind); }, invalidKind, cell, context);
        expectRefused([&] { cell.setDoubleProperty(kind, 1.0); }, invalidKind, cell, context);
        expectRefused([&] { cell.getGrainsProperty(kind); }, invalidKind, cell, context);
        expectRefused([&] { cell.setGrainsProperty(kind, mixture(1.0)); }, invalidKind, cell, context);
    }
}

TEST_F(RegularRiverReachPropertiesTest, ACellWithoutLayers)
{
    RegularRiverReachProperties cell = makeCell();
    // Without layers the alluvium is an empty sum, so its thickness is 0 and the bedrock lies at
    // the bed elevation. Asking for the active layer itself is an error instead.
    cell.strataPerUnitBedSurface.clear();
    EXPECT_EQ(cell.alluviumThicknessIncludingPoreVolume(), 0.0);
    EXPECT_EQ(cell.getDoubleProperty(Kind::bedrockElevation), 100.0);
    EXPECT_THROW(cell.getActiveOverallFractionalAbundance(), std::out_of_range);
    EXPECT_THROW(cell.getGrainsProperty(Kind::activeLayerPerUnitBedSurface), std::out_of_range);
    EXPECT_THROW(cell.getDoubleProperty(Kind::activeLayerPerUnitBedSurfaceD50), std::out_of_range);
    EXPECT_THROW(cell.setGrainsProperty(Kind::activeLayerPerUnitBedSurfaceIncludingPoreVolume, mixture(1.0)),
                 std::out_of_range);
    // The failed write above must not have created a layer to hold its mixture.
    EXPECT_TRUE(cell.strataPerUnitBedSurface.empty());
    // The kind's own refusal comes before any look at the layers.
    expectRefused([&] { cell.getDoubleProperty(Kind::activeLayerPerUnitBedSurface); }, M1, cell, "no layers");
    expectRefused([&] { cell.setGrainsProperty(Kind::activeLayerPerUnitBedSurfaceD84, mixture(1.0)); }, M2, cell,
                  "no layers");
}

TEST_F(RegularRiverReachPropertiesTest, ActiveOverallFractionalAbundanceSumsTheGrainTypesOfTheTopLayer)
{
    const RegularRiverReachProperties cell = makeCell();
    // Normal grains (1, 1, 1) and tracer grains (0, 0, 1) add up per fraction. The layer below
    // would give (0.5, 0.5, 1), so the expected numbers also show which layer was used.
    const std::vector<double> abundance = cell.getActiveOverallFractionalAbundance();
    const std::vector<double> expected{1.0, 1.0, 2.0};
    ASSERT_EQ(abundance.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(abundance[i], expected[i], 1e-12) << "fraction " << i;
}

TEST_F(RegularRiverReachPropertiesTest, PlaceholderHoldsThePointerNoLayersAndEmptyMixtures)
{
    const RegularRiverReachProperties cell(&parameters);
    EXPECT_EQ(cell.overallParameters, &parameters);
    EXPECT_TRUE(cell.strataPerUnitBedSurface.empty());
    // The mixtures have no grain types at all, which is different from holding grain types whose
    // fractions are zero.
    for (const Grains* grains : {&cell.erosionRate, &cell.depositionRate, &cell.erosion, &cell.deposition,
                                 &cell.erosionPerUnitBedSurface, &cell.depositionPerUnitBedSurface})
    {
        EXPECT_EQ(grains->getNumberOfGrainTypes(), 0);
    }
}

TEST_F(RegularRiverReachPropertiesTest, CopiesAreIndependentOfTheirSource)
{
    RegularRiverReachProperties source = makeCell();
    const ConstructionVariables original = source.createConstructionVariables();

    RegularRiverReachProperties copy(source);
    EXPECT_EQ(copy.overallParameters, source.overallParameters);
    // The changes touch a fraction inside a layer, the number of layers, a whole mixture and a
    // scalar, so data shared with the source at one of these depths would alter the source's
    // record.
    copy.strataPerUnitBedSurface[0].setSingleFraction(GrainKind::NormalGrains, 0, 42.0);
    copy.strataPerUnitBedSurface.pop_back();
    copy.setGrainsProperty(Kind::erosion, mixture(11.0));
    copy.elevation = -1.0;
    EXPECT_TRUE(sameRecord(original, source.createConstructionVariables()));

    RegularRiverReachProperties assigned(&parameters);
    assigned = source;
    assigned.depositionPerUnitBedSurface.setSingleFraction(GrainKind::TracerGrains, 2, 0.0);
    assigned.strataPerUnitBedSurface[1].zeroFractions();
    EXPECT_TRUE(sameRecord(original, source.createConstructionVariables()));

    // And the source's later changes do not reach the copies.
    source.deposition.zeroFractions();
    // Both copies keep mixture(5) with its volume of 20, since neither had its own deposition
    // changed above.
    EXPECT_NEAR(copy.deposition.getOverallVolume(), 20.0, 1e-12);
    EXPECT_NEAR(assigned.deposition.getOverallVolume(), 20.0, 1e-12);
}

TEST_F(RegularRiverReachPropertiesTest, MovesCarryTheWholeValueAndLeaveASourceThatTakesANewOne)
{
    RegularRiverReachProperties source = makeCell();
    const ConstructionVariables original = source.createConstructionVariables();

    // Covers move construction and move assignment. The record does not include the parameter
    // pointer, so that is compared separately.
    RegularRiverReachProperties moved(std::move(source));
    EXPECT_EQ(moved.overallParameters, &parameters);
    EXPECT_TRUE(sameRecord(original, moved.createConstructionVariables()));
    RegularRiverReachProperties assigned(&parameters);
    assigned = std::move(moved);
    EXPECT_TRUE(sameRecord(original, assigned.createConstructionVariables()));

    // Both moved-from cells are used again, one as the target of a copy and the other as the
    // target of a move. A moved-from cell must accept a new value whatever state it was left in.
    source = assigned;
    moved = makeCell();
    EXPECT_TRUE(sameRecord(original, source.createConstructionVariables()));
    EXPECT_TRUE(sameRecord(original, moved.createConstructionVariables()));

    // The reference names the same object, so this is an assignment to itself. An operator that
    // released its own mixtures before copying would lose the value here.
    const RegularRiverReachProperties& same = source;
    source = same;
    EXPECT_TRUE(sameRecord(original, source.createConstructionVariables()));
}

TEST_F(RegularRiverReachPropertiesTest, RecordHoldsEveryStoredMemberButNotThePointer)
{
    // The record's content is checked label by label, so a member added to the record needs its
    // entry here or the counts below no longer fit.
    const ConstructionVariables record = makeCell().createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::RegularRiverReachProperties);
    EXPECT_EQ(record.realisationType, "");
    const std::vector<std::pair<std::string, double>> doubles = {
        {"activeWidth", 8.0}, {"bedShearStress", 40.0}, {"bedslope", 0.01}, {"discharge", 3.0},
        {"elevation", 100.0}, {"flowVelocity", 2.0}, {"length", 50.0}, {"maximumWaterdepth", 1.5},
        {"sedimentEnergyslope", 0.009}, {"sillTopEdgeElevation", 101.5}, {"unreducedSedimentEnergyslope", 0.012},
        {"waterEnergyslope", 0.011}, {"waterVolumeChange", 7.0}, {"waterVolumeChangeRate", 0.5}};
    ASSERT_EQ(record.labelledDoubles.size(), doubles.size());
    for (const auto& entry : doubles)
    {
        // The label must be present before at() reads it below; stopping here names the label that
        // is absent.
        ASSERT_EQ(record.labelledDoubles.count(entry.first), 1u) << entry.first;
        EXPECT_EQ(record.labelledDoubles.at(entry.first), std::vector<double>{entry.second}) << entry.first;
    }
    EXPECT_EQ(record.labelledBools.at("sillOccurence"), std::vector<bool>{true});
    EXPECT_TRUE(record.labelledInts.empty());
    EXPECT_TRUE(record.labelledStrings.empty());

    const std::vector<std::string> mixtures = {"deposition", "depositionPerUnitBedSurface", "depositionRate",
                                               "erosion", "erosionPerUnitBedSurface", "erosionRate"};
    // The added 1 is strataPerUnitBedSurface, which is kept under one label as a list with an
    // entry per layer, while the other mixtures are lists of length one.
    ASSERT_EQ(record.labelledObjects.size(), mixtures.size() + 1);
    for (const std::string& label : mixtures)
    {
        ASSERT_EQ(record.labelledObjects.at(label).size(), 1u) << label;
        EXPECT_EQ(record.labelledObjects.at(label)[0].interfaceOrCombinerType,
                  CombinerVariables::TypesOfCombinersAndInterfaces::Grains);
    }
    const std::vector<ConstructionVariables>& layers = record.labelledObjects.at("strataPerUnitBedSurface");
    ASSERT_EQ(layers.size(), 2u);
    // The layers keep their order from the top down, and each is stored as the record the mixture
    // gives for itself.
    EXPECT_TRUE(sameRecord(layers[0], mixture(1.0).createConstructionVariables()));
    EXPECT_TRUE(sameRecord(layers[1], mixture(0.5).createConstructionVariables()));
    EXPECT_TRUE(sameRecord(record.labelledObjects.at("erosionRate")[0], mixture(2.0).createConstructionVariables()));
}

}
