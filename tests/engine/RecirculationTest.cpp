/*
 * Checks two change-rate modifiers that close a river network into a loop: one feeds the outlet's
 * discharge back into the upstream margins, the other feeds back the deposition rate of the
 * downstream margin. The tests build small fixture networks, set the outflow values by hand, call
 * the modifier hooks cell by cell and compare what the cells then hold. Both modifiers carry state
 * between calls, namely the cell they found, the amount they computed and the time it belongs to.
 * A test that wants a new step therefore has to move elapsedSeconds before calling again.
 */
#include "engine/RecirculateSediment.h"
#include "engine/RecirculateWater.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "support/GrainMixtures.h"
#include "support/NetworkFixtures.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using Grain = CombinerVariables::TypesOfGrains;

// Confluence network: real cells 0 (margin), 1 (reach 1), 2 (margin), 3 (reach 2), 4 (reach 3),
// 5 (outlet, reach 4), 6 (downstream margin).
constexpr int firstMargin = 0;
constexpr int secondMargin = 2;
constexpr int outlet = 5;
constexpr int downstreamMargin = 6;

// Builds expected values with the same mixture factory that fills the cells, so a test can state
// its expectation as a scale alone: scale 2.0 fed through divisor 2.0 expects the mixture of scale
// 1.0.
std::vector<double> scaledFractions(double scale)
{
    return fractionsOf(NetworkFixtures::createNormalMixture(scale), Grain::NormalGrains);
}

// One change-rate step as the engine drives it: every cell, upstream to downstream.
template <typename Hook>
void everyCell(NetworkFixtures::NetworkFixture& fixture, Hook hook)
{
    // The hook gets the cell by reference, so what it writes is already there when later cells are
    // visited.
    for (RiverReachProperties& cell : fixture.network().cellProperties)
        hook(cell);
}

TEST(RecirculateWaterTest, EveryUpstreamMarginReceivesTheWholeOutletDischargeOverTheDivisor)
{
    for (const double divisor : {1.0, 2.0})
    {
        SCOPED_TRACE(divisor);
        NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildConfluenceNetwork();
        fixture.cell(outlet).regularRiverReachProperties.discharge = 6.0;
        RecirculateWater modifier(divisor, false);
        everyCell(fixture, [&](RiverReachProperties& cell) { modifier.inputModification(cell); });
        EXPECT_DOUBLE_EQ(6.0 / divisor, fixture.cell(firstMargin).regularRiverReachProperties.discharge);
        EXPECT_DOUBLE_EQ(6.0 / divisor, fixture.cell(secondMargin).regularRiverReachProperties.discharge);
        // The reaches start at 2.0, so an unchanged 2.0 shows that the modifier writes to upstream
        // margins and leaves the reaches alone.
        for (const int reach : {1, 3, 4})
            EXPECT_DOUBLE_EQ(2.0, fixture.cell(reach).regularRiverReachProperties.discharge);
        EXPECT_DOUBLE_EQ(6.0, fixture.cell(outlet).regularRiverReachProperties.discharge);
    }
}

// The discharge is tied to the elapsed time: the first call at a new time reads the outlet, later
// calls at that time reuse the result. With divisor 2.0 the margins get 2.0, 4.0 and 0.5 for
// outlet values of 4.0, 8.0 and 1.0.
TEST(RecirculateWaterTest, DischargeIsComputedOncePerStepOverSeveralSteps)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildConfluenceNetwork();
    RecirculateWater modifier(2.0, false);
    const double outletDischarges[] = {4.0, 8.0, 1.0};
    // The first step runs at time zero, so a modifier that has computed nothing yet must not take
    // zero for a time it has already dealt with.
    double elapsedSeconds = 0.0;
    for (const double outletDischarge : outletDischarges)
    {
        fixture.overallParameters->elapsedSeconds = elapsedSeconds;
        fixture.cell(outlet).regularRiverReachProperties.discharge = outletDischarge;
        modifier.inputModification(fixture.cell(firstMargin));
        // A change within the step does not reach the later margin.
        fixture.cell(outlet).regularRiverReachProperties.discharge = 100.0;
        // Starts at cell 1 because the first margin has had its call. The second margin, cell 2,
        // would get 50.0 if the outlet were read again.
        for (int realCellID = 1; realCellID <= downstreamMargin; ++realCellID)
            modifier.inputModification(fixture.cell(realCellID));
        EXPECT_DOUBLE_EQ(outletDischarge / 2.0, fixture.cell(firstMargin).regularRiverReachProperties.discharge);
        EXPECT_DOUBLE_EQ(outletDischarge / 2.0, fixture.cell(secondMargin).regularRiverReachProperties.discharge);
        // Without a new time the next round would be served the discharge of this one.
        elapsedSeconds += 5.0;
    }
}

TEST(RecirculateWaterTest, SingleHeadwaterChain)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    fixture.cell(3).regularRiverReachProperties.discharge = 3.5;
    RecirculateWater modifier(1.0, false);
    // The search may start anywhere: here at a reach cell.
    modifier.inputModification(fixture.cell(2));
    // The margin gets the discharge of cell 3, the last reach above the downstream margin at cell
    // 4, whichever cell was passed first.
    modifier.inputModification(fixture.cell(0));
    EXPECT_DOUBLE_EQ(3.5, fixture.cell(0).regularRiverReachProperties.discharge);
    // Calling the hook on a reach must not change the reach itself.
    EXPECT_DOUBLE_EQ(2.0, fixture.cell(2).regularRiverReachProperties.discharge);
}

// A remembered downstream margin has to be checked against its flag before use. Once cell 3
// carries the flag, the outlet is the cell above it, cell 2, so the margin gets 7.0 instead of
// 3.5.
TEST(RecirculateWaterTest, CachedCellNoLongerTheDownstreamMarginIsSearchedAgain)
{
    // Chain: 0 margin, 1, 2, 3 outlet, 4 downstream margin.
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    fixture.cell(2).regularRiverReachProperties.discharge = 7.0;
    fixture.cell(3).regularRiverReachProperties.discharge = 3.5;
    RecirculateWater modifier(1.0, false);
    modifier.inputModification(fixture.cell(0));
    EXPECT_DOUBLE_EQ(3.5, fixture.cell(0).regularRiverReachProperties.discharge);

    // The flag moves one cell up: the stale cache must not be read any more.
    fixture.cell(4).downstreamMarginCell = false;
    fixture.cell(3).downstreamMarginCell = true;
    // A new time is needed as well, since at the same time the stored 3.5 would be reused without
    // reading an outlet.
    fixture.overallParameters->elapsedSeconds = 5.0;
    modifier.inputModification(fixture.cell(0));
    EXPECT_DOUBLE_EQ(7.0, fixture.cell(0).regularRiverReachProperties.discharge);
}

// inputModification recirculates even with the switch off, as the tests above show. The two later
// hooks write only when it is on: 6.0 over divisor 1.0 instead of the 2.0 the margins start with.
TEST(RecirculateWaterTest, SwitchDecidesWhetherTheLaterHooksRecirculate)
{
    for (const bool ensure : {false, true})
    {
        SCOPED_TRACE(ensure);
        NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildConfluenceNetwork();
        fixture.cell(outlet).regularRiverReachProperties.discharge = 6.0;
        RecirculateWater modifier(1.0, ensure);
        modifier.modificationBeforeUpdates(fixture.cell(firstMargin));
        EXPECT_DOUBLE_EQ(ensure ? 6.0 : 2.0, fixture.cell(firstMargin).regularRiverReachProperties.discharge);
        modifier.finalModification(fixture.cell(secondMargin));
        EXPECT_DOUBLE_EQ(ensure ? 6.0 : 2.0, fixture.cell(secondMargin).regularRiverReachProperties.discharge);
        // With either switch value the modifier asks for no further pass, so it cannot keep the
        // change-rate iteration going by itself.
        EXPECT_FALSE(modifier.furtherModificationIterationNecessary(fixture.cell(firstMargin)));
    }
}

// A copied modifier must not go on using the cell that the original remembered. The values tell
// the cases apart: 9.0 is the copied outlet, 1.0 the original outlet and 6.0 the discharge stored
// at the earlier time.
TEST(RecirculateWaterTest, CopySearchesTheDownstreamMarginAnewInItsOwnNetwork)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildConfluenceNetwork();
    fixture.cell(outlet).regularRiverReachProperties.discharge = 6.0;
    RecirculateWater modifier(1.0, false);
    modifier.inputModification(fixture.cell(firstMargin));

    // The copied network is re-linked within itself; the copy must read its outlet, not the original's.
    RegularRiverSystemProperties copiedNetwork(fixture.network());
    std::unique_ptr<ChangeRateModifiersType> copy(modifier.createChangeRateModifiersTypePointerCopy());
    copiedNetwork.cellProperties.at(outlet).regularRiverReachProperties.discharge = 9.0;
    fixture.cell(outlet).regularRiverReachProperties.discharge = 1.0;
    // The copied cells follow the fixture's clock, so moving it makes the copy compute anew
    // instead of reusing 6.0.
    fixture.overallParameters->elapsedSeconds = 5.0;
    copy->inputModification(copiedNetwork.cellProperties.at(secondMargin));
    EXPECT_DOUBLE_EQ(9.0, copiedNetwork.cellProperties.at(secondMargin).regularRiverReachProperties.discharge);
    // The copy writes only into the network of the cell passed in; the original margin keeps its
    // starting 2.0.
    EXPECT_DOUBLE_EQ(2.0, fixture.cell(secondMargin).regularRiverReachProperties.discharge);
}

// The computed discharge and its time go along with a copy. One made in the middle of a step
// therefore gives the second margin the same 6.0 as the first, though the outlet has since dropped
// to 1.0.
TEST(RecirculateWaterTest, CopyAtTheSameTimeKeepsTheComputedDischarge)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildConfluenceNetwork();
    fixture.cell(outlet).regularRiverReachProperties.discharge = 6.0;
    RecirculateWater modifier(1.0, false);
    modifier.inputModification(fixture.cell(firstMargin));
    std::unique_ptr<ChangeRateModifiersType> copy(modifier.createChangeRateModifiersTypePointerCopy());
    fixture.cell(outlet).regularRiverReachProperties.discharge = 1.0;
    copy->inputModification(fixture.cell(secondMargin));
    EXPECT_DOUBLE_EQ(6.0, fixture.cell(secondMargin).regularRiverReachProperties.discharge);
}

struct SedimentStepExpectation
{
    // Both scales are meant before division: the row {3.0, 2.0} with divisor 2.0 expects scale 1.0
    // upstream.
    double arrivingScale;
    double fedScale;
};

// Runs four steps with one modifier, so its state carries over. Each step feeds what arrived in
// the step before, for example 2.0 while 3.0 arrives; the first has no earlier amount and uses its
// own 1.0. The rates are replaced, not added up: the second step expects 1.0 again, where adding
// would give 2.0.
void runSedimentSteps(NetworkFixtures::NetworkFixture& fixture, const std::vector<int>& margins, double divisor)
{
    RecirculateSediment modifier(divisor, false);
    // The downstream margin's deposition rate at the first call of each step; what the margins get.
    const SedimentStepExpectation steps[] = {{1.0, 1.0}, {2.0, 1.0}, {3.0, 2.0}, {5.0, 3.0}};
    double elapsedSeconds = 0.0;
    for (const SedimentStepExpectation& step : steps)
    {
        SCOPED_TRACE(step.arrivingScale);
        fixture.overallParameters->elapsedSeconds = elapsedSeconds;
        // The downstream margin is the last cell of either network: index 4 of the chain's five
        // cells, index 6 of the confluence network's seven. It must be set before the hooks run,
        // since the first call of the step reads it.
        fixture.cell(static_cast<int>(fixture.network().cellProperties.size()) - 1).regularRiverReachProperties.depositionRate =
            NetworkFixtures::createNormalMixture(step.arrivingScale);
        // For sediment, inputModification alone leaves the margins without erosion, so the amounts
        // checked below come from modificationBeforeUpdates, which works here although the switch
        // is off.
        everyCell(fixture, [&](RiverReachProperties& cell) {
            modifier.inputModification(cell);
            modifier.modificationBeforeUpdates(cell);
        });
        for (const int margin : margins)
        {
            // The amount is booked twice: as erosion rate of the margin and as deposition rate of
            // the reach right below it, which has the next index in both networks.
            expectFractions(fixture.cell(margin).regularRiverReachProperties.erosionRate, Grain::NormalGrains,
                            scaledFractions(step.fedScale / divisor));
            expectFractions(fixture.cell(margin + 1).regularRiverReachProperties.depositionRate, Grain::NormalGrains,
                            scaledFractions(step.fedScale / divisor));
        }
        elapsedSeconds += 10.0;
    }
}

TEST(RecirculateSedimentTest, OneHeadwaterIsFedOneStepLate)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    runSedimentSteps(fixture, {0}, 1.0);
    // Cell 1 is the fed reach, so the untouched reaches begin at cell 2.
    for (const int reach : {2, 3})
    {
        EXPECT_DOUBLE_EQ(0.0, fixture.cell(reach).regularRiverReachProperties.depositionRate.getOverallVolume());
        EXPECT_DOUBLE_EQ(0.0, fixture.cell(reach).regularRiverReachProperties.erosionRate.getOverallVolume());
    }
}

// With divisor 2.0 the last step gives 3.0 / 2.0 = 1.5 to each of the two margins, so together
// they pass on the whole 3.0.
TEST(RecirculateSedimentTest, TwoHeadwatersEachReceiveTheFullAmountOverTheDivisor)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildConfluenceNetwork();
    runSedimentSteps(fixture, {firstMargin, secondMargin}, 2.0);
    // The junction below the reaches, the outlet and the downstream margin keep their own rates.
    EXPECT_DOUBLE_EQ(0.0, fixture.cell(4).regularRiverReachProperties.depositionRate.getOverallVolume());
    EXPECT_DOUBLE_EQ(0.0, fixture.cell(outlet).regularRiverReachProperties.depositionRate.getOverallVolume());
    // Reading does not drain the downstream margin: it still holds the 5.0 set for the last step.
    expectFractions(fixture.cell(downstreamMargin).regularRiverReachProperties.depositionRate, Grain::NormalGrains,
                    scaledFractions(5.0));
    EXPECT_DOUBLE_EQ(0.0, fixture.cell(downstreamMargin).regularRiverReachProperties.erosionRate.getOverallVolume());
}

// The first call of a step settles the amount. The rate of scale 7.0 set afterwards is ignored,
// and the second margin gets 1.0 although another hook asks for it. The switch has to be on,
// because finalModification does nothing otherwise.
TEST(RecirculateSedimentTest, LaterCallsOfAStepReuseTheAmount)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildConfluenceNetwork();
    RecirculateSediment modifier(1.0, true);
    fixture.cell(downstreamMargin).regularRiverReachProperties.depositionRate = NetworkFixtures::createNormalMixture(1.0);
    modifier.modificationBeforeUpdates(fixture.cell(firstMargin));
    fixture.cell(downstreamMargin).regularRiverReachProperties.depositionRate = NetworkFixtures::createNormalMixture(7.0);
    modifier.finalModification(fixture.cell(secondMargin));
    expectFractions(fixture.cell(secondMargin).regularRiverReachProperties.erosionRate, Grain::NormalGrains, scaledFractions(1.0));
}

TEST(RecirculateSedimentTest, SwitchDecidesWhetherFinalModificationRecirculates)
{
    for (const bool ensure : {false, true})
    {
        SCOPED_TRACE(ensure);
        NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildConfluenceNetwork();
        fixture.cell(downstreamMargin).regularRiverReachProperties.depositionRate = NetworkFixtures::createNormalMixture(1.0);
        RecirculateSediment modifier(1.0, ensure);
        modifier.inputModification(fixture.cell(firstMargin));
        // Unlike the water modifier, this one writes nothing in inputModification, even with the
        // switch on.
        EXPECT_DOUBLE_EQ(0.0, fixture.cell(firstMargin).regularRiverReachProperties.erosionRate.getOverallVolume());
        modifier.finalModification(fixture.cell(firstMargin));
        // 6.5 is the overall volume of the normal mixture at scale 1.0, passed on whole by divisor
        // 1.0.
        EXPECT_DOUBLE_EQ(ensure ? 6.5 : 0.0, fixture.cell(firstMargin).regularRiverReachProperties.erosionRate.getOverallVolume());
        EXPECT_FALSE(modifier.furtherModificationIterationNecessary(fixture.cell(firstMargin)));
    }
}

// A copy takes over the amount waiting for the next step but not the remembered cell. The scales
// separate the sources: 1.0 is the prepared amount, 2.0 the original margin and 4.0 the copied
// one. A copy that still read the original network would feed 2.0 in the third step.
TEST(RecirculateSedimentTest, CopyCarriesThePreparedInputAndSearchesAnew)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    RecirculateSediment modifier(1.0, false);
    fixture.cell(4).regularRiverReachProperties.depositionRate = NetworkFixtures::createNormalMixture(1.0);
    modifier.modificationBeforeUpdates(fixture.cell(0));
    fixture.cell(4).regularRiverReachProperties.depositionRate = NetworkFixtures::createNormalMixture(2.0);

    RegularRiverSystemProperties copiedNetwork(fixture.network());
    std::unique_ptr<ChangeRateModifiersType> copy(modifier.createChangeRateModifiersTypePointerCopy());
    copiedNetwork.cellProperties.at(4).regularRiverReachProperties.depositionRate = NetworkFixtures::createNormalMixture(4.0);
    fixture.overallParameters->elapsedSeconds = 10.0;
    copy->modificationBeforeUpdates(copiedNetwork.cellProperties.at(0));
    // Second step: the amount prepared in the first step.
    expectFractions(copiedNetwork.cellProperties.at(0).regularRiverReachProperties.erosionRate, Grain::NormalGrains,
                    scaledFractions(1.0));
    fixture.overallParameters->elapsedSeconds = 20.0;
    copy->modificationBeforeUpdates(copiedNetwork.cellProperties.at(0));
    // Third step: what the copy's own downstream margin held in the second step.
    expectFractions(copiedNetwork.cellProperties.at(0).regularRiverReachProperties.erosionRate, Grain::NormalGrains,
                    scaledFractions(4.0));
}

// NaN makes every ordering comparison false, so a check for divisor <= 0 would let it pass. The
// constructors have to insist on divisor > 0 instead.
TEST(RecirculationTest, DivisorMustBeGreaterThanZero)
{
    for (const double divisor : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()})
    {
        SCOPED_TRACE(divisor);
        EXPECT_EQ(thrownText([&] { RecirculateWater modifier(divisor, false); }),
                  "For RecirculateWater a positive, non-zero inputDivisor is needed.");
        EXPECT_EQ(thrownText([&] { RecirculateSediment modifier(divisor, true); }),
                  "For RecirculateSediment a positive, non-zero inputDivisor is needed.");
    }
    // Zero is the only lower bound: this tiny divisor is accepted, though it multiplies the amount
    // by a billion.
    EXPECT_NO_THROW(RecirculateWater(1e-9, false));
    EXPECT_NO_THROW(RecirculateSediment(1e-9, false));
}

TEST(RecirculationTest, RecordsHoldTheDivisorAndTheSwitch)
{
    const RecirculateWater water(2.5, true);
    const RecirculateSediment sediment(4.0, false);
    const ConstructionVariables waterRecord = water.createConstructionVariables();
    const ConstructionVariables sedimentRecord = sediment.createConstructionVariables();
    EXPECT_EQ("RecirculateWater", waterRecord.realisationType);
    EXPECT_EQ("RecirculateSediment", sedimentRecord.realisationType);
    for (const ConstructionVariables* record : {&waterRecord, &sedimentRecord})
    {
        EXPECT_EQ(CombinerVariables::TypesOfCombinersAndInterfaces::ChangeRateModifiersType, record->interfaceOrCombinerType);
        // The counts are checked besides the keys below, so a further entry in a record fails here
        // even when the expected ones are right.
        EXPECT_EQ(1u, record->labelledDoubles.size());
        EXPECT_EQ(1u, record->labelledBools.size());
        EXPECT_TRUE(record->labelledStrings.empty());
        EXPECT_TRUE(record->labelledObjects.empty());
    }
    EXPECT_EQ(std::vector<double>{2.5}, waterRecord.labelledDoubles.at("inputDivisor"));
    EXPECT_EQ(std::vector<bool>{true}, waterRecord.labelledBools.at("ensureModificationAgainstOtherChangeRateModifiers"));
    EXPECT_EQ(std::vector<double>{4.0}, sedimentRecord.labelledDoubles.at("inputDivisor"));
    EXPECT_EQ(std::vector<bool>{false}, sedimentRecord.labelledBools.at("ensureModificationAgainstOtherChangeRateModifiers"));
    EXPECT_EQ(CombinerVariables::TypesOfGeneralFlowMethods::WaterFlowMethodsInGeneral, water.correspondingGeneralFlowMethod);
    EXPECT_EQ(CombinerVariables::TypesOfGeneralFlowMethods::SedimentFlowMethodsInGeneral, sediment.correspondingGeneralFlowMethod);
}

} // namespace
} // namespace Kavrino
