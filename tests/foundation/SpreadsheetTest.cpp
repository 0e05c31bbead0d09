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

const std::string noRowMessage =
    "The following file does not contain any row with the minimum number of entries defined by the header line:\n";


class Spreadsheet : public TemporaryFolderTest
{
protected:
    Spreadsheet() : TemporaryFolderTest("kavrino_spreadsheet") {}
    std::string writeFile(const std::string& content)
    {
        return TemporaryFolderTest::writeFile("sheet" + std::to_string(++files) + ".txt", content);
    }
    Table read(const std::string& content) { return StringTools::tabDelimitedSpreadsheetFileToStringMap(writeFile(content)); }

    int files = 0;
};

}

TEST_F(Spreadsheet, ShortRowsAreSkippedAndSurplusCellsIgnored)
{
    const Table expected = {{"A", {"1", "4"}}, {"B", {"2", "5"}}};
    EXPECT_EQ(read("A\tB\n1\t2\n3\n4\t5\t6\n"), expected);
}

TEST_F(Spreadsheet, LineEndsOfEveryKindAndBlankLinesReadAlike)
{
    const Table expected = {{"A", {"1", "4"}}, {"B", {"2", "5"}}};
    for (const char* content : {
             "A\tB\r\n1\t2\r\n3\r\n4\t5\t6\r\n",
             "A\tB\r1\t2\r3\r4\t5\t6\r",
             "A\tB\n\n1\t2\n\r\n\r3\n4\t5\t6",
             "A\tB\r\n\r\n1\t2\n\n\n3\r\r4\t5\t6\n\n",
         })
    {
        EXPECT_EQ(read(content), expected);
    }
}

TEST_F(Spreadsheet, CellsAreNotTrimmedButRunsOfTabsSeparateLikeOne)
{
    const Table expected = {{" A ", {" 1 ", "3"}}, {"B", {"2", "4 "}}};
    EXPECT_EQ(read("\t A \t\tB\t\n\t 1 \t\t\t2\t\n3\t4 \n"), expected);

    EXPECT_EQ(read("A\tB\n\t1\t\t2\t\n"), (Table{{"A", {"1"}}, {"B", {"2"}}}));
}

TEST_F(Spreadsheet, RepeatedHeaderReceivesACellPerColumn)
{
    EXPECT_EQ(read("X\tX\n1\t2\n3\t4\n"), (Table{{"X", {"1", "2", "3", "4"}}}));
    EXPECT_EQ(read("X\tY\tX\n1\t2\t3\n"), (Table{{"X", {"1", "3"}}, {"Y", {"2"}}}));
}

TEST_F(Spreadsheet, SingleHeaderTakesARowOfTabsAsOneEmptyCell)
{
    EXPECT_EQ(read("A\n1\n\t\t\n2\n"), (Table{{"A", {"1", "", "2"}}}));
}

TEST_F(Spreadsheet, KeysComeInByteOrder)
{
    const Table table = read("b\tB\ta\tA\n1\t2\t3\t4\n");
    std::vector<std::string> keys;
    for (const auto& entry : table)
    {
        keys.push_back(entry.first);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "B", "a", "b"}));
    EXPECT_EQ(table.at("a"), std::vector<std::string>{"3"});
}

TEST_F(Spreadsheet, FilesWithoutAcceptedRowFail)
{
    for (const std::string& content : {
             std::string(""),
             std::string("A\tB\n"),
             std::string("A\tB\n1\n2\n"),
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
    const std::string folderPath = folder.string();
    EXPECT_EQ(thrownText([&] { StringTools::tabDelimitedSpreadsheetFileToStringMap(folderPath); }),
              "Following file cannot be found:\n" + folderPath + "\n");
}

TEST(ValueLists, DoublesReadTheLeadingNumber)
{
    const std::vector<double> values = StringTools::stringVectorToDoubleVector(
        {"12abc", "1,5", "2.5e-3", " -3.25 \r\n", "1 000", "abc", "-", "1e400", "-1e400"});
    const std::vector<double> expected = {12.0,
                                          1.0,
                                          0.0025,
                                          -3.25,
                                          1000.0,
                                          0.0,
                                          0.0,
                                          std::numeric_limits<double>::max(),
                                          -std::numeric_limits<double>::max()};
    EXPECT_EQ(values, expected);
}

TEST(ValueLists, IntsReadTheLeadingNumberAndClampToTheRangeOfInt)
{
    EXPECT_EQ(StringTools::stringVectorToIntVector({" 7 ", "1 000", "x", "1.5", "-42", "99999999999", "-99999999999"}),
              (std::vector<int>{7, 1000, 0, 1, -42, INT_MAX, INT_MIN}));
}

TEST(ValueLists, EmptyElementsGiveZeroAndNeverRepeatThePreviousValue)
{
    EXPECT_EQ(StringTools::stringVectorToDoubleVector({"", "5.5", " \t", "x", "", "7"}),
              (std::vector<double>{0.0, 5.5, 0.0, 0.0, 0.0, 7.0}));
    EXPECT_EQ(StringTools::stringVectorToIntVector({"", "5", "\r\n", "6", ""}), (std::vector<int>{0, 5, 0, 6, 0}));
    EXPECT_TRUE(StringTools::stringVectorToDoubleVector({}).empty());
}

TEST(ValueLists, BoolsAreTrimmedBeforeConversion)
{
    EXPECT_EQ(StringTools::stringVectorToBoolVector({" True\n", "f a l s e", "TRUE"}),
              (std::vector<bool>{true, false, true}));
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
    EXPECT_EQ(StringTools::createMapFromMonthStringToInt(), expected);
    EXPECT_EQ(StringTools::mapFromMonthStringToInt(), expected);
    for (int month = 1; month <= 12; ++month)
    {
        EXPECT_EQ(StringTools::monthStringToInt(StringTools::monthIntToString(month)), month);
    }
}

TEST(MonthNames, UnknownNamesFailWithTheirText)
{
    for (const char* text : {"dec", "December", "", " Dec"})
    {
        EXPECT_EQ(thrownText([&] { StringTools::monthStringToInt(text); }),
                  std::string("String \"") + text +
                      "\" not mapped to month. Possiblities are Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec.");
    }
}
