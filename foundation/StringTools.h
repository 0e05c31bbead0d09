#pragma once

#include <map>
#include <string>
#include <vector>

namespace Kavrino
{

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

    // Spreadsheets and value lists
    static std::map<std::string, std::vector<std::string>> tabDelimitedSpreadsheetFileToStringMap(const std::string& path);
    static std::vector<bool> stringVectorToBoolVector(std::vector<std::string> texts);
    static std::vector<double> stringVectorToDoubleVector(std::vector<std::string> texts);
    static std::vector<int> stringVectorToIntVector(std::vector<std::string> texts);
};

}
