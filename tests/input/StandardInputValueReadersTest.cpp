/*
 * Checks how StandardInput turns the text of single XML elements into labelled lists of a
 * ConstructionVariables record, for numbers, bools, texts and lists. Most tests take a row of a
 * case table, let Parent parse its fragment and pass the resulting node to a static reader. They
 * then compare the stored list and the returned flag, which tells whether the element was there
 * and not whether it held a value. An ElementValueReading::Reading is never passed to the readers,
 * yet they work with it while it is alive: it supplies the file name for messages and gathers
 * which elements were looked up. It must therefore be created before the first reader call.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "input/ElementValueReading.h"
#include "input/StandardInput.h"
#include "support/RecordComparison.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

// The children of one <parent> element, which is what the readers are handed.
class Parent
{
public:
    // Parses once, in the constructor. The check is an EXPECT because googletest's fatal checks
    // contain a return with a value of type void, which a constructor does not allow.
    explicit Parent(const std::string& children)
    {
        const std::string text = "<parent>" + children + "</parent>";
        EXPECT_TRUE(document.load_string(text.c_str())) << text;
    }
    // The node is a light handle into the document and owns nothing, so the Parent has to outlive
    // it. The tests keep each Parent as a local variable for that reason.
    pugi::xml_node node() const { return document.child("parent"); }

private:
    // Owns the parsed tree. A pugixml document cannot be copied, and so neither can a Parent.
    pugi::xml_document document;
};

// Works for each case type that has a name member and serves all the tables. The names become part
// of the test names, so they must be unique within a table and consist of letters and digits.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

// What a number too large for a double is expected to become, in place of infinity: 1e400 lies far
// beyond the largest double of about 1.8e308.
const double dMax = std::numeric_limits<double>::max();

struct DoubleCase
{
    const char* name;
    const char* children;
    double expected;
    // True as soon as the element exists. An empty element thus has true here together with the
    // default as its expected value.
    bool found;
};

class DoubleReader : public ::testing::TestWithParam<DoubleCase>
{
};

// The default 7.5 is the result of no text in the table, so a kept default can be told from a
// number that was read and from a 0.
TEST_P(DoubleReader, StoresTheNumberReadFromTheStartOfTheText)
{
    const DoubleCase& c = GetParam();
    const Parent parent(c.children);
    ConstructionVariables record;
    EXPECT_EQ(StandardInput::addDoubleToConstructionVariables(record, parent.node(), "value", 7.5), c.found);
    // The value is expected as a list of one entry. at() throws when nothing was stored, so an
    // absent element has to leave its default in the record and not merely return false.
    EXPECT_EQ(record.labelledDoubles.at("value"), std::vector<double>{c.expected});
}

// Whitespace goes before the number is read, also from the inside: " 1 000 " becomes 1000. The
// comparisons are exact, which works for -2E-2 as well because the text and the literal -0.02 give
// the same nearest double.
INSTANTIATE_TEST_SUITE_P(
    Texts, DoubleReader,
    ::testing::Values(DoubleCase{"Exponent", "<value>2.5e3</value>", 2500.0, true},
                      DoubleCase{"SignAndPointWithoutLeadingDigit", "<value>+.5</value>", 0.5, true},
                      DoubleCase{"UpperCaseExponentWithSign", "<value>-2E-2</value>", -0.02, true},
                      DoubleCase{"BlanksInsideRemoved", "<value> 1 000 </value>", 1000.0, true},
                      DoubleCase{"LineEndsAndTabsRemoved", "<value>\n\t-4.25\r\n</value>", -4.25, true},
                      DoubleCase{"BeyondRangeIsLargest", "<value>1e400</value>", dMax, true},
                      DoubleCase{"BeyondRangeNegativeIsLowest", "<value>-1e400</value>", -dMax, true},
                      DoubleCase{"CDataCounts", "<value><![CDATA[ 6.5 ]]></value>", 6.5, true},
                      DoubleCase{"FirstOfTwoCounts", "<value>1</value><value>2</value>", 1.0, true},
                      DoubleCase{"AttributesNotRead", "<value number=\"3\">4</value>", 4.0, true},
                      DoubleCase{"EmptyTextKeepsDefault", "<value/>", 7.5, true},
                      DoubleCase{"BlankTextKeepsDefault", "<value>  \n </value>", 7.5, true},
                      DoubleCase{"AbsentGivesDefault", "<other>1</other>", 7.5, false}),
    caseName<DoubleCase>);

struct IntCase
{
    const char* name;
    const char* children;
    int expected;
    // As for doubles, this speaks of the element and not of its text.
    bool found;
};

class IntReader : public ::testing::TestWithParam<IntCase>
{
};

// The default 9 is again a value that no text in the table gives.
TEST_P(IntReader, StoresTheIntegerReadFromTheStartOfTheText)
{
    const IntCase& c = GetParam();
    const Parent parent(c.children);
    ConstructionVariables record;
    EXPECT_EQ(StandardInput::addIntToConstructionVariables(record, parent.node(), "value", 9), c.found);
    EXPECT_EQ(record.labelledInts.at("value"), std::vector<int>{c.expected});
}

// Decimals are cut towards zero and not rounded down: -3.9 gives -3, where rounding down would
// give -4. Eleven digits are more than an int of 32 bits holds, so 99999999999 ends at INT_MAX and
// its negative at INT_MIN, without wrapping round.
INSTANTIATE_TEST_SUITE_P(
    Texts, IntReader,
    ::testing::Values(IntCase{"DecimalsCutOff", "<value>2.9</value>", 2, true},
                      IntCase{"BeyondRangeIsLargest", "<value>99999999999</value>", INT_MAX, true},
                      IntCase{"BeyondRangeNegativeIsSmallest", "<value>-99999999999</value>", INT_MIN, true},
                      IntCase{"BlanksInsideRemoved", "<value> 1 000 </value>", 1000, true},
                      IntCase{"NegativeDecimalsCutOff", "<value>-3.9</value>", -3, true},
                      IntCase{"EmptyTextKeepsDefault", "<value></value>", 9, true},
                      IntCase{"AbsentGivesDefault", "", 9, false}),
    caseName<IntCase>);

// Texts that are no whole number: what the leading-number reading took for a number, or for 0.
// The message names the element's path, its text as written and the set-up file.
struct RefusedCase
{
    const char* name;
    const char* children;
    // Given from below the parent element; the test puts "parent/" in front. For a list entry it
    // has two parts, as in dv/w.
    const char* path;
    const char* text;
};

class RefusedNumber : public ::testing::TestWithParam<RefusedCase>
{
};

// All four number readers run on every row, but a row has an element for just one of them. The
// others find nothing and store their defaults, so the message can only come from the reader that
// the row is meant for.
TEST_P(RefusedNumber, FailsNamingTheElementItsTextAndTheFile)
{
    const RefusedCase& c = GetParam();
    const Parent parent(c.children);
    // Has to be alive during the calls below, since the last line of the message takes its file
    // name from here.
    const ElementValueReading::Reading reading("/set-ups/torrent.xml");
    ConstructionVariables record;
    EXPECT_EQ(thrownText([&] {
                  StandardInput::addDoubleToConstructionVariables(record, parent.node(), "d", 1.0);
                  StandardInput::addIntToConstructionVariables(record, parent.node(), "i", 1);
                  StandardInput::addDoubleVectorToConstructionVariables(record, parent.node(), "dv", {});
                  StandardInput::addIntVectorToConstructionVariables(record, parent.node(), "iv", {});
              }),
              std::string("The element parent/") + c.path + " holds \"" + c.text +
                  "\", which is not a number, in the following file:\n/set-ups/torrent.xml\n");
}

// The text is quoted without the whitespace around it but with its inner blanks: " half an hour "
// is shown as "half an hour". Integers are stricter than doubles about exponents: 1e3 is refused
// for an int, while 2.9 is accepted there and cut off. A list entry is named by its own element,
// so the w in dv appears as dv/w.
INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedNumber,
    ::testing::Values(RefusedCase{"TrailingLetters", "<d>3.5m</d>", "d", "3.5m"},
                      RefusedCase{"Words", "<d> half an hour </d>", "d", "half an hour"},
                      RefusedCase{"DecimalComma", "<d>0,3</d>", "d", "0,3"},
                      RefusedCase{"NaNText", "<d>NaN</d>", "d", "NaN"},
                      RefusedCase{"InfinityText", "<d>inf</d>", "d", "inf"},
                      RefusedCase{"IncompleteExponent", "<d>2.5e</d>", "d", "2.5e"},
                      RefusedCase{"TwoPoints", "<d>1.2.3</d>", "d", "1.2.3"},
                      RefusedCase{"SignOnly", "<d>-</d>", "d", "-"},
                      RefusedCase{"PointOnly", "<d>.</d>", "d", "."},
                      RefusedCase{"HexNumber", "<d>0x1A</d>", "d", "0x1A"},
                      RefusedCase{"IntLetterFirst", "<i>x1</i>", "i", "x1"},
                      RefusedCase{"IntWithExponent", "<i>1e3</i>", "i", "1e3"},
                      RefusedCase{"IntWithUnit", "<i>30 s</i>", "i", "30 s"},
                      RefusedCase{"DoubleListEntry", "<dv><v>1</v><w>2,5</w></dv>", "dv/w", "2,5"},
                      RefusedCase{"IntListEntry", "<iv><v>1</v><v>two</v></iv>", "iv/v", "two"}),
    caseName<RefusedCase>);

struct BoolCase
{
    const char* name;
    const char* children;
    const char* message; // nothingThrown when the text is a bool text
    // Looked at only when the row expects no failure, and so is found; in the failing rows both
    // are mere fillers.
    bool expected;
    bool found;
};

class BoolReader : public ::testing::TestWithParam<BoolCase>
{
};

// The default is true, so a stored false can only come from the text.
TEST_P(BoolReader, AcceptsTheSixBoolTextsOnly)
{
    const BoolCase& c = GetParam();
    const Parent parent(c.children);
    ConstructionVariables record;
    // Set inside the lambda. When the reader throws, the assignment never happens, and the value
    // is not looked at either.
    bool found = false;
    EXPECT_EQ(thrownText([&] {
                  found = StandardInput::addBoolToConstructionVariables(record, parent.node(), "value", true);
              }),
              c.message);
    // The std::string makes this a comparison of the characters; two plain character pointers
    // would be compared by address. After a failure the record is left alone, because at() would
    // throw if nothing had been stored.
    if (std::string(c.message) == nothingThrown)
    {
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(record.labelledBools.at("value"), std::vector<bool>{c.expected});
    }
}

// Upper and lower case are not simply ignored: FALSE and false are taken, tRUE is not. An empty
// element fails here, whereas for a number it keeps the default.
INSTANTIATE_TEST_SUITE_P(
    Texts, BoolReader,
    ::testing::Values(BoolCase{"TrueWithBlanks", "<value> True </value>", nothingThrown, true, true},
                      BoolCase{"UpperCaseFalse", "<value>FALSE</value>", nothingThrown, false, true},
                      BoolCase{"LowerCaseFalse", "<value>false</value>", nothingThrown, false, true},
                      BoolCase{"AbsentGivesDefault", "", nothingThrown, true, false},
                      BoolCase{"YesFails", "<value>yes</value>", "String \"yes\" not recognisable as bool.", false, true},
                      BoolCase{"MixedCaseFails", "<value>tRUE</value>", "String \"tRUE\" not recognisable as bool.",
                               false, true},
                      BoolCase{"EmptyFails", "<value/>", "String \"\" not recognisable as bool.", false, true}),
    caseName<BoolCase>);

struct TextCase
{
    const char* name;
    // Holds the same content twice, under plain and under blanks, one for each of the two text
    // readers.
    const char* children;
    const char* withoutBlanks;
    const char* keepingInnerBlanks;
    bool found;
};

class TextReader : public ::testing::TestWithParam<TextCase>
{
};

// Both readers write to one record under different labels, and both must agree on whether the
// element was found.
TEST_P(TextReader, RemovesWhitespaceOrKeepsInnerBlanks)
{
    const TextCase& c = GetParam();
    const Parent parent(c.children);
    ConstructionVariables record;
    EXPECT_EQ(StandardInput::addStringToConstructionVariables(record, parent.node(), "plain", "default"), c.found);
    EXPECT_EQ(StandardInput::addStringWithInternalBlanksToConstructionVariables(record, parent.node(), "blanks",
                                                                               "default"),
              c.found);
    EXPECT_EQ(record.labelledStrings.at("plain"), std::vector<std::string>{c.withoutBlanks});
    EXPECT_EQ(record.labelledStrings.at("blanks"), std::vector<std::string>{c.keepingInnerBlanks});
}

// The second reader trims the ends only: the two blanks in "a  b" stay two and are not drawn
// together. An empty element gives an empty text and not the default, unlike the number readers.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextReader,
    ::testing::Values(TextCase{"BlanksAround", "<plain> a b </plain><blanks> a b </blanks>", "ab", "a b", true},
                      TextCase{"LineEndsAndTabs", "<plain>\n\ta  b\t\r\n</plain><blanks>\n\ta  b\t\r\n</blanks>", "ab",
                               "a  b", true},
                      TextCase{"EmptyIsFound", "<plain/><blanks></blanks>", "", "", true},
                      TextCase{"AbsentGivesDefault", "", "default", "default", false}),
    caseName<TextCase>);

TEST(StandardInputLists, NumbersOnePerEntryWhateverTheEntriesAreNamed)
{
    // The entries have different names, and neither reader is told any of them, so each child
    // counts by its position alone. The integers are cut off as single ones are: 3.7 gives 3.
    const Parent parent("<values><v>1</v><w> 2.5 </w><v>0</v><v/></values><ints><a>3.7</a><b>-2</b></ints>");
    ConstructionVariables record;
    // The default list would show up in the comparison below if the element were not found.
    EXPECT_TRUE(StandardInput::addDoubleVectorToConstructionVariables(record, parent.node(), "values", {4.0}));
    EXPECT_TRUE(StandardInput::addIntVectorToConstructionVariables(record, parent.node(), "ints", {4}));
    // An empty entry has no default of its own and reads as 0.
    EXPECT_EQ(record.labelledDoubles.at("values"), (std::vector<double>{1.0, 2.5, 0.0, 0.0}));
    EXPECT_EQ(record.labelledInts.at("ints"), (std::vector<int>{3, -2}));
}

TEST(StandardInputLists, ATextStandingInTheListIsAnEntryWithoutNameOrText)
{
    // The loose 7 is a text node and not an element. It still takes a place in the list, but with
    // no text of its own, so it reads as 0 and not as 7. In the list of names the loose x gives an
    // empty name ahead of Discharge.
    const Parent parent("<values>7<v>1</v></values><names>x<Discharge/></names>");
    ConstructionVariables record;
    StandardInput::addDoubleVectorToConstructionVariables(record, parent.node(), "values", {});
    StandardInput::addStringVectorToConstructionVariables(record, parent.node(), "names");
    EXPECT_EQ(record.labelledDoubles.at("values"), (std::vector<double>{0.0, 1.0}));
    EXPECT_EQ(record.labelledStrings.at("names"), (std::vector<std::string>{"", "Discharge"}));
}

TEST(StandardInputLists, TextListHoldsTheNamesOfTheEntries)
{
    // For a text list the element's name is the value, and what stands inside the element is not
    // used.
    const Parent parent("<properties><Discharge/><FlowVelocity>ignored</FlowVelocity></properties>");
    ConstructionVariables record;
    EXPECT_TRUE(StandardInput::addStringVectorToConstructionVariables(record, parent.node(), "properties"));
    EXPECT_EQ(record.labelledStrings.at("properties"), (std::vector<std::string>{"Discharge", "FlowVelocity"}));
}

TEST(StandardInputLists, PresentEmptyListsAreEmptyAndFoundAbsentOnesGiveTheirDefaults)
{
    // An element without entries is a statement of its own, an empty list, and must not fall back
    // on the default {1.0, 2.0}.
    const Parent present("<doubles/><ints/><texts/>");
    ConstructionVariables record;
    EXPECT_TRUE(StandardInput::addDoubleVectorToConstructionVariables(record, present.node(), "doubles", {1.0, 2.0}));
    EXPECT_TRUE(StandardInput::addIntVectorToConstructionVariables(record, present.node(), "ints", {1, 2}));
    EXPECT_TRUE(StandardInput::addStringVectorToConstructionVariables(record, present.node(), "texts"));
    EXPECT_TRUE(record.labelledDoubles.at("doubles").empty());
    EXPECT_TRUE(record.labelledInts.at("ints").empty());
    EXPECT_TRUE(record.labelledStrings.at("texts").empty());

    // The same record is used again, so the empty lists stored above must now be replaced by the
    // defaults.
    const Parent absent("");
    EXPECT_FALSE(StandardInput::addDoubleVectorToConstructionVariables(record, absent.node(), "doubles", {1.0, 2.0}));
    EXPECT_FALSE(StandardInput::addIntVectorToConstructionVariables(record, absent.node(), "ints", {1, 2}));
    EXPECT_FALSE(StandardInput::addStringVectorToConstructionVariables(record, absent.node(), "texts"));
    EXPECT_EQ(record.labelledDoubles.at("doubles"), (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(record.labelledInts.at("ints"), (std::vector<int>{1, 2}));
    // The text list reader takes no default, so absent and empty leave the same record. Its return
    // value is all that tells them apart.
    EXPECT_TRUE(record.labelledStrings.at("texts").empty());
}

TEST(StandardInputValueReaders, ANullParentStoresEveryDefault)
{
    // A default-constructed pugixml node is a null handle, and looking for a child of it gives
    // another null node. The readers thus meet the same situation as with an absent element.
    const pugi::xml_node none;
    ConstructionVariables record;
    EXPECT_FALSE(StandardInput::addDoubleToConstructionVariables(record, none, "d", 1.5));
    EXPECT_FALSE(StandardInput::addIntToConstructionVariables(record, none, "i", 2));
    EXPECT_FALSE(StandardInput::addBoolToConstructionVariables(record, none, "b", true));
    EXPECT_FALSE(StandardInput::addStringToConstructionVariables(record, none, "s", "x"));
    EXPECT_FALSE(StandardInput::addStringWithInternalBlanksToConstructionVariables(record, none, "k", "y z"));
    EXPECT_FALSE(StandardInput::addDoubleVectorToConstructionVariables(record, none, "dv", {3.0}));
    EXPECT_FALSE(StandardInput::addIntVectorToConstructionVariables(record, none, "iv", {4}));
    EXPECT_FALSE(StandardInput::addStringVectorToConstructionVariables(record, none, "sv"));
    // The whole record is compared and not label by label, so an additional label would be noticed
    // too. The entry for sv is a label with an empty list, which is not the same as having no
    // label.
    ConstructionVariables expected;
    expected.labelledDoubles = {{"d", {1.5}}, {"dv", {3.0}}};
    expected.labelledInts = {{"i", {2}}, {"iv", {4}}};
    expected.labelledBools = {{"b", {true}}};
    expected.labelledStrings = {{"s", {"x"}}, {"k", {"y z"}}, {"sv", {}}};
    EXPECT_EQ(recordDifference(record, expected), "");
}

TEST(StandardInputValueReaders, ReadingALabelAgainReplacesItsWholeList)
{
    const Parent first("<value>1</value>");
    const Parent second("<value>2</value>");
    ConstructionVariables record;
    // Starts with three entries, so that both appending to the list and overwriting only its first
    // entry would be seen.
    record.labelledDoubles["value"] = {5.0, 6.0, 7.0};
    StandardInput::addDoubleToConstructionVariables(record, first.node(), "value", 0.0);
    EXPECT_EQ(record.labelledDoubles.at("value"), std::vector<double>{1.0});
    StandardInput::addDoubleToConstructionVariables(record, second.node(), "value", 0.0);
    EXPECT_EQ(record.labelledDoubles.at("value"), std::vector<double>{2.0});
}

// What the readers look up is marked; the rest is listed once, at its highest unread element.
TEST(StandardInputValueReaders, ElementsThatNoReaderConsultedAreListedOnceInDocumentOrder)
{
    // Of the five children, d and list are looked up, and the v inside list is read along with it.
    // The child deeper is not named because typo above it already is, and i appears although it is
    // a proper number, since nobody asked for it.
    const Parent parent("<d>1</d><typo>2<deeper/></typo><list><v>1</v></list><i>3</i><late/>");
    // Created before the readers run, as look-ups are noted only while it is there.
    const ElementValueReading::Reading reading("set-up.xml");
    ConstructionVariables record;
    StandardInput::addDoubleToConstructionVariables(record, parent.node(), "d", 0.0);
    StandardInput::addDoubleVectorToConstructionVariables(record, parent.node(), "list", {});
    // Looking for an element that does not exist marks nothing and must not add an entry to the
    // list.
    StandardInput::addIntToConstructionVariables(record, parent.node(), "absent", 0);
    // Parent is the document's root here, as the set-up's root element is for the reader.
    std::vector<std::string> unread;
    for (const pugi::xml_node element : reading.unconsultedElements(parent.node()))
    {
        unread.push_back(ElementValueReading::elementPath(element));
    }
    EXPECT_EQ(unread, (std::vector<std::string>{"parent/typo", "parent/i", "parent/late"}));
}

// The record has the two type fields and no labelled values: an empty difference rules out any
// further label.
TEST(StandardInputRecord, NamesTheReaderOnly)
{
    ConstructionVariables expected;
    expected.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::UserInputReader;
    expected.realisationType = "StandardInput";
    EXPECT_EQ(recordDifference(StandardInput().createConstructionVariables(), expected), "");
}

} // namespace
} // namespace Kavrino
