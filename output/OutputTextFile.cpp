#include "output/OutputTextFile.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <locale>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>

namespace Kavrino
{

namespace
{

// The number a table line begins with (the text before its first tab), read in the classic format.
std::optional<double> leadingNumberOf(std::string_view line)
{
    const std::string_view cell = line.substr(0, line.find('\t'));
    double value = 0.0;
    const char* const end = cell.data() + cell.size();
    const std::from_chars_result read = std::from_chars(cell.data(), end, value);
    if (cell.empty() || read.ec != std::errc() || read.ptr != end)
    {
        return std::nullopt;
    }
    return value;
}

bool isClosingBar(std::string_view line)
{
    return line.find_first_not_of('=') == std::string_view::npos;
}

} // namespace

OutputTextFile::OutputTextFile(std::string fileName) : fileName(std::move(fileName))
{
}

void OutputTextFile::replaceContent(const std::string& text) const
{
    if (!tryReplaceContent(text))
    {
        throwCannotBeWritten();
    }
}

void OutputTextFile::append(const std::string& text) const
{
    if (!tryAppend(text))
    {
        throwCannotBeWritten();
    }
}

bool OutputTextFile::tryReplaceContent(const std::string& text) const
{
    return write(text, std::ios::trunc);
}

bool OutputTextFile::tryAppend(const std::string& text) const
{
    return write(text, std::ios::app);
}

void OutputTextFile::throwCannotBeWritten() const
{
    throw std::string("Following output file cannot be opened for writing:\n") + fileName + "\n";
}

bool OutputTextFile::write(const std::string& text, std::ios::openmode mode) const
{
    // A text that only partly reaches the file (a full disk) is cut off again, so the table keeps
    // whole lines only and a line written later is not glued to a fragment.
    std::error_code noSize;
    const std::uintmax_t sizeBefore = (mode & std::ios::app) ? std::filesystem::file_size(fileName, noSize) : 0;
    std::ofstream stream(fileName, std::ios::out | mode);
    if (!stream.is_open())
    {
        return false;
    }
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    // The buffer reaches the device only here, so a full disk is seen by the close.
    stream.close();
    if (!stream.fail())
    {
        return true;
    }
    std::error_code ignored;
    if (!noSize && std::filesystem::is_regular_file(fileName, ignored))
    {
        std::filesystem::resize_file(fileName, sizeBefore, ignored);
    }
    return false;
}

bool OutputTextFile::beginTable(const std::string& header, double startSeconds, const std::string& startText,
                                bool closingBars) const
{
    if (startSeconds > 0.0 && continueTable(header, startSeconds, startText, closingBars))
    {
        return true;
    }
    replaceContent(header);
    return false;
}

bool OutputTextFile::continueTable(const std::string& header, double startSeconds, const std::string& startText,
                                   bool closingBars) const
{
    std::error_code noFile;
    if (!std::filesystem::is_regular_file(fileName, noFile))
    {
        return false;
    }
    std::ifstream in(fileName, std::ios::binary);
    std::string beginning(header.size(), '\0');
    if (!in.read(beginning.data(), static_cast<std::streamsize>(beginning.size())) || beginning != header)
    {
        return false;
    }
    const double start = leadingNumberOf(startText).value_or(startSeconds);

    // One pass: the kept part is the run of data lines before the start that follows the header,
    // and ends at the first other line; a closing bar within it neither ends nor extends it.
    std::uintmax_t keptBytes = header.size();
    std::uintmax_t readBytes = header.size();
    bool cut = false;
    bool linesReplaced = false;
    std::string line;
    while (std::getline(in, line))
    {
        // A last line without its line end is a line cut short, never a data line.
        const bool complete = !in.eof();
        readBytes += line.size() + (complete ? 1 : 0);
        const bool bar = complete && closingBars && isClosingBar(line);
        if (!cut && !bar)
        {
            const std::optional<double> seconds = complete ? leadingNumberOf(line) : std::nullopt;
            cut = !(seconds && *seconds < start);
        }
        if (!cut)
        {
            keptBytes = bar ? keptBytes : readBytes;
        }
        else if (!bar)
        {
            linesReplaced = true;
        }
    }
    if (in.bad())
    {
        throwCannotBeWritten();
    }
    in.close();

    if (linesReplaced)
    {
        const OutputTextFile copy(copyNameBeforeRunFrom(startSeconds));
        std::error_code notCopied;
        if (!std::filesystem::copy_file(fileName, copy.getFileName(), notCopied))
        {
            copy.throwCannotBeWritten();
        }
    }
    if (keptBytes < readBytes)
    {
        std::error_code notCut;
        std::filesystem::resize_file(fileName, keptBytes, notCut);
        if (notCut)
        {
            throwCannotBeWritten();
        }
    }
    return true;
}

std::string OutputTextFile::copyNameBeforeRunFrom(double startSeconds) const
{
    std::ostringstream seconds;
    seconds.imbue(std::locale::classic());
    seconds.setf(std::ios::fixed, std::ios::floatfield);
    seconds.precision(3);
    seconds << startSeconds;
    const std::filesystem::path file(fileName);
    const std::string stem = (file.parent_path() / file.stem()).string() + "_BeforeRunFrom" + seconds.str() + "s";
    const std::string extension = file.extension().string();
    std::string name = stem + extension;
    std::error_code ignored;
    for (int number = 2; std::filesystem::exists(name, ignored); ++number)
    {
        name = stem + "_" + std::to_string(number) + extension;
    }
    return name;
}

void setOutputNumberFormat(std::ostream& stream, int precisionForOutput)
{
    stream.imbue(std::locale::classic());
    stream.setf(std::ios::scientific, std::ios::floatfield);
    stream.precision(precisionForOutput);
}

std::string toDefaultFormattedString(double value)
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << value;
    return stream.str();
}

std::vector<std::string> toDefaultFormattedStrings(const std::vector<double>& values)
{
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (double value : values)
    {
        texts.push_back(toDefaultFormattedString(value));
    }
    return texts;
}

} // namespace Kavrino
