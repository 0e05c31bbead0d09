/*
 * Pins the overfall head that a Poleni sill gives for a discharge, together with its record and
 * its copies. The fixture holds one reach with a sill whose top edge lies at 250, so an expected
 * head is 250 plus the hand-computed overfall height. The sill keeps just its width and factor.
 * Gravity, the sill flag and the edge elevation are taken from the reach at the call, so tests
 * change those on the fixture before calling.
 */
#include "state/PoleniSill.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "state/AdditionalRiverReachProperties.h"
#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"
#include "support/ThrownText.h"

namespace
{

using namespace Kavrino;

const std::string noSill = "SillProperties cannot be applied in reaches where no sills are present. (PoleniSill)";

class SillPropertiesTest : public ::testing::Test
{
protected:
    SillPropertiesTest()
        : parameters(1000.0, 2650.0, 0.2, 9.81, 35.0, {0.001, 0.002}, 1.0, 0.0, 100.0, 0.5, 0.001, 1.0, false,
                     false, false),
          regular(&parameters),
          additional(std::vector<AdditionalRiverReachPropertyType*>())
    {
        regular.sillOccurence = true;
        regular.sillTopEdgeElevation = 250.0;
    }

    // Has to be declared before the reach, which is constructed with its address: members are
    // initialised in declaration order and destroyed in reverse.
    OverallParameters parameters;
    RegularRiverReachProperties regular;
    AdditionalRiverReachProperties additional;
};

TEST_F(SillPropertiesTest, OverfallHeadFollowsPolenisFormula)
{
    // The height is measured above the sill edge. For Q = 2, b = 2 and factor 0.5 the formula
    // gives (3 / (4.4294 * 2 * 0.5))^(2/3) = 0.6773^(2/3) = 0.7712, so the expected head is
    // 250.7712.
    struct Case
    {
        double discharge;
        double overfallWidth;
        double poleniFactor;
        double overfallHeight;
    };
    // Hand-computed h = (1.5 Q / (sqrt(2 g) b mu))^(2/3) with g = 9.81.
    const std::vector<Case> cases = {
        {0.0, 1.0, PoleniSill::defaultPoleniFactor, 0.0},
        {1.0, 1.0, PoleniSill::defaultPoleniFactor, 0.7007045269019605},
        {2.0, 2.0, 0.5, 0.7712251236004672},
    };
    for (const Case& c : cases)
    {
        const PoleniSill sill(c.overfallWidth, c.poleniFactor);
        EXPECT_NEAR(sill.calculateFreeOverfallHydraulicHeadAtSill(c.discharge, regular, additional),
                    250.0 + c.overfallHeight, 1e-12)
            << "Q " << c.discharge;
    }
    // The one-argument sill uses the factor 1/sqrt(3).
    EXPECT_NEAR(PoleniSill(1.0).calculateFreeOverfallHydraulicHeadAtSill(1.0, regular, additional),
                250.0 + 0.7007045269019605, 1e-12);
}

TEST_F(SillPropertiesTest, GravityIsReadThroughTheCellsOverallParametersAtCallTime)
{
    const PoleniSill sill(1.0);
    // Changed after the sill was built, so a gravity value stored at construction would be
    // noticed. The height goes with g^(-1/3): doubling g divides 0.7007 by 1.2599, which gives
    // 0.5561.
    parameters.gravityAcceleration = 19.62;
    EXPECT_NEAR(sill.calculateFreeOverfallHydraulicHeadAtSill(1.0, regular, additional), 250.0 + 0.5561495515615258,
                1e-12);
}

TEST_F(SillPropertiesTest, ACellWithoutASillIsRefusedWhateverTheDischarge)
{
    regular.sillOccurence = false;
    const PoleniSill sill(1.0);
    // Zero would give a height of 0 and a negative discharge has no real result in a
    // floating-point power of 2/3. The missing sill has to be reported in these cases too, ahead
    // of a numeric result.
    for (double discharge : {0.0, 1.0, -5.0})
    {
        EXPECT_EQ(thrownText([&] { sill.calculateFreeOverfallHydraulicHeadAtSill(discharge, regular, additional); }),
                  noSill) << "Q " << discharge;
    }
}

TEST_F(SillPropertiesTest, RecordAlwaysHoldsWidthAndFactor)
{
    const ConstructionVariables record = PoleniSill(3.5).createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::SillProperties);
    EXPECT_EQ(record.realisationType, "PoleniSill");
    ASSERT_EQ(record.labelledDoubles.size(), 2u);
    EXPECT_EQ(record.labelledDoubles.at("overfallWidth"), std::vector<double>{3.5});
    // This is 1/sqrt(3), written out although the one-argument constructor was used. The
    // comparison is exact, so the record must hold the full double and a rebuilt sill loses no
    // digits.
    EXPECT_EQ(record.labelledDoubles.at("poleniFactor"), std::vector<double>{0.5773502691896258});
    EXPECT_TRUE(record.labelledInts.empty());
    EXPECT_TRUE(record.labelledBools.empty());
    EXPECT_TRUE(record.labelledObjects.empty());
    EXPECT_TRUE(record.labelledStrings.empty());

    // Rebuilt from its record the sill is the same sill.
    const PoleniSill rebuilt(record.labelledDoubles.at("overfallWidth")[0], record.labelledDoubles.at("poleniFactor")[0]);
    EXPECT_EQ(rebuilt.createConstructionVariables().labelledDoubles, record.labelledDoubles);
}

TEST_F(SillPropertiesTest, CopyIsAnIndependentSillOfTheSameKind)
{
    auto source = std::make_unique<PoleniSill>(2.0, 0.5);
    const ConstructionVariables sourceRecord = source->createConstructionVariables();
    // The caller owns the returned raw pointer, hence the immediate wrapping.
    std::unique_ptr<SillProperties> copy(source->createSillPropertiesPointerCopy());
    ASSERT_NE(dynamic_cast<PoleniSill*>(copy.get()), nullptr);
    EXPECT_NE(copy.get(), source.get());
    // The source is destroyed first, so the checks below depend on the copy alone. Its record was
    // taken beforehand for the comparison.
    source.reset();

    EXPECT_EQ(copy->createConstructionVariables().labelledDoubles, sourceRecord.labelledDoubles);
    EXPECT_NEAR(copy->calculateFreeOverfallHydraulicHeadAtSill(2.0, regular, additional), 250.0 + 0.7712251236004672,
                1e-12);
}

}
