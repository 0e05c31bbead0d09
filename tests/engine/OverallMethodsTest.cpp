/*
 * Checks that a collection of five calculation strategies owns copies of the objects it is built
 * from, describes them in a nested record and cannot itself be copied. The strategies have fixed,
 * distinct values, so a value read back shows which argument ended in which member. Arguments go
 * in as plain pointers, and the caller remains responsible for its own objects. A
 * default-constructed collection holds null pointers instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/OverallMethods.h"
#include "support/EngineDoubles.h"

namespace Kavrino
{
namespace
{

TEST(OverallMethodsTest, KeepsIndependentCopiesOfAllFiveStrategies)
{
    // The flags differ between the slopes so that these can be told apart too: the second argument
    // comes back as usesBedslopeVariable, the third as usesWaterEnergyslopeVariable.
    auto bedSlope = std::make_unique<FixedValueCalcGradient>(0.01, false, false);
    auto waterSlope = std::make_unique<FixedValueCalcGradient>(0.02, true, false);
    auto sedimentSlope = std::make_unique<FixedValueCalcGradient>(0.03, false, true);
    auto flowResistance = std::make_unique<FixedValueFlowResistance>(0.1);
    auto bedloadVelocity = std::make_unique<FixedValueCalcBedloadVelocity>(0.4);
    const OverallMethods overallMethods(bedSlope.get(), waterSlope.get(), sedimentSlope.get(), flowResistance.get(), bedloadVelocity.get());
    // The addresses are noted while the originals still exist, and the originals are destroyed
    // before a member is read. A collection that had kept the caller's pointers would show the
    // same addresses here.
    const std::vector<const void*> originals{bedSlope.get(), waterSlope.get(), sedimentSlope.get(), flowResistance.get(), bedloadVelocity.get()};
    bedSlope.reset();
    waterSlope.reset();
    sedimentSlope.reset();
    flowResistance.reset();
    bedloadVelocity.reset();

    const std::vector<const void*> members{overallMethods.bedSlopeCalculationMethod.get(), overallMethods.waterEnergySlopeCalculationMethod.get(),
                                           overallMethods.sedimentEnergySlopeCalculationMethod.get(), overallMethods.flowResistance.get(),
                                           overallMethods.bedloadVelocityCalculationMethod.get()};
    for (std::size_t i = 0; i < members.size(); ++i)
    {
        // Null has to be ruled out first: it differs from the original address too, and the casts
        // below dereference the members.
        ASSERT_NE(members[i], nullptr);
        EXPECT_NE(members[i], originals[i]);
    }
    // The cast to a reference throws std::bad_cast for another class, so it also checks that the
    // copy kept its dynamic type.
    EXPECT_EQ(dynamic_cast<const FixedValueCalcGradient&>(*overallMethods.bedSlopeCalculationMethod).value, 0.01);
    EXPECT_EQ(dynamic_cast<const FixedValueCalcGradient&>(*overallMethods.waterEnergySlopeCalculationMethod).value, 0.02);
    EXPECT_TRUE(overallMethods.waterEnergySlopeCalculationMethod->usesBedslopeVariable);
    EXPECT_TRUE(overallMethods.sedimentEnergySlopeCalculationMethod->usesWaterEnergyslopeVariable);
    EXPECT_EQ(dynamic_cast<const FixedValueFlowResistance&>(*overallMethods.flowResistance).frictionFactor, 0.1);
    EXPECT_EQ(dynamic_cast<const FixedValueCalcBedloadVelocity&>(*overallMethods.bedloadVelocityCalculationMethod).value, 0.4);
}

TEST(OverallMethodsTest, RecordNestsOneRecordPerStrategyUnderItsMemberName)
{
    const FixedValueCalcGradient bedSlope(0.01);
    const FixedValueCalcGradient waterSlope(0.02);
    const FixedValueCalcGradient sedimentSlope(0.03);
    const FixedValueFlowResistance flowResistance(0.1);
    const FixedValueCalcBedloadVelocity bedloadVelocity(0.4);
    const OverallMethods overallMethods(&bedSlope, &waterSlope, &sedimentSlope, &flowResistance, &bedloadVelocity);

    const ConstructionVariables record = overallMethods.createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::OverallMethods);
    // The realisation name and the lists of plain values stay empty; what the collection reports
    // stands in the nested objects.
    EXPECT_EQ(record.realisationType, "");
    EXPECT_TRUE(record.labelledDoubles.empty());
    EXPECT_TRUE(record.labelledInts.empty());
    EXPECT_TRUE(record.labelledBools.empty());
    EXPECT_TRUE(record.labelledStrings.empty());
    // Five entries, together with the five keys looked up below, leave no room for an extra or
    // misnamed one.
    ASSERT_EQ(record.labelledObjects.size(), 5u);

    const std::vector<std::pair<std::string, double>> gradients{
        {"bedSlopeCalculationMethod", 0.01}, {"waterEnergySlopeCalculationMethod", 0.02}, {"sedimentEnergySlopeCalculationMethod", 0.03}};
    // Swapped water and sediment slopes would give 0.03 where 0.02 is expected. The key is
    // streamed into the messages to tell which of the three gradients failed.
    for (const auto& [key, value] : gradients)
    {
        const std::vector<ConstructionVariables>& nested = record.labelledObjects.at(key);
        ASSERT_EQ(nested.size(), 1u) << key;
        EXPECT_EQ(nested[0].interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::CalcGradient) << key;
        EXPECT_EQ(nested[0].labelledDoubles.at("value"), std::vector<double>{value}) << key;
    }
    const std::vector<ConstructionVariables>& law = record.labelledObjects.at("flowResistance");
    ASSERT_EQ(law.size(), 1u);
    EXPECT_EQ(law[0].interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::FlowResistance);
    EXPECT_EQ(law[0].labelledDoubles.at("frictionFactor"), std::vector<double>{0.1});
    const std::vector<ConstructionVariables>& velocity = record.labelledObjects.at("bedloadVelocityCalculationMethod");
    ASSERT_EQ(velocity.size(), 1u);
    EXPECT_EQ(velocity[0].interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::CalcBedloadVelocity);
    EXPECT_EQ(velocity[0].labelledDoubles.at("value"), std::vector<double>{0.4});
}

TEST(OverallMethodsTest, DefaultConstructedHoldsNothingAndIsDestroyedCleanly)
{
    auto overallMethods = std::make_unique<OverallMethods>();
    EXPECT_EQ(overallMethods->bedSlopeCalculationMethod, nullptr);
    EXPECT_EQ(overallMethods->waterEnergySlopeCalculationMethod, nullptr);
    EXPECT_EQ(overallMethods->sedimentEnergySlopeCalculationMethod, nullptr);
    EXPECT_EQ(overallMethods->flowResistance, nullptr);
    EXPECT_EQ(overallMethods->bedloadVelocityCalculationMethod, nullptr);
    // The explicit reset runs the destructor inside the test, with five null members.
    overallMethods.reset();
}

TEST(OverallMethodsTest, IsNeverCopied)
{
    EXPECT_FALSE(std::is_copy_constructible<OverallMethods>::value);
    EXPECT_FALSE(std::is_copy_assignable<OverallMethods>::value);
}

} // namespace
} // namespace Kavrino
