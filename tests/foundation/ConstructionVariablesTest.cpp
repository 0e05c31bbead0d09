/*
 * Checks that a nested record of labelled values copies deeply, converts its field names to and
 * from text, and prints in one fixed format. The copy and assignment cases build the same tree
 * with makeTree, change one side, and compare the other with a freshly built tree through the
 * recursive expectSameRecord. The print cases send std::cout into a string while printToCout runs
 * and compare the whole dump. Stream state and the global locale belong to the process, so two
 * guard classes put them back at the end of their scope.
 */
#include "foundation/ConstructionVariables.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <ios>
#include <iostream>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

#include "support/ThrownText.h"

using Kavrino::CombinerVariables;
using Kavrino::ConstructionVariables;
using Kavrino::thrownText;
using Types = ConstructionVariables::ConstructionVariableTypes;
using Combiners = CombinerVariables::TypesOfCombinersAndInterfaces;

namespace
{

// Redirects std::cout into a buffer and restores its buffer and format state afterwards.
class CoutCapture
{
public:
    // Members are initialised in declaration order, so captured already exists when its buffer is
    // handed to std::cout. savedFormat is a stream without a buffer that only holds format state.
    CoutCapture() : savedFormat(nullptr), savedBuffer(std::cout.rdbuf(captured.rdbuf()))
    {
        // copyfmt copies flags, width, precision, fill and locale but not the buffer, so it makes
        // no difference that the buffer has already been swapped.
        savedFormat.copyfmt(std::cout);
    }
    ~CoutCapture()
    {
        // This also takes back a locale that a test imbued into std::cout.
        std::cout.copyfmt(savedFormat);
        // Must happen here, because captured is destroyed right after this body and std::cout
        // would be left pointing at a dead buffer.
        std::cout.rdbuf(savedBuffer);
    }
    std::string text() const { return captured.str(); }

private:
    // Keep this declared before savedBuffer, whose initialiser uses it.
    std::ostringstream captured;
    std::ios savedFormat;
    std::streambuf* savedBuffer;
};

// Groups thousands with '.' and uses ',' as the decimal point, to show a foreign locale leaks nowhere.
struct ForeignPunctuation : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds the char of value 3, not the digit. The last group size repeats, so 1234567
    // would come out as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
    // Visible only when a stream has boolalpha set.
    std::string do_truename() const override { return "yes"; }
};

class GlobalLocaleGuard
{
public:
    // std::locale::global returns the locale it replaces, so one call both installs the new one
    // and saves the old one. Streams that already exist keep their own locale.
    explicit GlobalLocaleGuard(const std::locale& replacement) : saved(std::locale::global(replacement)) {}
    ~GlobalLocaleGuard() { std::locale::global(saved); }

private:
    std::locale saved;
};

// Compares two records field by field and descends into nested ones. The where text grows into a
// path such as copy/strata[1]/grainTypes[0], so a failure names the record it came from. A failing
// ASSERT leaves only the current call; the callers carry on.
void expectSameRecord(const ConstructionVariables& actual, const ConstructionVariables& expected, const std::string& where)
{
    EXPECT_EQ(actual.interfaceOrCombinerType, expected.interfaceOrCombinerType) << where;
    EXPECT_EQ(actual.realisationType, expected.realisationType) << where;
    EXPECT_EQ(actual.labelledDoubles, expected.labelledDoubles) << where;
    EXPECT_EQ(actual.labelledInts, expected.labelledInts) << where;
    EXPECT_EQ(actual.labelledBools, expected.labelledBools) << where;
    EXPECT_EQ(actual.labelledStrings, expected.labelledStrings) << where;
    // Equal sizes are required before both maps are walked in step, otherwise actualEntry could
    // run past the end.
    ASSERT_EQ(actual.labelledObjects.size(), expected.labelledObjects.size()) << where;
    auto actualEntry = actual.labelledObjects.begin();
    for (const auto& expectedEntry : expected.labelledObjects)
    {
        ASSERT_EQ(actualEntry->first, expectedEntry.first) << where;
        // Guards the indexing below, which uses the expected length on both vectors.
        ASSERT_EQ(actualEntry->second.size(), expectedEntry.second.size()) << where << "/" << expectedEntry.first;
        for (std::size_t i = 0; i < expectedEntry.second.size(); ++i)
        {
            expectSameRecord(actualEntry->second[i], expectedEntry.second[i], where + "/" + expectedEntry.first + "[" + std::to_string(i) + "]");
        }
        ++actualEntry;
    }
}

// Three levels: top -> grains -> grain type.
ConstructionVariables makeTree()
{
    // The tree is built from the innermost record outwards, since each braced list stores copies
    // and later changes to grainType or grains would not reach the tree.
    ConstructionVariables grainType;
    grainType.interfaceOrCombinerType = Combiners::GrainType;
    grainType.realisationType = "NormalGrains";
    grainType.labelledDoubles["fractionalAbundance"] = {0.25, 0.75};

    ConstructionVariables grains;
    grains.interfaceOrCombinerType = Combiners::Grains;
    grains.labelledObjects["grainTypes"] = {grainType};

    ConstructionVariables top;
    top.interfaceOrCombinerType = Combiners::RiverReachProperties;
    top.realisationType = "";
    top.labelledDoubles["length"] = {12.5};
    top.labelledInts["cellID"] = {1001};
    top.labelledBools["isMargin"] = {false, true};
    top.labelledStrings["name"] = {"upper reach"};
    // The same record is entered twice, giving two equal but separate children that tests can
    // change one at a time.
    top.labelledObjects["strata"] = {grains, grains};
    return top;
}

std::string dumpOf(const ConstructionVariables& record)
{
    // The returned string is built before capture is destroyed, so the text survives the restoring
    // of std::cout.
    CoutCapture capture;
    record.printToCout();
    return capture.text();
}

// Separates the sections of a dump; a shorter line of four dashes comes before each labelled
// entry.
const std::string dashes = "--------------------------\n";

}

TEST(ConstructionVariables, DefaultRecordIsEmptyWithFixedType)
{
    const ConstructionVariables record;
    EXPECT_EQ(record.interfaceOrCombinerType, Combiners::Kavrino);
    EXPECT_TRUE(record.realisationType.empty());
    EXPECT_TRUE(record.labelledDoubles.empty());
    EXPECT_TRUE(record.labelledInts.empty());
    EXPECT_TRUE(record.labelledBools.empty());
    EXPECT_TRUE(record.labelledObjects.empty());
    EXPECT_TRUE(record.labelledStrings.empty());
    // Copying an untyped record reads a defined value.
    const ConstructionVariables copy(record);
    EXPECT_EQ(copy.interfaceOrCombinerType, Combiners::Kavrino);
}

TEST(ConstructionVariables, CopyIsDeepAndIndependentOfItsSource)
{
    const ConstructionVariables source = makeTree();
    ConstructionVariables copy(source);
    expectSameRecord(copy, source, "copy");

    // The three changes hit different depths: a number in the innermost record, a text one level
    // down, and the length of a top-level list. Sharing at any of these levels would show up in
    // source.
    copy.labelledObjects.at("strata").at(1).labelledObjects.at("grainTypes").at(0).labelledDoubles.at("fractionalAbundance").at(0) = 9.0;
    copy.labelledObjects.at("strata").at(0).realisationType = "changed";
    copy.labelledDoubles.at("length").push_back(1.0);
    expectSameRecord(source, makeTree(), "source after changing the copy");
}

TEST(ConstructionVariables, AssignmentIsDeepAndReplacesThePreviousContents)
{
    const ConstructionVariables source = makeTree();
    ConstructionVariables target;
    target.interfaceOrCombinerType = Combiners::TimeSeries;
    target.realisationType = "old";
    // Labels missing from source reveal an assignment that merges into the target instead of
    // replacing its contents.
    target.labelledDoubles["onlyInTarget"] = {1.0};
    target.labelledObjects["onlyInTarget"] = {ConstructionVariables()};

    target = source;
    expectSameRecord(target, source, "assigned");

    target.labelledObjects.at("strata").at(0).labelledObjects.at("grainTypes").at(0).realisationType = "TracerGrains";
    expectSameRecord(source, makeTree(), "source after changing the target");
}

TEST(ConstructionVariables, SelfAssignmentLeavesEveryFieldUnchanged)
{
    ConstructionVariables record = makeTree();
    ConstructionVariables& alias = record;
    // Both sides are the same object, so an assignment that cleared its target before copying
    // would leave the record empty.
    record = alias;
    expectSameRecord(record, makeTree(), "self-assigned");
}

TEST(ConstructionVariables, AssigningANestedRecordToItsParentDescendsSafely)
{
    // The source lives inside the target; it must be copied before the target's contents are released.
    ConstructionVariables record = makeTree();
    record = record.labelledObjects.at("strata").at(1);
    // The child is copied out of a temporary tree before that tree is destroyed at the end of the
    // statement.
    ConstructionVariables expected = makeTree().labelledObjects.at("strata").at(1);
    expectSameRecord(record, expected, "after first descent");

    // Again the source is a child of the target, this time given up by move. The record ends as
    // the leaf with fractions 0.25 and 0.75.
    record = std::move(record.labelledObjects.at("grainTypes").at(0));
    expected = makeTree().labelledObjects.at("strata").at(1).labelledObjects.at("grainTypes").at(0);
    expectSameRecord(record, expected, "after moving descent");
}

TEST(ConstructionVariableTypes, EveryMemberHasItsFieldNameAsText)
{
    // Listed in enumeration order, which the running counter below relies on.
    const std::pair<Types, const char*> table[] = {
        {Types::interfaceOrCombinerType, "interfaceOrCombinerType"},
        {Types::realisationType, "realisationType"},
        {Types::labelledDoubles, "labelledDoubles"},
        {Types::labelledInts, "labelledInts"},
        {Types::labelledBools, "labelledBools"},
        {Types::labelledObjects, "labelledObjects"},
        {Types::labelledStrings, "labelledStrings"},
    };
    const auto created = ConstructionVariables::createMapForConstructionVariableTypes();
    EXPECT_EQ(created.size(), 7u);
    int value = 0;
    for (const auto& entry : table)
    {
        // Pins the numbers 0 to 6, so reordering or inserting members fails here.
        EXPECT_EQ(static_cast<int>(entry.first), value++);
        EXPECT_EQ(ConstructionVariables::constructionVariableTypeToString(entry.first), entry.second);
        EXPECT_EQ(ConstructionVariables::stringToConstructionVariableType(entry.second), entry.first);
        // Checked with ASSERT because at() on the next line would throw for a missing text.
        ASSERT_EQ(created.count(entry.second), 1u) << entry.second;
        EXPECT_EQ(created.at(entry.second), entry.first);
    }
    EXPECT_EQ(ConstructionVariables::mapForConstructionVariableTypes(), created);
}

TEST(ConstructionVariableTypes, ValueOutsideTheEnumerationThrows)
{
    // 7 is the first value past the last member, and -1 the one just before the first.
    for (int value : {7, -1, 1000})
    {
        EXPECT_EQ(thrownText([&] { ConstructionVariables::constructionVariableTypeToString(static_cast<Types>(value)); }),
                  "Invalid construction variable type");
    }
}

TEST(ConstructionVariableTypes, OnlyTheExactTextsAreParsed)
{
    // Plain auto makes a copy, so this is a snapshot that later insertions into the table cannot
    // change.
    const auto before = ConstructionVariables::mapForConstructionVariableTypes();
    for (const char* text : {"LabelledObjects", "labelledObjects ", " labelledObjects", "", "labelledobjects", "labelledObject"})
    {
        EXPECT_EQ(thrownText([&] { ConstructionVariables::stringToConstructionVariableType(text); }),
                  "String not mapped to construction variable type.") << "\"" << text << "\"";
    }
    // A rejected text never enters the table.
    EXPECT_EQ(ConstructionVariables::mapForConstructionVariableTypes(), before);
}

TEST(ConstructionVariablesPrintToCout, EmptyRecord)
{
    ConstructionVariables record;
    record.interfaceOrCombinerType = Combiners::NumericRootFinder;
    record.realisationType = "BrentMethod";
    // Section headings are printed even when the section has no entries.
    EXPECT_EQ(dumpOf(record),
              dashes + dashes +
              "interfaceOrCombinerType: NumericRootFinder\n"
              "realisationType: BrentMethod\n" +
              dashes + "labelledDoubles:\n" +
              dashes + "labelledInts:\n" +
              dashes + "labelledBools:\n" +
              dashes + "labelledObjects:\n" +
              dashes + "labelledStrings:\n" +
              dashes + dashes);
}

TEST(ConstructionVariablesPrintToCout, EntriesInByteOrderAndDefaultNumberFormat)
{
    ConstructionVariables record;
    record.interfaceOrCombinerType = Combiners::Grains;
    // Upper-case letters have smaller byte values than lower-case ones, so the order is Zeta,
    // alpha, special, zeta, whatever the order of insertion.
    record.labelledDoubles["zeta"] = {1.5, 2};
    // The default format keeps six significant digits: 1234567 becomes 1.23457e+06 while 123456
    // still fits, and 0.0001 stays plain while 0.00001 becomes 1e-05.
    record.labelledDoubles["Zeta"] = {1234567.0, 123456.0, 0.0001, 0.00001, -0.5, 3.14159265};
    // Each value is preceded by a space, so an empty list leaves the colon directly before the
    // semicolon.
    record.labelledDoubles["alpha"] = {};
    record.labelledDoubles["special"] = {std::numeric_limits<double>::infinity(), 1e300};
    record.labelledInts["b"] = {-3, 0, 2147483647};
    record.labelledInts["B"] = {1234567};
    record.labelledBools["flags"] = {true, false};
    // Nested records show only their label, neither their number nor their contents.
    record.labelledObjects["strata"] = {ConstructionVariables(), ConstructionVariables()};
    record.labelledObjects["Grains"] = {};
    // The empty text still gets its space, hence the two spaces before x.
    record.labelledStrings["name"] = {"two words", "", "x"};
    record.labelledStrings["Name"] = {"A"};

    const std::string expected =
        dashes + dashes +
        "interfaceOrCombinerType: Grains\n"
        "realisationType: \n" +
        dashes + "labelledDoubles:\n"
        "----\nZeta: 1.23457e+06 123456 0.0001 1e-05 -0.5 3.14159;\n"
        "----\nalpha:;\n"
        "----\nspecial: inf 1e+300;\n"
        "----\nzeta: 1.5 2;\n" +
        dashes + "labelledInts:\n"
        "----\nB: 1234567;\n"
        "----\nb: -3 0 2147483647;\n" +
        dashes + "labelledBools:\n"
        "----\nflags: 1 0;\n" +
        dashes + "labelledObjects:\n"
        "----\nGrains;\n"
        "----\nstrata;\n" +
        dashes + "labelledStrings:\n"
        "----\nName: A;\n"
        "----\nname: two words  x;\n" +
        dashes + dashes;

    EXPECT_EQ(dumpOf(record), expected);

    // Neither the stream's flags nor a foreign locale may change the dump.
    const std::locale foreign(std::locale::classic(), new ForeignPunctuation);
    // The global locale reaches streams created while printing; the imbue below reaches std::cout
    // itself.
    GlobalLocaleGuard globalLocale(foreign);
    CoutCapture capture;
    std::cout.imbue(foreign);
    // Any setting that got through would show: hex turns 1234567 into the digits 12d687, and fixed
    // with two decimals turns 1.5 into 1,50.
    std::cout << std::fixed << std::hex << std::showpos << std::boolalpha << std::setprecision(2) << std::setfill('*');
    // Width applies to the next formatted output only, so it would pad the start of the dump with
    // stars.
    std::cout.width(40);
    record.printToCout();
    EXPECT_EQ(capture.text(), expected);
}

TEST(ConstructionVariablesPrintToCout, InvalidTypeThrowsAfterTheTwoDashedLines)
{
    ConstructionVariables record;
    record.interfaceOrCombinerType = static_cast<Combiners>(47);
    record.labelledDoubles["x"] = {1.0};
    // Declared outside the lambda so that the text written before the throw can still be read;
    // dumpOf would lose it.
    CoutCapture capture;
    EXPECT_EQ(thrownText([&] { record.printToCout(); }), "Invalid type of combiners and interfaces");
    EXPECT_EQ(capture.text(), dashes + dashes);
}
