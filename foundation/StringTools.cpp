/*
 * Collects helpers for paths, text clean-up, conversion between text and bool, number or month,
 * and the reading of tab-delimited tables. The table reader builds on the splitting and trimming
 * helpers and returns its cells as text; the vector conversions then turn such columns into typed
 * values. Number conversions share one rule for what counts as a number. Unusable input is mostly
 * reported by throwing a std::string message, while textToDouble and textToInt return false
 * instead.
 */
#include "foundation/StringTools.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <sstream>
#include <system_error>
#include <type_traits>
#include <utility>

namespace Kavrino
{

namespace
{

// Longest accepted absolute path (the result buffer of the original platform held 260 characters).
constexpr std::string::size_type maximumFullPathLength = 259;

// An ifstream opens a folder on Linux; a folder is never a readable file here.
bool isFolder(const std::string& path)
{
    // With an error code passed in, a path that does not exist gives false instead of an
    // exception.
    std::error_code error;
    return std::filesystem::is_directory(std::filesystem::path(path), error);
}

// The six characters the "C" locale classifies as white space.
bool isCWhiteSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Unlike splitString, n delimiters always give n+1 pieces (an empty text gives one empty piece).
std::vector<std::string> splitIntoAllPieces(const std::string& text, char delimiter)
{
    // Example: "a,b," gives "a", "b" and "", where splitString gives only "a" and "b". The table
    // reader needs the exact count to compare a row with its headers.
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    while (true)
    {
        const std::string::size_type end = text.find(delimiter, start);
        if (end == std::string::npos)
        {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Sign, digits with at most one decimal point, and (where allowed) an exponent with at least one digit.
bool isPlainNumber(const std::string& text, bool exponentAllowed)
{
    std::string::size_type i = 0;
    // The bounds test is part of the lambda, so the loops below stop at the end of the text by
    // themselves.
    const auto isDigit = [&text](std::string::size_type at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    {
        ++i;
    }
    bool digits = false;
    for (; isDigit(i); ++i)
    {
        digits = true;
    }
    if (i < text.size() && text[i] == '.')
    {
        for (++i; isDigit(i); ++i)
        {
            digits = true;
        }
    }
    // At least one digit is needed on either side of the point: "5." and ".5" pass, "." and "+" do
    // not.
    if (!digits)
    {
        return false;
    }
    if (exponentAllowed && i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        {
            ++i;
        }
        if (!isDigit(i))
        {
            return false;
        }
        while (isDigit(i))
        {
            ++i;
        }
    }
    // Anything left over, as in "12abc", makes the text no number.
    return i == text.size();
}

// Stream extraction in the classic locale from a text of the number rule: an int stops at the
// decimal point, and a value beyond the range becomes the largest of its sign.
template <typename Value>
bool extractNumber(std::string text, Value& value)
{
    // Inner blanks go as well, so "1 000" is read as 1000.
    StringTools::trimString(text);
    // The exponent is allowed for floating-point targets only: "1e3" is refused for an int,
    // whereas "3.7" passes and gives 3.
    if (!isPlainNumber(text, std::is_floating_point_v<Value>))
    {
        return false;
    }
    std::istringstream stream(text);
    // The decimal sign stays a point and no digit grouping applies, whatever the global locale is.
    stream.imbue(std::locale::classic());
    // Extraction reads nothing from ".5" as an int: its whole part is 0.
    Value extracted = Value();
    stream >> extracted;
    value = extracted;
    return true;
}

// One unreadable text, including an empty one, throws and discards the whole result; otherwise
// there is one value per text, in the same order.
template <typename Value>
std::vector<Value> extractEach(std::vector<std::string> texts)
{
    std::vector<Value> result;
    result.reserve(texts.size());
    for (std::string& text : texts)
    {
        Value value = Value();
        if (!extractNumber(text, value))
        {
            // extractNumber trimmed its own copy, so the text is trimmed again here for the
            // message.
            StringTools::trimString(text);
            throw "String \"" + text + "\" not recognisable as number.";
        }
        result.push_back(value);
    }
    return result;
}

}

// Makes the path absolute from the current folder and resolves "." and ".." purely as text, so the
// path need not exist. For instance "a/../b" becomes the current folder followed by "b".
std::string StringTools::getFullPath(std::string path)
{
    std::string fullPath;
    try
    {
        fullPath = std::filesystem::absolute(std::filesystem::path(path)).lexically_normal().string();
    }
    catch (const std::filesystem::filesystem_error&)
    {
        // The empty text sends this failure to the same message as a path that is too long.
        fullPath.clear();
    }
    if (fullPath.empty() || fullPath.size() > maximumFullPathLength)
    {
        std::ostringstream message;
        message << "The following partial path is invalid:\n" << path << "\n";
        throw message.str();
    }
    return fullPath;
}

void StringTools::ensureForwardSlashes(std::string& path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
}

// Cuts at the last separator of either kind: "a/b.txt" gives "a", and "/b.txt" gives an empty
// text. A path without a separator comes back unchanged, not empty.
std::string StringTools::extractPathToFolder(const std::string& path)
{
    const std::string::size_type lastSeparator = path.find_last_of("/\\");
    if (lastSeparator == std::string::npos)
    {
        return path;
    }
    return path.substr(0, lastSeparator);
}

std::string StringTools::extractPathToFolderAndEnsureForwardSlashes(const std::string& path)
{
    std::string folder = extractPathToFolder(path);
    ensureForwardSlashes(folder);
    return folder;
}

// Only forward slashes count, so backslashes have to be replaced beforehand. An empty text becomes
// "/", "a" becomes "a/" and "a///" becomes "a/".
void StringTools::makeStringEndWithOneSlash(std::string& path)
{
    if (path.empty() || path.back() != '/')
    {
        path.push_back('/');
        return;
    }
    while (path.size() > 1 && path[path.size() - 2] == '/')
    {
        path.pop_back();
    }
}

bool StringTools::fileExists(const char* path)
{
    // Null has to be caught before the std::string is built, which must not be given a null
    // pointer.
    if (path == nullptr)
    {
        return false;
    }
    const std::string pathText(path);
    if (isFolder(pathText))
    {
        return false;
    }
    // Existence is tested by opening for reading, so a file that is there but cannot be opened
    // counts as missing.
    std::ifstream file(pathText);
    const bool readable = file.is_open() && !file.fail() && !file.bad();
    file.close();
    return readable;
}

bool StringTools::fileExists(const std::string& path)
{
    return fileExists(path.c_str());
}

// At most one character goes: "//a" becomes "/a".
void StringTools::removeSingleCertainCharacterFromBeginning(std::string& text, char c)
{
    if (!text.empty() && text.front() == c)
    {
        text.erase(0, 1);
    }
}

void StringTools::removeSingleCertainCharacterFromEnd(std::string& text, char c)
{
    if (!text.empty() && text.back() == c)
    {
        text.pop_back();
    }
}

void StringTools::removeCharacter(std::string& text, char c)
{
    text.erase(std::remove(text.begin(), text.end(), c), text.end());
}

int StringTools::countCharacter(const std::string& text, char c)
{
    return static_cast<int>(std::count(text.begin(), text.end(), c));
}

// Runs shrink to one character while separate occurrences stay: with c = 'x', "axxxbx" becomes
// "axbx".
void StringTools::removeAdjacentDuplicatesOfCertainCharacter(std::string& text, char c)
{
    // One pass: a c directly behind a kept c is dropped.
    std::string::size_type kept = 0;
    for (std::string::size_type i = 0; i < text.size(); ++i)
    {
        if (text[i] == c && kept > 0 && text[kept - 1] == c)
        {
            continue;
        }
        // kept never passes i, so writing in place does not overwrite a character that is still to
        // be read.
        text[kept++] = text[i];
    }
    text.resize(kept);
}

// An empty text gives no piece and a delimiter at the end adds none, but leading and doubled
// delimiters do give empty pieces: ",a" gives "" and "a".
std::vector<std::string> StringTools::splitString(const std::string& text, char delimiter)
{
    std::vector<std::string> pieces;
    std::istringstream stream(text);
    std::string piece;
    while (std::getline(stream, piece, delimiter))
    {
        pieces.push_back(piece);
    }
    return pieces;
}

// Removes these three characters everywhere in the text, not only at its ends; ordinary blanks
// stay.
void StringTools::trimStringKeepingAllBlanks(std::string& text)
{
    removeCharacter(text, '\r');
    removeCharacter(text, '\n');
    removeCharacter(text, '\t');
}

void StringTools::trimStringKeepingInternalBlanks(std::string& text)
{
    // This has to come first: a tab or line end outside the blanks would otherwise keep them from
    // being found at the ends. Thus "  a b \t" becomes "a b".
    trimStringKeepingAllBlanks(text);
    const std::string::size_type first = text.find_first_not_of(' ');
    if (first == std::string::npos)
    {
        text.clear();
        return;
    }
    const std::string::size_type last = text.find_last_not_of(' ');
    text = text.substr(first, last - first + 1);
}

std::string StringTools::trimStringCopyKeepingInternalBlanks(std::string text)
{
    trimStringKeepingInternalBlanks(text);
    return text;
}

// Removes white space inside the text too, so " a b " becomes "ab"; use
// trimStringKeepingInternalBlanks where words must stay apart.
void StringTools::trimString(std::string& text)
{
    trimStringKeepingAllBlanks(text);
    text.erase(std::remove_if(text.begin(), text.end(),
                              [](char c) { return isCWhiteSpace(static_cast<unsigned char>(c)); }),
               text.end());
}

// Accepts exactly these six spellings and does not trim, so "true " throws; callers with padded
// text trim first, as stringVectorToBoolVector does.
bool StringTools::stringToBool(std::string text)
{
    if (text == "true" || text == "True" || text == "TRUE")
    {
        return true;
    }
    if (text == "false" || text == "False" || text == "FALSE")
    {
        return false;
    }
    std::ostringstream message;
    message << "String \"" << text << "\" not recognisable as bool.";
    throw message.str();
}

// The spellings of this function and its two siblings are all accepted by stringToBool, so a
// written value can be read back.
std::string StringTools::boolTo_string(bool value)
{
    return value ? "true" : "false";
}

std::string StringTools::boolTo_String(bool value)
{
    return value ? "True" : "False";
}

std::string StringTools::boolTo_STRING(bool value)
{
    return value ? "TRUE" : "FALSE";
}

std::string StringTools::monthIntToString(int month)
{
    static const char* const monthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The range test protects the array access below, which shifts month 1 to index 0.
    if (month < 1 || month > 12)
    {
        throw std::string("Invalid month integer. Possibilities are 1 to 12.");
    }
    return monthNames[month - 1];
}

// Built from monthIntToString, so both directions of the conversion use the same names.
std::map<std::string, int> StringTools::createMapFromMonthStringToInt()
{
    std::map<std::string, int> result;
    for (int month = 1; month <= 12; ++month)
    {
        result.emplace(monthIntToString(month), month);
    }
    return result;
}

const std::map<std::string, int>& StringTools::mapFromMonthStringToInt()
{
    // Built at the first call and shared by later ones.
    static const std::map<std::string, int> table = createMapFromMonthStringToInt();
    return table;
}

// The match is exact: "Jan" gives 1, while "jan" and "January" throw.
int StringTools::monthStringToInt(const std::string& month)
{
    const std::map<std::string, int>& table = mapFromMonthStringToInt();
    const std::map<std::string, int>::const_iterator found = table.find(month);
    if (found == table.end())
    {
        std::ostringstream message;
        message << "String \"" << month
                << "\" not mapped to month. Possiblities are Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec.";
        throw message.str();
    }
    return found->second;
}

// On false the value is left as the caller set it.
bool StringTools::textToDouble(std::string text, double& value)
{
    return extractNumber(std::move(text), value);
}

// Digits behind a decimal point are cut off, not rounded: "2.9" gives 2 and "-2.9" gives -2.
bool StringTools::textToInt(std::string text, int& value)
{
    return extractNumber(std::move(text), value);
}

// Takes the first line as headers and stores the cells below column by column under them. Blank
// lines are skipped, cells beyond the headers are ignored and a row with too few cells throws.
TabDelimitedSpreadsheet StringTools::readTabDelimitedSpreadsheet(const std::string& path)
{
    std::ifstream file;
    // For a folder the stream stays closed, which leads to the message below.
    if (!isFolder(path))
    {
        // Binary mode: CR, LF and CRLF line ends are told apart below, not by the runtime.
        file.open(path, std::ios::in | std::ios::binary);
    }
    if (!file.is_open() || file.fail())
    {
        std::ostringstream message;
        message << "Following file cannot be found:\n" << path << "\n";
        throw message.str();
    }
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    file.close();
    // A UTF-8 byte order mark would otherwise become part of the first header's key.
    if (content.compare(0, 3, "\xEF\xBB\xBF") == 0)
    {
        content.erase(0, 3);
    }

    TabDelimitedSpreadsheet spreadsheet;
    spreadsheet.path = path;
    std::map<std::string, std::vector<std::string>>& table = spreadsheet.columns;
    // Rows are filled by position, while the map sorts by name. The pointers stay valid as further
    // headers are added because std::map does not move its elements.
    std::vector<std::vector<std::string>*> columnsInHeaderOrder;
    bool isHeaderLine = true;
    // Counts the header and blank lines too, so the number matches what a text editor shows.
    int lineNumber = 0;
    std::string::size_type start = 0;
    while (start < content.size())
    {
        ++lineNumber;
        std::string::size_type end = content.find_first_of("\r\n", start);
        if (end == std::string::npos)
        {
            end = content.size();
        }
        std::string line = content.substr(start, end - start);
        // A CRLF pair counts as one line end: in "a\r\nb" the end is at 1 and the next start at 3.
        // At the end of the content start moves past the size and the loop stops.
        start = end + (content.compare(end, 2, "\r\n") == 0 ? 2 : 1);

        // Several tabs in a row act as one separator, so "a\t\tb" holds two cells. Merging first
        // leaves at most one tab at either end for the next two calls.
        removeAdjacentDuplicatesOfCertainCharacter(line, '\t');
        removeSingleCertainCharacterFromBeginning(line, '\t');
        removeSingleCertainCharacterFromEnd(line, '\t');
        const bool blank = line.find_first_not_of(" \t\v\f") == std::string::npos;
        if (isHeaderLine)
        {
            // Blank lines above the header line leave the file without headers.
            isHeaderLine = false;
            for (std::string& header : splitString(line, '\t'))
            {
                trimStringKeepingInternalBlanks(header);
                // A repeated header shares its key but keeps its own column.
                std::vector<std::string>& column = table.emplace(header, std::vector<std::string>()).first->second;
                // For a repeated header emplace hands back the vector already stored, so that
                // vector is listed once per occurrence.
                columnsInHeaderOrder.push_back(&column);
            }
            continue;
        }
        if (columnsInHeaderOrder.empty() || blank)
        {
            continue;
        }
        const std::vector<std::string> cells = splitIntoAllPieces(line, '\t');
        // Checked before a cell is stored, so a row is taken over as a whole or not at all. With
        // three headers a row of two cells throws, and of four cells the last is dropped.
        if (cells.size() < columnsInHeaderOrder.size())
        {
            std::ostringstream message;
            message << "Line " << lineNumber << " holds " << cells.size() << " of the " << columnsInHeaderOrder.size()
                    << " cells that the header line defines in the following file:\n"
                    << path << "\n";
            throw message.str();
        }
        for (std::size_t i = 0; i < columnsInHeaderOrder.size(); ++i)
        {
            columnsInHeaderOrder[i]->push_back(cells[i]);
        }
        // Entry i is the file line of data row i, which differs from i as soon as blank lines were
        // skipped.
        spreadsheet.rowLines.push_back(lineNumber);
    }

    // Each stored row adds to every column, so looking at one column is enough to tell whether
    // there was a row.
    if (table.empty() || table.begin()->second.empty())
    {
        std::ostringstream message;
        message << "The following file does not contain any row with the minimum number of entries defined by the header line:\n"
                << path << "\n";
        throw message.str();
    }
    return spreadsheet;
}

// For callers that need the cells only; the path and the row lines are dropped.
std::map<std::string, std::vector<std::string>> StringTools::tabDelimitedSpreadsheetFileToStringMap(const std::string& path)
{
    return readTabDelimitedSpreadsheet(path).columns;
}

std::vector<bool> StringTools::stringVectorToBoolVector(std::vector<std::string> texts)
{
    std::vector<bool> result;
    result.reserve(texts.size());
    for (std::string& text : texts)
    {
        // Trimming makes padded cells such as " True " acceptable; a text that still does not
        // match throws.
        trimString(text);
        result.push_back(stringToBool(text));
    }
    return result;
}

std::vector<double> StringTools::stringVectorToDoubleVector(std::vector<std::string> texts)
{
    return extractEach<double>(std::move(texts));
}

// Follows the rule of textToInt for each text, but throws where that returns false.
std::vector<int> StringTools::stringVectorToIntVector(std::vector<std::string> texts)
{
    return extractEach<int>(std::move(texts));
}

}
