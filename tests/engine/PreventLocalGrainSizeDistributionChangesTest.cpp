/*
 * Checks a reach method that gives freshly deposited sediment the grain size distribution of the
 * active layer while keeping the deposited volume. The tests write the first stratum and the
 * deposit per unit of bed surface into a cell, run the action and compare the deposit, which the
 * method rewrites in place. Without a usable active layer volume, or in an upstream margin cell,
 * the deposit must stay as it was.
 */
#include "engine/PreventLocalGrainSizeDistributionChanges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/RegularRiverReachMethods.h"
#include "foundation/NormalGrains.h"
#include "foundation/TracerGrains.h"
#include "support/NetworkFixtures.h"
#include "support/GrainMixtures.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using Kind = CombinerVariables::TypesOfGrains;

class PreventLocalGrainSizeDistributionChangesTest : public ::testing::Test
{
protected:
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    RegularRiverReachMethods methods;
    PreventLocalGrainSizeDistributionChanges method;
    RegularRiverReachProperties& reach() { return fixture.reach(2).regularRiverReachProperties; }
};

TEST_F(PreventLocalGrainSizeDistributionChangesTest, DepositTakesTheActiveLayerDistributionAndKeepsItsVolume)
{
    // 2 m of sand in the active layer (normal and tracer grains), 0.1 m of gravel deposited.
    reach().strataPerUnitBedSurface.at(0) = normalAndTracer({1.5, 0.0, 0.0}, {0.5, 0.0, 0.0});
    reach().depositionPerUnitBedSurface = normalOnly({0.0, 0.0, 0.1});
    reach().deposition = normalOnly({0.0, 0.0, 40.0});

    method.typeSpecificAction(fixture.reach(2), methods);

    const Grains& deposit = reach().depositionPerUnitBedSurface;
    // The deposit takes over the active layer's grain types as well, so one that held just normal
    // grains now has a tracer part.
    EXPECT_EQ(deposit.getTypesOfGrains(), (std::vector<Kind>{Kind::NormalGrains, Kind::TracerGrains}));
    expectFractions(deposit, Kind::NormalGrains, {0.075, 0.0, 0.0});
    expectFractions(deposit, Kind::TracerGrains, {0.025, 0.0, 0.0});
    EXPECT_NEAR(deposit.getOverallVolume(), 0.1, 1e-12);
    // The overall deposition keeps its gravel.
    expectFractions(reach().deposition, Kind::NormalGrains, {0.0, 0.0, 40.0});
    // The active layer itself is not touched.
    expectFractions(reach().strataPerUnitBedSurface.at(0), Kind::NormalGrains, {1.5, 0.0, 0.0});
}

TEST_F(PreventLocalGrainSizeDistributionChangesTest, ZeroDepositBecomesActiveLayerKindsWithZeroVolumes)
{
    // Shares of a zero deposit are zero, but the method still replaces it: the deposit ends with
    // two grain types where it had one.
    reach().strataPerUnitBedSurface.at(0) = normalAndTracer({1.0, 2.0, 0.0}, {0.0, 1.0, 0.0});
    reach().depositionPerUnitBedSurface = normalOnly({0.0, 0.0, 0.0});

    method.typeSpecificAction(fixture.reach(2), methods);

    const Grains& deposit = reach().depositionPerUnitBedSurface;
    EXPECT_EQ(deposit.getNumberOfGrainTypes(), 2);
    EXPECT_TRUE(deposit.areFractionsZero());
}

TEST_F(PreventLocalGrainSizeDistributionChangesTest, NothingChangesWithoutAnActiveLayerVolumeOrAtAnUpstreamMargin)
{
    struct Case
    {
        const char* name;
        double activeLayerVolume;
        bool upstreamMargin;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Shares of the active layer need a positive volume to divide by, which the first three cases
    // lack. The margin case has a valid volume of 1.0, so the kind of cell must be what stops the
    // change.
    for (const Case& c : {Case{"empty active layer", 0.0, false}, Case{"NaN active layer", nan, false},
                          Case{"negative active layer", -1.0, false}, Case{"upstream margin cell", 1.0, true}})
    {
        SCOPED_TRACE(c.name);
        RiverReachProperties& cell = c.upstreamMargin ? fixture.cell(0) : fixture.reach(2);
        // Three of the cases use the same reach, so both values are set again each time.
        cell.regularRiverReachProperties.strataPerUnitBedSurface.at(0) = normalOnly({c.activeLayerVolume, 0.0, 0.0});
        cell.regularRiverReachProperties.depositionPerUnitBedSurface = normalOnly({0.0, 0.0, 0.1});

        method.typeSpecificAction(cell, methods);

        expectFractions(cell.regularRiverReachProperties.depositionPerUnitBedSurface, Kind::NormalGrains, {0.0, 0.0, 0.1});
    }
}

TEST_F(PreventLocalGrainSizeDistributionChangesTest, NegativeDepositIsRefused)
{
    reach().strataPerUnitBedSurface.at(0) = normalOnly({1.0, 0.0, 0.0});
    // The active layer is valid, so the negative deposit alone causes the refusal. It comes before
    // the deposit is overwritten, as the last check shows.
    reach().depositionPerUnitBedSurface = normalOnly({0.0, -0.1, 0.0});
    EXPECT_EQ(thrownText([&] { method.typeSpecificAction(fixture.reach(2), methods); }),
              "Creating negative fractional abundances");
    expectFractions(reach().depositionPerUnitBedSurface, Kind::NormalGrains, {0.0, -0.1, 0.0});
}

TEST_F(PreventLocalGrainSizeDistributionChangesTest, CellWithoutStrataIsARangeError)
{
    // The active layer is the stratum at index 0; with no strata the lookup throws and does not
    // read past the end.
    reach().strataPerUnitBedSurface.clear();
    EXPECT_THROW(method.typeSpecificAction(fixture.reach(2), methods), std::out_of_range);
}

TEST_F(PreventLocalGrainSizeDistributionChangesTest, RecordAndCopy)
{
    const ConstructionVariables record = method.createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::AdditionalRiverReachMethodType);
    EXPECT_EQ(record.realisationType, "PreventLocalGrainSizeDistributionChanges");
    EXPECT_TRUE(record.labelledDoubles.empty());
    EXPECT_TRUE(record.labelledObjects.empty());

    // The copy comes back as a base pointer that the caller has to delete; the cast then confirms
    // the concrete class.
    std::unique_ptr<AdditionalRiverReachMethodType> copy(method.createAdditionalRiverReachMethodTypeCopy());
    ASSERT_NE(dynamic_cast<PreventLocalGrainSizeDistributionChanges*>(copy.get()), nullptr);
    EXPECT_EQ(copy->typeOfAdditionalRiverReachPropertyAndMethod,
              CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod::PreventLocalGrainSizeDistributionChanges);
}

} // namespace
} // namespace Kavrino
