/*
 * Checks how AdditionalRiverReachMethods passes calls on to its elements, refuses duplicate types,
 * describes itself in a record and copies itself. The elements are recording doubles that write
 * their label and a running count into one log shared through a pointer. The container works on
 * its own copies of them, so the log shows what those copies did while the fixture's objects keep
 * their initial counts. Comparing the whole log therefore checks order, arguments and copied state
 * together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/AdditionalRiverReachMethods.h"
#include "engine/RegularRiverReachMethods.h"
#include "support/EngineDoubles.h"
#include "support/NetworkFixtures.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using Type = CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod;

// Member order matters: the log is declared before the doubles that take its address, and tau and
// activeWidth before regularMethods, which is built from pointers to them. GoogleTest makes a new
// fixture for each test, so log and counts start fresh.
class AdditionalRiverReachMethodsTest : public ::testing::Test
{
protected:
    std::vector<std::string> log;
    RecordingAdditionalRiverReachMethodType abrasion{Type::SternbergAbrasionWithoutFining, "abrasion", &log};
    RecordingAdditionalRiverReachMethodType inputs{Type::InstantaneousSedimentInputs, "inputs", &log};
    RecordingAdditionalRiverReachMethodType fining{Type::SternbergAbrasionIncludingFining, "fining", &log};
    FixedValueCalcTau tau{5.0};
    FixedValueCalcActiveWidth activeWidth{3.0};
    RegularRiverReachMethods regularMethods{&tau, &activeWidth};
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();

    // Uses at() throughout, so a record without the expected key throws and fails the test instead
    // of passing as an empty list.
    static std::vector<std::string> labelsOf(const ConstructionVariables& record)
    {
        std::vector<std::string> labels;
        for (const ConstructionVariables& element : record.labelledObjects.at("constitutingAdditionalRiverReachMethodTypes"))
        {
            labels.push_back(element.labelledStrings.at("label").at(0));
        }
        return labels;
    }
};

TEST_F(AdditionalRiverReachMethodsTest, FansOutInListOrderNotInTypeOrder)
{
    AdditionalRiverReachMethods methods({&inputs, &abrasion, &fining});
    RiverReachProperties& cell = fixture.reach(2);

    methods.performTypeSpecificActions(cell, regularMethods);
    methods.updateAdditionalRiverReachProperties(cell.regularRiverReachProperties, cell.geometricalChannelBehaviour.get(), regularMethods);

    const std::string id = std::to_string(cell.internalCellID);
    // Each call runs through the whole list before the next begins, hence three actions and then
    // three updates. The trailing 1 is the element's own action count.
    EXPECT_EQ(log, (std::vector<std::string>{"inputs action " + id + " 1", "abrasion action " + id + " 1", "fining action " + id + " 1",
                                             "inputs update", "abrasion update", "fining update"}));
    // The callers' own objects are not touched; the container's copies receive the arguments.
    EXPECT_EQ(inputs.numberOfActions, 0);
    const auto& elements = methods.getConstitutingAdditionalRiverReachMethodTypes();
    ASSERT_EQ(elements.size(), 3u);
    // The cast to a reference throws if the container's copy has lost its derived type.
    const auto& first = dynamic_cast<const RecordingAdditionalRiverReachMethodType&>(*elements[0]);
    // Comparing addresses shows that the cell's own objects were handed through and not copies of
    // them.
    EXPECT_EQ(first.lastRegularRiverReachProperties, &cell.regularRiverReachProperties);
    EXPECT_EQ(first.lastGeometricalChannelBehaviour, cell.geometricalChannelBehaviour.get());
    EXPECT_EQ(first.lastRegularRiverReachMethods, &regularMethods);
}

TEST_F(AdditionalRiverReachMethodsTest, FailureStopsTheFanOutAtTheFailingElement)
{
    // The last argument is the text this double throws when its action is called.
    RecordingAdditionalRiverReachMethodType failing(Type::PreventLocalGrainSizeDistributionChanges, "failing", &log, "failing action");
    AdditionalRiverReachMethods methods({&inputs, &failing, &abrasion});
    EXPECT_EQ(thrownText([&] { methods.performTypeSpecificActions(fixture.reach(1), regularMethods); }), "failing action");
    // The two entries come from inputs and from the failing element, which logs before it throws;
    // abrasion, third in the list, is never reached.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].rfind("failing action", 0), 0u);
}

TEST_F(AdditionalRiverReachMethodsTest, DuplicateTypesAreRefusedByEveryWayOfFilling)
{
    // Has the type of inputs but another label, so the refusal must go by type. In the list the
    // two stand apart, with abrasion between them, so comparing neighbours alone would not find
    // the pair.
    RecordingAdditionalRiverReachMethodType secondInputs(Type::InstantaneousSedimentInputs, "secondInputs", &log);
    const std::vector<AdditionalRiverReachMethodType*> duplicates{&inputs, &abrasion, &secondInputs};
    const std::string expected = "Construction with duplicate combiner variables";

    EXPECT_EQ(thrownText([&] {
                  AdditionalRiverReachMethods::forConstructorsCheckAndCopySingleAdditionalRiverReachMethodTypes(duplicates);
              }),
              expected);
    EXPECT_EQ(thrownText([&] { AdditionalRiverReachMethods methods(duplicates); }), expected);
    // Both abrasion kinds carry different type values and may be combined.
    EXPECT_NO_THROW(AdditionalRiverReachMethods({&abrasion, &fining}));
}

TEST_F(AdditionalRiverReachMethodsTest, RecordListsElementsInConstructionOrderAndKeepsTheKeyWhenEmpty)
{
    const AdditionalRiverReachMethods methods({&fining, &inputs, &abrasion});
    const ConstructionVariables record = methods.createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::AdditionalRiverReachMethods);
    EXPECT_EQ(record.realisationType, "");
    EXPECT_EQ(labelsOf(record), (std::vector<std::string>{"fining", "inputs", "abrasion"}));
    EXPECT_EQ(record.labelledObjects.at("constitutingAdditionalRiverReachMethodTypes").at(0).realisationType, "SternbergAbrasionIncludingFining");

    AdditionalRiverReachMethods empty(std::vector<AdditionalRiverReachMethodType*>{});
    const ConstructionVariables emptyRecord = empty.createConstructionVariables();
    // Asserted first because the at() below would throw if the key were absent.
    ASSERT_EQ(emptyRecord.labelledObjects.count("constitutingAdditionalRiverReachMethodTypes"), 1u);
    EXPECT_TRUE(emptyRecord.labelledObjects.at("constitutingAdditionalRiverReachMethodTypes").empty());
    RiverReachProperties& cell = fixture.reach(1);
    // With no elements both calls must simply do nothing, which the empty log confirms.
    empty.performTypeSpecificActions(cell, regularMethods);
    empty.updateAdditionalRiverReachProperties(cell.regularRiverReachProperties, cell.geometricalChannelBehaviour.get(), regularMethods);
    EXPECT_TRUE(log.empty());
}

TEST_F(AdditionalRiverReachMethodsTest, CopiesAreDeepAndCarryTheElementsState)
{
    AdditionalRiverReachMethods original({&inputs});
    RiverReachProperties& cell = fixture.reach(3);
    // Raises the count inside the container to 1 before any copy is made, so that copied state can
    // be told from a fresh start.
    original.performTypeSpecificActions(cell, regularMethods);

    AdditionalRiverReachMethods copy(original);
    // Starts with two other elements to show that assignment replaces the old list and does not
    // add to it.
    AdditionalRiverReachMethods assigned({&abrasion, &fining});
    assigned = original;
    EXPECT_NE(copy.getConstitutingAdditionalRiverReachMethodTypes()[0].get(), original.getConstitutingAdditionalRiverReachMethodTypes()[0].get());
    EXPECT_EQ(labelsOf(assigned.createConstructionVariables()), std::vector<std::string>{"inputs"});

    copy.performTypeSpecificActions(cell, regularMethods);
    assigned.performTypeSpecificActions(cell, regularMethods);
    original.performTypeSpecificActions(cell, regularMethods);
    // All three containers report 2 because each holds its own count; one shared element would
    // have logged 2, 3 and 4, and copies without state would have logged 1.
    const std::string id = std::to_string(cell.internalCellID);
    // Each continues from the one action taken before copying.
    EXPECT_EQ(log, (std::vector<std::string>{"inputs action " + id + " 1", "inputs action " + id + " 2", "inputs action " + id + " 2",
                                             "inputs action " + id + " 2"}));

    // Self-assignment must keep the element; an assignment that cleared its own list before
    // copying would end up empty here.
    assigned = assigned;
    EXPECT_EQ(labelsOf(assigned.createConstructionVariables()), std::vector<std::string>{"inputs"});
}

} // namespace
} // namespace Kavrino
