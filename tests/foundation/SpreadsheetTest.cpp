/*
 * Checks how StringTools turns tab-delimited text into a table keyed by header, and how it
 * converts lists of texts to numbers, booleans and month numbers. The table tests write their text
 * to a temporary file through the Spreadsheet fixture and let StringTools read it back from the
 * path, so line ends and byte-order marks pass through a real file. Failures are compared as whole
 * messages, which thrownText takes from a lambda that makes the failing call. The ValueLists and
 * MonthNames tests need no files and call the conversions directly.
 */
#include "foundation/StringTools.h"
#include "support/TemporaryFolderTest.h"
#include "support/ThrownText.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

using Kavrino::StringTools;
using Kavrino::nothingThrown;
using Kavrino::thrownText;
using Kavrino::TemporaryFolderTest;

namespace
{

using Table = std::map<std::string, std::vector<std::string>>;

// The path and a closing line feed are appended where this text is compared.
const std::string noRowMessage =
    "The following file does not contain any row with the minimum number of entries defined by the header line:\n";


// Fixture that gives each written text a file of its own in the temporary folder. GoogleTest
// builds a new fixture object for each test, so the numbering of the files starts again at
// sheet1.txt.
class Spreadsheet : public TemporaryFolderTest
{
protected:
    Spreadsheet() : TemporaryFolderTest("kavrino_spreadsheet") {}
    // Hides the two-argument writeFile of the base class, which is why the call inside is
    // qualified. It returns the path, which tests need when the expected message or result
    // contains it.
    std::string writeFile(const std::string& content)
    {
        return TemporaryFolderTest::writeFile("sheet" + std::to_string(++files) + ".txt", content);
    }
    Table read(const std::string& content) { return StringTools::tabDelimitedSpreadsheetFileToStringMap(writeFile(content)); }

    // Raised before use, so several calls within one test never reuse a file name.
    int files = 0;
};

}

TEST_F(Spreadsheet, SurplusCellsAreIgnored)
{
    // The third cell of the row 4, 5, 6 has no header above it and is dropped without an error,
    // unlike a missing cell.
    const Table expected = {{"A", {"1", "4"}}, {"B", {"2", "5"}}};
    EXPECT_EQ(read("A\tB\n1\t2\n4\t5\t6\n"), expected);
}

TEST_F(Spreadsheet, LineEndsOfEveryKindAndBlankLinesReadAlike)
{
    // One expected table serves all four texts: CR LF, lone CR, and two mixtures with blank lines
    // between the rows. The last text also has lines of only tabs or only a blank, which count as
    // blank lines and not as short rows.
    const Table expected = {{"A", {"1", "4"}}, {"B", {"2", "5"}}};
    for (const char* content : {
             "A\tB\r\n1\t2\r\n4\t5\t6\r\n",
             "A\tB\r1\t2\r4\t5\t6\r",
             "A\tB\n\n1\t2\n\r\n\r4\t5\t6",
             "A\tB\r\n\r\n1\t2\n\n\n\t\t\n \n\r\r4\t5\t6\n\n",
         })
    {
        EXPECT_EQ(read(content), expected);
    }
}

// A row with some cells but fewer than the header line would shift or lose a reach: it fails,
// naming its line as counted in the file (blank lines and every kind of line end included).
TEST_F(Spreadsheet, ShortRowsFailNamingTheirLine)
{
    // One text with the line number and the cell count that its error message must name.
    struct ShortRow
    {
        const char* content;
        int line;
        int cells;
    };
    for (const ShortRow& row : {ShortRow{"A\tB\n1\t2\n3\n4\t5\n", 3, 1},
                                ShortRow{"A\tB\r\n\r\n1\t2\r\n3\r\n", 4, 1},
                                ShortRow{"A\tB\r\r1\t2\r\t3\t\t\r", 4, 1},
                                ShortRow{"A\tB\tC\n1\t\t3\n", 2, 2}})
    {
        const std::string path = writeFile(row.content);
        // The rfind call with position 0 tests whether the text starts with three headers, which
        // decides the expected number of header cells.
        EXPECT_EQ(thrownText([&] { StringTools::tabDelimitedSpreadsheetFileToStringMap(path); }),
                  "Line " + std::to_string(row.line) + " holds " + std::to_string(row.cells) + " of the " +
                      (std::string(row.content).rfind("A\tB\tC", 0) == 0 ? "3" : "2") +
                      " cells that the header line defines in the following file:\n" + path + "\n")
            << row.content;
    }
}

TEST_F(Spreadsheet, RowsKnowTheirLines)
{
    const std::string path = writeFile("\xEF\xBB\xBF" "A\r\n\r\n1\r\n\t\n2\r3\n");
    const Kavrino::TabDelimitedSpreadsheet spreadsheet = StringTools::readTabDelimitedSpreadsheet(path);
    EXPECT_EQ(spreadsheet.path, path);
    EXPECT_EQ(spreadsheet.columns, (Table{{"A", {"1", "2", "3"}}}));
    // Entry i is the line of row i; skipped lines leave no entry but still raise the numbers after
    // them.
    EXPECT_EQ(spreadsheet.rowLines, (std::vector<int>{3, 5, 6}));
}

// As other tools export them: a byte-order mark, and blanks around the header texts.
TEST_F(Spreadsheet, AByteOrderMarkIsSkippedAndHeadersAreTrimmed)
{
    EXPECT_EQ(read("\xEF\xBB\xBF" "A \t B\n1\t2\n"), (Table{{"A", {"1"}}, {"B", {"2"}}}));
    // Only at the very start.
    EXPECT_EQ(read("A\n\xEF\xBB\xBF" "1\n"), (Table{{"A", {"\xEF\xBB\xBF" "1"}}}));
}

TEST_F(Spreadsheet, CellsAreNotTrimmedButRunsOfTabsSeparateLikeOne)
{
    // The blanks around 1 and after 4 survive in the cells, while the header text with blanks
    // around A becomes the plain key A.
    const Table expected = {{"A", {" 1 ", "3"}}, {"B", {"2", "4 "}}};
    EXPECT_EQ(read("\t A \t\tB\t\n\t 1 \t\t\t2\t\n3\t4 \n"), expected);

    // Leading and trailing tabs do not shift the columns: 1 still lands under A and 2 under B.
    EXPECT_EQ(read("A\tB\n\t1\t\t2\t\n"), (Table{{"A", {"1"}}, {"B", {"2"}}}));
}

TEST_F(Spreadsheet, RepeatedHeaderReceivesACellPerColumn)
{
    // Both columns append to the same key, row by row and from left to right. Two rows therefore
    // give X four values, so the length of a list equals the number of rows only if its header is
    // unique.
    EXPECT_EQ(read("X\tX\n1\t2\n3\t4\n"), (Table{{"X", {"1", "2", "3", "4"}}}));
    EXPECT_EQ(read("X\tY\tX\n1\t2\t3\n"), (Table{{"X", {"1", "3"}}, {"Y", {"2"}}}));
}

TEST_F(Spreadsheet, SingleHeaderSkipsARowOfTabsOrBlanks)
{
    // With one column a line of tabs or blanks could be taken for an empty cell; it is skipped
    // instead, and no empty text appears between 1 and 2.
    EXPECT_EQ(read("A\n1\n\t\t\n  \n2\n"), (Table{{"A", {"1", "2"}}}));
}

TEST_F(Spreadsheet, KeysComeInByteOrder)
{
    // The headers are deliberately out of order, because the map sorts its keys and the order of
    // the columns in the file is lost.
    const Table table = read("b\tB\ta\tA\n1\t2\t3\t4\n");
    std::vector<std::string> keys;
    for (const auto& entry : table)
    {
        keys.push_back(entry.first);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "B", "a", "b"}));
    // Sorting moves a key together with its values: a was the third column and still holds 3.
    EXPECT_EQ(table.at("a"), std::vector<std::string>{"3"});
}

TEST_F(Spreadsheet, FilesWithoutAcceptedRowFail)
{
    // The first line is the header line even if it is blank or holds only tabs. The last three
    // texts therefore fail although rows follow, since a blank start is not skipped in search of a
    // header.
    for (const std::string& content : {
             std::string(""),
             std::string("A\tB\n"),
             std::string("\nA\tB\n1\t2\n"),
             std::string("\r\nA\tB\r\n1\t2\r\n"),
             std::string("\t\t\n1\t2\n"),
         })
    {
        const std::string path = writeFile(content);
        EXPECT_EQ(thrownText([&] { StringTools::tabDelimitedSpreadsheetFileToStringMap(path); }),
                  noRowMessage + path + "\n");
    }
}

TEST_F(Spreadsheet, MissingFileOrFolderCannotBeFound)
{
    const std::string missing = (folder / "missing.txt").string();
    EXPECT_EQ(thrownText([&] { StringTools::tabDelimitedSpreadsheetFileToStringMap(missing); }),
              "Following file cannot be found:\n" + missing + "\n");
    // A folder exists but is no readable table, and it gets the same message as a missing file.
    const std::string folderPath = folder.string();
    EXPECT_EQ(thrownText([&] { StringTools::tabDelimitedSpreadsheetFileToStringMap(folderPath); }),
              "Following file cannot be found:\n" + folderPath + "\n");
}

TEST(ValueLists, DoublesReadWholeNumbersOnly)
{
    // White space is removed even inside a number, so "1 000" reads as 1000. Values beyond the
    // range of double become its largest finite value with the matching sign, not infinity.
    const std::vector<double> values = StringTools::stringVectorToDoubleVector(
        {"2.5e-3", " -3.25 \r\n", "1 000", "+.5", "7.", "1E+2", "1e400", "-1e400"});
    const std::vector<double> expected = {0.0025,
                                          -3.25,
                                          1000.0,
                                          0.5,
                                          7.0,
                                          100.0,
                                          std::numeric_limits<double>::max(),
                                          -std::numeric_limits<double>::max()};
    // The comparison is exact, so "2.5e-3" must give the very double that the literal 0.0025
    // gives.
    EXPECT_EQ(values, expected);
}

TEST(ValueLists, IntsCutTheFractionAndClampToTheRangeOfInt)
{
    // The fraction is cut towards zero, so -3.9 gives -3 and not -4, and ".5" gives 0.
    EXPECT_EQ(StringTools::stringVectorToIntVector({" 7 ", "1 000", "3.9", "-3.9", "-42", ".5", "99999999999", "-99999999999"}),
              (std::vector<int>{7, 1000, 3, -3, -42, 0, INT_MAX, INT_MIN}));
    EXPECT_TRUE(StringTools::stringVectorToDoubleVector({}).empty());
}

// What the leading-number reading took for a number (or for 0) before.
TEST(ValueLists, TextsThatAreNoWholeNumberFailWithTheirText)
{
    // Several of these start with a valid number, and "nan", "inf" and "0x10" are forms that
    // strtod accepts; the conversion refuses them all. "1e" and "1e+" fail because an exponent
    // needs digits.
    for (const char* text : {"12abc", "1,5", "abc", "-", "", " \t", ".", "1e", "1e+", "1.2.3", "--1", "nan", "inf",
                             "0x10", "1e5x", "3.9m"})
    {
        // The message quotes the text after all white space is removed, so the expected text is
        // trimmed the same way: " \t" is reported as an empty text.
        std::string trimmed = text;
        StringTools::trimString(trimmed);
        // The valid "1" in front shows that one bad element fails the whole list and that the
        // message names that element.
        EXPECT_EQ(thrownText([&] { StringTools::stringVectorToDoubleVector({"1", text}); }),
                  "String \"" + trimmed + "\" not recognisable as number.")
            << text;
    }
    // Exponents are refused here although the conversion to double accepts them. "7 apples" is
    // reported as "7apples".
    for (const char* text : {"1e3", "2E0", "x", "", "1,5", "7 apples"})
    {
        std::string trimmed = text;
        StringTools::trimString(trimmed);
        EXPECT_EQ(thrownText([&] { StringTools::stringVectorToIntVector({text}); }),
                  "String \"" + trimmed + "\" not recognisable as number.")
            << text;
    }
}

TEST(ValueLists, BoolsAreTrimmedBeforeConversion)
{
    // Trimming removes inner blanks too, so "f a l s e" is read as false.
    EXPECT_EQ(StringTools::stringVectorToBoolVector({" True\n", "f a l s e", "TRUE"}),
              (std::vector<bool>{true, false, true}));
    // Both "yes" and "bad" are invalid; the message names the first one in list order.
    EXPECT_EQ(thrownText([] { StringTools::stringVectorToBoolVector({"true", " y es ", "bad"}); }),
              "String \"yes\" not recognisable as bool.");
    EXPECT_EQ(thrownText([] { StringTools::stringVectorToBoolVector({"  "}); }),
              "String \"\" not recognisable as bool.");
}

TEST(MonthNames, ThreeLetterNamesMapToTheirNumbers)
{
    const std::map<std::string, int> expected = {{"Jan", 1}, {"Feb", 2}, {"Mar", 3}, {"Apr", 4},
                                                 {"May", 5}, {"Jun", 6}, {"Jul", 7}, {"Aug", 8},
                                                 {"Sep", 9}, {"Oct", 10}, {"Nov", 11}, {"Dec", 12}};
    // The function that creates a map and the one that gives access to a map must agree on the
    // same twelve entries.
    EXPECT_EQ(StringTools::createMapFromMonthStringToInt(), expected);
    EXPECT_EQ(StringTools::mapFromMonthStringToInt(), expected);
    for (int month = 1; month <= 12; ++month)
    {
        // Going from number to name and back must return the same number, which ties the two
        // directions together.
        EXPECT_EQ(StringTools::monthStringToInt(StringTools::monthIntToString(month)), month);
    }
}

TEST(MonthNames, UnknownNamesFailWithTheirText)
{
    // Names must match exactly in case and length. Nothing is trimmed, so " Dec" fails and the
    // message keeps its blank.
    for (const char* text : {"dec", "December", "", " Dec"})
    {
        EXPECT_EQ(thrownText([&] { StringTools::monthStringToInt(text); }),
                  std::string("String \"") + text +
                      "\" not mapped to month. Possiblities are Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec.");
    }
}
