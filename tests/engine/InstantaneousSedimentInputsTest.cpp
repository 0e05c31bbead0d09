/*
 * Feeds timed sediment inputs into one reach of a three-reach chain and checks what lands in its
 * deposition, in the deposition rate and in the deposition per unit of bed surface. A test gives
 * the inputs their times and volumes, sets the clock in the fixture's overall parameters, runs the
 * action and reads the reach. An input leaves the pending collection once it is applied or found
 * to be in the past, so the number still pending is checked alongside the reach.
 */
#include "engine/InstantaneousSedimentInputs.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/RegularRiverReachMethods.h"
#include "foundation/NormalGrains.h"
#include "foundation/TracerGrains.h"
#include "support/NetworkFixtures.h"
#include "support/ThrownText.h"
#include "support/GrainMixtures.h"

namespace Kavrino
{
namespace
{

using Kind = CombinerVariables::TypesOfGrains;


// GoogleTest builds a new fixture for each test, so depositions and clock settings do not carry
// over between tests. Within a test they do: deposition adds up from step to step.
class InstantaneousSedimentInputsTest : public ::testing::Test
{
protected:
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    RegularRiverReachMethods methods;

    RiverReachProperties& cell() { return fixture.reach(2); }
    RegularRiverReachProperties& reach() { return cell().regularRiverReachProperties; }

    // The times go into the overall parameters first, because the action receives just the cell
    // and the methods. Both stay set after the call.
    void runStep(InstantaneousSedimentInputs& inputs, double start, double length)
    {
        fixture.overallParameters->elapsedSeconds = start;
        fixture.overallParameters->currentTimeStepLengthInSeconds = length;
        inputs.typeSpecificAction(cell(), methods);
    }
};

TEST_F(InstantaneousSedimentInputsTest, EachInputArrivesInTheStepReachingItsTimeAndALaterOneReplacesAnEarlierOne)
{
    // Two inputs share the time 10, and the second replaces the first: the 5.0 in the middle
    // fraction must never appear in the deposition.
    InstantaneousSedimentInputs inputs({0.0, 10.0, 10.0},
                                       {normalOnly({1.0, 0.0, 0.0}), normalOnly({0.0, 5.0, 0.0}), normalOnly({0.0, 0.0, 2.0})});
    ASSERT_EQ(inputs.getPendingSedimentInputs().size(), 2u);

    runStep(inputs, 0.0, 5.0);
    expectFractions(reach().deposition, Kind::NormalGrains, {1.0, 0.0, 0.0});
    expectFractions(reach().depositionRate, Kind::NormalGrains, {0.2, 0.0, 0.0});

    // [5, 10]: the input exactly at the end of the step belongs to it.
    runStep(inputs, 5.0, 5.0);
    expectFractions(reach().deposition, Kind::NormalGrains, {1.0, 0.0, 2.0});
    // The new input adds 2.0 / 5 s = 0.4 to the rate; the 0.2 from the first step (1.0 / 5 s)
    // stays.
    expectFractions(reach().depositionRate, Kind::NormalGrains, {0.2, 0.0, 0.4});

    // With nothing pending the record still carries both labels, with empty lists.
    const ConstructionVariables record = inputs.createConstructionVariables();
    ASSERT_EQ(record.labelledDoubles.count("elapsedSeconds"), 1u);
    ASSERT_EQ(record.labelledObjects.count("sedimentInputs"), 1u);
    EXPECT_TRUE(record.labelledDoubles.at("elapsedSeconds").empty());
    EXPECT_TRUE(record.labelledObjects.at("sedimentInputs").empty());

    // This step starts at 10, the time of an input already applied at the end of the previous
    // step. It must not be added a second time.
    runStep(inputs, 10.0, 5.0);
    expectFractions(reach().deposition, Kind::NormalGrains, {1.0, 0.0, 2.0});
}

TEST_F(InstantaneousSedimentInputsTest, InputBeforeTheStartIsDroppedWithoutBeingAdded)
{
    // The input at -1 lies before the step's start, so its volumes are discarded and it leaves the
    // pending inputs as well; the one at 3 lies within [0, 5].
    InstantaneousSedimentInputs inputs({-1.0, 3.0}, {normalOnly({9.0, 9.0, 9.0}), normalOnly({0.0, 1.0, 0.0})});
    runStep(inputs, 0.0, 5.0);
    expectFractions(reach().deposition, Kind::NormalGrains, {0.0, 1.0, 0.0});
    EXPECT_TRUE(inputs.getPendingSedimentInputs().empty());
}

TEST_F(InstantaneousSedimentInputsTest, InputAfterTheStepWaits)
{
    InstantaneousSedimentInputs inputs({12.5}, {normalOnly({1.0, 0.0, 0.0})});
    // The step ends at 5 + 7 = 12, half a second before the input is due.
    runStep(inputs, 5.0, 7.0);
    EXPECT_TRUE(reach().deposition.areFractionsZero());
    EXPECT_EQ(inputs.getPendingSedimentInputs().size(), 1u);
}

TEST_F(InstantaneousSedimentInputsTest, RateAndPerUnitBedSurfaceComeFromTheWholeDeposition)
{
    // Deposition of the step before the input arrives, with a per-unit value the input must not build on.
    reach().deposition = normalOnly({4.0, 0.0, 0.0});
    reach().depositionRate = normalOnly({0.5, 0.0, 0.0});
    reach().depositionPerUnitBedSurface = normalOnly({123.0, 0.0, 0.0});
    // 14.0 over 7 s gives a rate of 2.0, which joins the existing 0.5 in another fraction. The
    // per-unit value is instead recomputed from the summed deposition, so the 123.0 disappears.
    InstantaneousSedimentInputs inputs({7.0}, {normalOnly({0.0, 14.0, 0.0})});

    runStep(inputs, 5.0, 7.0);

    expectFractions(reach().deposition, Kind::NormalGrains, {4.0, 14.0, 0.0});
    expectFractions(reach().depositionRate, Kind::NormalGrains, {0.5, 2.0, 0.0});
    // The rectangular channel is 4 m wide and fully active, the reach 100 m long.
    expectFractions(reach().depositionPerUnitBedSurface, Kind::NormalGrains, {4.0 / 400.0, 14.0 / 400.0, 0.0});
}

TEST_F(InstantaneousSedimentInputsTest, SeveralInputsInOneStepAreAllApplied)
{
    InstantaneousSedimentInputs inputs({1.0, 2.0, 9.0},
                                       {normalOnly({1.0, 0.0, 0.0}), normalOnly({0.0, 1.0, 0.0}), normalOnly({0.0, 0.0, 1.0})});
    runStep(inputs, 0.0, 4.0);
    expectFractions(reach().deposition, Kind::NormalGrains, {1.0, 1.0, 0.0});
    ASSERT_EQ(inputs.getPendingSedimentInputs().size(), 1u);
    EXPECT_EQ(inputs.getPendingSedimentInputs().begin()->first, 9.0);
}

TEST_F(InstantaneousSedimentInputsTest, NaNTimeNeverArrivesAndBlocksNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    InstantaneousSedimentInputs inputs({nan, 2.0}, {normalOnly({9.0, 0.0, 0.0}), normalOnly({0.0, 1.0, 0.0})});
    runStep(inputs, 0.0, 4.0);
    // NaN compares false with any time, so it counts neither as arrived nor as past: the entry is
    // still pending after both steps, while the input at 2 is applied once.
    runStep(inputs, 4.0, 4.0);
    expectFractions(reach().deposition, Kind::NormalGrains, {0.0, 1.0, 0.0});
    EXPECT_EQ(inputs.getPendingSedimentInputs().size(), 1u);
}

TEST_F(InstantaneousSedimentInputsTest, NaNStepTimeAppliesNothing)
{
    InstantaneousSedimentInputs inputs({0.0}, {normalOnly({1.0, 0.0, 0.0})});
    runStep(inputs, std::numeric_limits<double>::quiet_NaN(), 5.0);
    EXPECT_TRUE(reach().deposition.areFractionsZero());
    EXPECT_EQ(inputs.getPendingSedimentInputs().size(), 1u);
}

TEST_F(InstantaneousSedimentInputsTest, MismatchingGrainTypesLeaveCellAndInputUntouched)
{
    NormalGrains normal({1.0, 0.0, 0.0});
    TracerGrains tracer({1.0, 0.0, 0.0});
    // The input's two grain types do not match the reach in number. The exception has to come
    // before anything is written or removed.
    InstantaneousSedimentInputs inputs({0.0}, {Grains({&normal, &tracer})});
    EXPECT_EQ(thrownText([&] { runStep(inputs, 0.0, 5.0); }), "Action on not matching number of grain types");
    EXPECT_TRUE(reach().deposition.areFractionsZero());
    EXPECT_EQ(inputs.getPendingSedimentInputs().size(), 1u);
}

TEST_F(InstantaneousSedimentInputsTest, VectorsOfDifferentLengthAreRefused)
{
    EXPECT_EQ(thrownText([] { InstantaneousSedimentInputs({0.0, 1.0}, {normalOnly({1.0, 0.0, 0.0})}); }),
              "For InstantaneousSedimentInputs the elapsedSeconds and the sedimentInputs have to contain the same number of elements.");
}

TEST_F(InstantaneousSedimentInputsTest, RecordListsPendingInputsInAscendingTimeAndCopiesCarryThem)
{
    InstantaneousSedimentInputs inputs({30.0, 10.0, 20.0},
                                       {normalOnly({3.0, 0.0, 0.0}), normalOnly({1.0, 0.0, 0.0}), normalOnly({2.0, 0.0, 0.0})});
    // The step from 5 to 10 uses up the input at 10; those at 20 and 30 remain and are listed by
    // time, not in the order given.
    runStep(inputs, 5.0, 5.0);

    const ConstructionVariables record = inputs.createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::AdditionalRiverReachMethodType);
    EXPECT_EQ(record.realisationType, "InstantaneousSedimentInputs");
    EXPECT_EQ(record.labelledDoubles.at("elapsedSeconds"), (std::vector<double>{20.0, 30.0}));
    ASSERT_EQ(record.labelledObjects.at("sedimentInputs").size(), 2u);
    EXPECT_EQ(record.labelledObjects.at("sedimentInputs")[0].interfaceOrCombinerType,
              CombinerVariables::TypesOfCombinersAndInterfaces::Grains);

    std::unique_ptr<AdditionalRiverReachMethodType> copy(inputs.createAdditionalRiverReachMethodTypeCopy());
    EXPECT_EQ(copy->typeOfAdditionalRiverReachPropertyAndMethod,
              CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod::InstantaneousSedimentInputs);
    // The clock is set by hand because runStep takes the concrete class. The length is still 5, so
    // the copy sees 15 to 20 and applies the 2.0 due at 20.
    fixture.overallParameters->elapsedSeconds = 15.0;
    copy->typeSpecificAction(cell(), methods);
    expectFractions(reach().deposition, Kind::NormalGrains, {1.0 + 2.0, 0.0, 0.0});
    // The copy consumed its own input; the original still holds it.
    EXPECT_EQ(inputs.getPendingSedimentInputs().size(), 2u);
}

} // namespace
} // namespace Kavrino
