#include "engine/RealisationRegistry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "foundation/RealisationDescription.h"
#include "output/OutputMethodRegistry.h"

namespace
{

using namespace Kavrino;
using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;

// One member of a described family.
struct DescribedMember
{
    Interfaces interface;
    std::string text;
};

template <typename Family>
void addMembers(std::vector<DescribedMember>& members, Interfaces interface)
{
    for (const auto& entry : CombinerVariables::textsOf(Family()).members)
    {
        members.push_back({interface, entry.text});
    }
}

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
    addMembers<CombinerVariables::TypesOfChannelGeometry>(members, Interfaces::ChannelGeometry);
    addMembers<CombinerVariables::TypesOfSillProperties>(members, Interfaces::SillProperties);
    addMembers<CombinerVariables::TypesOfGeometricalChannelBehaviour>(members, Interfaces::GeometricalChannelBehaviour);
    return members;
}

// The output methods stand above the engine and have a registry of their own.
std::vector<DescribedMember> membersWithOutputMethods()
{
    std::vector<DescribedMember> members = describedMembers();
    addMembers<CombinerVariables::TypesOfOutputMethod>(members, Interfaces::OutputMethodType);
    return members;
}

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
    std::vector<const ParameterDescription*> readingOrder;
    for (const ParameterDescription& parameter : description.parameters())
    {
        readingOrder.push_back(&parameter);
    }
    for (const std::vector<const ParameterDescription*>& order :
         {readingOrder, description.parametersInReportOrder(), description.parametersInSetUpOrder()})
    {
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
            if (parameter->kind == ParameterKind::Flag)
            {
                flagsBefore.insert(parameter->label);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Families, DescribedRealisations, ::testing::ValuesIn(membersWithOutputMethods()),
                         [](const ::testing::TestParamInfo<DescribedMember>& info) { return info.param.text; });

TEST(RealisationRegistry, ATextOutsideAFamilyFailsWithTheFamilysParseMessage)
{
    try
    {
        RealisationRegistry::find(Interfaces::CalcHidingFactors, "Nohiding");
        FAIL() << "nothing thrown";
    }
    catch (const std::string& message)
    {
        EXPECT_EQ(message, "String \"Nohiding\" not mapped to type of hiding factors calculation method.");
    }
}

TEST(RealisationRegistry, AnInterfaceWithoutDescribedFamilyHasNoDescription)
{
    EXPECT_EQ(RealisationRegistry::find(Interfaces::FlowResistance, "DarcyWeisbachFlowResistance"), nullptr);
}

} // namespace
