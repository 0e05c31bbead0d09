// The progress line as the console sees it: where it writes, what clears it, and its text.

#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>

#include "engine/ProgressLine.h"

namespace Kavrino
{
namespace
{

using namespace std::chrono_literals;

const std::string clear = "\r\033[K";

// Standard output and standard error captured in two buffers for the test's length.
class ProgressLineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ownOutput = std::cout.rdbuf(output.rdbuf());
        ownError = std::cerr.rdbuf(error.rdbuf());
    }
    void TearDown() override
    {
        std::cout.rdbuf(ownOutput);
        std::cerr.rdbuf(ownError);
    }

    static std::string shown(double elapsedSeconds, double finishSeconds, long long steps)
    {
        return "\r" + ProgressLine::text(elapsedSeconds, finishSeconds, steps, 0s) + "\033[K";
    }

    std::ostringstream output;
    std::ostringstream error;
    std::streambuf* ownOutput = nullptr;
    std::streambuf* ownError = nullptr;
};

TEST_F(ProgressLineTest, OffATerminalItWritesNothingAndLeavesTheStreamsAlone)
{
    {
        ProgressLine line(1800.0, false, 0s);
        EXPECT_EQ(std::cout.rdbuf(), output.rdbuf());
        EXPECT_EQ(std::cerr.rdbuf(), error.rdbuf());
        line.update(900.0, 10);
        std::cout << "report\n";
    }
    EXPECT_EQ(output.str(), "report\n");
    EXPECT_EQ(error.str(), "");
}

// Texts on either stream clear the line first (on standard output, where the line is); the line
// comes back at the next update, and is cleared for good at the end.
TEST_F(ProgressLineTest, EveryConsoleTextClearsTheShownLineFirst)
{
    {
        ProgressLine line(1800.0, true, 0s);
        line.update(900.0, 120);
        std::cout << "\n" << std::string(3, '=') << std::endl << "report" << std::endl;
        line.update(1000.0, 130);
        std::cerr << "message\n";
        line.update(1100.0, 140);
    }
    EXPECT_EQ(std::cout.rdbuf(), output.rdbuf());
    EXPECT_EQ(std::cerr.rdbuf(), error.rdbuf());
    // The wall time is 0:00:00 in all three lines: the test takes far less than a second.
    EXPECT_EQ(output.str(), shown(900.0, 1800.0, 120) + clear + "\n===\nreport\n" + shown(1000.0, 1800.0, 130) + clear +
                                shown(1100.0, 1800.0, 140) + clear);
    EXPECT_EQ(error.str(), "message\n");
}

TEST_F(ProgressLineTest, NothingIsShownBeforeTheFirstIntervalHasPassed)
{
    {
        ProgressLine line(1800.0, true, 1h);
        line.update(900.0, 120);
        std::cout << "report\n";
        line.update(1000.0, 130);
    }
    EXPECT_EQ(output.str(), "report\n");
}

// Only a process whose entry allows it shows the line on a terminal: runs inside tests and benchmarks
// never write one. Standard output is made a pseudo-terminal for the test's length.
TEST_F(ProgressLineTest, OnATerminalOnlyOnceTheProcessAllowsIt)
{
    int master = -1;
    int slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    const int ownStandardOutput = dup(STDOUT_FILENO);
    ASSERT_EQ(dup2(slave, STDOUT_FILENO), STDOUT_FILENO);
    bool wrappedBeforeAllowing = false;
    bool wrappedAfterAllowing = false;
    {
        const ProgressLine line(1800.0);
        wrappedBeforeAllowing = std::cout.rdbuf() != output.rdbuf();
    }
    ProgressLine::allowInThisProcess();
    {
        const ProgressLine line(1800.0);
        wrappedAfterAllowing = std::cout.rdbuf() != output.rdbuf();
    }
    dup2(ownStandardOutput, STDOUT_FILENO);
    close(ownStandardOutput);
    close(slave);
    close(master);
    EXPECT_FALSE(wrappedBeforeAllowing);
    EXPECT_TRUE(wrappedAfterAllowing);
    EXPECT_EQ(std::cout.rdbuf(), output.rdbuf());
}

struct TextCase
{
    const char* name;
    double elapsedSeconds;
    double finishSeconds;
    long long steps;
    std::chrono::seconds wallTime;
    const char* text;
};

void PrintTo(const TextCase& textCase, std::ostream* stream)
{
    *stream << textCase.name;
}

class ProgressLineTextTest : public testing::TestWithParam<TextCase>
{
};

TEST_P(ProgressLineTextTest, NamesTheSimulatedTimeTheShareTheStepsAndTheWallTime)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(ProgressLine::text(c.elapsedSeconds, c.finishSeconds, c.steps, c.wallTime), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    , ProgressLineTextTest,
    testing::Values(
        TextCase{"HalfWay", 900.0, 1800.0, 120, 65s, "Simulated 900 s of 1800 s (50.0 %), 120 time steps, wall time 0:01:05"},
        TextCase{"FirstStep", 0.4, 31536000.0, 1, 0s, "Simulated 0 s of 31536000 s (0.0 %), 1 time step, wall time 0:00:00"},
        // The last step may end beyond the finish.
        TextCase{"BeyondTheFinish", 1830.0, 1800.0, 7, 3725s,
                 "Simulated 1830 s of 1800 s (101.7 %), 7 time steps, wall time 1:02:05"},
        TextCase{"NoShareOfAFinishOfZero", 86400.0, 0.0, 5, 100000s,
                 "Simulated 86400 s of 0 s, 5 time steps, wall time 27:46:40"},
        TextCase{"NoShareOfAnInfiniteFinish", 100.0, std::numeric_limits<double>::infinity(), 5, 1s,
                 "Simulated 100 s of inf s, 5 time steps, wall time 0:00:01"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Kavrino
