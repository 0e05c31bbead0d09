#include "output/OutputTextFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>
#include <system_error>
#include <utility>

namespace Kavrino
{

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
