#pragma once

#include <ios>
#include <ostream>
#include <string>
#include <vector>

namespace Kavrino
{

// One output file of the tables, opened and closed around every write. Each write hands over a
// whole header or line composed beforehand, and a write that fails part way (a full disk) is cut
// back to the file's earlier end, so a failed line leaves no fragment for the next line to be glued to.
class OutputTextFile
{
public:
    explicit OutputTextFile(std::string fileName);

    const std::string& getFileName() const { return fileName; }

    // Truncate the file, then write the text; append the text. Both throw
    // "Following output file cannot be opened for writing:\n" + file name + "\n" when the file
    // cannot be opened or the text does not reach it (a full device shows only at the close).
    void replaceContent(const std::string& text) const;
    void append(const std::string& text) const;
    // The same without throwing: false when the text did not reach the file.
    bool tryReplaceContent(const std::string& text) const;
    bool tryAppend(const std::string& text) const;
    [[noreturn]] void throwCannotBeWritten() const;

    // Begins a table with its header. A run that starts later than 0 s (startSeconds) continues a
    // file that begins with that header: it keeps the header and the lines before the first one that
    // is not a data line whose elapsed seconds (its first cell) are smaller than startText read as
    // a number (the start as the table writes it, so a line written at the start itself counts as at
    // the start). Closing bars (lines of "=" only) count as kept only where a kept line follows them.
    // When a line other than a closing bar is dropped, the whole old file is first copied beside it
    // (copyNameBeforeRunFrom). Any other file, and every file of a run that starts at 0 s, is replaced
    // by the header. Returns whether the file was continued. Throws as replaceContent, naming the
    // copy when that cannot be written.
    bool beginTable(const std::string& header, double startSeconds, const std::string& startText,
                    bool closingBars) const;
    // The file name with "_BeforeRunFrom" + the start seconds with three decimals + "s" before its
    // extension ("elevation_BeforeRunFrom1235.354s.txt"), followed by "_2", "_3", ... when a file of
    // that name exists already.
    std::string copyNameBeforeRunFrom(double startSeconds) const;

private:
    bool write(const std::string& text, std::ios::openmode mode) const;
    bool continueTable(const std::string& header, double startSeconds, const std::string& startText,
                       bool closingBars) const;

    std::string fileName;
};

// The number format of all output files: classic locale, scientific notation with the given number
// of digits after the decimal point. Set once per stream; it stays in force for the stream's life.
void setOutputNumberFormat(std::ostream& stream, int precisionForOutput);

// A number in the default notation with six significant digits (0.002, 1e-05), for column names.
std::string toDefaultFormattedString(double value);
// The same for each value, in order (the grain diameters in column names).
std::vector<std::string> toDefaultFormattedStrings(const std::vector<double>& values);

} // namespace Kavrino
