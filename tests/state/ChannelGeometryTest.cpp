/*
 * Pins the geometry of two channel shapes, a rectangle of fixed width and a V with sloping banks,
 * against values worked out by hand. Later tests reach both shapes through their shared interface:
 * depth goes into area, radius and width and back again, and the power-law relations must give the
 * same numbers as the direct conversions. The rest covers state: the construction record,
 * replacement of the single shape parameter, independence of copies, and the stamp that changes
 * when parameters are set. Small helpers compare relations, read the parameter back and capture
 * exception text.
 */
#include "state/InfinitelyDeepRectangularChannel.h"
#include "state/InfinitelyDeepVShapedChannel.h"
#include "support/ThrownText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

using Kavrino::ChannelGeometry;
using Kavrino::CombinerVariables;
using Kavrino::ConstructionVariables;
using Kavrino::InfinitelyDeepRectangularChannel;
using Kavrino::InfinitelyDeepVShapedChannel;
using Kavrino::PowerLawRelation;
using Kavrino::thrownText;

namespace
{

// NaN compares false with any number, so a guard written as "width <= 0" would let it through. The
// active-width table expects a radius of 0 for it.
const double notANumber = std::numeric_limits<double>::quiet_NaN();
// Serves two purposes: the length of a bank per unit of depth at slope 1, and the factor in depth
// = sqrt(2 * area) at slope 2.
const double sqrt2 = std::sqrt(2.0);

// Failures are reported at the lines of this helper, so the trace text is what tells the relations
// apart. The ASSERT leaves the helper alone, not the calling test, which goes on with its next
// relation.
void expectRelation(const PowerLawRelation& relation, double addition, double factor, double exponent, const char* what)
{
    SCOPED_TRACE(what);
    // The coefficients are compared only once the relation claims to be a power law.
    ASSERT_TRUE(relation.isPowerLaw);
    EXPECT_DOUBLE_EQ(relation.addition, addition);
    EXPECT_DOUBLE_EQ(relation.factor, factor);
    EXPECT_DOUBLE_EQ(relation.exponent, exponent);
}

// Computes addition + factor * x^exponent without looking at isPowerLaw, so callers must pass
// relations that hold. With exponent 0 the power is 1 and the result is constant, as for the
// rectangle's width.
double evaluate(const PowerLawRelation& relation, double x)
{
    return relation.addition + relation.factor * std::pow(x, relation.exponent);
}

// Reads the first value of the first row, which is the channel width for the rectangle and the
// bank slope for the V. Reading through at() turns a missing value into an exception.
double parameterOf(const ChannelGeometry& geometry)
{
    return geometry.getInternalParameters().second.at(0).at(0);
}

// Takes the geometry by non-const reference because a call that is not refused would change it.
// The callers read the parameter afterwards to show that a refusal left it alone.
std::string thrownMessage(ChannelGeometry& geometry, const ChannelGeometry::InternalParameters& parameters)
{
    return thrownText([&] { geometry.setInternalParameters(parameters); });
}

} // namespace

TEST(InfinitelyDeepRectangularChannel, ConversionsForWidthTen)
{
    const InfinitelyDeepRectangularChannel channel(10.0);
    EXPECT_DOUBLE_EQ(channel.convertMaximumFlowDepthIntoCrossSectionalArea(1.0), 10.0);
    EXPECT_DOUBLE_EQ(channel.convertMaximumFlowDepthIntoMeanFlowDepth(1.0), 1.0);
    // Area 10 over a perimeter of 10 for the bed plus 1 for each wall. The approximation on the
    // next line leaves the walls out, so the radius equals the depth.
    EXPECT_DOUBLE_EQ(channel.convertMaximumFlowDepthIntoHydraulicRadius(1.0), 10.0 / 12.0);
    EXPECT_DOUBLE_EQ(channel.convertMaximumFlowDepthIntoHydraulicRadiusUsingApproximations(1.0), 1.0);
    // Solving R = 10h / (10 + 2h) for h gives 10R / (10 - 2R), which is 1 for R = 10/12.
    EXPECT_DOUBLE_EQ(channel.convertHydraulicRadiusIntoMaximumFlowDepth(10.0 / 12.0), 1.0);
    EXPECT_DOUBLE_EQ(channel.convertHydraulicRadiusIntoMaximumFlowDepthUsingApproximations(0.7), 0.7);
    EXPECT_DOUBLE_EQ(channel.getChannelWidthAtCertainLevel(123.0), 10.0);
    // The bed is flat, so the mean depth over a strip of width 4 is the full depth.
    EXPECT_DOUBLE_EQ(channel.getMeanFlowDepthForActiveWidth(1.3, 4.0), 1.3);
    // The width is the same at each height, so the starting level must not matter: area 20 always
    // adds a layer 2 deep. That wets 2 on each of two walls, 4 in all, and a floor of 10 makes it
    // 14.
    for (double level : {0.0, 1.0, 7.5})
    {
        EXPECT_DOUBLE_EQ(channel.convertCrossSectionalAreaIntoMaximumFlowDepthStartingAtCertainLevel(20.0, level), 2.0) << level;
        EXPECT_DOUBLE_EQ(channel.convertCrossSectionalAreaIntoWettedPerimeterStartingAtCertainLevelWithoutFloor(20.0, level), 4.0) << level;
        EXPECT_DOUBLE_EQ(channel.convertCrossSectionalAreaIntoWettedPerimeterStartingAtCertainLevelWithPlanarFloor(20.0, level), 14.0) << level;
    }
    EXPECT_DOUBLE_EQ(channel.convertCrossSectionalAreaIntoMaximumFlowDepth(20.0), 2.0);
    EXPECT_DOUBLE_EQ(channel.convertCrossSectionalAreaIntoWettedPerimeter(20.0), 14.0);
    // An active width beyond the channel width is cut to 10, while a narrower one passes
    // unchanged.
    EXPECT_DOUBLE_EQ(channel.convertActiveWidthIntoActivePerimeter(12.0), 10.0);
    EXPECT_DOUBLE_EQ(channel.convertActiveWidthIntoActivePerimeter(5.0), 5.0);
}

// For width 10 the switch lies at 9.9. At depth 1, a width of 9.89 gives a radius equal to the
// depth, whereas 9.95 brings in both walls and gives 10/12.
TEST(InfinitelyDeepRectangularChannel, ActiveWidthCountsTheWallsFromNinetyNinePercentOfTheWidth)
{
    const InfinitelyDeepRectangularChannel channel(10.0);
    struct Case { double activeWidth; double exact; double approximate; };
    // The approximate column stays at 1 even for the full width, because the walls are left out
    // there. Zero, negative and NaN widths yield 0 in both columns rather than a negative or NaN
    // radius.
    const Case cases[] = {
        {9.89, 1.0, 1.0},
        {9.95, 10.0 / 12.0, 1.0},
        {12.0, 10.0 / 12.0, 1.0},
        {0.0, 0.0, 0.0},
        {-1.0, 0.0, 0.0},
        {notANumber, 0.0, 0.0},
    };
    for (const Case& c : cases)
    {
        EXPECT_DOUBLE_EQ(channel.getHydraulicRadiusForActiveWidth(1.0, c.activeWidth), c.exact) << c.activeWidth;
        EXPECT_DOUBLE_EQ(channel.getHydraulicRadiusForActiveWidthUsingApproximations(1.0, c.activeWidth), c.approximate) << c.activeWidth;
    }
}

TEST(InfinitelyDeepRectangularChannel, PowerLawsAndWhichOfThemHold)
{
    const InfinitelyDeepRectangularChannel channel(10.0);
    expectRelation(channel.maximumFlowDepthAsPowerLawFunctionOfCrossSectionalArea(), 0.0, 0.1, 1.0, "depth of area");
    expectRelation(channel.crossSectionalAreaAsPowerLawFunctionOfMaximumFlowDepth(), 0.0, 10.0, 1.0, "area of depth");
    expectRelation(channel.meanFlowDepthAsPowerLawFunctionOfMaximumFlowDepth(), 0.0, 1.0, 1.0, "mean depth");
    // A constant width is expressed as a power law with exponent 0, so the level drops out.
    expectRelation(channel.channelWidthAsPowerLawFunctionOfLevel(), 0.0, 10.0, 0.0, "width");
    expectRelation(channel.hydraulicRadiusAsPowerLawFunctionOfCrossSectionalAreaUsingApproximations(), 0.0, 0.1, 1.0, "approximate radius of area");
    expectRelation(channel.hydraulicRadiusAsPowerLawFunctionOfMaximumFlowDepthUsingApproximations(), 0.0, 1.0, 1.0, "approximate radius of depth");
    // The exact radius 10h / (10 + 2h) has the depth in its denominator too, so no single power
    // describes it. The same holds with area in place of depth.
    EXPECT_FALSE(channel.hydraulicRadiusAsPowerLawFunctionOfCrossSectionalArea().isPowerLaw);
    EXPECT_FALSE(channel.hydraulicRadiusAsPowerLawFunctionOfMaximumFlowDepth().isPowerLaw);
}

// With bank slope s and depth h, the width at the surface is 2h / s and the area h * h / s. Slope
// 1 and depth 2 therefore give width 4, area 4 and mean depth 1.
TEST(InfinitelyDeepVShapedChannel, ConversionsForUnitBankSlope)
{
    const InfinitelyDeepVShapedChannel channel(1.0);
    EXPECT_DOUBLE_EQ(channel.convertMaximumFlowDepthIntoCrossSectionalArea(2.0), 4.0);
    EXPECT_DOUBLE_EQ(channel.convertMaximumFlowDepthIntoMeanFlowDepth(2.0), 1.0);
    EXPECT_DOUBLE_EQ(channel.getChannelWidthAtCertainLevel(2.0), 4.0);
    // Area 4 over the perimeter 2 * sqrt 2 that the wetted perimeter conversion returns for this
    // area.
    EXPECT_DOUBLE_EQ(channel.convertMaximumFlowDepthIntoHydraulicRadius(2.0), 2.0 / sqrt2);
    EXPECT_DOUBLE_EQ(channel.convertHydraulicRadiusIntoMaximumFlowDepth(2.0 / sqrt2), 2.0);
    EXPECT_DOUBLE_EQ(channel.convertCrossSectionalAreaIntoMaximumFlowDepthStartingAtCertainLevel(4.0, 0.0), 2.0);
    // Area 5 on top of the 4 below level 2 fills the V to depth 3.
    EXPECT_DOUBLE_EQ(channel.convertCrossSectionalAreaIntoMaximumFlowDepthStartingAtCertainLevel(5.0, 2.0), 3.0);
    // One bank only.
    EXPECT_DOUBLE_EQ(channel.convertCrossSectionalAreaIntoWettedPerimeterStartingAtCertainLevelWithoutFloor(4.0, 0.0), 2.0 * sqrt2);
    EXPECT_DOUBLE_EQ(channel.convertCrossSectionalAreaIntoWettedPerimeterStartingAtCertainLevelWithPlanarFloor(5.0, 2.0), 3.0 * sqrt2 + 4.0);
    EXPECT_DOUBLE_EQ(channel.convertCrossSectionalAreaIntoWettedPerimeter(4.0), 2.0 * sqrt2);
    // The active strip reaches 1 to either side of the apex, where the bed has risen by 1. The bed
    // lies 0.5 above the apex on average, which leaves 2 - 0.5 = 1.5.
    EXPECT_DOUBLE_EQ(channel.getMeanFlowDepthForActiveWidth(2.0, 2.0), 1.5);
    // The bed under the strip is longer than its width by sqrt(1 + s * s), here sqrt 2. The next
    // check divides the flow area 1.5 * 2 = 3 by this length.
    EXPECT_DOUBLE_EQ(channel.convertActiveWidthIntoActivePerimeter(2.0), 2.0 * sqrt2);
    EXPECT_DOUBLE_EQ(channel.getHydraulicRadiusForActiveWidth(2.0, 2.0), 3.0 / (2.0 * sqrt2));
    // The approximations of the V are its exact forms.
    EXPECT_DOUBLE_EQ(channel.getHydraulicRadiusForActiveWidthUsingApproximations(2.0, 2.0), 3.0 / (2.0 * sqrt2));
    EXPECT_DOUBLE_EQ(channel.convertMaximumFlowDepthIntoHydraulicRadiusUsingApproximations(2.0), 2.0 / sqrt2);
    EXPECT_DOUBLE_EQ(channel.convertHydraulicRadiusIntoMaximumFlowDepthUsingApproximations(2.0 / sqrt2), 2.0);
}

TEST(InfinitelyDeepVShapedChannel, ConversionsForSteeperBanks)
{
    // s = 2, h = 3: half width 1.5 on each side.
    const InfinitelyDeepVShapedChannel channel(2.0);
    // Equals sqrt(1 + s * s) for s = 2, the bed length per unit of horizontal width. It also
    // divides the depth in the radius: 4.5 / (3 * sqrt 1.25) is the same as 3 / sqrt 5.
    const double bank = std::sqrt(5.0);
    EXPECT_DOUBLE_EQ(channel.convertMaximumFlowDepthIntoCrossSectionalArea(3.0), 4.5);
    EXPECT_DOUBLE_EQ(channel.getChannelWidthAtCertainLevel(3.0), 3.0);
    EXPECT_DOUBLE_EQ(channel.convertMaximumFlowDepthIntoHydraulicRadius(3.0), 3.0 / bank);
    EXPECT_DOUBLE_EQ(channel.convertCrossSectionalAreaIntoWettedPerimeterStartingAtCertainLevelWithoutFloor(4.5, 0.0), 3.0 * std::sqrt(1.25));
    // Active width 1 across the apex: mean depth 3 - 0.5, flow area 2.5, bed length sqrt 5.
    EXPECT_DOUBLE_EQ(channel.getMeanFlowDepthForActiveWidth(3.0, 1.0), 2.5);
    EXPECT_DOUBLE_EQ(channel.convertActiveWidthIntoActivePerimeter(1.0), bank);
    EXPECT_DOUBLE_EQ(channel.getHydraulicRadiusForActiveWidth(3.0, 1.0), 2.5 / bank);
}

// With slope 2 the area is h * h / 2, so depth is sqrt 2 times the root of the area and the width
// equals the level. Putting that depth into radius = h / sqrt 5 gives sqrt(2 / 5) as the factor on
// the root of the area. Exact and approximate relations must coincide.
TEST(InfinitelyDeepVShapedChannel, AllPowerLawsHold)
{
    const InfinitelyDeepVShapedChannel channel(2.0);
    expectRelation(channel.maximumFlowDepthAsPowerLawFunctionOfCrossSectionalArea(), 0.0, sqrt2, 0.5, "depth of area");
    expectRelation(channel.crossSectionalAreaAsPowerLawFunctionOfMaximumFlowDepth(), 0.0, 0.5, 2.0, "area of depth");
    expectRelation(channel.meanFlowDepthAsPowerLawFunctionOfMaximumFlowDepth(), 0.0, 0.5, 1.0, "mean depth");
    expectRelation(channel.channelWidthAsPowerLawFunctionOfLevel(), 0.0, 1.0, 1.0, "width");
    expectRelation(channel.hydraulicRadiusAsPowerLawFunctionOfCrossSectionalArea(), 0.0, std::sqrt(0.4), 0.5, "radius of area");
    expectRelation(channel.hydraulicRadiusAsPowerLawFunctionOfCrossSectionalAreaUsingApproximations(), 0.0, std::sqrt(0.4), 0.5, "approximate radius of area");
    expectRelation(channel.hydraulicRadiusAsPowerLawFunctionOfMaximumFlowDepth(), 0.0, 1.0 / std::sqrt(5.0), 1.0, "radius of depth");
    expectRelation(channel.hydraulicRadiusAsPowerLawFunctionOfMaximumFlowDepthUsingApproximations(), 0.0, 1.0 / std::sqrt(5.0), 1.0, "approximate radius of depth");
}

// The power laws must agree with the conversions, and the conversions with each other.
TEST(ChannelGeometry, RelationsAndConversionsAgreeBothWays)
{
    const InfinitelyDeepRectangularChannel rectangle(7.0);
    const InfinitelyDeepVShapedChannel vShape(0.3);
    // The casts give both list elements one pointer type, which the braced list needs. The calls
    // in the loop then go through the interface.
    for (const ChannelGeometry* geometry : {static_cast<const ChannelGeometry*>(&rectangle), static_cast<const ChannelGeometry*>(&vShape)})
    {
        for (double depth : {0.05, 0.8, 2.5})
        {
            // Names the shape and depth in a failure, since the same checks run for each
            // combination.
            SCOPED_TRACE(geometry->createConstructionVariables().realisationType + " depth " + std::to_string(depth));
            const double area = geometry->convertMaximumFlowDepthIntoCrossSectionalArea(depth);
            EXPECT_DOUBLE_EQ(geometry->convertCrossSectionalAreaIntoMaximumFlowDepth(area), depth);
            EXPECT_DOUBLE_EQ(evaluate(geometry->crossSectionalAreaAsPowerLawFunctionOfMaximumFlowDepth(), depth), area);
            EXPECT_DOUBLE_EQ(evaluate(geometry->maximumFlowDepthAsPowerLawFunctionOfCrossSectionalArea(), area), depth);
            EXPECT_DOUBLE_EQ(evaluate(geometry->meanFlowDepthAsPowerLawFunctionOfMaximumFlowDepth(), depth), geometry->convertMaximumFlowDepthIntoMeanFlowDepth(depth));
            EXPECT_DOUBLE_EQ(evaluate(geometry->channelWidthAsPowerLawFunctionOfLevel(), depth), geometry->getChannelWidthAtCertainLevel(depth));
            const double radius = geometry->convertMaximumFlowDepthIntoHydraulicRadius(depth);
            EXPECT_DOUBLE_EQ(geometry->convertHydraulicRadiusIntoMaximumFlowDepth(radius), depth);
            // Ties the direct radius formula to its definition, area over wetted perimeter, so the
            // two cannot drift apart.
            EXPECT_DOUBLE_EQ(radius, area / geometry->convertCrossSectionalAreaIntoWettedPerimeter(area));
            const double approximateRadius = geometry->convertMaximumFlowDepthIntoHydraulicRadiusUsingApproximations(depth);
            EXPECT_DOUBLE_EQ(geometry->convertHydraulicRadiusIntoMaximumFlowDepthUsingApproximations(approximateRadius), depth);
            // Of the radius relations, the approximate ones are evaluated here because they hold
            // for both shapes. The rectangle's exact radius is not a power law, and evaluating it
            // would mean nothing.
            EXPECT_DOUBLE_EQ(evaluate(geometry->hydraulicRadiusAsPowerLawFunctionOfMaximumFlowDepthUsingApproximations(), depth), approximateRadius);
            EXPECT_DOUBLE_EQ(evaluate(geometry->hydraulicRadiusAsPowerLawFunctionOfCrossSectionalAreaUsingApproximations(), area), approximateRadius);
            // The V fills from a level to the total depth; the rectangle ignores the level.
            const double halfDepth = geometry->convertCrossSectionalAreaIntoMaximumFlowDepth(0.5 * area);
            // Splits the area in two and pours the second half on top of the first. For the
            // rectangle at depth 0.8 the area is 5.6, the first half reaches 0.4 and 2.8 remains.
            const double remainingArea = area - geometry->convertMaximumFlowDepthIntoCrossSectionalArea(halfDepth);
            // The V answers with the total depth measured from the apex, the rectangle with the
            // thickness of the added layer, 0.4 in that example. The pointer comparison picks the
            // expectation for the shape at hand.
            const double filledDepth = (geometry == &vShape) ? depth : geometry->convertCrossSectionalAreaIntoMaximumFlowDepth(remainingArea);
            EXPECT_DOUBLE_EQ(geometry->convertCrossSectionalAreaIntoMaximumFlowDepthStartingAtCertainLevel(remainingArea, halfDepth), filledDepth);
        }
    }
}

// The interface's default bodies, reached by qualified calls, agree with the overrides.
TEST(ChannelGeometry, DefaultBodiesAgreeWithTheRealisations)
{
    // Qualifying a call switches off virtual dispatch for that function alone. Virtual calls made
    // inside the default body still reach the rectangle's overrides.
    const InfinitelyDeepRectangularChannel rectangle(10.0);
    EXPECT_DOUBLE_EQ(rectangle.ChannelGeometry::convertMaximumFlowDepthIntoMeanFlowDepth(1.0), 1.0);
    EXPECT_DOUBLE_EQ(rectangle.ChannelGeometry::convertMaximumFlowDepthIntoHydraulicRadius(1.0), 10.0 / 12.0);
    expectRelation(rectangle.ChannelGeometry::channelWidthAsPowerLawFunctionOfLevel(), 0.0, 10.0, 0.0, "rectangle width");
    // The default differs from the rectangle's override here: it reports no power law, where the
    // override gives factor 1 and exponent 1.
    EXPECT_FALSE(rectangle.ChannelGeometry::hydraulicRadiusAsPowerLawFunctionOfMaximumFlowDepthUsingApproximations().isPowerLaw);
    // The default returns the exact radius with the walls included, while the override returns 1
    // for the same arguments. A shape without its own approximation thus gets the exact value.
    EXPECT_DOUBLE_EQ(rectangle.ChannelGeometry::getHydraulicRadiusForActiveWidthUsingApproximations(1.0, 9.95), 10.0 / 12.0);

    const InfinitelyDeepVShapedChannel vShape(1.0);
    EXPECT_DOUBLE_EQ(vShape.ChannelGeometry::convertMaximumFlowDepthIntoMeanFlowDepth(2.0), 1.0);
    EXPECT_DOUBLE_EQ(vShape.ChannelGeometry::convertMaximumFlowDepthIntoHydraulicRadius(2.0), 2.0 / sqrt2);
    expectRelation(vShape.ChannelGeometry::channelWidthAsPowerLawFunctionOfLevel(), 0.0, 2.0, 1.0, "V width");
}

// A record carries the interface type, the name of the concrete shape and one labelled number. The
// other labelled collections must stay empty, so a new constructor parameter has to be reflected
// here.
TEST(ChannelGeometry, ConstructionRecordsHoldTypeAndSingleParameter)
{
    const InfinitelyDeepRectangularChannel rectangle(10.0);
    const InfinitelyDeepVShapedChannel vShape(0.5);
    struct Case { const ChannelGeometry* geometry; const char* realisation; const char* label; double value; };
    for (const Case& c : {Case{&rectangle, "InfinitelyDeepRectangularChannel", "channelWidth", 10.0}, Case{&vShape, "InfinitelyDeepVShapedChannel", "bankSlope", 0.5}})
    {
        const ConstructionVariables record = c.geometry->createConstructionVariables();
        EXPECT_TRUE(record.interfaceOrCombinerType == CombinerVariables::TypesOfCombinersAndInterfaces::ChannelGeometry);
        EXPECT_EQ(record.realisationType, c.realisation);
        // Must come before the lines that dereference begin(), which would be undefined on an
        // empty collection.
        ASSERT_EQ(record.labelledDoubles.size(), 1u);
        EXPECT_EQ(record.labelledDoubles.begin()->first, c.label);
        EXPECT_EQ(record.labelledDoubles.begin()->second, std::vector<double>{c.value});
        EXPECT_TRUE(record.labelledInts.empty());
        EXPECT_TRUE(record.labelledBools.empty());
        EXPECT_TRUE(record.labelledObjects.empty());
        EXPECT_TRUE(record.labelledStrings.empty());
    }
}

TEST(ChannelGeometry, InternalParametersAreReadAndReplacedOnlyForTheOwnType)
{
    InfinitelyDeepVShapedChannel vShape(0.5);
    const ChannelGeometry::InternalParameters parameters = vShape.getInternalParameters();
    EXPECT_TRUE(parameters.first == CombinerVariables::TypesOfChannelGeometry::InfinitelyDeepVShapedChannel);
    EXPECT_EQ(parameters.second, (std::vector<std::vector<double>>{{0.5}}));

    const auto rectangleType = CombinerVariables::TypesOfChannelGeometry::InfinitelyDeepRectangularChannel;
    const auto vShapeType = CombinerVariables::TypesOfChannelGeometry::InfinitelyDeepVShapedChannel;
    // Parameters tagged for another shape are refused by an exception, and the old slope survives.
    EXPECT_EQ(thrownMessage(vShape, {rectangleType, {{3.0}}}), "Action on not matching type of channel geometry.");
    EXPECT_DOUBLE_EQ(parameterOf(vShape), 0.5);
    // With the right type, a missing row and a row without values both raise out_of_range. The
    // value must be read before anything is overwritten, as the slope is still 0.5 afterwards.
    EXPECT_THROW(vShape.setInternalParameters({vShapeType, {}}), std::out_of_range);
    EXPECT_THROW(vShape.setInternalParameters({vShapeType, {{}}}), std::out_of_range);
    EXPECT_DOUBLE_EQ(parameterOf(vShape), 0.5);

    // Surplus values are accepted and do not affect the result: 2.0 is taken, 9.0 and the second
    // row are not.
    vShape.setInternalParameters({vShapeType, {{2.0, 9.0}, {7.0}}});
    EXPECT_DOUBLE_EQ(parameterOf(vShape), 2.0);
    // Shows that the conversions follow the new slope, 3 * 3 / 2, and do not keep results from the
    // old one.
    EXPECT_DOUBLE_EQ(vShape.convertMaximumFlowDepthIntoCrossSectionalArea(3.0), 4.5);

    InfinitelyDeepRectangularChannel rectangle(10.0);
    EXPECT_EQ(thrownMessage(rectangle, {vShapeType, {{3.0}}}), "Action on not matching type of channel geometry.");
    EXPECT_DOUBLE_EQ(parameterOf(rectangle), 10.0);
    rectangle.setInternalParameters({rectangleType, {{4.0}}});
    EXPECT_DOUBLE_EQ(rectangle.convertMaximumFlowDepthIntoCrossSectionalArea(1.0), 4.0);
}

TEST(ChannelGeometry, CopiesAnswerAsTheirSourceAndAreIndependent)
{
    InfinitelyDeepRectangularChannel rectangle(10.0);
    InfinitelyDeepVShapedChannel vShape(1.0);
    for (ChannelGeometry* source : {static_cast<ChannelGeometry*>(&rectangle), static_cast<ChannelGeometry*>(&vShape)})
    {
        // The unique_ptr takes ownership of the new object and deletes it through the interface
        // type at the end of each pass.
        const std::unique_ptr<ChannelGeometry> copy(source->createChannelGeometryPointerCopy());
        EXPECT_TRUE(copy->typeOfChannelGeometry == source->typeOfChannelGeometry);
        EXPECT_EQ(copy->createConstructionVariables().realisationType, source->createConstructionVariables().realisationType);
        EXPECT_DOUBLE_EQ(copy->convertMaximumFlowDepthIntoHydraulicRadius(2.0), source->convertMaximumFlowDepthIntoHydraulicRadius(2.0));
        EXPECT_DOUBLE_EQ(copy->getHydraulicRadiusForActiveWidth(2.0, 2.0), source->getHydraulicRadiusForActiveWidth(2.0, 2.0));

        const double original = parameterOf(*source);
        // Changes are made on both sides to rule out shared state in either direction. For the
        // rectangle the source goes from 10 to 30 while the copy stays at 10, then the copy goes
        // to 50 while the source stays at 30.
        source->setInternalParameters({source->typeOfChannelGeometry, {{original * 3.0}}});
        EXPECT_DOUBLE_EQ(parameterOf(*copy), original);
        copy->setInternalParameters({copy->typeOfChannelGeometry, {{original * 5.0}}});
        EXPECT_DOUBLE_EQ(parameterOf(*source), original * 3.0);
    }
}

// The stamp marks one setting of the parameters, not their value. Separately built channels differ
// in it, and a copy keeps the stamp of its source until one of them is set again.
TEST(ChannelGeometry, ParametersStampIsRenewedBySettingTheParametersAndCarriedByACopy)
{
    InfinitelyDeepRectangularChannel rectangle(10.0);
    const InfinitelyDeepVShapedChannel vShape(1.0);
    const std::uint64_t first = rectangle.getParametersStamp();
    EXPECT_NE(first, 0u);
    EXPECT_NE(vShape.getParametersStamp(), first);
    // Same shape and same width, yet a different stamp, so it cannot be derived from the
    // parameters.
    EXPECT_NE(InfinitelyDeepRectangularChannel(10.0).getParametersStamp(), first);
    const InfinitelyDeepRectangularChannel copy(rectangle);
    EXPECT_EQ(copy.getParametersStamp(), first);

    // Any setting of the parameters, the same value again included.
    rectangle.setInternalParameters(rectangle.getInternalParameters());
    // The source moves to a new stamp, while the copy made earlier keeps the old one.
    EXPECT_NE(rectangle.getParametersStamp(), first);
    EXPECT_EQ(copy.getParametersStamp(), first);
}
