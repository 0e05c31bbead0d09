#include "state/ParallelShiftOfBasicGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/BitwiseComparison.h"
#include "foundation/NormalGrains.h"
#include "foundation/TracerGrains.h"
#include "state/InfinitelyDeepRectangularChannel.h"
#include "state/InfinitelyDeepVShapedChannel.h"
#include "support/ThrownText.h"
#include "support/GrainMixtures.h"

namespace
{

using namespace Kavrino;
using GrainKind = CombinerVariables::TypesOfGrains;
using BehaviourKind = CombinerVariables::TypesOfGeometricalChannelBehaviour;

const std::string negativePerimeter = "Negative active perimeter.";


struct ElevationCase
{
    const char* name;
    bool vShaped;     // otherwise rectangular
    double parameter; // channel width or bank slope
    bool wedge;
    double activeWidth;
    double length;
    double volume;
    double expectedIncrement;
    double expectedFactor;
};

void PrintTo(const ElevationCase& c, std::ostream* os)
{
    *os << c.name;
}

class ElevationIncrement : public ::testing::TestWithParam<ElevationCase>
{
};

std::unique_ptr<ChannelGeometry> channel(bool vShaped, double parameter)
{
    if (vShaped)
    {
        return std::make_unique<InfinitelyDeepVShapedChannel>(parameter);
    }
    return std::make_unique<InfinitelyDeepRectangularChannel>(parameter);
}

TEST_P(ElevationIncrement, FollowsActivePerimeterOfAlluviumChannel)
{
    const ElevationCase& c = GetParam();
    const std::unique_ptr<ChannelGeometry> geometry = channel(c.vShaped, c.parameter);
    ParallelShiftOfBasicGeometry behaviour(geometry.get(), c.wedge);

    EXPECT_NEAR(behaviour.convertActiveWidthAndOverallSedimentVolumeIncrementIntoElevationIncrementWithoutUpdatingAlluviumChannel(
                    c.activeWidth, c.length, c.volume),
                c.expectedIncrement, 1e-15);
    EXPECT_NEAR(behaviour.convertActiveWidthAndOverallSedimentVolumeIncrementIntoElevationIncrementIncludingAlluviumChannelUpdate(
                    c.activeWidth, c.length, c.volume),
                c.expectedIncrement, 1e-15);
    const std::pair<bool, double> factor = behaviour.getLinearConversionFactorFromVolumeToHeight(c.activeWidth, c.length);
    EXPECT_TRUE(factor.first);
    EXPECT_NEAR(factor.second, c.expectedFactor, 1e-15);
    EXPECT_NEAR(factor.second * c.volume, c.expectedIncrement, 1e-15);
}

// V-shaped, bank slope 1, active width 2: perimeter 2*sqrt(2); bank slope 0.75, width 4: perimeter 5.
INSTANTIATE_TEST_SUITE_P(
    BothChannelShapes, ElevationIncrement,
    ::testing::Values(
        ElevationCase{"RectangleWithinWidth", false, 10.0, false, 5.0, 100.0, 50.0, 0.1, 0.002},
        ElevationCase{"RectangleWedge", false, 10.0, true, 5.0, 100.0, 50.0, 0.2, 0.004},
        ElevationCase{"RectangleWiderThanChannel", false, 10.0, false, 20.0, 100.0, 50.0, 0.05, 0.001},
        ElevationCase{"RectangleErosion", false, 10.0, false, 5.0, 100.0, -50.0, -0.1, 0.002},
        ElevationCase{"RectangleDry", false, 10.0, false, 0.0, 100.0, 50.0, 0.0, 0.0},
        ElevationCase{"RectangleDryErosion", false, 10.0, true, 0.0, 100.0, -50.0, 0.0, 0.0},
        ElevationCase{"VShaped", true, 1.0, false, 2.0, 100.0, 10.0, 0.035355339059327376, 0.0035355339059327376},
        ElevationCase{"VShapedWedge", true, 1.0, true, 2.0, 100.0, 10.0, 0.07071067811865475, 0.007071067811865475},
        ElevationCase{"VShapedSlope075", true, 0.75, false, 4.0, 10.0, 2.0, 0.04, 0.02},
        ElevationCase{"VShapedDry", true, 1.0, true, 0.0, 100.0, 10.0, 0.0, 0.0}),
    [](const ::testing::TestParamInfo<ElevationCase>& info) { return std::string(info.param.name); });

TEST(GeometricalChannelBehaviour, NegativeOrUndefinedPerimeterIsRefused)
{
    InfinitelyDeepRectangularChannel rectangle(10.0);
    ParallelShiftOfBasicGeometry behaviour(&rectangle, false);
    for (double activeWidth : {-1.0, std::numeric_limits<double>::quiet_NaN()})
    {
        EXPECT_EQ(thrownText([&] {
                      behaviour.convertActiveWidthAndOverallSedimentVolumeIncrementIntoElevationIncrementWithoutUpdatingAlluviumChannel(
                          activeWidth, 100.0, 50.0);
                  }),
                  negativePerimeter);
        EXPECT_EQ(thrownText([&] {
                      behaviour.convertActiveWidthAndOverallSedimentVolumeIncrementIntoElevationIncrementIncludingAlluviumChannelUpdate(
                          activeWidth, 100.0, 50.0);
                  }),
                  negativePerimeter);
        EXPECT_EQ(thrownText([&] { behaviour.getLinearConversionFactorFromVolumeToHeight(activeWidth, 100.0); }),
                  negativePerimeter);
    }
}

TEST(GeometricalChannelBehaviour, ConversionsPerUnitBedSurfaceBothWays)
{
    InfinitelyDeepRectangularChannel rectangle(10.0);
    ParallelShiftOfBasicGeometry onRectangle(&rectangle, true); // the wedge flag plays no part here
    const Grains perUnit = onRectangle.convertActiveWidthAndOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurface(
        4.0, normalAndTracer({1.0, 2.0}, {0.4, 0.0}));
    expectFractions(perUnit, GrainKind::NormalGrains, {0.25, 0.5});
    expectFractions(perUnit, GrainKind::TracerGrains, {0.1, 0.0});
    const Grains overall = onRectangle.convertActiveWidthAndSedimentVolumePerUnitBedSurfaceIntoOverallActiveSedimentVolume(4.0, perUnit);
    expectFractions(overall, GrainKind::NormalGrains, {1.0, 2.0});
    expectFractions(overall, GrainKind::TracerGrains, {0.4, 0.0});

    // Wider than the channel: the perimeter is the channel width.
    expectFractions(onRectangle.convertActiveWidthAndOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurface(
                        25.0, normalAndTracer({1.0, 2.0}, {0.0, 0.0})),
                    GrainKind::NormalGrains, {0.1, 0.2});

    InfinitelyDeepVShapedChannel vShape(0.75);
    ParallelShiftOfBasicGeometry onV(&vShape, false);
    // Perimeter 4 * sqrt(0.75^2 + 1) = 5, not the active width 4.
    const Grains perUnitV = onV.convertActiveWidthAndOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurface(
        4.0, normalAndTracer({1.0, 2.0}, {0.5, 0.0}));
    expectFractions(perUnitV, GrainKind::NormalGrains, {0.2, 0.4});
    expectFractions(perUnitV, GrainKind::TracerGrains, {0.1, 0.0});
    expectFractions(onV.convertActiveWidthAndSedimentVolumePerUnitBedSurfaceIntoOverallActiveSedimentVolume(4.0, perUnitV),
                    GrainKind::NormalGrains, {1.0, 2.0});
}

// The same fractions, kind by kind, bit for bit.
void expectSameMixture(const Grains& expected, const Grains& actual)
{
    ASSERT_EQ(expected.getTypesOfGrains(), actual.getTypesOfGrains());
    ASSERT_EQ(expected.getNumberOfFractions(), actual.getNumberOfFractions());
    for (const GrainKind kind : expected.getTypesOfGrains())
        for (int i = 0; i < expected.getNumberOfFractions(); ++i)
            EXPECT_EQ(expected.getSingleFraction(kind, i), actual.getSingleFraction(kind, i)) << i;
}

// The in-place conversions give the returned mixtures into an empty mixture, into one holding the same
// grain types with other values, and into the source itself; a refusal leaves the target as it was.
TEST(GeometricalChannelBehaviour, InPlaceConversionsGiveTheReturnedMixtures)
{
    InfinitelyDeepVShapedChannel vShape(0.75);
    ParallelShiftOfBasicGeometry behaviour(&vShape, false);
    const Grains source = normalAndTracer({1.0, 2.0, 0.3}, {0.5, 0.0, 0.7});
    for (const double activeWidth : {4.0, 3.3, 0.0})
    {
        const Grains perUnit =
            behaviour.convertActiveWidthAndOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurface(activeWidth, source * 0.0);
        const Grains overall = behaviour.convertActiveWidthAndSedimentVolumePerUnitBedSurfaceIntoOverallActiveSedimentVolume(activeWidth, source);
        Grains reused = normalAndTracer({9.0, 9.0, 9.0}, {9.0, 9.0, 9.0});
        behaviour.convertActiveWidthAndSedimentVolumePerUnitBedSurfaceIntoOverallActiveSedimentVolume(activeWidth, source, reused);
        expectSameMixture(overall, reused);
        Grains empty;
        behaviour.convertActiveWidthAndOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurface(activeWidth, source * 0.0, empty);
        expectSameMixture(perUnit, empty);
        if (activeWidth > 0.0)
        {
            const Grains spread =
                behaviour.convertActiveWidthAndOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurface(activeWidth, source);
            Grains itself = source;
            behaviour.convertActiveWidthAndOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurface(activeWidth, itself, itself);
            expectSameMixture(spread, itself);
        }
    }

    Grains kept = normalAndTracer({9.0, 9.0, 9.0}, {9.0, 9.0, 9.0});
    const Grains before = kept;
    EXPECT_EQ(thrownText([&] {
                  behaviour.convertActiveWidthAndOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurface(0.0, source, kept);
              }),
              "Conversion of a non-zero sediment volume into a volume per unit bed surface at zero active perimeter.");
    expectSameMixture(before, kept);
    InfinitelyDeepRectangularChannel rectangle(10.0);
    ParallelShiftOfBasicGeometry onRectangle(&rectangle, false);
    EXPECT_EQ(thrownText([&] {
                  onRectangle.convertActiveWidthAndOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurface(-1.0, source, kept);
              }),
              "Creating negative fractional abundances");
    EXPECT_EQ(thrownText([&] {
                  onRectangle.convertActiveWidthAndSedimentVolumePerUnitBedSurfaceIntoOverallActiveSedimentVolume(-1.0, source, kept);
              }),
              "Creating negative fractional abundances");
    expectSameMixture(before, kept);
}

// The conversion for a cell of a given length against its two steps (the conversion, then every value
// times 1 / length): the same values bit for bit, the same refusal, the same target after a refusal.
struct PerLengthCase
{
    const char* name;
    double activeWidth;
    double length;
    bool twoKinds;              // source of ordinary and tracer grains, otherwise ordinary grains only
    std::vector<double> normal; // the source's ordinary grains; tracers hold 0.5, -0.0, 0.7
    bool targetOfOtherLayout;   // the target holds ordinary grains only, otherwise the source's kinds
};

void PrintTo(const PerLengthCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConversionPerLength : public ::testing::TestWithParam<PerLengthCase>
{
protected:
    InfinitelyDeepVShapedChannel vShape{0.75};
    ParallelShiftOfBasicGeometry behaviour{&vShape, false};

    Grains source() const
    {
        const PerLengthCase& c = GetParam();
        return c.twoKinds ? normalAndTracer(c.normal, {0.5, -0.0, 0.7}) : normalOnly(c.normal);
    }
    Grains target() const
    {
        const PerLengthCase& c = GetParam();
        return c.targetOfOtherLayout || !c.twoKinds ? normalOnly({9.0, 9.0, 9.0, 9.0}) : normalAndTracer({9.0, 9.0, 9.0}, {9.0, 9.0, 9.0});
    }
};

void expectSameBits(const Grains& expected, const Grains& actual)
{
    ASSERT_EQ(expected.getTypesOfGrains(), actual.getTypesOfGrains());
    for (const GrainKind kind : expected.getTypesOfGrains())
        EXPECT_TRUE(BitwiseComparison::sameBits(fractionsOf(expected, kind), fractionsOf(actual, kind))) << static_cast<int>(kind);
}

TEST_P(ConversionPerLength, GivesTheTwoStepsInOnePass)
{
    const PerLengthCase& c = GetParam();
    const Grains volume = source();
    Grains twoSteps = target();
    const std::string twoStepsThrew = thrownText([&] {
        behaviour.convertActiveWidthAndOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurface(c.activeWidth, volume, twoSteps);
        twoSteps *= 1.0 / c.length;
    });
    Grains onePass = target();
    EXPECT_EQ(twoStepsThrew, thrownText([&] {
                  behaviour.convertActiveWidthAndOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurface(c.activeWidth, c.length,
                                                                                                                   volume, onePass);
              }));
    expectSameBits(twoSteps, onePass);
}

// Both conversions at the active perimeter asked beforehand against those at the active width: the same
// values bit for bit, the same refusal, the same target after a refusal.
TEST_P(ConversionPerLength, AtTheKnownActivePerimeterGivesTheSame)
{
    const PerLengthCase& c = GetParam();
    const double perimeter = behaviour.activePerimeter(c.activeWidth);
    const Grains volume = source();
    Grains atWidth = target();
    const std::string atWidthThrew = thrownText([&] {
        behaviour.convertActiveWidthAndOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurface(c.activeWidth, c.length,
                                                                                                         volume, atWidth);
    });
    Grains atPerimeter = target();
    EXPECT_EQ(atWidthThrew, thrownText([&] {
                  behaviour.convertOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurfaceAtActivePerimeter(
                      perimeter, c.length, volume, atPerimeter);
              }));
    expectSameBits(atWidth, atPerimeter);

    Grains backAtWidth = target();
    const std::string backAtWidthThrew = thrownText([&] {
        behaviour.convertActiveWidthAndSedimentVolumePerUnitBedSurfaceIntoOverallActiveSedimentVolume(c.activeWidth, volume, backAtWidth);
    });
    Grains backAtPerimeter = target();
    EXPECT_EQ(backAtWidthThrew, thrownText([&] {
                  behaviour.convertSedimentVolumePerUnitBedSurfaceIntoOverallActiveSedimentVolumeAtActivePerimeter(perimeter, volume,
                                                                                                                  backAtPerimeter);
              }));
    expectSameBits(backAtWidth, backAtPerimeter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConversionPerLength,
    ::testing::Values(
        PerLengthCase{"OneKindInPlace", 3.3, 7.3, false, {1.0, 0.3, 2.0 / 3.0, -0.0}, false},
        PerLengthCase{"TwoKindsInPlace", 3.3, 0.1, true, {1.0, 0.3, 2.0 / 3.0}, false},
        PerLengthCase{"TwoKindsIntoOtherLayout", 4.0, 13.0, true, {1e-9, 2.0, 0.3}, true},
        PerLengthCase{"DryCellWithZeros", 0.0, 7.3, true, {0.0, 0.0, 0.0}, true},
        PerLengthCase{"DryCellWithVolumeIsRefused", 0.0, 7.3, true, {0.0, 1e-9, 0.0}, false},
        PerLengthCase{"NegativeLengthIsRefused", 3.3, -2.0, true, {1.0, 2.0, 0.3}, false}),
    [](const ::testing::TestParamInfo<PerLengthCase>& info) { return std::string(info.param.name); });

TEST(GeometricalChannelBehaviour, NegativePerimeterInConversionsCreatesNegativeAbundances)
{
    InfinitelyDeepRectangularChannel rectangle(10.0);
    ParallelShiftOfBasicGeometry behaviour(&rectangle, false);
    const Grains volumes = normalAndTracer({1.0, 2.0}, {0.0, 0.0});
    EXPECT_EQ(thrownText([&] {
                  behaviour.convertActiveWidthAndOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurface(-1.0, volumes);
              }),
              "Creating negative fractional abundances");
    EXPECT_EQ(thrownText([&] {
                  behaviour.convertActiveWidthAndSedimentVolumePerUnitBedSurfaceIntoOverallActiveSedimentVolume(-1.0, volumes);
              }),
              "Creating negative fractional abundances");
}

// A dry V-shaped cell has active width 0 and so no bed surface to spread a volume over.
TEST(GeometricalChannelBehaviour, ZeroPerimeterConversionKeepsStrataFinite)
{
    InfinitelyDeepVShapedChannel vShape(1.0);
    ParallelShiftOfBasicGeometry behaviour(&vShape, false);

    const Grains nothing = behaviour.convertActiveWidthAndOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurface(
        0.0, normalAndTracer({0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}));
    EXPECT_EQ(nothing.getTypesOfGrains(),
              (std::vector<GrainKind>{GrainKind::NormalGrains, GrainKind::TracerGrains}));
    EXPECT_EQ(nothing.getNumberOfFractions(), 3);
    EXPECT_TRUE(nothing.areFractionsZero());

    EXPECT_EQ(thrownText([&] {
                  behaviour.convertActiveWidthAndOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurface(
                      0.0, normalAndTracer({0.0, 1e-9, 0.0}, {0.0, 0.0, 0.0}));
              }),
              "Conversion of a non-zero sediment volume into a volume per unit bed surface at zero active perimeter.");

    const Grains overall = behaviour.convertActiveWidthAndSedimentVolumePerUnitBedSurfaceIntoOverallActiveSedimentVolume(
        0.0, normalAndTracer({1.0, 2.0, 3.0}, {1.0, 0.0, 0.0}));
    EXPECT_TRUE(overall.areFractionsZero());
    EXPECT_EQ(overall.getNumberOfFractions(), 3);
}

TEST(GeometricalChannelBehaviour, UpdateLeavesAlluviumChannelUnchanged)
{
    InfinitelyDeepVShapedChannel vShape(0.5);
    ParallelShiftOfBasicGeometry behaviour(&vShape, false);
    behaviour.convertActiveWidthAndOverallSedimentVolumeIncrementIntoElevationIncrementIncludingAlluviumChannelUpdate(2.0, 50.0, 100.0);
    EXPECT_EQ(behaviour.alluviumChannel->typeOfChannelGeometry, CombinerVariables::TypesOfChannelGeometry::InfinitelyDeepVShapedChannel);
    EXPECT_EQ(behaviour.alluviumChannel->getInternalParameters().second, (std::vector<std::vector<double>>{{0.5}}));
    EXPECT_DOUBLE_EQ(behaviour.alluviumChannel->convertActiveWidthIntoActivePerimeter(2.0), 2.0 * std::sqrt(1.25));
}

TEST(GeometricalChannelBehaviour, OwnsItsGeometryAndCopiesAreIndependent)
{
    auto rectangle = std::make_unique<InfinitelyDeepRectangularChannel>(10.0);
    auto behaviour = std::make_unique<ParallelShiftOfBasicGeometry>(rectangle.get(), true);
    EXPECT_NE(behaviour->alluviumChannel.get(), rectangle.get());
    // Changing or releasing the caller's geometry does not reach the behaviour.
    rectangle->setInternalParameters({CombinerVariables::TypesOfChannelGeometry::InfinitelyDeepRectangularChannel, {{2.0}}});
    rectangle.reset();
    EXPECT_DOUBLE_EQ(behaviour->alluviumChannel->convertActiveWidthIntoActivePerimeter(20.0), 10.0);

    std::unique_ptr<GeometricalChannelBehaviour> copy(behaviour->createGeometricalChannelBehaviourPointerCopy());
    ASSERT_NE(dynamic_cast<ParallelShiftOfBasicGeometry*>(copy.get()), nullptr);
    EXPECT_NE(copy->alluviumChannel.get(), behaviour->alluviumChannel.get());
    behaviour->alluviumChannel->setInternalParameters({CombinerVariables::TypesOfChannelGeometry::InfinitelyDeepRectangularChannel, {{4.0}}});
    behaviour.reset();
    EXPECT_DOUBLE_EQ(copy->alluviumChannel->convertActiveWidthIntoActivePerimeter(20.0), 10.0);
    EXPECT_DOUBLE_EQ(copy->convertActiveWidthAndOverallSedimentVolumeIncrementIntoElevationIncrementWithoutUpdatingAlluviumChannel(5.0, 100.0, 50.0),
                     0.2); // the copy keeps the wedge flag
}

TEST(GeometricalChannelBehaviour, RecordHoldsFlagAndGeometryRecord)
{
    InfinitelyDeepVShapedChannel vShape(0.5);
    ParallelShiftOfBasicGeometry behaviour(&vShape, true, std::vector<double>{7.0, 8.0});
    const ConstructionVariables record = behaviour.createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::GeometricalChannelBehaviour);
    EXPECT_EQ(record.realisationType, "ParallelShiftOfBasicGeometry");
    EXPECT_EQ(record.labelledBools.at("upstreamOfSillsWedgeShapedInsteadOfParallelUpdate"), std::vector<bool>{true});
    ASSERT_EQ(record.labelledObjects.at("alluviumChannel").size(), 1u);
    const ConstructionVariables& geometryRecord = record.labelledObjects.at("alluviumChannel").front();
    EXPECT_EQ(geometryRecord.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::ChannelGeometry);
    EXPECT_EQ(geometryRecord.realisationType, "InfinitelyDeepVShapedChannel");
    EXPECT_EQ(geometryRecord.labelledDoubles.at("bankSlope"), std::vector<double>{0.5});
    EXPECT_TRUE(record.labelledDoubles.empty());
    EXPECT_TRUE(record.labelledInts.empty());
    EXPECT_TRUE(record.labelledStrings.empty());
    EXPECT_EQ(record.labelledObjects.size(), 1u);
    EXPECT_EQ(record.labelledBools.size(), 1u);
}

TEST(GeometricalChannelBehaviour, InternalParameters)
{
    InfinitelyDeepRectangularChannel rectangle(10.0);
    ParallelShiftOfBasicGeometry behaviour(&rectangle, false);
    const auto parameters = behaviour.getInternalParameters();
    EXPECT_EQ(parameters.first, BehaviourKind::ParallelShiftOfBasicGeometry);
    EXPECT_TRUE(parameters.second.empty());
    EXPECT_NO_THROW(behaviour.setInternalParameters({BehaviourKind::ParallelShiftOfBasicGeometry, {{1.0}}}));
    EXPECT_EQ(thrownText([&] { behaviour.setInternalParameters({static_cast<BehaviourKind>(1), {}}); }),
              "Action on not matching type of geometrical channel behaviour");
    EXPECT_DOUBLE_EQ(behaviour.getLinearConversionFactorFromVolumeToHeight(5.0, 100.0).second, 0.002);
}

} // namespace
