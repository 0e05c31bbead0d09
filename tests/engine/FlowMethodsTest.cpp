/*
 * Exercises FlowMethods, a list of flow types that passes each call on to its members, from
 * construction through lookup, comparison and recording to destruction. Recording doubles take the
 * place of real water and sediment physics: the list works on copies of them, and those copies
 * write to the same call log as the objects they came from. A test therefore drives the list and
 * compares the log with the expected text, which shows both what was called and in which order.
 * Building or copying a list writes to the log too, so the tests clear it right before the call
 * they want to observe.
 */
#include "engine/FlowMethods.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/FlowDoubles.h"
#include "support/NetworkFixtures.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using Flow = CombinerVariables::TypesOfFlowMethods;
using Kind = CombinerVariables::TypesOfGeneralFlowMethods;

// Compares unequal to everything, itself included, so results are tested with std::isnan rather
// than EXPECT_EQ.
const double nan = std::numeric_limits<double>::quiet_NaN();


// Gives each test a fresh log and one double of each general flow kind. The log has to stay
// declared before the doubles, because members are initialised in declaration order and both
// doubles take the pointer in their initialisers.
class FlowMethodsTest : public ::testing::Test
{
protected:
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    // The number is the time step the double proposes; the 7.0 of the sediment double reappears
    // below as the result of calculateTimeStep and as the timeStep value of its record.
    RecordingWaterFlowType water{log, 5.0};
    RecordingSedimentFlowType sediment{log, 7.0};
};

// Every per-cell operation visits the flow types in list order, so driven over the cells of a
// network all flow types act on one cell before the next cell.
TEST_F(FlowMethodsTest, FanOutsVisitTheFlowTypesInListOrderForEveryCellOfANetwork)
{
    using FanOut = void (FlowMethods::*)(RiverReachProperties&) const;
    // Pairs each fan-out of the list with the operation name its flow types log. The two names
    // differ, plural for the list and singular for the single flow type, so a row that calls the
    // wrong operation shows up as a text mismatch.
    const struct
    {
        FanOut fanOut;
        std::string operation;
    } fanOuts[] = {
        {&FlowMethods::calculateChangeRates, "calculateChangeRate"},
        {&FlowMethods::handDownChangeRates, "handDownChangeRate"},
        {&FlowMethods::updateChangeRateDependingParameters, "updateChangeRateDependingParameters"},
        {&FlowMethods::handDownChanges, "handDownChange"},
        {&FlowMethods::applyChanges, "applyChange"},
        {&FlowMethods::updateOtherParameters, "updateOtherParameters"},
        {&FlowMethods::handDownOtherParameters, "handDownOtherParameters"},
    };
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildConfluenceNetwork();
    const FlowMethods flowMethods({&water, &sediment});
    for (const auto& entry : fanOuts)
    {
        SCOPED_TRACE(entry.operation);
        // Removes the copy entries left by the construction above and the entries of the previous
        // fan-out, so that each row is compared with its own calls.
        log->clear();
        std::vector<std::string> expected;
        for (RiverReachProperties& cell : fixture.network().cellProperties)
        {
            (flowMethods.*entry.fanOut)(cell);
            const std::string id = std::to_string(cell.internalCellID);
            // The expected text is built cell by cell, water before sediment. A fan-out that ran
            // one flow type over the whole network first would log the same entries in another
            // order and fail.
            expected.push_back("ExplicitKinematicWave " + entry.operation + " " + id);
            expected.push_back("SedimentFlowMethods " + entry.operation + " " + id);
        }
        EXPECT_EQ(log->entries, expected);
        // The confluence network has seven cells, giving 14 entries. Without this count an empty
        // network would pass unnoticed, since two empty lists compare equal.
        EXPECT_EQ(expected.size(), 2u * 7u);
    }
}

// Tested apart from the table above because this fan-out takes a time step as a second argument.
// The log text ends with the cell ID and then the time step, so 2 and 2.5 cannot be mistaken for
// each other.
TEST_F(FlowMethodsTest, CalculateChangesPassesTheTimeStepToTheWaterFlowBeforeTheSedimentFlow)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    const FlowMethods flowMethods({&water, &sediment});
    log->clear();
    flowMethods.calculateChanges(fixture.cell(2), 2.5);
    EXPECT_EQ(log->entries, (std::vector<std::string>{"ExplicitKinematicWave calculateChange 2 2.5",
                                                      "SedimentFlowMethods calculateChange 2 2.5"}));
}

TEST_F(FlowMethodsTest, AFailingFlowTypeStopsTheFanOutAndItsMessagePassesUnchanged)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    // The last argument names the operation in which this double throws. It sits first in the
    // list, so the sediment flow type behind it shows whether the fan-out went on.
    RecordingWaterFlowType failingWater(log, 5.0, Flow::UniformDischarge, "", "applyChange");
    const FlowMethods flowMethods({&failingWater, &sediment});
    log->clear();
    EXPECT_EQ(thrownText([&] { flowMethods.applyChanges(fixture.cell(1)); }), "UniformDischarge fails in applyChange");
    // The failing call is logged before it throws, and no sediment entry follows. Flow types
    // behind a failing one are therefore not called for that cell.
    EXPECT_EQ(log->entries, std::vector<std::string>{"UniformDischarge applyChange 1"});
}

TEST_F(FlowMethodsTest, WaterAndSedimentAreAcceptedInEitherOrderAndOnlyWaterFirstCountsAsFirstWaterFlow)
{
    const FlowMethods waterFirst({&water, &sediment});
    const FlowMethods sedimentFirst({&sediment, &water});
    EXPECT_TRUE(waterFirst.isFirstWaterFlow());
    // The answer depends on the first list position alone: a water flow type is present here, but
    // in second place.
    EXPECT_FALSE(sedimentFirst.isFirstWaterFlow());
    EXPECT_EQ(waterFirst.getTypesOfFlowMethodsAsString(),
              (std::vector<std::string>{"ExplicitKinematicWave", "SedimentFlowMethods"}));
    EXPECT_EQ(sedimentFirst.getTypesOfGeneralFlowMethodsAsString(),
              (std::vector<std::string>{"SedimentFlowMethodsInGeneral", "WaterFlowMethodsInGeneral"}));
    EXPECT_EQ(sedimentFirst.getTypesOfFlowMethods(), (std::vector<Flow>{Flow::SedimentFlowMethods, Flow::ExplicitKinematicWave}));
    EXPECT_EQ(waterFirst.getNumberOfFlowMethodsTypes(), 2);
    // An empty list has no first flow type to ask, and the call throws instead of answering false.
    EXPECT_THROW(FlowMethods().isFirstWaterFlow(), std::out_of_range);
}

// Duplicates are judged by general flow kind, not by type, and nothing is copied before the check.
TEST_F(FlowMethodsTest, TwoFlowTypesOfOneGeneralKindAreRefusedBeforeAnythingIsCopied)
{
    RecordingWaterFlowType implicitWave(log, 1.0, Flow::ImplicitKinematicWave);
    RecordingWaterFlowType uniform(log, 1.0, Flow::UniformDischarge);
    RecordingSedimentFlowType otherSediment(log, 1.0, "otherSediment");
    // The rows cover two different water types, a repeated kind with another kind in between, and
    // the same object given twice.
    const struct
    {
        std::vector<FlowTypeMethods*> given;
    } cases[] = {
        {{&implicitWave, &uniform}},
        {{&sediment, &water, &otherSediment}},
        {{&water, &water}},
    };
    for (const auto& entry : cases)
    {
        log->clear();
        EXPECT_EQ(thrownText([&] { FlowMethods flowMethods(entry.given); }),
                  "Construction with duplicate combiner variables");
        // The second row makes this check sharp: its duplicate is the third item, so a constructor
        // that checked and copied in one pass would already have logged copies of the first two.
        EXPECT_TRUE(log->of("createFlowTypeMethodsPointerCopy").empty());
    }
}

// Lookups work by exact flow type or by general kind, each with its own text for a miss. A list
// built in the normal way cannot hold two matches, so the duplicate case needs a specially tagged
// double.
TEST_F(FlowMethodsTest, LookupsFindTheSingleMatchOrFailWithTheirOwnTexts)
{
    FlowMethods waterOnly({&water});
    EXPECT_EQ((*waterOnly.getSingleFlowMethodsTypeIterator(Flow::ExplicitKinematicWave))->typeOfFlowMethods,
              Flow::ExplicitKinematicWave);
    EXPECT_EQ(waterOnly.getSingleFlowMethodsTypeConstIterator(Kind::WaterFlowMethodsInGeneral),
              waterOnly.getBeginFlowMethodsTypeConstIterator());

    const char* flowNotUsed = "In this simulation, this type of flow method is not used.";
    const char* generalNotUsed = "In this simulation, this type of general flow method is not used.";
    EXPECT_EQ(thrownText([&] { waterOnly.getSingleFlowMethodsTypeIterator(Flow::ImplicitKinematicWave); }), flowNotUsed);
    EXPECT_EQ(thrownText([&] { waterOnly.getSingleFlowMethodsTypeConstIterator(Flow::SedimentFlowMethods); }), flowNotUsed);
    EXPECT_EQ(thrownText([&] { waterOnly.getSingleFlowMethodsTypeIterator(Kind::SedimentFlowMethodsInGeneral); }),
              generalNotUsed);
    EXPECT_EQ(thrownText([&] { waterOnly.getSingleFlowMethodsTypeConstIterator(Kind::SedimentFlowMethodsInGeneral); }),
              generalNotUsed);
    // The delete only matters if the call returns by mistake: the caller owns the copy, and the
    // test would otherwise leak it.
    EXPECT_EQ(thrownText([&] { delete waterOnly.createPointerCopyOfSingleFlowTypeMethods(Flow::SedimentFlowMethods); }),
              flowNotUsed);

    // Only a flow type tagged against the rules can make a type appear twice; the whole list is scanned.
    RecordingWaterFlowType mistagged(log, 1.0, Flow::SedimentFlowMethods, "mistagged");
    // The constructor accepts this pair because it compares general kinds, and the mistagged
    // double still counts as water there. By exact type both are SedimentFlowMethods, which gives
    // the lookups two matches.
    FlowMethods twice({&mistagged, &sediment});
    EXPECT_EQ(thrownText([&] { twice.getSingleFlowMethodsTypeIterator(Flow::SedimentFlowMethods); }),
              "Duplicate combiner variable");
    EXPECT_EQ(thrownText([&] { twice.getSingleFlowMethodsTypeConstIterator(Flow::SedimentFlowMethods); }),
              "Duplicate combiner variable");
    EXPECT_EQ(thrownText([&] { delete twice.createPointerCopyOfSingleFlowTypeMethods(Flow::SedimentFlowMethods); }),
              "Duplicate combiner variable");
    // The same list searched by general kind has one match, at the second position, so the
    // mistagged entry in front is passed over.
    EXPECT_EQ(twice.getSingleFlowMethodsTypeIterator(Kind::SedimentFlowMethodsInGeneral),
              twice.getBeginFlowMethodsTypeIterator() + 1);
}

TEST_F(FlowMethodsTest, PointerCopyOfASingleFlowTypeIsAnIndependentCopyOwnedByTheCaller)
{
    // Held by pointer so that the list can be destroyed in the middle of the test while the copy
    // lives on.
    std::unique_ptr<FlowMethods> flowMethods = std::make_unique<FlowMethods>(std::vector<FlowTypeMethods*>{&water, &sediment});
    log->clear();
    std::unique_ptr<FlowTypeMethods> copy(flowMethods->createPointerCopyOfSingleFlowTypeMethods(Flow::SedimentFlowMethods));
    // One entry means that just the requested flow type was copied, not the whole list.
    EXPECT_EQ(log->entries, std::vector<std::string>{"SedimentFlowMethods createFlowTypeMethodsPointerCopy"});
    // Everything checked from here on has to come from the copy itself; a pointer into the list
    // would now dangle.
    flowMethods.reset();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), static_cast<FlowTypeMethods*>(&sediment));
    EXPECT_EQ(copy->typeOfFlowMethods, Flow::SedimentFlowMethods);
    EXPECT_EQ(copy->typeOfGeneralFlowMethods, Kind::SedimentFlowMethodsInGeneral);
    const NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    EXPECT_EQ(copy->calculateTimeStep(*fixture.riverSystem), 7.0);
}

TEST_F(FlowMethodsTest, TimeStepIsTheFirstStrictMinimumOfAllCandidatesAskedInListOrder)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The first candidate is the starting value and a later one replaces it only if it is strictly
    // smaller. For 6.0 and 2.5 the test 2.5 < 6.0 holds and 2.5 wins. Each comparison with NaN is
    // false, so NaN stays when it comes first and is skipped when it comes later.
    const struct
    {
        double waterStep;
        double sedimentStep;
        double expected;
        // Tells 0.0 from -0.0, which EXPECT_EQ treats as equal; without it the last two rows could
        // not show which candidate was kept.
        bool expectedSignBit;
    } cases[] = {
        {nan, 3.0, nan, false},  // a NaN of the first flow type stays
        {4.0, nan, 4.0, false},  // a later NaN is never taken
        {6.0, 2.5, 2.5, false},
        {2.5, 6.0, 2.5, false},
        {inf, 5.0, 5.0, false},
        {0.0, -0.0, 0.0, false}, // equal candidates keep the earlier one
        {-0.0, 0.0, 0.0, true},
    };
    const NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildConfluenceNetwork();
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(std::to_string(entry.waterStep) + " " + std::to_string(entry.sedimentStep));
        RecordingWaterFlowType candidateWater(log, entry.waterStep);
        RecordingSedimentFlowType candidateSediment(log, entry.sedimentStep);
        const FlowMethods flowMethods({&candidateWater,
                                       &candidateSediment});
        log->clear();
        const double step = flowMethods.calculateTimeStep(*fixture.riverSystem);
        if (std::isnan(entry.expected))
            EXPECT_TRUE(std::isnan(step));
        else
            EXPECT_EQ(step, entry.expected);
        EXPECT_EQ(std::signbit(step), entry.expectedSignBit);
        // Both flow types are asked exactly once, even when the first has already answered NaN or
        // zero.
        EXPECT_EQ(log->entries, (std::vector<std::string>{"ExplicitKinematicWave calculateTimeStep",
                                                          "SedimentFlowMethods calculateTimeStep"}));
    }
    RecordingSedimentFlowType alone(log, nan);
    EXPECT_TRUE(std::isnan(FlowMethods({&alone}).calculateTimeStep(*fixture.riverSystem)));
    // With no candidate there is no starting value, so the call throws rather than returning a
    // default step.
    EXPECT_THROW(FlowMethods().calculateTimeStep(*fixture.riverSystem), std::out_of_range);
}

TEST_F(FlowMethodsTest, MatchingComparesTheTypesWhateverTheirOrder)
{
    RecordingWaterFlowType implicitWave(log, 1.0, Flow::ImplicitKinematicWave);
        const FlowMethods waterSediment({&water, &sediment});
    EXPECT_TRUE(waterSediment.matchingTypesOfFlowMethods(FlowMethods({&sediment, &water})));
    EXPECT_FALSE(FlowMethods({&implicitWave}).matchingTypesOfFlowMethods(FlowMethods({&water})));
    // A list that is part of the other is no match, and the next line swaps the two sides so that
    // a check running in one direction alone would be caught.
    EXPECT_FALSE(waterSediment.matchingTypesOfFlowMethods(FlowMethods({&water})));
    EXPECT_FALSE(FlowMethods({&water}).matchingTypesOfFlowMethods(waterSediment));
    // Both lists hold a water and a sediment kind; the exact water types differ, and that decides.
    EXPECT_FALSE(FlowMethods({&implicitWave, &sediment}).matchingTypesOfFlowMethods(waterSediment));
    EXPECT_TRUE(FlowMethods().matchingTypesOfFlowMethods(FlowMethods()));
}

TEST_F(FlowMethodsTest, RecordHoldsTheFlowTypesRecordsInListOrder)
{
    const ConstructionVariables record = FlowMethods({&sediment, &water}).createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::FlowMethods);
    EXPECT_EQ(record.realisationType, "");
    EXPECT_TRUE(record.labelledDoubles.empty());
    EXPECT_TRUE(record.labelledInts.empty());
    EXPECT_TRUE(record.labelledBools.empty());
    EXPECT_TRUE(record.labelledStrings.empty());
    ASSERT_EQ(record.labelledObjects.size(), 1u);
    const std::vector<ConstructionVariables>& nested = record.labelledObjects.at("constitutingFlowMethodsTypes");
    ASSERT_EQ(nested.size(), 2u);
    EXPECT_EQ(nested[0].interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::FlowTypeMethods);
    EXPECT_EQ(nested[0].realisationType, "SedimentFlowMethods");
    // Scalars are stored as vectors under their label, so a single time step becomes a vector of
    // one.
    EXPECT_EQ(nested[0].labelledDoubles.at("timeStep"), std::vector<double>{7.0});
    EXPECT_EQ(nested[1].realisationType, "ExplicitKinematicWave");

    const ConstructionVariables empty = FlowMethods().createConstructionVariables();
    // An empty list still writes its label, with no records under it, so a reader can look the
    // label up without a special case.
    ASSERT_EQ(empty.labelledObjects.count("constitutingFlowMethodsTypes"), 1u);
    EXPECT_TRUE(empty.labelledObjects.at("constitutingFlowMethodsTypes").empty());
}

TEST_F(FlowMethodsTest, ListsOwnDeepCopiesAndReleaseThemFromTheLastToTheFirst)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    // Declared outside the block so that the list outlives the objects it was built from.
    std::unique_ptr<FlowMethods> original;
    {
        RecordingWaterFlowType givenWater(log, 5.0, Flow::ImplicitKinematicWave, "givenWater");
        RecordingSedimentFlowType givenSediment(log, 7.0, "givenSediment");
        log->clear();
        original = std::make_unique<FlowMethods>(std::vector<FlowTypeMethods*>{&givenWater, &givenSediment});
        EXPECT_EQ(log->entries, (std::vector<std::string>{"givenWater createFlowTypeMethodsPointerCopy",
                                                          "givenSediment createFlowTypeMethodsPointerCopy"}));
    }
    // The given objects are gone; the list works on its own copies.
    log->clear();
    original->calculateChangeRates(fixture.cell(0));
    EXPECT_EQ(log->entries, (std::vector<std::string>{"givenWater calculateChangeRate 0", "givenSediment calculateChangeRate 0"}));

    log->clear();
    const FlowMethods copy(*original);
    EXPECT_EQ(log->entries, (std::vector<std::string>{"givenWater createFlowTypeMethodsPointerCopy",
                                                      "givenSediment createFlowTypeMethodsPointerCopy"}));
    EXPECT_NE(copy.getBeginFlowMethodsTypeConstIterator()->get(), original->getBeginFlowMethodsTypeConstIterator()->get());

    log->clear();
    original.reset();
    // The sediment copy was made last and goes first. The log also shows that each owned object is
    // destroyed once.
    EXPECT_EQ(log->entries, (std::vector<std::string>{"givenSediment destroyed", "givenWater destroyed"}));

    log->clear();
    // The original list is gone by now, so this call would fail if the copy had shared its flow
    // types.
    copy.handDownOtherParameters(fixture.cell(4));
    EXPECT_EQ(log->entries,
              (std::vector<std::string>{"givenWater handDownOtherParameters 4", "givenSediment handDownOtherParameters 4"}));
    std::vector<std::string> walked;
    for (FlowMethods::FlowTypeMethodsConstIterator flowType = copy.getBeginFlowMethodsTypeConstIterator();
         flowType != copy.getEndFlowMethodsTypeConstIterator(); ++flowType)
        walked.push_back(CombinerVariables::typeOfFlowMethodsToString((*flowType)->typeOfFlowMethods));
    EXPECT_EQ(walked, (std::vector<std::string>{"ImplicitKinematicWave", "SedimentFlowMethods"}));
}

} // namespace
} // namespace Kavrino
