/*
 * Walks through families of selectable realisations and checks that the registry describes their
 * members consistently. A list of pairs of interface and text is built mainly from the families'
 * text tables, and each pair becomes one run of the parameterised tests, which look up its
 * description and examine the order of its parameters. Output methods come from a second registry
 * and are joined to the list. The remaining tests pin down the lookup itself, above all the
 * difference between an unknown text, which throws, and a known text without a row, which gives
 * null.
 */
#include "engine/RealisationRegistry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "foundation/RealisationDescription.h"
#include "hydraulics/FlowResistance.h"
#include "output/OutputMethodRegistry.h"

namespace
{

using namespace Kavrino;
using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;

// One member of a described family.
struct DescribedMember
{
    // The text alone does not identify a description: ScourChain is looked up both as a reach
    // method and as a reach property.
    Interfaces interface;
    std::string text;
};

// Every member of the family but those of another interface sharing it.
template <typename Family>
void addMembers(std::vector<DescribedMember>& members, Interfaces interface, const std::set<std::string>& others = {})
{
    // The argument's type selects the text table. Since the members are read from that table, a
    // realisation added there is tested without a change here, and fails until it has a
    // description.
    for (const auto& entry : CombinerVariables::textsOf(Family()).members)
    {
        if (others.count(entry.text) == 0)
        {
            members.push_back({interface, entry.text});
        }
    }
}

// The families are listed by hand, so one that gets no line here is not tested.
std::vector<DescribedMember> describedMembers()
{
    std::vector<DescribedMember> members;
    addMembers<CombinerVariables::TypesOfBedloadCapacityCalculationMethod>(members, Interfaces::CalcBedloadCapacity);
    addMembers<CombinerVariables::TypesOfHidingFactorsCalculationMethod>(members, Interfaces::CalcHidingFactors);
    addMembers<CombinerVariables::TypesOfCalculationMethodForBedloadMotionInitiationThreshold>(
        members, Interfaces::CalcThresholdForInitiationOfBedloadMotion);
    addMembers<CombinerVariables::TypesOfBedloadVelocityCalculationMethod>(members, Interfaces::CalcBedloadVelocity);
    addMembers<CombinerVariables::TypesOfEstimationMethodForThicknessOfMovingSedimentLayer>(
        members, Interfaces::EstimateThicknessOfMovingSedimentLayer);
    addMembers<CombinerVariables::TypesOfActiveWidthCalculationMethod>(members, Interfaces::CalcActiveWidth);
    addMembers<CombinerVariables::TypesOfTauCalculationMethod>(members, Interfaces::CalcTau);
    addMembers<CombinerVariables::TypesOfGradientCalculationMethod>(members, Interfaces::CalcGradient);
    addMembers<CombinerVariables::TypesOfFlowResistance>(members, Interfaces::FlowResistance);
    addMembers<CombinerVariables::TypesOfFlowMethods>(members, Interfaces::FlowTypeMethods);
    addMembers<CombinerVariables::TypesOfSedimentFlowMethods>(members, Interfaces::SedimentFlowTypeMethods);
    addMembers<CombinerVariables::TypesOfChannelGeometry>(members, Interfaces::ChannelGeometry);
    addMembers<CombinerVariables::TypesOfSillProperties>(members, Interfaces::SillProperties);
    addMembers<CombinerVariables::TypesOfGeometricalChannelBehaviour>(members, Interfaces::GeometricalChannelBehaviour);
    addMembers<CombinerVariables::TypesOfChangeRateModifiers>(members, Interfaces::ChangeRateModifiersType);
    // The excluded member is a property; looked up as a method it has no description, and the
    // tests would fail on it.
    addMembers<CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod>(
        members, Interfaces::AdditionalRiverReachMethodType, {"BedrockRoughnessEquivalentRepresentativeGrainDiameter"});
    addMembers<CombinerVariables::TypesOfStrataSorting>(members, Interfaces::StrataSorting);
    addMembers<CombinerVariables::TypesOfGrains>(members, Interfaces::GrainType);
    // The reach family is shared with the additional reach methods.
    using ReachType = CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod;
    // Properties are named one by one, because other members of the family, such as
    // SternbergAbrasionWithoutFining, have no row under the property interface. A new property has
    // to be added here by hand.
    for (ReachType property : {ReachType::BedrockRoughnessEquivalentRepresentativeGrainDiameter, ReachType::ScourChain})
    {
        members.push_back({Interfaces::AdditionalRiverReachPropertyType, CombinerVariables::textOf(property)});
    }
    return members;
}

// The output methods stand above the engine and have a registry of their own.
std::vector<DescribedMember> membersWithOutputMethods()
{
    std::vector<DescribedMember> members = describedMembers();
    addMembers<CombinerVariables::TypesOfOutputMethod>(members, Interfaces::OutputMethodType);
    return members;
}

// The result is null for a member without a row in the realisation registry. The order tests
// dereference it at once and rely on each listed member having a description, which the first test
// asserts.
const RealisationDescription* descriptionOf(const DescribedMember& member)
{
    if (member.interface == Interfaces::OutputMethodType)
    {
        return OutputMethodRegistry::outputMethodTypes().find(member.text);
    }
    return RealisationRegistry::find(member.interface, member.text);
}

class DescribedRealisations : public ::testing::TestWithParam<DescribedMember>
{
};

// A row that names another class's description would build and report that class under this text.
TEST_P(DescribedRealisations, EveryMemberHasTheDescriptionOfItsOwnText)
{
    const RealisationDescription* description = descriptionOf(GetParam());
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->text(), GetParam().text);
    EXPECT_EQ(description->interface(), GetParam().interface);
}

// A parameter that depends on a flag is read and reported after it, or the flag's value is unknown then.
TEST_P(DescribedRealisations, AFlagThatDecidesOnAParameterPrecedesItInEveryOrder)
{
    const RealisationDescription& description = *descriptionOf(GetParam());
    // Pointers to the entries of parameters() bring the reading order into the same form as the
    // other two orders, so one loop can check the three.
    std::vector<const ParameterDescription*> readingOrder;
    for (const ParameterDescription& parameter : description.parameters())
    {
        readingOrder.push_back(&parameter);
    }
    for (const std::vector<const ParameterDescription*>& order :
         {readingOrder, description.parametersInReportOrder(), description.parametersInSetUpOrder()})
    {
        // Starts empty for each order, so a flag counts as known only if it came earlier in that
        // same order.
        std::set<std::string> flagsBefore;
        for (const ParameterDescription* parameter : order)
        {
            if (!parameter->reportOnlyWhen.empty())
            {
                EXPECT_EQ(flagsBefore.count(parameter->reportOnlyWhen), 1U) << parameter->label;
            }
            if (!parameter->onlyWhen.empty())
            {
                EXPECT_EQ(flagsBefore.count(parameter->onlyWhen), 1U) << parameter->label;
                EXPECT_TRUE(parameter->recordDefault.has_value()) << parameter->label;
            }
            // Entered after the checks, so a flag that names itself as its own condition fails.
            if (parameter->kind == ParameterKind::Flag)
            {
                flagsBefore.insert(parameter->label);
            }
        }
    }
}

// What the report writes of a parameter may depend on a flag reported before it; reading and the
// set-up take the parameter in any case.
TEST_P(DescribedRealisations, AFlagThatDecidesOnALineOfTheReportIsReportedBeforeIt)
{
    const RealisationDescription& description = *descriptionOf(GetParam());
    std::set<std::string> flagsBefore;
    for (const ParameterDescription* parameter : description.parametersInReportOrder())
    {
        // An empty name means that the line does not depend on a flag. These two fields are
        // checked in the report order alone, unlike the conditions in the test above.
        for (const std::string& flag : {parameter->reportOnlyUnless, parameter->captionFlag})
        {
            if (!flag.empty())
            {
                EXPECT_EQ(flagsBefore.count(flag), 1U) << parameter->label;
            }
        }
        if (parameter->kind == ParameterKind::Flag)
        {
            flagsBefore.insert(parameter->label);
        }
    }
}

// GoogleTest needs a distinct name for each instance, and the text alone would occur twice for
// ScourChain. The interface's text in front keeps the two apart.
INSTANTIATE_TEST_SUITE_P(Families, DescribedRealisations, ::testing::ValuesIn(membersWithOutputMethods()),
                         // A member of a family that two interfaces share is named by both.
                         [](const ::testing::TestParamInfo<DescribedMember>& info)
                         { return CombinerVariables::textOf(info.param.interface) + info.param.text; });

TEST(RealisationRegistry, ATextOutsideAFamilyFailsWithTheFamilysParseMessage)
{
    try
    {
        // The registry throws a std::string, not a std::exception, so the handler has to name that
        // type to read the message. FAIL() covers the case in which the lookup returns.
        RealisationRegistry::find(Interfaces::CalcHidingFactors, "Nohiding");
        FAIL() << "nothing thrown";
    }
    catch (const std::string& message)
    {
        EXPECT_EQ(message, "String \"Nohiding\" not mapped to type of hiding factors calculation method.");
    }
}

// The reach property that shares the family of the reach methods is no method.
TEST(RealisationRegistry, AMemberWithoutRowHasNoDescription)
{
    // The text belongs to the family, so it is recognised; the missing row then gives null and no
    // exception.
    EXPECT_EQ(RealisationRegistry::find(Interfaces::AdditionalRiverReachMethodType,
                                        "BedrockRoughnessEquivalentRepresentativeGrainDiameter"),
              nullptr);
}

// Every law reads, reports and words the seven iteration settings as the one shared description does.
TEST(RealisationRegistry, EveryFlowResistanceLawBeginsWithTheSharedIterationSettings)
{
    const std::vector<ParameterDescription> shared = FlowResistanceIterationSettings::parameters();
    for (const auto& entry : CombinerVariables::textsOf(CombinerVariables::TypesOfFlowResistance()).members)
    {
        const RealisationDescription& law = *RealisationRegistry::find(Interfaces::FlowResistance, entry.text);
        const std::vector<const ParameterDescription*> reported = law.parametersInReportOrder();
        // Guards the indexing below against a law with fewer parameters than the shared settings.
        ASSERT_GE(law.parameters().size(), shared.size()) << entry.text;
        for (std::size_t position = 0; position < shared.size(); ++position)
        {
            // The shared settings must fill the first positions in the reading order and in the
            // report order alike, so a law's own parameters have to come after them. The words for
            // a missing value name the common FlowResistance, not the single law.
            EXPECT_EQ(law.parameters()[position].label, shared[position].label) << entry.text;
            EXPECT_EQ(reported[position]->caption, shared[position].caption) << entry.text;
            EXPECT_EQ(law.missingWordsOf(law.parameters()[position]), "FlowResistance.") << entry.text;
        }
    }
}

TEST(RealisationRegistry, AMemberOfASharedFamilyWithoutARowHasNoDescription)
{
    // The mirror image of the method case: this text has a description as a reach method, yet
    // looking it up as a property gives null.
    EXPECT_EQ(RealisationRegistry::find(Interfaces::AdditionalRiverReachPropertyType, "SternbergAbrasionWithoutFining"),
              nullptr);
}

TEST(RealisationRegistry, AnInterfaceWithoutDescribedFamilyHasNoDescription)
{
    // No family stands behind this interface, so the lookup gives null here, where a family would
    // throw for a text it does not know.
    EXPECT_EQ(RealisationRegistry::find(Interfaces::OverallMethods, "OverallMethods"), nullptr);
}

} // namespace
