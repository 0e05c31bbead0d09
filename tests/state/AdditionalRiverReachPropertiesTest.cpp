/*
 * Tests containers that hold optional properties of a river reach or of the whole river system,
 * with at most one property per type. A container copies the properties it is given, keeps their
 * order, and writes them out as value pairs or as a nested record; the reach container can also
 * look one up by type. Fake properties count their copies and log their destruction in static
 * state, which lets the tests check that duplicates are refused before copying and that elements
 * are deleted in reverse order. Tests that read this state must reset it first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"
#include "state/AdditionalRiverReachProperties.h"
#include "state/AdditionalRiverReachPropertyType.h"
#include "state/AdditionalRiverSystemProperties.h"
#include "state/AdditionalRiverSystemPropertyType.h"
#include "state/BedrockRoughnessEquivalentRepresentativeGrainDiameter.h"
#include "support/ThrownText.h"

using namespace Kavrino;

namespace
{
using ReachType = CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod;
using SystemType = CombinerVariables::TypesOfAdditionalRiverSystemPropertyAndMethod;

// Counts copies and logs destructions, so tests see when and in which order the containers act.
struct Log
{
    // Counts copies of the fake properties only; copying a real bedrock property leaves it
    // unchanged.
    static int copies;
    // Values of destroyed fakes in order of destruction. The test's own fakes are logged here too,
    // not just the copies held by a container.
    static std::vector<double> destroyed;
    // Call this after the fakes and containers are set up and before the step under test, because
    // setting up may itself copy and destroy fakes.
    static void reset()
    {
        copies = 0;
        destroyed.clear();
    }
};
int Log::copies = 0;
std::vector<double> Log::destroyed;

// Stands in for any reach property type, since type and value are both chosen by the test.
// Containers can thus be tested with types other than the bedrock diameter.
class FakeReachProperty : public AdditionalRiverReachPropertyType
{
public:
    FakeReachProperty(ReachType type, double value) : AdditionalRiverReachPropertyType(type), value(value) {}
    // Logs the value rather than the type, so tests give their fakes different values to tell the
    // order of destruction.
    ~FakeReachProperty() override { Log::destroyed.push_back(value); }
    // Returns a new object that the caller must delete. It is counted before the allocation, so
    // even a copy that was thrown away again would show up in Log::copies.
    AdditionalRiverReachPropertyType* createAdditionalRiverPropertyAndMethodTypePointerCopy() const override
    {
        ++Log::copies;
        return new FakeReachProperty(typeOfAdditionalRiverReachPropertyAndMethod, value);
    }
    ConstructionVariables createConstructionVariables() const override
    {
        ConstructionVariables record;
        record.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::AdditionalRiverReachPropertyType;
        record.realisationType = "Fake";
        record.labelledDoubles["value"] = {value};
        return record;
    }
    // The type comes first and the values second; a container gathers one such pair from each
    // element.
    std::pair<ReachType, std::vector<double>> typeSpecificGetter() const override
    {
        return {typeOfAdditionalRiverReachPropertyAndMethod, {value}};
    }

private:
    // Serves both as the data a copy must preserve and as the mark by which the object is
    // recognised in Log::destroyed.
    double value;
};

// The system enumeration has no members; any int value is still a valid value of it.
class FakeSystemProperty : public AdditionalRiverSystemPropertyType
{
public:
    // Takes a plain int and casts it, so tests can make as many different types as they need, such
    // as 0 and 1 or 5 and 2.
    FakeSystemProperty(int type, double value)
        : AdditionalRiverSystemPropertyType(static_cast<SystemType>(type)), value(value)
    {
    }
    ~FakeSystemProperty() override { Log::destroyed.push_back(value); }
    // Casts the type back to int because the constructor expects one; type and value reach the new
    // object unchanged.
    AdditionalRiverSystemPropertyType* createAdditionalRiverPropertyAndMethodTypePointerCopy() const override
    {
        ++Log::copies;
        return new FakeSystemProperty(static_cast<int>(typeOfAdditionalRiverSystemPropertyAndMethod), value);
    }
    // Leaves realisationType at its default, so tests on the system container recognise records by
    // their value alone.
    ConstructionVariables createConstructionVariables() const override
    {
        ConstructionVariables record;
        record.interfaceOrCombinerType =
            CombinerVariables::TypesOfCombinersAndInterfaces::AdditionalRiverSystemPropertyType;
        record.labelledDoubles["value"] = {value};
        return record;
    }
    std::pair<SystemType, std::vector<double>> typeSpecificGetter() const override
    {
        return {typeOfAdditionalRiverSystemPropertyAndMethod, {value}};
    }

private:
    double value;
};

// Lists the types to be looked up in an empty container. It is kept by hand: a type added to the
// enumeration is not covered until it is added here too.
const std::vector<ReachType> allReachTypes{ReachType::BedrockRoughnessEquivalentRepresentativeGrainDiameter,
                                           ReachType::PreventLocalGrainSizeDistributionChanges,
                                           ReachType::InstantaneousSedimentInputs,
                                           ReachType::SternbergAbrasionWithoutFining,
                                           ReachType::SternbergAbrasionIncludingFining,
                                           ReachType::ScourChain};


// Joins lookup and reading in one step. A missing type gives -999.0, which no property in these
// tests holds, so absence cannot be mistaken for a value. Otherwise the first value is returned,
// and at() throws if the property has none.
double valueAt(const AdditionalRiverReachProperties& container, ReachType type)
{
    const AdditionalRiverReachPropertyType* found = container.getAdditionalPropertyConstPointer(type);
    return found == nullptr ? -999.0 : found->typeSpecificGetter().second.at(0);
}
} // namespace

TEST(BedrockRoughnessEquivalentRepresentativeGrainDiameterTest, GetterAndRecordCarryTheDiameterUnchanged)
{
    // Zero and a negative diameter are included to show that the property stores what it is given
    // without limiting or refusing it.
    for (const double diameter : {0.5, 0.0, -0.02})
    {
        const BedrockRoughnessEquivalentRepresentativeGrainDiameter property(diameter);
        EXPECT_EQ(property.typeOfAdditionalRiverReachPropertyAndMethod,
                  ReachType::BedrockRoughnessEquivalentRepresentativeGrainDiameter);
        const auto values = property.typeSpecificGetter();
        EXPECT_EQ(values.first, ReachType::BedrockRoughnessEquivalentRepresentativeGrainDiameter);
        // Exact comparison is right here because the number is only stored and returned, never
        // calculated with.
        EXPECT_EQ(values.second, std::vector<double>{diameter});

        const ConstructionVariables record = property.createConstructionVariables();
        EXPECT_EQ(record.interfaceOrCombinerType,
                  CombinerVariables::TypesOfCombinersAndInterfaces::AdditionalRiverReachPropertyType);
        EXPECT_EQ(record.realisationType, "BedrockRoughnessEquivalentRepresentativeGrainDiameter");
        EXPECT_EQ(record.labelledDoubles,
                  (std::map<std::string, std::vector<double>>{{"equivalentGrainDiameter", {diameter}}}));
        // The remaining maps must stay empty, so the diameter is the only thing the record
        // carries.
        EXPECT_TRUE(record.labelledInts.empty());
        EXPECT_TRUE(record.labelledBools.empty());
        EXPECT_TRUE(record.labelledObjects.empty());
        EXPECT_TRUE(record.labelledStrings.empty());
    }
}

TEST(BedrockRoughnessEquivalentRepresentativeGrainDiameterTest, CopyIsANewObjectOfTheSameRealisation)
{
    const BedrockRoughnessEquivalentRepresentativeGrainDiameter property(0.3);
    // The copy function returns a raw pointer to a new object, and the unique_ptr takes over
    // deleting it.
    std::unique_ptr<AdditionalRiverReachPropertyType> copy(property.createAdditionalRiverPropertyAndMethodTypePointerCopy());
    ASSERT_NE(copy.get(), &property);
    // The static type is only the base class, so the cast is what shows that the copy kept its
    // concrete type and was not replaced by another property with equal values.
    EXPECT_NE(dynamic_cast<BedrockRoughnessEquivalentRepresentativeGrainDiameter*>(copy.get()), nullptr);
    EXPECT_EQ(copy->typeSpecificGetter(), property.typeSpecificGetter());
}

TEST(AdditionalRiverReachPropertiesTest, EmptyContainerFindsNothingAndWritesEmptyList)
{
    const AdditionalRiverReachProperties container({});
    // A lookup without a match returns a null pointer and does not throw, so callers have to test
    // the result before using it.
    for (const ReachType type : allReachTypes)
        EXPECT_EQ(container.getAdditionalPropertyConstPointer(type), nullptr);
    EXPECT_TRUE(container.typeSpecificGetter().empty());

    const ConstructionVariables record = container.createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType,
              CombinerVariables::TypesOfCombinersAndInterfaces::AdditionalRiverReachProperties);
    EXPECT_EQ(record.realisationType, "");
    // The list label is written even when there are no elements. Code that reads the record can
    // therefore expect the key and finds an empty list under it.
    ASSERT_EQ(record.labelledObjects.size(), 1u);
    const auto found = record.labelledObjects.find("constitutingAdditionalRiverReachPropertyTypes");
    ASSERT_NE(found, record.labelledObjects.end());
    EXPECT_TRUE(found->second.empty());
}

TEST(AdditionalRiverReachPropertiesTest, LookupFindsOwnCopyOfTheGivenBedrockDiameter)
{
    // Held by a unique_ptr so that the test can destroy the original while the container is still
    // in use.
    auto given = std::make_unique<BedrockRoughnessEquivalentRepresentativeGrainDiameter>(0.5);
    AdditionalRiverReachProperties container({given.get()});
    const AdditionalRiverReachPropertyType* found =
        container.getAdditionalPropertyConstPointer(ReachType::BedrockRoughnessEquivalentRepresentativeGrainDiameter);
    ASSERT_NE(found, nullptr);
    // A different address proves that the container stores a copy and not the caller's pointer.
    EXPECT_NE(found, given.get());
    // The const and the non-const lookup must lead to the same stored element, otherwise a change
    // made through one would not be seen through the other.
    EXPECT_EQ(container.getAdditionalPropertyPointer(ReachType::BedrockRoughnessEquivalentRepresentativeGrainDiameter),
              found);
    EXPECT_EQ(container.getAdditionalPropertyConstPointer(ReachType::SternbergAbrasionWithoutFining), nullptr);
    EXPECT_EQ(container.getAdditionalPropertyPointer(ReachType::SternbergAbrasionWithoutFining), nullptr);

    // The caller keeps its own object; the container must not depend on it.
    given.reset();
    // Reads through the pointer found earlier, after the original is gone. The stored element has
    // to be intact at its old address.
    EXPECT_EQ(found->typeSpecificGetter(),
              std::make_pair(ReachType::BedrockRoughnessEquivalentRepresentativeGrainDiameter, std::vector<double>{0.5}));
}

TEST(AdditionalRiverReachPropertiesTest, ListOrderIsKeptInGetterAndRecord)
{
    FakeReachProperty abrasion(ReachType::SternbergAbrasionWithoutFining, 3.0);
    BedrockRoughnessEquivalentRepresentativeGrainDiameter bedrock(0.25);
    FakeReachProperty inputs(ReachType::InstantaneousSedimentInputs, 2.0);
    // The order given here, abrasion, bedrock, inputs, is not that of the values 3.0, 0.25, 2.0
    // when sorted, so a container that sorted them by value would fail the index checks below.
    const AdditionalRiverReachProperties container({&abrasion, &bedrock, &inputs});

    const auto pairs = container.typeSpecificGetter();
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0], std::make_pair(ReachType::SternbergAbrasionWithoutFining, std::vector<double>{3.0}));
    EXPECT_EQ(pairs[1],
              std::make_pair(ReachType::BedrockRoughnessEquivalentRepresentativeGrainDiameter, std::vector<double>{0.25}));
    EXPECT_EQ(pairs[2], std::make_pair(ReachType::InstantaneousSedimentInputs, std::vector<double>{2.0}));

    const ConstructionVariables record = container.createConstructionVariables();
    const auto& records = record.labelledObjects.at("constitutingAdditionalRiverReachPropertyTypes");
    ASSERT_EQ(records.size(), 3u);
    // The two fakes use the label value and the bedrock property uses equivalentGrainDiameter, so
    // each position is checked under the label of its own element.
    EXPECT_EQ(records[0].labelledDoubles.at("value"), std::vector<double>{3.0});
    EXPECT_EQ(records[1].realisationType, "BedrockRoughnessEquivalentRepresentativeGrainDiameter");
    EXPECT_EQ(records[1].labelledDoubles.at("equivalentGrainDiameter"), std::vector<double>{0.25});
    EXPECT_EQ(records[2].labelledDoubles.at("value"), std::vector<double>{2.0});

    // Lookup goes by type and must not depend on the position in the list, so the first, middle
    // and last elements are each read once.
    EXPECT_EQ(valueAt(container, ReachType::SternbergAbrasionWithoutFining), 3.0);
    EXPECT_EQ(valueAt(container, ReachType::BedrockRoughnessEquivalentRepresentativeGrainDiameter), 0.25);
    EXPECT_EQ(valueAt(container, ReachType::InstantaneousSedimentInputs), 2.0);
    // A type that is not in the list gives the fallback value even though the container is not
    // empty.
    EXPECT_EQ(valueAt(container, ReachType::ScourChain), -999.0);
}

TEST(AdditionalRiverReachPropertiesTest, DuplicateTypesAreRefusedBeforeAnythingIsCopied)
{
    BedrockRoughnessEquivalentRepresentativeGrainDiameter first(0.1);
    BedrockRoughnessEquivalentRepresentativeGrainDiameter second(0.2);
    FakeReachProperty inputs(ReachType::InstantaneousSedimentInputs, 2.0);
    FakeReachProperty inputsAgain(ReachType::InstantaneousSedimentInputs, 4.0);

    // Covers duplicates next to each other, at both ends around another property, and among the
    // fakes. The repeated properties hold different values, so it is the type alone that makes
    // them duplicates.
    const std::vector<std::vector<AdditionalRiverReachPropertyType*>> refused{
        {&first, &second}, {&first, &inputs, &second}, {&inputs, &first, &inputsAgain}};
    for (const auto& list : refused)
    {
        Log::reset();
        // The container is built inside the function so that its exception is caught; the
        // constructor and the static function below must refuse the list with the same text.
        EXPECT_EQ(thrownText([&] { AdditionalRiverReachProperties container(list); }),
                  "Construction with duplicate combiner variables");
        EXPECT_EQ(thrownText([&] {
                      AdditionalRiverReachProperties::forConstructorsCheckAndCopySingleAdditionalRiverReachPropertyTypes(
                          list);
                  }),
                  "Construction with duplicate combiner variables");
        // Only fakes are counted, so the second and third lists carry this check. In the third,
        // copying while checking would already have copied inputs before the second one of its
        // type was met, giving 1 rather than 0.
        EXPECT_EQ(Log::copies, 0);
    }
}

TEST(AdditionalRiverReachPropertiesTest, CheckAndCopyReturnsNewCopiesInGivenOrder)
{
    FakeReachProperty abrasion(ReachType::SternbergAbrasionIncludingFining, 4.0);
    BedrockRoughnessEquivalentRepresentativeGrainDiameter bedrock(0.5);
    Log::reset();
    // The result owns the new objects, while the properties passed in stay with the caller.
    const auto copies =
        AdditionalRiverReachProperties::forConstructorsCheckAndCopySingleAdditionalRiverReachPropertyTypes(
            {&abrasion, &bedrock});
    ASSERT_EQ(copies.size(), 2u);
    // One, not two: only the abrasion fake counts its copies, and the bedrock property is copied
    // without being counted.
    EXPECT_EQ(Log::copies, 1);
    EXPECT_NE(copies[0].get(), &abrasion);
    EXPECT_NE(copies[1].get(), &bedrock);
    EXPECT_EQ(copies[0]->typeSpecificGetter(), abrasion.typeSpecificGetter());
    EXPECT_EQ(copies[1]->typeSpecificGetter(), bedrock.typeSpecificGetter());
}

TEST(AdditionalRiverReachPropertiesTest, CopiesIndexTheirOwnElements)
{
    // A container that copied its lookup pointers along with its elements would still point into
    // the source. The test therefore makes copies in three ways, compares addresses, and then
    // destroys the source.
    BedrockRoughnessEquivalentRepresentativeGrainDiameter bedrock(0.5);
    FakeReachProperty inputs(ReachType::InstantaneousSedimentInputs, 2.0);
    auto source = std::make_unique<AdditionalRiverReachProperties>(
        std::vector<AdditionalRiverReachPropertyType*>{&bedrock, &inputs});
    // Taken while the source is alive, because its address is compared with those in the copies.
    const auto* sourceBedrock =
        source->getAdditionalPropertyConstPointer(ReachType::BedrockRoughnessEquivalentRepresentativeGrainDiameter);

    AdditionalRiverReachProperties copied(*source);
    FakeReachProperty other(ReachType::ScourChain, 9.0);
    // Starts with a type the source lacks, so that the assignment has something to replace; the
    // lookup of ScourChain below must then find nothing.
    AdditionalRiverReachProperties assigned({&other});
    assigned = *source;
    // Moving from a separate copy keeps the source filled for the comparisons. The moved container
    // must still differ in address from the source, as its elements came from temporary.
    AdditionalRiverReachProperties temporary(*source);
    AdditionalRiverReachProperties moved(std::move(temporary));
    const std::vector<const AdditionalRiverReachProperties*> copies{&copied, &assigned, &moved};

    for (const AdditionalRiverReachProperties* copy : copies)
    {
        const auto* copyBedrock =
            copy->getAdditionalPropertyConstPointer(ReachType::BedrockRoughnessEquivalentRepresentativeGrainDiameter);
        ASSERT_NE(copyBedrock, nullptr);
        // Lookup has to lead to the copy's own element; the address of the source's element would
        // mean that the lookup still refers to the old container.
        EXPECT_NE(copyBedrock, sourceBedrock);
        EXPECT_EQ(copy->getAdditionalPropertyConstPointer(ReachType::ScourChain), nullptr);
    }

    // With the source gone, every copy still reads its own values (a sanitizer run catches dangling indices).
    source.reset();
    for (const AdditionalRiverReachProperties* copy : copies)
    {
        EXPECT_EQ(valueAt(*copy, ReachType::BedrockRoughnessEquivalentRepresentativeGrainDiameter), 0.5);
        EXPECT_EQ(valueAt(*copy, ReachType::InstantaneousSedimentInputs), 2.0);
        // The number of pairs shows that assignment replaced the old content and did not append to
        // it: one old and two new elements would give 3.
        EXPECT_EQ(copy->typeSpecificGetter().size(), 2u);
    }
}

TEST(AdditionalRiverReachPropertiesTest, SelfAssignmentKeepsTheElements)
{
    BedrockRoughnessEquivalentRepresentativeGrainDiameter bedrock(0.5);
    AdditionalRiverReachProperties container({&bedrock});
    // The assignment goes through a second name for the same object. An assignment that freed its
    // elements before copying from the right-hand side would here read what it had just deleted.
    AdditionalRiverReachProperties& alias = container;
    container = alias;
    EXPECT_EQ(valueAt(container, ReachType::BedrockRoughnessEquivalentRepresentativeGrainDiameter), 0.5);
}

TEST(AdditionalRiverReachPropertiesTest, ElementsAreDeletedFromLastToFirst)
{
    FakeReachProperty a(ReachType::PreventLocalGrainSizeDistributionChanges, 1.0);
    FakeReachProperty b(ReachType::InstantaneousSedimentInputs, 2.0);
    FakeReachProperty c(ReachType::SternbergAbrasionWithoutFining, 3.0);
    {
        // The values are in the order 2, 1, 3, neither rising nor falling, so deletion in reverse
        // list order can be told apart from deletion sorted by value.
        AdditionalRiverReachProperties container({&b, &a, &c});
        // Resets at the end of the block, so that only the container's destructor, which runs at
        // the closing brace, is logged.
        Log::reset();
    }
    // a, b and c are still alive at this point, so the three entries come from the container's
    // copies: list order 2, 1, 3 read backwards.
    EXPECT_EQ(Log::destroyed, (std::vector<double>{3.0, 1.0, 2.0}));
}

TEST(AdditionalRiverSystemPropertiesTest, EmptyContainerWritesEmptyList)
{
    const AdditionalRiverSystemProperties container({});
    EXPECT_TRUE(container.typeSpecificGetter().empty());
    const ConstructionVariables record = container.createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType,
              CombinerVariables::TypesOfCombinersAndInterfaces::AdditionalRiverSystemProperties);
    EXPECT_EQ(record.realisationType, "");
    // As with the reach container, one label is present and its list is empty.
    ASSERT_EQ(record.labelledObjects.size(), 1u);
    const auto found = record.labelledObjects.find("constitutingAdditionalRiverSystemPropertyTypes");
    ASSERT_NE(found, record.labelledObjects.end());
    EXPECT_TRUE(found->second.empty());

    // Copying must also work when there is no element to copy.
    const AdditionalRiverSystemProperties copy(container);
    EXPECT_TRUE(copy.typeSpecificGetter().empty());
}

TEST(AdditionalRiverSystemPropertiesTest, DuplicateTypesAreRefusedBeforeAnythingIsCopied)
{
    // first and second share type 0 but hold different values, and another type lies between them,
    // so the check must compare types over the whole list and not only neighbours.
    FakeSystemProperty first(0, 1.0);
    FakeSystemProperty other(1, 2.0);
    FakeSystemProperty second(0, 3.0);
    Log::reset();
    EXPECT_EQ(thrownText([&] { AdditionalRiverSystemProperties container({&first, &other, &second}); }),
              "Construction with duplicate combiner variables");
    // No copy may have been made of first or other either, although both come before the
    // duplicate.
    EXPECT_EQ(Log::copies, 0);
}

TEST(AdditionalRiverSystemPropertiesTest, KeepsIndependentCopiesInGivenOrder)
{
    // Type 5 is placed before type 2, so a container that ordered its elements by type would fail
    // the checks on positions below.
    auto later = std::make_unique<FakeSystemProperty>(5, 5.0);
    auto earlier = std::make_unique<FakeSystemProperty>(2, 2.0);
    auto source = std::make_unique<AdditionalRiverSystemProperties>(
        std::vector<AdditionalRiverSystemPropertyType*>{later.get(), earlier.get()});
    // Destroys the originals before any reading or further copying, so all values checked later
    // have to come from the container's own elements.
    later.reset();
    earlier.reset();

    const AdditionalRiverSystemProperties copy(*source);
    // Begins empty, so the assignment has to build up its elements rather than overwrite existing
    // ones.
    AdditionalRiverSystemProperties assigned({});
    assigned = *source;
    // After this only the copied and the assigned container remain, and neither may refer to
    // elements of the source.
    source.reset();

    // Both containers go through the same checks by pointer, which avoids making further copies of
    // them.
    for (const AdditionalRiverSystemProperties* container :
         std::vector<const AdditionalRiverSystemProperties*>{&copy, &assigned})
    {
        const auto pairs = container->typeSpecificGetter();
        ASSERT_EQ(pairs.size(), 2u);
        EXPECT_EQ(pairs[0], std::make_pair(static_cast<SystemType>(5), std::vector<double>{5.0}));
        EXPECT_EQ(pairs[1], std::make_pair(static_cast<SystemType>(2), std::vector<double>{2.0}));
        const ConstructionVariables record = container->createConstructionVariables();
        const auto& records = record.labelledObjects.at("constitutingAdditionalRiverSystemPropertyTypes");
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].labelledDoubles.at("value"), std::vector<double>{5.0});
        EXPECT_EQ(records[1].labelledDoubles.at("value"), std::vector<double>{2.0});
    }
}

TEST(AdditionalRiverSystemPropertiesTest, ElementsAreDeletedFromLastToFirst)
{
    FakeSystemProperty a(0, 1.0);
    FakeSystemProperty b(1, 2.0);
    {
        AdditionalRiverSystemProperties container({&a, &b});
        // Clears the log after construction, leaving only the destruction at the end of the block
        // to be recorded.
        Log::reset();
    }
    // The list order was 1, 2, so the last element is deleted first; the originals a and b are not
    // yet destroyed.
    EXPECT_EQ(Log::destroyed, (std::vector<double>{2.0, 1.0}));
}
