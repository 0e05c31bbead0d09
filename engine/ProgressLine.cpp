/*
 * Keeps one status line on the terminal by swapping the buffers of std::cout and std::cerr for
 * wrappers that erase the line before they pass text on. Updates bypass the wrappers and write
 * straight to the saved terminal buffer, so drawing the line does not trigger its own erasure. The
 * `shown` flag links both paths: an update sets it, and the next text on either stream or the
 * destructor resets it. Permission has to be granted before construction, because `active` is
 * fixed there.
 */
#include "engine/ProgressLine.h"

#include <cmath>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <locale>
#include <sstream>
#include <streambuf>

#include <sys/ioctl.h>
#include <unistd.h>

namespace Kavrino
{

const char* const ProgressLine::clearingSequence = "\r\033[K";

// Passes everything on to the stream's own buffer, clearing a shown line before the first character.
// It holds no characters itself, so texts keep their order with the line and between the streams.
class ProgressLine::ClearingBuffer : public std::streambuf
{
public:
    ClearingBuffer(ProgressLine& line, std::streambuf* target) : line(line), target(target) {}

    std::streambuf* getTarget() const { return target; }

protected:
    int_type overflow(int_type character) override
    {
        // An end-of-file argument carries no character, so the line stays and a value other than
        // end-of-file reports success.
        if (traits_type::eq_int_type(character, traits_type::eof()))
        {
            return traits_type::not_eof(character);
        }
        clearLine();
        return target->sputc(traits_type::to_char_type(character));
    }

    std::streamsize xsputn(const char* characters, std::streamsize count) override
    {
        clearLine();
        return target->sputn(characters, count);
    }

    int sync() override { return target->pubsync(); }

private:
    void clearLine() { line.clear(); }

    ProgressLine& line;
    std::streambuf* const target;
};

bool& ProgressLine::allowed()
{
    static bool allowedInThisProcess = false;
    return allowedInThisProcess;
}

void ProgressLine::allowInThisProcess()
{
    allowed() = true;
}

ProgressLine::ProgressLine(double finishSeconds)
    : ProgressLine(finishSeconds, allowed() && isatty(STDOUT_FILENO) == 1, std::chrono::seconds(1))
{
}

ProgressLine::ProgressLine(double finishSeconds, bool terminal, Clock::duration interval)
    : active(terminal), finishSeconds(finishSeconds), interval(interval), start(Clock::now()),
      nextRewrite(start + interval)
{
    if (!active)
    {
        return;
    }
    // Both original buffers are saved before either stream is redirected, since the wrappers
    // forward to them and the destructor restores them.
    this->terminal = std::cout.rdbuf();
    ownErrorBuffer = std::cerr.rdbuf();
    outputBuffer = std::make_unique<ClearingBuffer>(*this, this->terminal);
    errorBuffer = std::make_unique<ClearingBuffer>(*this, ownErrorBuffer);
    std::cout.rdbuf(outputBuffer.get());
    std::cerr.rdbuf(errorBuffer.get());
}

ProgressLine::~ProgressLine()
{
    if (!active)
    {
        return;
    }
    clear();
    // The streams get their buffers back before the members are destroyed, or they would be left
    // pointing at freed wrappers.
    std::cout.rdbuf(terminal);
    std::cerr.rdbuf(ownErrorBuffer);
}

void ProgressLine::clear()
{
    if (shown)
    {
        terminal->sputn(clearingSequence, static_cast<std::streamsize>(std::strlen(clearingSequence)));
        terminal->pubsync();
        shown = false;
    }
}

void ProgressLine::updateOnTerminal(double elapsedSeconds, long long numberOfTimeSteps)
{
    const Clock::time_point now = Clock::now();
    if (now < nextRewrite)
    {
        return;
    }
    // Counting from now, not from the passed deadline, avoids a burst of rewrites after one long
    // step.
    nextRewrite = now + interval;
    std::string line = text(elapsedSeconds, finishSeconds, numberOfTimeSteps, now - start);
    // A line longer than the terminal would wrap, and the carriage return reach back one row only.
    winsize size{};
    // With 80 columns a text of 95 characters is cut to 79; if the size query fails it stays
    // whole.
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 1 && line.size() >= size.ws_col)
    {
        line.resize(size.ws_col - 1u);
    }
    line = "\r" + line + "\033[K";
    terminal->sputn(line.data(), static_cast<std::streamsize>(line.size()));
    terminal->pubsync();
    shown = true;
}

std::string ProgressLine::text(double elapsedSeconds, double finishSeconds, long long numberOfTimeSteps,
                               Clock::duration wallTime)
{
    std::ostringstream line;
    line.imbue(std::locale::classic());
    line << std::fixed << std::setprecision(0) << "Simulated " << elapsedSeconds << " s of " << finishSeconds << " s";
    // A zero, negative or infinite finish allows no meaningful percentage, so that part is left
    // out.
    if (std::isfinite(finishSeconds) && finishSeconds > 0.0 && std::isfinite(elapsedSeconds))
    {
        line << " (" << std::setprecision(1) << 100.0 * elapsedSeconds / finishSeconds << " %)";
    }
    // Division and remainder split the whole seconds: 3725 gives 1, then 62 % 60 = 2, then 5,
    // printed as 1:02:05.
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(wallTime).count();
    line << ", " << numberOfTimeSteps << (numberOfTimeSteps == 1 ? " time step" : " time steps") << ", wall time "
         << seconds / 3600 << ':' << std::setfill('0') << std::setw(2) << seconds / 60 % 60 << ':' << std::setw(2)
         << seconds % 60;
    return line.str();
}

} // namespace Kavrino
