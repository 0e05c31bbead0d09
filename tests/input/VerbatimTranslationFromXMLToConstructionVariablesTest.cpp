/*
 * Feeds XML text through the reader that turns a document directly into nested
 * ConstructionVariables, and compares the result with records built by hand. Text goes through
 * pugixml and the reader in converted(); a thrown exception is caught as text by thrownText, and
 * recordDifference returns an empty string when two records agree. Three parameterised suites
 * cover the root element's name, the content of the record element and the depth of nesting. In
 * the first two, records are compared only where no exception is expected.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>

#include <pugixml.hpp>

#include "input/VerbatimTranslationFromXMLToConstructionVariables.h"
#include "support/RecordComparison.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;

// The first eight characters are the prefix; what follows must name this very reader for the
// document to be accepted.
constexpr char verbatimRoot[] = "KAVRINO_VerbatimTranslationFromXMLToConstructionVariables";

// Parses the text with the default options, as the core does, and converts it.
ConstructionVariables converted(const std::string& text)
{
    pugi::xml_document document;
    // A malformed text is reported here with its content, so a typing error in a case is not
    // mistaken for a fault of the conversion.
    EXPECT_TRUE(document.load_string(text.c_str())) << text;
    return VerbatimTranslationFromXMLToConstructionVariables().convertUserInputXMLIntoConstructionVariables(document,
                                                                                                           "/unused");
}

// A document whose root holds the given record element.
std::string documentWithRecord(const std::string& record)
{
    // The record becomes the sole child of the root, and the root bears the accepted name, so any
    // exception in these cases stems from the record itself.
    return std::string("<?xml version=\"1.0\"?><") + verbatimRoot + ">" + record + "</" + verbatimRoot + ">";
}

// Builds the expected record with its five labelled maps left empty; the helpers below fill in
// what a case needs.
ConstructionVariables recordOf(Interfaces type, const std::string& realisation = "")
{
    ConstructionVariables record;
    record.interfaceOrCombinerType = type;
    record.realisationType = realisation;
    return record;
}

struct RootCase
{
    const char* name;
    const char* rootName;
    // Either nothingThrown or the complete text of the expected exception.
    const char* message;
};

class SnapshotReaderRoot : public ::testing::TestWithParam<RootCase>
{
};

// The record element may carry any name; a second child of the root is never read.
TEST_P(SnapshotReaderRoot, OnlyTheNameAfterTheFirstEightCharactersCounts)
{
    // The root holds two children: the first says Grains and x, the second y. Reading the second
    // as well would turn the realisation into y and fail the comparison.
    const std::string root = GetParam().rootName;
    const std::string document =
        "<" + root + "><anyName><interfaceOrCombinerType>Grains</interfaceOrCombinerType>"
        "<realisationType>x</realisationType></anyName><second><realisationType>y</realisationType></second></" +
        root + ">";
    // Declared outside the lambda so that the converted record outlives the call; after an
    // exception it stays default-constructed and is not compared.
    ConstructionVariables record;
    const std::string message = thrownText([&] { record = converted(document); });
    EXPECT_EQ(message, GetParam().message);
    if (message == nothingThrown)
    {
        EXPECT_EQ(recordDifference(record, recordOf(Interfaces::Grains, "x")), "");
    }
}

// The cases reach two different refusals. StandardInput is a name the mapping knows but not the
// one this reader answers to, while Snapshot is not in the mapping at all. KAVRINO has just seven
// characters, so the name left to look up is empty.
INSTANTIATE_TEST_SUITE_P(
    Snapshot, SnapshotReaderRoot,
    ::testing::Values(RootCase{"KavrinoPrefix", verbatimRoot, nothingThrown},
                      RootCase{"AnyEightCharacters", "abcdefghVerbatimTranslationFromXMLToConstructionVariables",
                               nothingThrown},
                      RootCase{"StandardInputRefused", "KAVRINO_StandardInput",
                               "Not matching type of user input reader requested."},
                      RootCase{"UnknownReader", "KAVRINO_Snapshot",
                               "String \"Snapshot\" not mapped to type of user input readers."},
                      RootCase{"ShortNameLeavesNothing", "KAVRINO", "String \"\" not mapped to type of user input readers."}),
    [](const ::testing::TestParamInfo<RootCase>& info) { return std::string(info.param.name); });

struct RecordCase
{
    const char* name;
    std::string record;
    // Compared only when the message is nothingThrown; failing cases pass a default record merely
    // to fill the field.
    ConstructionVariables expected;
    const char* message;
};

class SnapshotReaderRecord : public ::testing::TestWithParam<RecordCase>
{
};

TEST_P(SnapshotReaderRecord, ConvertsTheRecordElement)
{
    const RecordCase& c = GetParam();
    ConstructionVariables record;
    EXPECT_EQ(thrownText([&] { record = converted(documentWithRecord(c.record)); }), c.message);
    // The message is a plain character pointer, so it is made a string first; the comparison is
    // then one of text and not of addresses.
    if (std::string(c.message) == nothingThrown)
    {
        EXPECT_EQ(recordDifference(record, c.expected), "");
    }
}

// Takes the record by value and returns it, so that calls can be nested to add several labels; a
// label already present gets its values replaced.
ConstructionVariables withDoubles(ConstructionVariables record, const std::string& label, std::vector<double> values)
{
    record.labelledDoubles[label] = std::move(values);
    return record;
}

// Holds one value under one label in each of the five maps. Both orders of the XML text below must
// lead to this same record.
ConstructionVariables everyKind()
{
    ConstructionVariables record = recordOf(Interfaces::OutputMethodType, "OutputSimulationSetup");
    record.labelledDoubles["d"] = {1.5};
    record.labelledInts["i"] = {-3};
    record.labelledBools["b"] = {true};
    record.labelledObjects["o"] = {recordOf(Interfaces::Grains)};
    record.labelledStrings["s"] = {"t"};
    return record;
}

// Lists what the nine items of the double case must give, in order. 2.5e3 is 2500; NaN, abc and
// the empty item give 0; 12abc gives 12 because reading stops at the first unusable character.
// 1e400 and -1e400 are held at the largest finite values of either sign, and " 1 000 " loses its
// blanks and becomes 1000.
ConstructionVariables doubleTexts()
{
    return withDoubles(recordOf(Interfaces::Kavrino), "x",
                       {2500.0, 9.8066, 0.0, 0.0, 12.0, std::numeric_limits<double>::max(),
                        -std::numeric_limits<double>::max(), 1000.0, 0.0});
}

// The fraction of 2.9 is cut off, not rounded, and the two numbers too large for an int stop at
// INT_MAX and INT_MIN. The last item shows that line breaks and tabs around -12 do no harm.
ConstructionVariables intTexts()
{
    ConstructionVariables record = recordOf(Interfaces::Kavrino);
    record.labelledInts["n"] = {2, INT_MAX, INT_MIN, -12};
    return record;
}

// The values come from True, FALSE and " true ": neither case nor surrounding blanks matter.
ConstructionVariables boolTexts()
{
    ConstructionVariables record = recordOf(Interfaces::Kavrino);
    record.labelledBools["f"] = {true, false, true};
    return record;
}

// The blank inside "a b" disappears, an empty item stays in the list as an empty string, the
// entities become &<>, and CDATA content is read like ordinary text but loses its blank too.
ConstructionVariables stringTexts()
{
    ConstructionVariables record = recordOf(Interfaces::Kavrino);
    record.labelledStrings["s"] = {"ab", "", "&<>", "cd"};
    return record;
}

// A label without items must still appear in its map, with an empty list; a section without labels
// adds nothing.
ConstructionVariables emptyListsAndMaps()
{
    ConstructionVariables record = recordOf(Interfaces::Kavrino);
    record.labelledDoubles["none"] = {};
    record.labelledObjects["none"] = {};
    return record;
}

// The order of the items is part of the result: NormalGrains has to stay ahead of TracerGrains.
ConstructionVariables nestedInOrder()
{
    ConstructionVariables record = recordOf(Interfaces::Grains);
    record.labelledObjects["g"] = {recordOf(Interfaces::GrainType, "NormalGrains"),
                                   recordOf(Interfaces::GrainType, "TracerGrains")};
    return record;
}

// The nested record spells out its empty realisation and five empty sections. The reverse text
// below leaves these out, and both must give the same nested record.
const std::string everyKindInWrittenOrder =
    "<r><interfaceOrCombinerType>OutputMethodType</interfaceOrCombinerType>"
    "<realisationType>OutputSimulationSetup</realisationType>"
    "<labelledDoubles><d><DoubleVectorItem>1.5000e+00</DoubleVectorItem></d></labelledDoubles>"
    "<labelledInts><i><IntVectorItem>-3</IntVectorItem></i></labelledInts>"
    "<labelledBools><b><BoolVectorItem>true</BoolVectorItem></b></labelledBools>"
    "<labelledObjects><o><ObjectVectorItem><interfaceOrCombinerType>Grains</interfaceOrCombinerType>"
    "<realisationType></realisationType><labelledDoubles /><labelledInts /><labelledBools />"
    "<labelledObjects /><labelledStrings /></ObjectVectorItem></o></labelledObjects>"
    "<labelledStrings><s><StringVectorItem>t</StringVectorItem></s></labelledStrings></r>";

// The sections stand in the opposite order and the nested record states nothing but its type, so
// the conversion may rely neither on order nor on completeness.
const std::string everyKindInReverseOrder =
    "<r><labelledStrings><s><StringVectorItem>t</StringVectorItem></s></labelledStrings>"
    "<labelledObjects><o><ObjectVectorItem><interfaceOrCombinerType>Grains</interfaceOrCombinerType>"
    "</ObjectVectorItem></o></labelledObjects>"
    "<labelledBools><b><BoolVectorItem>true</BoolVectorItem></b></labelledBools>"
    "<labelledInts><i><IntVectorItem>-3</IntVectorItem></i></labelledInts>"
    "<labelledDoubles><d><DoubleVectorItem>1.5000e+00</DoubleVectorItem></d></labelledDoubles>"
    "<realisationType>OutputSimulationSetup</realisationType>"
    "<interfaceOrCombinerType>OutputMethodType</interfaceOrCombinerType></r>";

// Item elements are read whatever their name, hence the short i in many cases. For repeated
// sections, the first gives a = 1 and b = 2 and the second a = 3: the list of a is replaced, not
// extended, and b stays. Where the text states no type, the expected record has the type Kavrino.
// Unlike bad numbers, which give 0, a bad or empty bool ends the conversion, as do an unknown
// member or type, also inside a nested record.
INSTANTIATE_TEST_SUITE_P(
    Snapshot, SnapshotReaderRecord,
    ::testing::Values(
        RecordCase{"EveryKindInWrittenOrder", everyKindInWrittenOrder, everyKind(), nothingThrown},
        RecordCase{"MembersInReverseOrderOrMissing", everyKindInReverseOrder, everyKind(), nothingThrown},
        RecordCase{"RepeatedSectionsAddLabelsAndALaterLabelReplaces",
                   "<r><labelledDoubles><a><i>1</i></a><b><i>2</i></b></labelledDoubles>"
                   "<labelledDoubles><a><i>3</i></a></labelledDoubles></r>",
                   withDoubles(withDoubles(recordOf(Interfaces::Kavrino), "a", {3.0}), "b", {2.0}), nothingThrown},
        RecordCase{"ALaterTypeAndRealisationWin",
                   "<r><interfaceOrCombinerType>Grains</interfaceOrCombinerType><realisationType>a</realisationType>"
                   "<interfaceOrCombinerType>TimeSeries</interfaceOrCombinerType><realisationType>b</realisationType></r>",
                   recordOf(Interfaces::TimeSeries, "b"), nothingThrown},
        RecordCase{"DoubleTextsReadFromTheirStart",
                   "<r><labelledDoubles><x><i>2.5e3</i><i>9.8066e+000</i><i>NaN</i><i>abc</i><i>12abc</i>"
                   "<i>1e400</i><i>-1e400</i><i> 1 000 </i><i/></x></labelledDoubles></r>",
                   doubleTexts(), nothingThrown},
        RecordCase{"IntTextsUnderAnyItemName",
                   "<r><labelledInts><n><a>2.9</a><b>99999999999</b><c>-99999999999</c>"
                   "<IntVectorItem>\n\t-12\n</IntVectorItem></n></labelledInts></r>",
                   intTexts(), nothingThrown},
        RecordCase{"BoolTextsOfAnyCase",
                   "<r><labelledBools><f><i>True</i><i>FALSE</i><i> true </i></f></labelledBools></r>", boolTexts(),
                   nothingThrown},
        RecordCase{"StringsLoseEveryWhitespaceAndEntitiesAreDecoded",
                   "<r><labelledStrings><s><i>a b</i><i></i><i>&amp;&lt;&gt;</i><i><![CDATA[c d]]></i></s>"
                   "</labelledStrings></r>",
                   stringTexts(), nothingThrown},
        RecordCase{"EmptyListsAndEmptyMaps",
                   "<r><labelledDoubles><none /></labelledDoubles><labelledInts /><labelledBools />"
                   "<labelledObjects><none /></labelledObjects><labelledStrings /></r>",
                   emptyListsAndMaps(), nothingThrown},
        RecordCase{"NestedRecordsKeepTheirOrder",
                   "<r><interfaceOrCombinerType>Grains</interfaceOrCombinerType><labelledObjects><g>"
                   "<ObjectVectorItem><interfaceOrCombinerType>GrainType</interfaceOrCombinerType>"
                   "<realisationType>NormalGrains</realisationType></ObjectVectorItem>"
                   "<ObjectVectorItem><interfaceOrCombinerType>GrainType</interfaceOrCombinerType>"
                   "<realisationType>TracerGrains</realisationType></ObjectVectorItem></g></labelledObjects></r>",
                   nestedInOrder(), nothingThrown},
        RecordCase{"UnknownMemberFails", "<r><labelledFloats /></r>", ConstructionVariables(),
                   "String not mapped to construction variable type."},
        RecordCase{"UnknownTypeFails", "<r><interfaceOrCombinerType>Nothing</interfaceOrCombinerType></r>",
                   ConstructionVariables(), "String \"Nothing\" not mapped to type of combiners and interfaces."},
        RecordCase{"TypeTextIsCaseSensitive", "<r><interfaceOrCombinerType>grains</interfaceOrCombinerType></r>",
                   ConstructionVariables(), "String \"grains\" not mapped to type of combiners and interfaces."},
        RecordCase{"UnknownBoolFails", "<r><labelledBools><f><i>yes</i></f></labelledBools></r>",
                   ConstructionVariables(), "String \"yes\" not recognisable as bool."},
        RecordCase{"EmptyBoolFails", "<r><labelledBools><f><i /></f></labelledBools></r>", ConstructionVariables(),
                   "String \"\" not recognisable as bool."},
        RecordCase{"AFailureInANestedRecordEndsTheConversion",
                   "<r><labelledObjects><o><ObjectVectorItem><bad /></ObjectVectorItem></o></labelledObjects></r>",
                   ConstructionVariables(), "String not mapped to construction variable type."}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

struct NestingCase
{
    const char* name;
    // Counts the records along the nesting, the outermost and the innermost included.
    int levels;
    const char* message;
};

class SnapshotReaderNesting : public ::testing::TestWithParam<NestingCase>
{
};

// Records are read and built recursively: a file nesting thousands of them must end in a message,
// not in a stack overflow.
TEST_P(SnapshotReaderNesting, RefusesRecordsNestedDeeperThanAHundredLevels)
{
    std::string record;
    // Starts at 1 because the innermost record is added separately: 100 levels take 99 wrappers
    // and one empty record, and a single level takes no wrapper.
    for (int level = 1; level < GetParam().levels; ++level)
    {
        record += "<r><labelledObjects><o>";
    }
    record += "<r />";
    // Must run as often as the opening loop, or the text would not be well-formed and would
    // already fail while parsing.
    for (int level = 1; level < GetParam().levels; ++level)
    {
        record += "</o></labelledObjects></r>";
    }
    EXPECT_EQ(thrownText([&] { converted(documentWithRecord(record)); }), GetParam().message);
}

// The values 100 and 101 fix both sides of the limit. With 20000 levels the same message must
// appear, which shows that the depth is checked on the way down and not once the whole record has
// been built.
INSTANTIATE_TEST_SUITE_P(
    Snapshot, SnapshotReaderNesting,
    ::testing::Values(NestingCase{"HundredLevelsAreRead", 100, nothingThrown},
                      NestingCase{"HundredAndOneLevelsAreRefused", 101,
                                  "The XML input nests construction variables deeper than 100 levels."},
                      NestingCase{"TwentyThousandLevelsAreRefused", 20000,
                                  "The XML input nests construction variables deeper than 100 levels."}),
    [](const ::testing::TestParamInfo<NestingCase>& info) { return std::string(info.param.name); });

TEST(SnapshotReader, NamesItselfOnly)
{
    // The reader's own record holds its type and name and no labelled values; an entry in any map
    // would show up as a difference.
    EXPECT_EQ(recordDifference(VerbatimTranslationFromXMLToConstructionVariables().createConstructionVariables(),
                               recordOf(Interfaces::UserInputReader, "VerbatimTranslationFromXMLToConstructionVariables")),
              "");
}

} // namespace
} // namespace Kavrino
