#pragma once

#include <chrono>
#include <iosfwd>
#include <memory>
#include <string>

namespace Kavrino
{

// The one console line that tells where a long run stands: the simulated time reached of the finish,
// the percentage, the time steps so far and the wall time, rewritten in place about once a second.
// It exists on a terminal only. While it is shown, any text written to std::cout or std::cerr clears
// it first, so every console text appears as without it; the destructor clears it for good. When
// standard output is not a terminal it writes nothing, touches no stream and costs one test per step.
class ProgressLine
{
public:
    using Clock = std::chrono::steady_clock;

    // Lets the lines of this process show on a terminal; the program entry calls it, so that runs
    // inside tests and benchmarks never write one.
    static void allowInThisProcess();

    // Active when allowed and standard output is a terminal.
    explicit ProgressLine(double finishSeconds);
    // Active when `terminal` says so, whatever standard output is; rewrites at most once per `interval`
    // and not before the first interval has passed.
    ProgressLine(double finishSeconds, bool terminal, Clock::duration interval);
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    // Clears the line and gives the two streams their own buffers back.
    ~ProgressLine();

    // Called after every completed time step.
    void update(double elapsedSeconds, long long numberOfTimeSteps)
    {
        if (active)
        {
            updateOnTerminal(elapsedSeconds, numberOfTimeSteps);
        }
    }

    // The line's text, e.g. "Simulated 900 s of 1800 s (50.0 %), 120 time steps, wall time 0:01:05".
    static std::string text(double elapsedSeconds, double finishSeconds, long long numberOfTimeSteps,
                            Clock::duration wallTime);

    // Clears a shown line: carriage return and erase to the end of the line.
    static const char* const clearingSequence;

private:
    class ClearingBuffer;

    static bool& allowed();

    void updateOnTerminal(double elapsedSeconds, long long numberOfTimeSteps);
    // Clears a shown line, flushed at once: the other stream may write to the terminal unbuffered.
    void clear();

    const bool active;
    const double finishSeconds;
    const Clock::duration interval;
    const Clock::time_point start;
    Clock::time_point nextRewrite;
    // The terminal's own buffer of std::cout, which the line and the clearing write to.
    std::streambuf* terminal = nullptr;
    std::streambuf* ownErrorBuffer = nullptr;
    bool shown = false;
    std::unique_ptr<ClearingBuffer> outputBuffer;
    std::unique_ptr<ClearingBuffer> errorBuffer;
};

} // namespace Kavrino
