#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "sediment/CalcBedloadVelocity.h"
#include "sediment/ConstantThicknessOfMovingSedimentLayer.h"
#include "sediment/JulienBounvilayRollingParticlesVelocity.h"
#include "sediment/VelocityAsTransportRatePerUnitCrossSectionalArea.h"
#include "state/BedrockRoughnessEquivalentRepresentativeGrainDiameter.h"
#include "state/SingleLayerNoSorting.h"
#include "support/GrainMixtures.h"
#include "support/NetworkFixtures.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

// Reach 1 of the fixture chain: rectangular channel 4 m wide, active width 4 m, fractions 4, 16 and 64 mm.
class BedloadVelocityTest : public ::testing::Test
{
protected:
    BedloadVelocityTest() : fixture(NetworkFixtures::buildChainOfThreeReaches())
    {
        // Depth 0.5 m: hydraulic radius 0.5 * 4 / (4 + 1) = 0.4 m; shear velocity sqrt(9.81 * 0.4 * 0.01).
        regular().maximumWaterdepth = 0.5;
        regular().sedimentEnergyslope = 0.01;
        regular().bedShearStress = 20.0;
        regular().erosionRate = normalOnly({0.0, 0.001, 0.0});
        // An active layer all of 16 mm over a full sublayer: no bedrock shows.
        regular().strataPerUnitBedSurface = {normalOnly({0.0, 0.05, 0.0}), normalOnly({0.3, 0.3, 0.3})};
    }

    RiverReachProperties& cell(int userCellID = 1) { return fixture.reach(userCellID); }
    RegularRiverReachProperties& regular(int userCellID = 1) { return cell(userCellID).regularRiverReachProperties; }

    // A single stratum of the given active layer under a single-layer sorting of 0.1 m.
    void exposeBedrock(const Grains& activeLayer, double bedrockDiameter)
    {
        regular().strataPerUnitBedSurface = {activeLayer};
        cell().strataSorting = std::make_unique<SingleLayerNoSorting>(0.1);
        BedrockRoughnessEquivalentRepresentativeGrainDiameter diameter(bedrockDiameter);
        cell().additionalRiverReachProperties = AdditionalRiverReachProperties({&diameter});
    }

    NetworkFixtures::NetworkFixture fixture;
};

TEST_F(BedloadVelocityTest, RollingParticlesOnAlluviumAndBedrock)
{
    // v = (3.3 ln(theta) + 17.7) * 0.1980908882, theta = 20 / (1650 * 9.81 * D), D = 2 * D50 of the bed.
    const JulienBounvilayRollingParticlesVelocity velocity(50.0, 2.0);
    // D50 of all-16-mm material is 8 mm: D = 16 mm. The bed is covered, so no bedrock property is asked for.
    EXPECT_NEAR(velocity.calculate(cell()), 1.8320609655292124, 1e-12);

    // Half-full single layer: D = 0.016 * 0.5 + 0.2 * 0.5 = 0.108 m.
    exposeBedrock(normalOnly({0.0, 0.05, 0.0}), 0.2);
    EXPECT_NEAR(velocity.calculate(cell()), 0.5837931615370997, 1e-12);
    // No alluvium: the bedrock diameter alone.
    exposeBedrock(normalOnly({0.0, 0.0, 0.0}), 0.2);
    EXPECT_NEAR(velocity.calculate(cell()), 0.18099232461333895, 1e-12);
}

TEST_F(BedloadVelocityTest, RollingParticlesNeverGiveANegativeVelocity)
{
    const JulienBounvilayRollingParticlesVelocity velocity(50.0, 2.0);
    const struct
    {
        const char* name;
        double bedShearStress;
        double sedimentEnergyslope;
        Grains erosionRate;
    } cases[] = {
        {"no erosion", 20.0, 0.01, normalOnly({0.0, 0.0, 0.0})},
        // theta = 0.0046 lies just below exp(-17.7 / 3.3) = 0.004684.
        {"theta below the zero crossing", 0.0046 * 1650.0 * 9.81 * 0.016, 0.01, normalOnly({0.0, 0.001, 0.0})},
        {"counter slope", 20.0, -0.01, normalOnly({0.0, 0.001, 0.0})},
    };
    for (const auto& c : cases)
    {
        regular().bedShearStress = c.bedShearStress;
        regular().sedimentEnergyslope = c.sedimentEnergyslope;
        regular().erosionRate = c.erosionRate;
        EXPECT_EQ(velocity.calculate(cell()), 0.0) << c.name;
    }
    // Without erosion even a cell without strata gives 0.
    regular().strataPerUnitBedSurface.clear();
    regular().erosionRate = normalOnly({0.0, 0.0, 0.0});
    EXPECT_EQ(velocity.calculate(cell()), 0.0);
}

TEST_F(BedloadVelocityTest, RollingParticlesFailures)
{
    const JulienBounvilayRollingParticlesVelocity velocity(50.0, 2.0);
    exposeBedrock(normalOnly({0.0, 0.05, 0.0}), 0.2);
    cell().additionalRiverReachProperties = AdditionalRiverReachProperties(std::vector<AdditionalRiverReachPropertyType*>());
    EXPECT_EQ(thrownText([&] { velocity.calculate(cell()); }),
              "The AdditionalRiverReachPropertyType BedrockRoughnessEquivalentRepresentativeGrainDiameter is needed for "
              "the current simulation setup.");
    regular().strataPerUnitBedSurface.clear();
    EXPECT_THROW(velocity.calculate(cell()), std::out_of_range);
}

TEST_F(BedloadVelocityTest, TransportRateScaledByWhatTheLastStepEroded)
{
    // Constant thickness 0.1 m, active perimeter 4 m: v = q / 0.4.
    const ConstantThicknessOfMovingSedimentLayer thickness(0.1);
    const VelocityAsTransportRatePerUnitCrossSectionalArea velocity(&thickness);
    fixture.overallParameters->currentTimeStepLengthInSeconds = 10.0;

    regular().erosionRate = normalOnly({0.001, 0.003, 0.0});
    EXPECT_NEAR(velocity.calculate(cell()), 0.01, 1e-15); // first call: unscaled

    // The step eroded half of 0.004 m3/s * 10 s; the new rate 0.006 counts half.
    regular().erosion = normalOnly({0.0, 0.02, 0.0});
    regular().erosionRate = normalOnly({0.0, 0.006, 0.0});
    EXPECT_NEAR(velocity.calculate(cell()), 0.0075, 1e-15);
    // Asked again in the same step: scaled with the rate the call before stored (0.006).
    EXPECT_NEAR(velocity.calculate(cell()), 0.006 * 0.02 / (0.006 * 10.0) / 0.4, 1e-15);

    // Another cell keeps its own entry: its first call is unscaled.
    regular(2).erosionRate = normalOnly({0.0, 0.004, 0.0});
    regular(2).erosion = normalOnly({0.0, 0.0, 0.0});
    EXPECT_NEAR(velocity.calculate(cell(2)), 0.01, 1e-15);

    // A previous rate of 0 does not scale.
    regular(3).erosionRate = normalOnly({0.0, 0.0, 0.0});
    EXPECT_EQ(velocity.calculate(cell(3)), 0.0);
    regular(3).erosionRate = normalOnly({0.0, 0.004, 0.0});
    regular(3).erosion = normalOnly({0.0, 0.0, 0.0});
    EXPECT_NEAR(velocity.calculate(cell(3)), 0.01, 1e-15);
}

// Rates handed to the constructor are those of earlier calls, per real cell ID, negative ones
// included; a cell without one starts unscaled, and copies carry both.
TEST_F(BedloadVelocityTest, TransportRateTakesOverGivenPreviousRatesPerCell)
{
    const ConstantThicknessOfMovingSedimentLayer thickness(0.1);
    const VelocityAsTransportRatePerUnitCrossSectionalArea velocity(&thickness, {{-3, 0.004}, {7, 0.004}});
    fixture.overallParameters->currentTimeStepLengthInSeconds = 10.0;
    regular().erosionRate = normalOnly({0.0, 0.004, 0.0});
    regular().erosion = normalOnly({0.0, 0.02, 0.0});
    struct Case
    {
        int realCellID;
        double expected; // 0.004 / 0.4 unscaled, times 0.02 / (0.004 * 10) where a rate was given
    };
    for (const Case& c : {Case{-3, 0.005}, Case{7, 0.005}, Case{-4, 0.01}, Case{8, 0.01}, Case{100, 0.01}})
    {
        cell().internalCellID = c.realCellID;
        const std::unique_ptr<CalcBedloadVelocity> copy(velocity.createCalcBedloadVelocityPointerCopy());
        EXPECT_NEAR(velocity.calculate(cell()), c.expected, 1e-15) << c.realCellID;
        EXPECT_NEAR(copy->calculate(cell()), c.expected, 1e-15) << c.realCellID;
        // Now every one has the rate just stored.
        EXPECT_NEAR(velocity.calculate(cell()), 0.005, 1e-15) << c.realCellID;
    }
}

TEST_F(BedloadVelocityTest, TransportRateCopiesCarryThePreviousRatesButRecordsDoNot)
{
    const ConstantThicknessOfMovingSedimentLayer thickness(0.1);
    const VelocityAsTransportRatePerUnitCrossSectionalArea velocity(&thickness);
    fixture.overallParameters->currentTimeStepLengthInSeconds = 10.0;
    regular().erosionRate = normalOnly({0.0, 0.004, 0.0});
    velocity.calculate(cell());

    const std::unique_ptr<CalcBedloadVelocity> copy(velocity.createCalcBedloadVelocityPointerCopy());
    regular().erosion = normalOnly({0.0, 0.02, 0.0});
    EXPECT_NEAR(copy->calculate(cell()), 0.005, 1e-15); // scaled by 0.02 / (0.004 * 10)
    EXPECT_NEAR(velocity.calculate(cell()), 0.005, 1e-15); // the original's entry is its own

    const ConstructionVariables record = velocity.createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::CalcBedloadVelocity);
    EXPECT_EQ(record.realisationType, "VelocityAsTransportRatePerUnitCrossSectionalArea");
    ASSERT_EQ(record.labelledObjects.size(), 1u);
    const std::vector<ConstructionVariables>& nested = record.labelledObjects.at("estimateThicknessOfMovingSedimentLayer");
    ASSERT_EQ(nested.size(), 1u);
    EXPECT_EQ(nested[0].realisationType, "ConstantThicknessOfMovingSedimentLayer");
    EXPECT_EQ(nested[0].labelledDoubles, thickness.createConstructionVariables().labelledDoubles);
    EXPECT_TRUE(record.labelledDoubles.empty() && record.labelledInts.empty() && record.labelledBools.empty() &&
                record.labelledStrings.empty());
}

TEST_F(BedloadVelocityTest, RollingParticlesRecordAndCopy)
{
    const JulienBounvilayRollingParticlesVelocity velocity(84.0, 3.5);
    const std::unique_ptr<const CalcBedloadVelocity> copy(velocity.createCalcBedloadVelocityPointerCopy());
    for (const CalcBedloadVelocity* writer : {static_cast<const CalcBedloadVelocity*>(&velocity), copy.get()})
    {
        const ConstructionVariables record = writer->createConstructionVariables();
        EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::CalcBedloadVelocity);
        EXPECT_EQ(record.realisationType, "JulienBounvilayRollingParticlesVelocity");
        EXPECT_EQ(record.labelledDoubles, (std::map<std::string, std::vector<double>>{
                                              {"roughnessDiameterPercentile", {84.0}}, {"roughnessDiameterFactor", {3.5}}}));
        EXPECT_TRUE(record.labelledInts.empty() && record.labelledBools.empty() && record.labelledObjects.empty() &&
                    record.labelledStrings.empty());
    }
}

} // namespace
} // namespace Kavrino
