/*
 * Tests the two layers that group change-rate modifiers. A set checks that its modifiers share one
 * general flow kind and contain no duplicate type, keeps its own copies, and passes hook calls to
 * them in list order; the outer container holds at most one set per flow kind and finds it by that
 * kind. The tests build both from recording modifiers that write to a shared log, clear the log,
 * act, and compare the entries, so the order of calls, copies and destructions is visible. They
 * also follow the answers that decide whether another pass over the cells is needed.
 */
#include "engine/ChangeRateModifiers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ChangeRateModifiersForSingleFlowMethod.h"
#include "state/RiverSystemProperties.h"
#include "support/FlowDoubles.h"
#include "support/NetworkFixtures.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using Modifier = CombinerVariables::TypesOfChangeRateModifiers;
using Kind = CombinerVariables::TypesOfGeneralFlowMethods;
using Set = ChangeRateModifiersForSingleFlowMethod;


class ChangeRateModifiersTest : public ::testing::Test
{
protected:
    // Declared before the modifiers because members are initialised in declaration order and each
    // modifier receives this log. Copies of a modifier write to the same log, which is how the
    // calls inside a set become visible.
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    RecordingChangeRateModifier recirculateWater{Modifier::RecirculateWater, Kind::WaterFlowMethodsInGeneral, log};
    RecordingChangeRateModifier waterSeries{Modifier::InputPropertyTimeSeriesLinearlyInterpolated,
                                            Kind::WaterFlowMethodsInGeneral, log};
    RecordingChangeRateModifier recirculateSediment{Modifier::RecirculateSediment, Kind::SedimentFlowMethodsInGeneral, log};
    NetworkFixtures::NetworkFixture network = NetworkFixtures::buildConfluenceNetwork();
};

// The set takes its kind from its modifiers and copies each of them once, in list order. The log
// entry of a copy carries the label of the modifier; a modifier without an explicit label uses its
// type name.
TEST_F(ChangeRateModifiersTest, ASetOfOneGeneralKindIsAcceptedAndTakesThatKind)
{
    log->clear();
    const Set set({&recirculateWater, &waterSeries});
    EXPECT_EQ(set.correspondingGeneralFlowMethod, Kind::WaterFlowMethodsInGeneral);
    EXPECT_EQ(log->entries, (std::vector<std::string>{"RecirculateWater createChangeRateModifiersTypePointerCopy",
                                                      "InputPropertyTimeSeriesLinearlyInterpolated createChangeRateModifiersTypePointerCopy"}));
}

// The checks run in a fixed order, so a list with several faults reports the earliest check.
TEST_F(ChangeRateModifiersTest, SetChecksRunInTheirOrderBeforeAnythingIsCopied)
{
    // Same type as waterSeries but another object with another label: a duplicate is judged by the
    // modifier type, not by identity or label.
    RecordingChangeRateModifier otherWaterSeries(Modifier::InputPropertyTimeSeriesLinearlyInterpolated,
                                                 Kind::WaterFlowMethodsInGeneral, log, RecordingChangeRateModifier::never(),
                                                 "otherSeries");
    const std::string otherKinds = "Construction of modifiers set with non-corresponding General Flow Methods";
    const std::string duplicates = "Construction with duplicate combiner variables";
    const struct
    {
        std::vector<ChangeRateModifiersType*> given;
        std::string expected;
    } cases[] = {
        {{&recirculateWater, &recirculateSediment}, otherKinds},
        {{&recirculateSediment, &recirculateWater}, otherKinds},
        {{&waterSeries, &otherWaterSeries}, duplicates},
        // Duplicates and another kind at once: the kinds are checked first.
        {{&waterSeries, &otherWaterSeries, &recirculateSediment}, otherKinds},
        {{&waterSeries, &recirculateWater, &waterSeries}, duplicates},
    };
    // The fourth list breaks both rules and must report the kinds; the fifth has its duplicates
    // apart, so comparing neighbours only would miss them.
    for (const auto& entry : cases)
    {
        log->clear();
        EXPECT_EQ(thrownText([&] { Set set(entry.given); }), entry.expected);
        EXPECT_EQ(thrownText([&] { Set::forConstructorsCheckAndCopySingleChangeRateModifiersTypes(entry.given); }),
                  entry.expected);
        // An empty log means that nothing had been copied when the exception was thrown, so there
        // was nothing to release.
        EXPECT_TRUE(log->entries.empty());
    }
    // An empty list has no modifier to take a kind from, so the constructor and the static helper
    // both refuse it with std::out_of_range.
    for (const auto& emptySet : std::vector<std::function<void()>>{
             [] { Set set(std::vector<ChangeRateModifiersType*>{}); },
             [] { Set::forConstructorsCheckAndCopySingleChangeRateModifiersTypes({}); }})
    {
        try
        {
            emptySet();
            // Reached only if nothing was thrown; without it an accepted empty set would pass
            // unnoticed.
            ADD_FAILURE() << "an empty set was accepted";
        }
        catch (const std::out_of_range& error)
        {
            EXPECT_STREQ(error.what(), "vector::_M_range_check");
        }
    }
}

// A hook call goes to the modifiers one after another, with the same cell. An exception passes
// through the set with its text intact, and the modifiers further down the list are then not
// called for that cell.
TEST_F(ChangeRateModifiersTest, HooksReachEveryModifierInListOrderAndAFailureStopsTheRest)
{
    Set set({&waterSeries, &recirculateWater});
    RiverReachProperties& cell = network.cell(3);
    const struct
    {
        std::function<void()> hook;
        std::string operation;
    } hooks[] = {
        {[&] { set.inputModification(cell); }, "inputModification"},
        {[&] { set.modificationBeforeUpdates(cell); }, "modificationBeforeUpdates"},
        {[&] { set.finalModification(cell); }, "finalModification"},
    };
    for (const auto& entry : hooks)
    {
        log->clear();
        entry.hook();
        EXPECT_EQ(log->entries, (std::vector<std::string>{"InputPropertyTimeSeriesLinearlyInterpolated " + entry.operation + " 3",
                                                          "RecirculateWater " + entry.operation + " 3"}));

        // The last argument names the operation that throws, so each round makes just the hook
        // under test fail.
        RecordingChangeRateModifier failing(Modifier::AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins,
                                            Kind::WaterFlowMethodsInGeneral, log, RecordingChangeRateModifier::never(),
                                            "failing", entry.operation);
        Set failingFirst({&failing, &recirculateWater});
        log->clear();
        // The lambdas in hooks are bound to the intact set, so the matching hook of failingFirst
        // is chosen by name.
        const std::string text = thrownText([&] {
            if (entry.operation == "inputModification")
                failingFirst.inputModification(cell);
            else if (entry.operation == "modificationBeforeUpdates")
                failingFirst.modificationBeforeUpdates(cell);
            else
                failingFirst.finalModification(cell);
        });
        EXPECT_EQ(text, "failing fails in " + entry.operation);
        EXPECT_EQ(log->entries, std::vector<std::string>{"failing " + entry.operation + " 3"});
    }
}

// The answers are joined by a logical and with short circuit. With no and yes, only first is
// asked; with yes and no, both are asked because only the second can settle it.
TEST_F(ChangeRateModifiersTest, PerCellAnswerIsTrueOnlyWhenEveryModifierSaysSoAndStopsAtTheFirstFalse)
{
    const RecordingChangeRateModifier::IterationRule yes = RecordingChangeRateModifier::always();
    const RecordingChangeRateModifier::IterationRule no = RecordingChangeRateModifier::never();
    const struct
    {
        RecordingChangeRateModifier::IterationRule first, second;
        bool expected;
        std::vector<std::string> asked;
    } cases[] = {
        {yes, yes, true, {"first", "second"}},
        {yes, no, false, {"first", "second"}},
        {no, yes, false, {"first"}},
        {no, no, false, {"first"}},
    };
    for (const auto& entry : cases)
    {
        RecordingChangeRateModifier first(Modifier::RecirculateWater, Kind::WaterFlowMethodsInGeneral, log, entry.first, "first");
        RecordingChangeRateModifier second(Modifier::InputPropertyTimeSeriesLinearlyInterpolated,
                                           Kind::WaterFlowMethodsInGeneral, log, entry.second, "second");
        const Set set({&first, &second});
        log->clear();
        EXPECT_EQ(set.furtherModificationIterationNecessary(network.cell(1)), entry.expected);
        std::vector<std::string> expectedLog;
        for (const std::string& label : entry.asked)
            expectedLog.push_back(label + " furtherModificationIterationNecessary 1");
        EXPECT_EQ(log->entries, expectedLog);
    }
}

// Every cell of the system is asked, margin cells included, even after a cell has answered false.
TEST_F(ChangeRateModifiersTest, SystemWideAnswerAsksEveryCellAndCombinesTheAnswers)
{
    const int cellCount = static_cast<int>(network.network().cellProperties.size());
    ASSERT_EQ(cellCount, 7);
    std::vector<std::string> everyCellAsked;
    for (int id = 0; id < cellCount; ++id)
        everyCellAsked.push_back("RecirculateWater furtherModificationIterationNecessary " + std::to_string(id));

    const struct
    {
        RecordingChangeRateModifier::IterationRule rule;
        bool expected;
    } cases[] = {
        {RecordingChangeRateModifier::always(), true},
        {RecordingChangeRateModifier::never(), false},
        // Only the upstream margin cell at the very start says no.
        {[](const RiverReachProperties& cell, int) { return cell.internalCellID != 0; }, false},
        // Only the downstream margin cell at the very end says no.
        {[cellCount](const RiverReachProperties& cell, int) { return cell.internalCellID != cellCount - 1; }, false},
    };
    // The rule that refuses only for cell 0 shows the difference from the answer for one cell: the
    // result is settled at once, yet cells 1 to 6 are still asked. The rule for cell 6 shows that
    // a late false is not lost.
    for (const auto& entry : cases)
    {
        RecordingChangeRateModifier modifier(Modifier::RecirculateWater, Kind::WaterFlowMethodsInGeneral, log, entry.rule);
        const Set set({&modifier});
        log->clear();
        EXPECT_EQ(set.furtherModificationIterationNecessary(*network.riverSystem), entry.expected);
        EXPECT_EQ(log->entries, everyCellAsked);
    }

    RecordingChangeRateModifier refusing(Modifier::RecirculateWater, Kind::WaterFlowMethodsInGeneral, log);
    const RiverSystemProperties withoutCells(*network.overallParameters);
    // Without cells there is no answer that could be false, so the result is true whatever the
    // modifier would say.
    EXPECT_TRUE(Set({&refusing}).furtherModificationIterationNecessary(withoutCells));
}

// The pattern of the change-rate step: passes are repeated while the set asks for them.
TEST_F(ChangeRateModifiersTest, ModifierStateDecidesTheNumberOfPasses)
{
    // Answers true until it has seen two passes over the cells, so its state changes with the
    // modification calls.
    RecordingChangeRateModifier twoPasses(Modifier::AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins,
                                          Kind::SedimentFlowMethodsInGeneral, log, RecordingChangeRateModifier::untilPasses(2));
    Set set({&twoPasses, &recirculateSediment});
    int passes = 0;
    // The question is asked after a pass, so at least one pass runs. The bound of 10 stops the
    // loop if the answer never turns false.
    do
    {
        ++passes;
        for (RiverReachProperties& cell : network.network().cellProperties)
            set.modificationBeforeUpdates(cell);
    } while (set.furtherModificationIterationNecessary(*network.riverSystem) && passes < 10);
    // The adjusting modifier wants two passes, but the recirculation answers false.
    EXPECT_EQ(passes, 1);

    RecordingChangeRateModifier alsoTwo(Modifier::RecirculateSediment, Kind::SedimentFlowMethodsInGeneral, log,
                                        RecordingChangeRateModifier::untilPasses(2));
    // The first loop worked on the copies inside set, so twoPasses itself has not counted anything
    // and can be given to a second set with a fresh state.
    Set bothTwo({&twoPasses, &alsoTwo});
    passes = 0;
    do
    {
        ++passes;
        for (RiverReachProperties& cell : network.network().cellProperties)
            bothTwo.modificationBeforeUpdates(cell);
    } while (bothTwo.furtherModificationIterationNecessary(*network.riverSystem) && passes < 10);
    // After pass 1 both modifiers say true for the cells, after pass 2 both say false, which ends
    // the loop.
    EXPECT_EQ(passes, 2);
}

// The kind needs no entry because a set derives it from its modifiers when it is built. The order
// of the nested records matters, since it is the order in which the hooks run.
TEST_F(ChangeRateModifiersTest, SetRecordHoldsTheModifiersInListOrderButNotTheKind)
{
    const ConstructionVariables record = Set({&waterSeries, &recirculateWater}).createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType,
              CombinerVariables::TypesOfCombinersAndInterfaces::ChangeRateModifiersForSingleFlowMethod);
    EXPECT_EQ(record.realisationType, "");
    EXPECT_TRUE(record.labelledStrings.empty());
    EXPECT_TRUE(record.labelledInts.empty());
    ASSERT_EQ(record.labelledObjects.size(), 1u);
    const std::vector<ConstructionVariables>& nested = record.labelledObjects.at("constitutingChangeRateModifiersTypes");
    ASSERT_EQ(nested.size(), 2u);
    EXPECT_EQ(nested[0].interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::ChangeRateModifiersType);
    EXPECT_EQ(nested[0].realisationType, "InputPropertyTimeSeriesLinearlyInterpolated");
    EXPECT_EQ(nested[1].realisationType, "RecirculateWater");
}

// Follows the ownership of the modifiers: the set lives on after the originals are gone, and its
// copy lives on after the set is gone.
TEST_F(ChangeRateModifiersTest, SetsOwnDeepCopiesAndReleaseThemFromTheLastToTheFirst)
{
    std::unique_ptr<Set> original;
    {
        RecordingChangeRateModifier first(Modifier::RecirculateSediment, Kind::SedimentFlowMethodsInGeneral, log,
                                          RecordingChangeRateModifier::never(), "first");
        RecordingChangeRateModifier second(Modifier::AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins,
                                           Kind::SedimentFlowMethodsInGeneral, log, RecordingChangeRateModifier::never(),
                                           "second");
        original = std::make_unique<Set>(std::vector<ChangeRateModifiersType*>{&first, &second});
    }
    log->clear();
    original->inputModification(network.cell(0));
    EXPECT_EQ(log->entries, (std::vector<std::string>{"first inputModification 0", "second inputModification 0"}));

    log->clear();
    const Set copy(*original);
    EXPECT_EQ(copy.correspondingGeneralFlowMethod, Kind::SedimentFlowMethodsInGeneral);
    EXPECT_EQ(log->entries, (std::vector<std::string>{"first createChangeRateModifiersTypePointerCopy",
                                                      "second createChangeRateModifiersTypePointerCopy"}));
    log->clear();
    // Releases the set while copy still exists; only its own two modifiers may be destroyed, the
    // second before the first.
    original.reset();
    EXPECT_EQ(log->entries, (std::vector<std::string>{"second destroyed", "first destroyed"}));
    log->clear();
    EXPECT_FALSE(copy.furtherModificationIterationNecessary(network.cell(6)));
    // The copy still works, and since first answers false, second is not asked.
    EXPECT_EQ(log->entries, std::vector<std::string>{"first furtherModificationIterationNecessary 6"});
}

// The container keeps copies of the sets and answers for a flow kind whether it has a set. Lookup
// is possible by pointer, reference and iterator, and all three lead to the same owned object.
TEST_F(ChangeRateModifiersTest, TreatedKindsFollowTheSetsAndLookupsReachTheOwnedSet)
{
    const Set waterSet({&recirculateWater});
    const Set sedimentSet({&recirculateSediment});
    const std::vector<Set> given{sedimentSet, waterSet};
    log->clear();
    ChangeRateModifiers modifiers(given);
    // Each set is copied through its copy constructor, which copies the modifiers again.
    EXPECT_EQ(log->of("createChangeRateModifiersTypePointerCopy"),
              (std::vector<std::string>{"RecirculateSediment createChangeRateModifiersTypePointerCopy",
                                        "RecirculateWater createChangeRateModifiersTypePointerCopy"}));
    EXPECT_TRUE(modifiers.checkForGeneralFlowMethodTreatment(Kind::WaterFlowMethodsInGeneral));
    EXPECT_TRUE(modifiers.checkForGeneralFlowMethodTreatment(Kind::SedimentFlowMethodsInGeneral));
    // The treated kinds come in the order of the sets, here sediment before water.
    EXPECT_EQ(ChangeRateModifiers::forConstructorsCheckAndCreateTreatedTypesOfGeneralFlowMethodsFromSingleChangeRateModifiersForSingleFlowMethod(
                  {sedimentSet, waterSet}),
              (std::vector<Kind>{Kind::SedimentFlowMethodsInGeneral, Kind::WaterFlowMethodsInGeneral}));

    Set* found = modifiers.getChangeRateModifiersCorrespondingToGeneralFlowMethodPointer(Kind::WaterFlowMethodsInGeneral);
    // Another address than waterSet: calls made through the pointer reach the copy in modifiers
    // and not the set it was built from.
    EXPECT_NE(found, &waterSet);
    EXPECT_EQ(found, &modifiers.getChangeRateModifiersCorrespondingToGeneralFlowMethod(Kind::WaterFlowMethodsInGeneral));
    EXPECT_EQ(found, &*modifiers.getChangeRateModifiersCorrespondingToGeneralFlowMethodIterator(Kind::WaterFlowMethodsInGeneral));
    EXPECT_EQ(found->correspondingGeneralFlowMethod, Kind::WaterFlowMethodsInGeneral);
    log->clear();
    found->finalModification(network.cell(2));
    EXPECT_EQ(log->entries, std::vector<std::string>{"RecirculateWater finalModification 2"});

    const ChangeRateModifiers waterOnly({waterSet});
    EXPECT_FALSE(waterOnly.checkForGeneralFlowMethodTreatment(Kind::SedimentFlowMethodsInGeneral));
    ChangeRateModifiers waterOnlyCopy(waterOnly);
    // A kind without a set makes all three lookups throw instead of returning null or an end
    // iterator; checkForGeneralFlowMethodTreatment is the way to ask without an exception.
    const std::string noModifiers = "In this simulation, there are no change rate modifiers for this type of general flow method.";
    EXPECT_EQ(thrownText([&] { waterOnlyCopy.getChangeRateModifiersCorrespondingToGeneralFlowMethodPointer(Kind::SedimentFlowMethodsInGeneral); }),
              noModifiers);
    EXPECT_EQ(thrownText([&] { waterOnlyCopy.getChangeRateModifiersCorrespondingToGeneralFlowMethod(Kind::SedimentFlowMethodsInGeneral); }),
              noModifiers);
    EXPECT_EQ(thrownText([&] { waterOnlyCopy.getChangeRateModifiersCorrespondingToGeneralFlowMethodIterator(Kind::SedimentFlowMethodsInGeneral); }),
              noModifiers);
}

// Sets clash by flow kind even though their modifiers differ: first holds RecirculateSediment,
// second a sediment time series. The water set between them shows that the whole list is compared.
TEST_F(ChangeRateModifiersTest, TwoSetsOfOneKindAreRefused)
{
    RecordingChangeRateModifier sedimentSeries(Modifier::InputPropertyTimeSeriesLinearlyInterpolated,
                                               Kind::SedimentFlowMethodsInGeneral, log);
    const Set first({&recirculateSediment});
    const Set second({&sedimentSeries});
    const Set water({&waterSeries});
    EXPECT_EQ(thrownText([&] { ChangeRateModifiers modifiers({first, water, second}); }),
              "Construction with duplicate combiner variables");
    EXPECT_EQ(thrownText([&] {
                  ChangeRateModifiers::forConstructorsCheckAndCreateTreatedTypesOfGeneralFlowMethodsFromSingleChangeRateModifiersForSingleFlowMethod(
                      {first, first});
              }),
              "Construction with duplicate combiner variables");
}

// Unlike a single set, the container may be empty; it then treats neither kind.
TEST_F(ChangeRateModifiersTest, WithoutSetsNoKindIsTreatedAndTheRecordKeyIsEmpty)
{
    const ChangeRateModifiers none(std::vector<Set>{});
    EXPECT_FALSE(none.checkForGeneralFlowMethodTreatment(Kind::WaterFlowMethodsInGeneral));
    EXPECT_FALSE(none.checkForGeneralFlowMethodTreatment(Kind::SedimentFlowMethodsInGeneral));
    const ConstructionVariables record = none.createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::ChangeRateModifiers);
    EXPECT_EQ(record.realisationType, "");
    // The label has to exist with an empty list, so that readers of the record can look it up
    // without a special case.
    ASSERT_EQ(record.labelledObjects.count("constitutingChangeRateModifiersForSingleFlowMethods"), 1u);
    EXPECT_TRUE(record.labelledObjects.at("constitutingChangeRateModifiersForSingleFlowMethods").empty());
}

TEST_F(ChangeRateModifiersTest, RecordHoldsTheSetsInListOrderAndCopiesAreDeep)
{
    std::unique_ptr<ChangeRateModifiers> original =
        std::make_unique<ChangeRateModifiers>(std::vector<Set>{Set({&waterSeries, &recirculateWater}), Set({&recirculateSediment})});
    // Building goes through temporary sets and a vector, which copy the modifiers along the way,
    // so the log is cleared before the copy under test.
    log->clear();
    const ChangeRateModifiers copy(*original);
    // Three modifiers in two sets: copying the container copies each modifier once.
    EXPECT_EQ(log->of("createChangeRateModifiersTypePointerCopy").size(), 3u);
    // Destroying the original first makes the record below depend on the copy alone.
    original.reset();

    const ConstructionVariables record = copy.createConstructionVariables();
    const std::vector<ConstructionVariables>& sets =
        record.labelledObjects.at("constitutingChangeRateModifiersForSingleFlowMethods");
    ASSERT_EQ(sets.size(), 2u);
    const std::vector<ConstructionVariables>& waterModifiers = sets[0].labelledObjects.at("constitutingChangeRateModifiersTypes");
    ASSERT_EQ(waterModifiers.size(), 2u);
    EXPECT_EQ(waterModifiers[0].realisationType, "InputPropertyTimeSeriesLinearlyInterpolated");
    EXPECT_EQ(waterModifiers[1].realisationType, "RecirculateWater");
    EXPECT_EQ(sets[1].labelledObjects.at("constitutingChangeRateModifiersTypes").at(0).realisationType, "RecirculateSediment");
}

} // namespace
} // namespace Kavrino
