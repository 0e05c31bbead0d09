#pragma once

#include <map>
#include <string>
#include <vector>

namespace Kavrino
{

// A tab-delimited spreadsheet as read from its file: the cell texts by column header, and where each
// data row stands in the file, for messages that name a cell.
struct TabDelimitedSpreadsheet
{
    std::string path;
    std::map<std::string, std::vector<std::string>> columns;
    // The line (counted from 1, blank lines included) of each data row, in row order.
    std::vector<int> rowLines;
};

// Stateless string, path and file helpers, the value-list conversions and the
// tab-delimited spreadsheet reader. Operations taking a non-const reference
// change their argument in place; failures are thrown as message texts.
class StringTools
{
public:
    StringTools() = delete;

    // Paths and files
    static std::string getFullPath(std::string path);
    static void ensureForwardSlashes(std::string& path);
    static std::string extractPathToFolder(const std::string& path);
    static std::string extractPathToFolderAndEnsureForwardSlashes(const std::string& path);
    static void makeStringEndWithOneSlash(std::string& path);
    static bool fileExists(const char* path);
    static bool fileExists(const std::string& path);

    // Characters
    static void removeSingleCertainCharacterFromBeginning(std::string& text, char c);
    static void removeSingleCertainCharacterFromEnd(std::string& text, char c);
    static void removeCharacter(std::string& text, char c);
    static int countCharacter(const std::string& text, char c);
    static void removeAdjacentDuplicatesOfCertainCharacter(std::string& text, char c);
    static std::vector<std::string> splitString(const std::string& text, char delimiter);

    // Trimming
    static void trimStringKeepingAllBlanks(std::string& text);
    static void trimStringKeepingInternalBlanks(std::string& text);
    static std::string trimStringCopyKeepingInternalBlanks(std::string text);
    static void trimString(std::string& text);

    // Fixed texts
    static bool stringToBool(std::string text);
    static std::string boolTo_string(bool value);
    static std::string boolTo_String(bool value);
    static std::string boolTo_STRING(bool value);
    static std::string monthIntToString(int month);
    static int monthStringToInt(const std::string& month);
    static std::map<std::string, int> createMapFromMonthStringToInt();
    // Built on first use, so no other static initialiser can see it empty.
    static const std::map<std::string, int>& mapFromMonthStringToInt();

    // Numbers. The one rule of the set-up readers: the text, all whitespace removed by trimString,
    // is an optional sign and digits with at most one decimal point, for a double followed by an
    // optional exponent, and nothing else. An int keeps the whole part ("3.9" reads 3); a value
    // beyond the range of the type gives its largest value of that sign. False for any other text,
    // the empty one included; `value` is then left alone.
    static bool textToDouble(std::string text, double& value);
    static bool textToInt(std::string text, int& value);

    // Spreadsheets and value lists. A UTF-8 byte-order mark at the start is skipped; CR LF, lone CR
    // and LF end lines; runs of tabs separate like one tab and outer tabs vanish; header texts lose
    // their outer blanks, cells are kept as written. Lines blank after that are skipped; any other
    // line with fewer cells than the header line fails, naming the file and the line.
    static TabDelimitedSpreadsheet readTabDelimitedSpreadsheet(const std::string& path);
    static std::map<std::string, std::vector<std::string>> tabDelimitedSpreadsheetFileToStringMap(const std::string& path);
    static std::vector<bool> stringVectorToBoolVector(std::vector<std::string> texts);
    // By the number rule; the first text that is no number fails: "String "<text>" not recognisable as number."
    static std::vector<double> stringVectorToDoubleVector(std::vector<std::string> texts);
    static std::vector<int> stringVectorToIntVector(std::vector<std::string> texts);
};

}
