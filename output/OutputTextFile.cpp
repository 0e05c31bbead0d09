#include "output/OutputTextFile.h"

#include <fstream>
#include <locale>
#include <sstream>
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
    std::ofstream stream(fileName, std::ios::out | mode);
    if (!stream.is_open())
    {
        return false;
    }
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    // The buffer reaches the device only here, so a full disk is seen by the close.
    stream.close();
    return !stream.fail();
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

} // namespace Kavrino
