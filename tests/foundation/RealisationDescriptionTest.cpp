#include "foundation/RealisationDescription.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ThrownText.h"

namespace
{

using namespace Kavrino;
using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;

RealisationDescription example()
{
    return RealisationDescription(
        Interfaces::CalcHidingFactors, "Example", "the Example.",
        {flagParameter("flag", "Flag:\t"), countParameter("count", "Count:\t"), numberParameter("number", "Number:\t"),
         numberListParameter("list", "List:"), strategyParameter("nested", Interfaces::CalcTau, "Nested:")});
}

ConstructionVariables nestedRecord()
{
    ConstructionVariables nested;
    nested.interfaceOrCombinerType = Interfaces::CalcTau;
    nested.realisationType = "FlowVelocityTau";
    return nested;
}

TEST(RealisationDescription, TheRecordHoldsEveryValueUnderItsLabelInTheMapOfItsKind)
{
    const ConstructionVariables record =
        example().record({true, 7, 2.5, std::vector<double>{1.0, 2.0}, nestedRecord()});
    EXPECT_EQ(record.interfaceOrCombinerType, Interfaces::CalcHidingFactors);
    EXPECT_EQ(record.realisationType, "Example");
    EXPECT_EQ(record.labelledBools.at("flag"), std::vector<bool>{true});
    EXPECT_EQ(record.labelledInts.at("count"), std::vector<int>{7});
    EXPECT_EQ(record.labelledDoubles.at("number"), std::vector<double>{2.5});
    EXPECT_EQ(record.labelledDoubles.at("list"), (std::vector<double>{1.0, 2.0}));
    ASSERT_EQ(record.labelledObjects.at("nested").size(), 1U);
    EXPECT_EQ(record.labelledObjects.at("nested").front().realisationType, "FlowVelocityTau");
    EXPECT_EQ(record.labelledStrings.size(), 0U);
}

// A writer whose values do not follow its description would write a record its reader refuses.
TEST(RealisationDescription, ValuesThatDoNotFollowTheDescriptionAreRefused)
{
    EXPECT_EQ(thrownText([] { example().record({true, 7, 2.5}); }),
              "Realisation description: the record of Example does not give every parameter.");
    EXPECT_EQ(thrownText([] { example().record({true, 7.0, 2.5, std::vector<double>(), nestedRecord()}); }),
              "Realisation description: the value of count is not of its described kind.");
}

TEST(RealisationDescription, AnOrderMustListEveryParameterOnce)
{
    EXPECT_EQ(thrownText([] { example().reportedAs({"flag", "count"}); }),
              "Realisation description: an order of Example does not list every parameter.");
    EXPECT_EQ(thrownText([] { example().reportedAs({"flag", "count", "number", "list", "other"}); }),
              "Realisation description: other is no parameter of Example.");
    EXPECT_EQ(thrownText([] { example().setUpAs({"flag", "count", "number", "list", "flag"}); }),
              "Realisation description: an order of Example lists flag twice.");
}

TEST(RealisationDescription, TheReportAndTheSetUpFollowTheReadingOrderUnlessGivenTheirOwn)
{
    const RealisationDescription reordered =
        example().reportedAs({"nested", "list", "number", "count", "flag"});
    EXPECT_EQ(reordered.parametersInReportOrder().front()->label, "nested");
    EXPECT_EQ(reordered.parametersInSetUpOrder().front()->label, "nested");
    EXPECT_EQ(example().parametersInReportOrder().front()->label, "flag");
}

TEST(RealisationDescription, AParameterTakesTheRealisationsMissingWordsUnlessGivenItsOwn)
{
    const RealisationDescription description(Interfaces::CalcHidingFactors, "Example", "the Example.",
                                             {flagParameter("a", "A:\t"), flagParameter("b", "B:\t").missing("an Example")});
    EXPECT_EQ(description.missingWordsOf(description.parameters()[0]), "the Example.");
    EXPECT_EQ(description.missingWordsOf(description.parameters()[1]), "an Example");
}

// A list of strategies keeps all its records in their order, and none when it is empty.
TEST(RealisationDescription, AStrategyListHoldsEveryNestedRecordInItsOrder)
{
    const RealisationDescription description(Interfaces::FlowTypeMethods, "Example", "the Example.",
                                             {strategyListParameter("kinds", Interfaces::CalcTau, "")});
    ConstructionVariables second = nestedRecord();
    second.realisationType = "EnergyslopeTau";
    const ConstructionVariables record =
        description.record({std::vector<ConstructionVariables>{nestedRecord(), second}});
    ASSERT_EQ(record.labelledObjects.at("kinds").size(), 2U);
    EXPECT_EQ(record.labelledObjects.at("kinds")[0].realisationType, "FlowVelocityTau");
    EXPECT_EQ(record.labelledObjects.at("kinds")[1].realisationType, "EnergyslopeTau");
    EXPECT_EQ(description.record({std::vector<ConstructionVariables>()}).labelledObjects.at("kinds").size(), 0U);
    EXPECT_EQ(thrownText([&description] { description.record({nestedRecord()}); }),
              "Realisation description: the value of kinds is not of its described kind.");
}

} // namespace

TEST(ParameterValues, AStrategyListIsLentInItsOrder)
{
    int first = 1;
    int second = 2;
    ParameterValues values;
    values.setStrategies("kinds", {&first, &second});
    values.setStrategies("none", {});
    EXPECT_EQ(values.strategies<int>("kinds"), (std::vector<int*>{&first, &second}));
    EXPECT_TRUE(values.strategies<int>("none").empty());
    EXPECT_EQ(thrownText([&values] { values.strategies<int>("other"); }), "Realisation description: other was not read.");
}

TEST(ParameterValues, TheModelsStructuresAreLentOnlyWhereTheReaderGaveThem)
{
    ParameterValues values;
    EXPECT_EQ(thrownText([&values] { values.built(); }),
              "The values of a realisation were read without the model's structures.");
}
