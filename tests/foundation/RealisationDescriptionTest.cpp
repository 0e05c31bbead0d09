/*
 * Checks that one description of a realisation's parameters governs both writing and reading.
 * record() takes values in the order of the parameters and files them under their labels, and
 * readDescribedParameters() turns such a record back into values that are asked for by label. The
 * samples example() and listExample() supply the descriptions for many of the tests; the last
 * tests fill ParameterValues by hand. Refusals are compared by their whole text, so a changed
 * wording fails here.
 */
#include "foundation/RealisationDescription.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "construction/DescribedFamilyBuild.h"
#include "construction/RecordReader.h"
#include "support/ThrownText.h"

namespace
{

using namespace Kavrino;
using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;

// One parameter of each basic kind. Their order matters, since record() matches its values to them
// by position.
RealisationDescription example()
{
    return RealisationDescription(
        Interfaces::CalcHidingFactors, "Example", "the Example.",
        {flagParameter("flag", "Flag:\t"), countParameter("count", "Count:\t"), numberParameter("number", "Number:\t"),
         numberListParameter("list", "List:"), strategyParameter("nested", Interfaces::CalcTau, "Nested:")});
}

// Only the family and the name are set, which is enough because record() files a nested record
// without building anything from it.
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
    // Single values are stored as lists of one. A number and a list of numbers share the map of
    // doubles, so only their labels keep them apart.
    EXPECT_EQ(record.labelledDoubles.at("number"), std::vector<double>{2.5});
    EXPECT_EQ(record.labelledDoubles.at("list"), (std::vector<double>{1.0, 2.0}));
    ASSERT_EQ(record.labelledObjects.at("nested").size(), 1U);
    EXPECT_EQ(record.labelledObjects.at("nested").front().realisationType, "FlowVelocityTau");
    EXPECT_EQ(record.labelledStrings.size(), 0U);
}

// A writer whose values do not follow its description would write a record its reader refuses.
TEST(RealisationDescription, ValuesThatDoNotFollowTheDescriptionAreRefused)
{
    // Three values for five parameters.
    EXPECT_EQ(thrownText([] { example().record({true, 7, 2.5}); }),
              "Realisation description: the record of Example does not give every parameter.");
    // 7.0 is a double where a count is described, and it is refused although it is a whole number.
    EXPECT_EQ(thrownText([] { example().record({true, 7.0, 2.5, std::vector<double>(), nestedRecord()}); }),
              "Realisation description: the value of count is not of its described kind.");
}

TEST(RealisationDescription, AnOrderMustListEveryParameterOnce)
{
    EXPECT_EQ(thrownText([] { example().reportedAs({"flag", "count"}); }),
              "Realisation description: an order of Example does not list every parameter.");
    // Five names for five parameters, so the number is right and only the unknown name gives the
    // order away.
    EXPECT_EQ(thrownText([] { example().reportedAs({"flag", "count", "number", "list", "other"}); }),
              "Realisation description: other is no parameter of Example.");
    // Again five names, but flag stands twice and nested is absent; counting the names would not
    // notice it.
    EXPECT_EQ(thrownText([] { example().setUpAs({"flag", "count", "number", "list", "flag"}); }),
              "Realisation description: an order of Example lists flag twice.");
}

TEST(RealisationDescription, TheReportAndTheSetUpFollowTheReadingOrderUnlessGivenTheirOwn)
{
    const RealisationDescription reordered =
        example().reportedAs({"nested", "list", "number", "count", "flag"});
    EXPECT_EQ(reordered.parametersInReportOrder().front()->label, "nested");
    // Only the report order was given, yet the set-up begins with nested too: without an order of
    // its own it follows the report.
    EXPECT_EQ(reordered.parametersInSetUpOrder().front()->label, "nested");
    EXPECT_EQ(example().parametersInReportOrder().front()->label, "flag");
}

TEST(RealisationDescription, AParameterTakesTheRealisationsMissingWordsUnlessGivenItsOwn)
{
    // Parameter a has no words of its own and falls back to those of the realisation, while b
    // overrides them.
    const RealisationDescription description(Interfaces::CalcHidingFactors, "Example", "the Example.",
                                             {flagParameter("a", "A:\t"), flagParameter("b", "B:\t").missing("an Example")});
    EXPECT_EQ(description.missingWordsOf(description.parameters()[0]), "the Example.");
    EXPECT_EQ(description.missingWordsOf(description.parameters()[1]), "an Example");
}

// A list keeps every nested record in its order, also none, where a single strategy keeps element [0].
TEST(RealisationDescription, AStrategyListRecordsAllItsRecordsInTheirOrder)
{
    const RealisationDescription description(Interfaces::ChangeRateModifiersType, "Example", "the Example.",
                                             {strategyListParameter("series", Interfaces::TimeSeries, ""),
                                              strategyListParameter("none", Interfaces::TimeSeries, "")});
    ConstructionVariables second = nestedRecord();
    second.realisationType = "EnergyslopeTau";
    const ConstructionVariables record = description.record(
        {std::vector<ConstructionVariables>{nestedRecord(), second}, std::vector<ConstructionVariables>()});
    ASSERT_EQ(record.labelledObjects.at("series").size(), 2U);
    EXPECT_EQ(record.labelledObjects.at("series")[0].realisationType, "FlowVelocityTau");
    EXPECT_EQ(record.labelledObjects.at("series")[1].realisationType, "EnergyslopeTau");
    EXPECT_EQ(record.labelledObjects.at("none").size(), 0U);
    // A single record is not taken as a list of one; the kind has to match exactly.
    EXPECT_EQ(thrownText([&description] { description.record({nestedRecord(), std::vector<ConstructionVariables>()}); }),
              "Realisation description: the value of series is not of its described kind.");
}

// The record carries it, but no reader, report or set-up looks for it.
TEST(RealisationDescription, AParameterWrittenOnlyIsRecordedButStandsInNoOrder)
{
    const RealisationDescription description(Interfaces::StrataSorting, "Example", "the Example.",
                                             {numberParameter("written", "").onlyWritten(),
                                              numberParameter("read", "Read:\t"), flagParameter("flag", "Flag:\t")});
    // The value still has to be given in its place, so three values are needed although the orders
    // hold two parameters.
    EXPECT_EQ(description.record({0.5, 1.5, true}).labelledDoubles.at("written"), std::vector<double>{0.5});
    ASSERT_EQ(description.parametersInReportOrder().size(), 2U);
    EXPECT_EQ(description.parametersInReportOrder().front()->label, "read");
    EXPECT_EQ(description.parametersInSetUpOrder().size(), 2U);
    // An order without the written-only parameter is complete. It is given to a copy, so
    // description keeps its first order for the checks that follow.
    EXPECT_EQ(RealisationDescription(description).reportedAs({"flag", "read"}).parametersInReportOrder().front()->label,
              "flag");
    // Two names are expected and two are given, so the refusal is about written itself.
    EXPECT_EQ(thrownText([&description] { RealisationDescription(description).reportedAs({"flag", "written"}); }),
              "Realisation description: written is no parameter of Example.");
    // Three names for two places fail on their number, before written is looked up.
    EXPECT_EQ(thrownText([&description] { RealisationDescription(description).setUpAs({"flag", "read", "written"}); }),
              "Realisation description: an order of Example does not list every parameter.");
}

// Lists of counts and of texts checked as members of a family, an optional count list, a value
// recorded for the reader of the file only, and an optional number that a record may leave out.
RealisationDescription listExample()
{
    // The argument of optional() is the value a reader puts in for a missing label: an empty list
    // for more and 0 for total. The list ids has none and is therefore required.
    return RealisationDescription(
        Interfaces::OutputMethodType, "Lists", "the Lists",
        {textListParameter("grains", "").checkedBy(&checkTextOf<CombinerVariables::TypesOfGrains>),
         countListParameter("ids", ""), countListParameter("more", "").optional(std::vector<int>()),
         countParameter("stamp", "").onlyWritten(), numberParameter("total", "").optional(0.0)});
}

ConstructionVariables listRecord()
{
    // LeftOut fills the place of total, so the number of values still agrees with the description.
    return listExample().record({std::vector<std::string>{"NormalGrains", "TracerGrains"}, std::vector<int>{3, 1},
                                 std::vector<int>(), 2026, LeftOut()});
}

TEST(RealisationDescription, ListsGoWholeIntoTheMapOfTheirKindAndALeftOutValueLeavesItsLabelOut)
{
    const ConstructionVariables record = listRecord();
    EXPECT_EQ(record.labelledStrings.at("grains"), (std::vector<std::string>{"NormalGrains", "TracerGrains"}));
    EXPECT_EQ(record.labelledInts.at("ids"), (std::vector<int>{3, 1}));
    // An empty list is a value, so its label is present, unlike that of total, which was left out.
    EXPECT_EQ(record.labelledInts.at("more"), std::vector<int>());
    EXPECT_EQ(record.labelledInts.at("stamp"), std::vector<int>{2026});
    EXPECT_EQ(record.labelledDoubles.count("total"), 0U);
}

// A reader could not rebuild from a record without a label it needs.
TEST(RealisationDescription, OnlyALabelTheReaderDoesWithoutMayBeLeftOut)
{
    EXPECT_EQ(thrownText([] { listExample().record({std::vector<std::string>(), LeftOut(), std::vector<int>(), 1, 0.0}); }),
              "Realisation description: the record of Lists leaves out ids, which its reader needs.");
    // The list is empty, yet its element type still decides the kind: doubles do not pass for
    // counts.
    EXPECT_EQ(thrownText([] { listExample().record({std::vector<std::string>(), std::vector<double>(), std::vector<int>(), 1, 0.0}); }),
              "Realisation description: the value of ids is not of its described kind.");
}

TEST(DescribedParameters, ListsAreReadWholeAndAValueRecordedOnlyIsNotRead)
{
    ConstructionVariables record = listRecord();
    // Without these two labels the reading must still succeed: stamp is not looked for, and more
    // has a value to fall back on.
    record.labelledInts.erase("stamp");
    record.labelledInts.erase("more");
    const ParameterValues values = readDescribedParameters(listExample(), RecordReader(record));
    EXPECT_EQ(values.texts("grains"), (std::vector<std::string>{"NormalGrains", "TracerGrains"}));
    EXPECT_EQ(values.counts("ids"), (std::vector<int>{3, 1}));
    EXPECT_EQ(values.counts("more"), std::vector<int>());
    EXPECT_EQ(values.number("total"), 0.0);
    // Asking for a parameter that was not read throws, so it cannot be mistaken for a count of 0.
    EXPECT_EQ(thrownText([&values] { values.count("stamp"); }), "Realisation description: stamp was not read.");
}

TEST(DescribedParameters, AListIsCheckedAsItIsReadAndAMissingOneIsReportedWithItsWords)
{
    ConstructionVariables record = listRecord();
    // Two texts are unknown and ids is missing as well. The first unknown text in the list is
    // reported, because grains is read and checked before ids.
    record.labelledStrings.at("grains") = {"NormalGrains", "Sand", "Gravel"};
    record.labelledInts.erase("ids");
    EXPECT_EQ(thrownText([&record] { readDescribedParameters(listExample(), RecordReader(record)); }),
              "String \"Sand\" not mapped to type of grains.");
    // With valid grains the reading gets as far as ids, and the error ends with the missing words
    // of the description.
    record.labelledStrings.at("grains") = {"NormalGrains"};
    EXPECT_EQ(thrownText([&record] { readDescribedParameters(listExample(), RecordReader(record)); }),
              "The variable ids is needed for the construction of the Lists");
}

} // namespace

// Vectors of doubles serve as the strategies here, since the list is typed only when it is asked
// for. The values hold pointers to objects of the caller, who has to keep them alive.
TEST(ParameterValues, AStrategyListIsLentInItsOrderAndCopiedOnRequest)
{
    std::vector<double> first{1.0};
    std::vector<double> second{2.0, 3.0};
    ParameterValues values;
    values.setStrategyList("lists", {&first, &second});
    values.setStrategyList("none", {});
    EXPECT_EQ(values.strategyList<std::vector<double>>("lists"), (std::vector<std::vector<double>*>{&first, &second}));
    const std::vector<std::vector<double>> copies = values.strategyListCopies<std::vector<double>>("lists");
    // Emptying the original after the copying shows that the copies own their contents: the first
    // still holds 1.0.
    first.clear();
    EXPECT_EQ(copies, (std::vector<std::vector<double>>{{1.0}, {2.0, 3.0}}));
    // A list set as empty is found and comes back empty, while a label that was never set throws.
    EXPECT_TRUE(values.strategyList<std::vector<double>>("none").empty());
    EXPECT_EQ(thrownText([&values] { values.strategyList<std::vector<double>>("other"); }),
              "Realisation description: other was not read.");
}

// Values made without the model's structures refuse the request with an error instead of lending
// something that is not there.
TEST(ParameterValues, TheModelsStructuresAreLentOnlyWhereTheReaderGaveThem)
{
    ParameterValues values;
    EXPECT_EQ(thrownText([&values] { values.built(); }),
              "The values of a realisation were read without the model's structures.");
}
