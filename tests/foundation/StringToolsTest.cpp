/*
 * Pins down the text helpers of StringTools by comparing exact results for small inputs: trimming,
 * splitting, removing characters, handling paths, and converting booleans and months. Many helpers
 * change their argument in place, so the table-driven tests work on a copy and keep the input for
 * the failure message. Errors are checked as complete texts through thrownText. Only the test for
 * existing files uses the temporary folder fixture; the others need no files on disk.
 */
#include "foundation/StringTools.h"
#include "support/TemporaryFolderTest.h"
#include "support/ThrownText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using Kavrino::StringTools;
using Kavrino::nothingThrown;
using Kavrino::thrownText;
using Kavrino::TemporaryFolderTest;

namespace
{


// Supplies the temporary folder and writeFile to the test that needs real files.
class StringToolsFiles : public TemporaryFolderTest
{
protected:
    StringToolsFiles() : TemporaryFolderTest("kavrino_stringtools") {}
};

}

TEST(StringToolsTrim, TrimStringRemovesEveryWhiteSpaceCharacterAnywhere)
{
    // All six ASCII white space characters go, wherever they stand. The byte A0, a non-breaking
    // blank in Latin-1, and other bytes above 7F must stay, even where char is signed and they are
    // negative.
    const struct
    {
        std::string input;
        std::string expected;
    } cases[] = {
        {"\t a b\tc \n", "abc"},
        {"  12 345 \r\n", "12345"},
        {"Bedrock Channel", "BedrockChannel"},
        {" \t\r\n\v\f ", ""},
        {"a\vb\fc", "abc"},
        {std::string("x\xA0y"), std::string("x\xA0y")},
        {std::string("\xE4 \xFF"), std::string("\xE4\xFF")},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        // trimString overwrites its argument, while the failure message still needs the input.
        std::string text = c.input;
        StringTools::trimString(text);
        EXPECT_EQ(text, c.expected) << "input: '" << c.input << "'";
    }
}

TEST(StringToolsTrim, KeepingAllBlanksRemovesOnlyCarriageReturnLineFeedAndTab)
{
    // Blanks stay even at the ends, and so do vertical tab and form feed, which trimString would
    // remove.
    std::string text = " a\tb \r\n\v\f";
    StringTools::trimStringKeepingAllBlanks(text);
    EXPECT_EQ(text, " ab \v\f");
}

TEST(StringToolsTrim, KeepingInternalBlanksStripsOnlyOuterBlanks)
{
    // Tabs and line ends go everywhere, blanks only at the ends. In "\t two \t words\t" the inner
    // tab vanishes but the blanks on both sides of it stay, which leaves two blanks between the
    // words.
    const struct
    {
        std::string input;
        std::string expected;
    } cases[] = {
        {"  two words \r\n", "two words"},
        {"   ", ""},
        {"\t two \t words\t", "two  words"},
        {"a", "a"},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        std::string text = c.input;
        StringTools::trimStringKeepingInternalBlanks(text);
        EXPECT_EQ(text, c.expected) << "input: '" << c.input << "'";
        // The copying variant must return the same result and leave its argument as it was.
        const std::string original = c.input;
        EXPECT_EQ(StringTools::trimStringCopyKeepingInternalBlanks(original), c.expected);
        EXPECT_EQ(original, c.input);
    }
}

TEST(StringToolsCharacters, SplitStringHasLineReaderSemantics)
{
    // A separator ends a piece, as a line feed ends a line for std::getline, so a final separator
    // opens no further empty piece. "a," gives the same as "a", while "a,," gives one empty piece
    // after the a. An empty text gives no pieces at all, and blanks around pieces are kept.
    const struct
    {
        std::string input;
        std::vector<std::string> expected;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {",", {""}},
        {"a,,b", {"a", "", "b"}},
        {",a", {"", "a"}},
        {"a,", {"a"}},
        {"a,,", {"a", ""}},
        {" a , b ", {" a ", " b "}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(StringTools::splitString(c.input, ','), c.expected) << "input: '" << c.input << "'";
    }
}

TEST(StringToolsCharacters, RemoveAdjacentDuplicatesCollapsesRunsOfTheCharacterOnly)
{
    // Only neighbouring copies of the given character shrink to one. The "aa" stays when the tab
    // is asked for, and "abab" stays because its two a are not adjacent.
    const struct
    {
        std::string input;
        char c;
        std::string expected;
    } cases[] = {
        {"a\t\t\tb\t\tc", '\t', "a\tb\tc"},
        {"aab", '\t', "aab"},
        {"aab\t\t", 'a', "ab\t\t"},
        {"\n\n\nx\n", '\n', "\nx\n"},
        {"xxxx", 'x', "x"},
        {"", 'x', ""},
        {"abab", 'a', "abab"},
    };
    for (const auto& c : cases)
    {
        std::string text = c.input;
        StringTools::removeAdjacentDuplicatesOfCertainCharacter(text, c.c);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(StringToolsCharacters, RemovingAndCountingCharacters)
{
    EXPECT_EQ(StringTools::countCharacter("a\tb\tc", '\t'), 2);
    EXPECT_EQ(StringTools::countCharacter("", '\t'), 0);

    // Unlike the collapsing of runs, this removes every occurrence, including the last character.
    std::string text = "a-b--c-";
    StringTools::removeCharacter(text, '-');
    EXPECT_EQ(text, "abc");

    // Each call takes at most one character: "xxaxx" becomes "xaxx" and then "xax".
    std::string ends = "xxaxx";
    StringTools::removeSingleCertainCharacterFromBeginning(ends, 'x');
    StringTools::removeSingleCertainCharacterFromEnd(ends, 'x');
    EXPECT_EQ(ends, "xax");
    // The a stands in the middle and at neither end, so both calls leave the text unchanged.
    StringTools::removeSingleCertainCharacterFromBeginning(ends, 'a');
    StringTools::removeSingleCertainCharacterFromEnd(ends, 'a');
    EXPECT_EQ(ends, "xax");

    // An empty text has no first or last character to compare and must stay empty.
    std::string empty;
    StringTools::removeSingleCertainCharacterFromBeginning(empty, 'x');
    StringTools::removeSingleCertainCharacterFromEnd(empty, 'x');
    EXPECT_EQ(empty, "");
}

TEST(StringToolsPaths, MakeStringEndWithOneSlash)
{
    // An empty text becomes "/", which names the root folder, so callers that mean the current
    // folder must not pass an empty text. A backslash does not count as the slash, so one is added
    // after it.
    const struct
    {
        std::string input;
        std::string expected;
    } cases[] = {
        {"out", "out/"}, {"out///", "out/"}, {"/", "/"}, {"///", "/"}, {"", "/"}, {"out\\", "out\\/"},
    };
    for (const auto& c : cases)
    {
        std::string text = c.input;
        StringTools::makeStringEndWithOneSlash(text);
        EXPECT_EQ(text, c.expected) << "input: '" << c.input << "'";
    }
}

TEST(StringToolsPaths, FolderExtractionAndForwardSlashes)
{
    // The text is cut at the last separator of either kind, and the separator goes too. The other
    // separators keep their form.
    EXPECT_EQ(StringTools::extractPathToFolder("C:\\data/run/input.xml"), "C:\\data/run");
    EXPECT_EQ(StringTools::extractPathToFolder("C:/data\\input.xml"), "C:/data");
    // Without a separator the whole text comes back, so the result can be a file name and not a
    // folder.
    EXPECT_EQ(StringTools::extractPathToFolder("input.xml"), "input.xml");
    // A file directly under the root gives an empty text, since the only slash is cut off.
    EXPECT_EQ(StringTools::extractPathToFolder("/input.xml"), "");
    EXPECT_EQ(StringTools::extractPathToFolderAndEnsureForwardSlashes("C:\\data\\input.xml"), "C:/data");

    // Each backslash is replaced one for one, so the double one becomes a double slash and is not
    // merged.
    std::string path = "a\\b\\\\c/d";
    StringTools::ensureForwardSlashes(path);
    EXPECT_EQ(path, "a/b//c/d");
}

TEST(StringToolsPaths, GetFullPathIsAbsoluteAndLexicallyNormal)
{
    // Relative inputs are resolved against the working directory, so the expected texts are built
    // from it at run time. The work is done on the text alone: none of the named files has to
    // exist.
    const std::string here = std::filesystem::current_path().string();
    const struct
    {
        std::string input;
        std::string expected;
    } cases[] = {
        {"no/such/file.xml", here + "/no/such/file.xml"},
        {"a/../b.xml", here + "/b.xml"},
        {"./a/./b.xml", here + "/a/b.xml"},
        {"/x//y/./z/../w.xml", "/x/y/w.xml"},
        {"/x/y/", "/x/y/"},
        {"/../x", "/x"},
        {"/with blank/a\\b.xml", "/with blank/a\\b.xml"},
    };
    // Among the cases, ".." at the root stays at the root, a final slash survives, and a backslash
    // is an ordinary character here, not a separator.
    for (const auto& c : cases)
    {
        EXPECT_EQ(StringTools::getFullPath(c.input), c.expected) << "input: '" << c.input << "'";
    }
}

TEST(StringToolsPaths, GetFullPathRefusesEmptyAndTooLongResults)
{
    EXPECT_EQ(thrownText([] { StringTools::getFullPath(""); }), "The following partial path is invalid:\n\n");

    // Slash plus 258 letters makes 259 characters, the longest result accepted; one letter more
    // makes 260 and is refused.
    const std::string longest = "/" + std::string(258, 'a');
    EXPECT_EQ(StringTools::getFullPath(longest), longest);

    const std::string tooLong = "/" + std::string(259, 'a');
    EXPECT_EQ(thrownText([&] { StringTools::getFullPath(tooLong); }),
              "The following partial path is invalid:\n" + tooLong + "\n");

    // The limit applies to the absolute result, not to what was typed.
    const std::string relative(260 - std::filesystem::current_path().string().size() - 1, 'r');
    // With a working directory of 20 characters, relative has 239 letters: short by itself, but 20
    // + 1 + 239 = 260 as an absolute path. The message quotes the text as passed in, not the
    // absolute path.
    EXPECT_EQ(thrownText([&] { StringTools::getFullPath(relative); }),
              "The following partial path is invalid:\n" + relative + "\n");
    // Normalising first can bring a long text below the limit.
    EXPECT_EQ(StringTools::getFullPath("/" + std::string(300, 'a') + "/../b"), "/b");
}

TEST_F(StringToolsFiles, FileExistsForReadableFilesButNotForFolders)
{
    const std::string file = writeFile("present.txt", "x");
    EXPECT_TRUE(StringTools::fileExists(file));
    EXPECT_TRUE(StringTools::fileExists(file.c_str()));
    // A file of zero length still counts as existing.
    EXPECT_TRUE(StringTools::fileExists(writeFile("empty.txt", "")));
    EXPECT_FALSE(StringTools::fileExists((folder / "absent.txt").string()));
    // A folder gives false with and without a final slash, so a true result means a file and not
    // just an existing path.
    EXPECT_FALSE(StringTools::fileExists(folder.string()));
    EXPECT_FALSE(StringTools::fileExists(folder.string() + "/"));
    EXPECT_FALSE(StringTools::fileExists(std::string()));
    // The cast makes this a call with a C string, like the one with c_str() above. A null pointer
    // must give false.
    EXPECT_FALSE(StringTools::fileExists(static_cast<const char*>(nullptr)));
}

TEST(StringToolsFixedTexts, StringToBoolAcceptsExactlySixTexts)
{
    for (const char* text : {"true", "True", "TRUE"})
    {
        EXPECT_TRUE(StringTools::stringToBool(text)) << text;
    }
    for (const char* text : {"false", "False", "FALSE"})
    {
        EXPECT_FALSE(StringTools::stringToBool(text)) << text;
    }
    // No trimming happens here, so a blank in front or a line feed behind makes the text invalid.
    // stringVectorToBoolVector accepts such texts because it trims them first.
    for (const char* text : {" true", "tRUE", "1", "", "true\n"})
    {
        EXPECT_EQ(thrownText([&] { StringTools::stringToBool(text); }),
                  std::string("String \"") + text + "\" not recognisable as bool.");
    }
}

TEST(StringToolsFixedTexts, BoolAndMonthTexts)
{
    // The three function names differ only in the case of "string", and that case is the case of
    // the result.
    EXPECT_EQ(StringTools::boolTo_string(true), "true");
    EXPECT_EQ(StringTools::boolTo_string(false), "false");
    EXPECT_EQ(StringTools::boolTo_String(true), "True");
    EXPECT_EQ(StringTools::boolTo_String(false), "False");
    EXPECT_EQ(StringTools::boolTo_STRING(true), "TRUE");
    EXPECT_EQ(StringTools::boolTo_STRING(false), "FALSE");

    const std::vector<std::string> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int month = 1; month <= 12; ++month)
    {
        // Months count from 1 and the vector from 0, hence the shift by one.
        EXPECT_EQ(StringTools::monthIntToString(month), months[month - 1]);
    }
    // 0 and 13 are the nearest values outside the range on either side.
    for (int month : {0, 13, -1})
    {
        EXPECT_EQ(thrownText([&] { StringTools::monthIntToString(month); }),
                  "Invalid month integer. Possibilities are 1 to 12.");
    }
}
