// A long run on a terminal (a pseudo-terminal) shows its progress line, rewritten in place and
// cleared before the next console text; what remains is, byte for byte, what a pipe receives.

#include <gtest/gtest.h>

#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <regex>
#include <string>

#include "support/ProgramRuns.h"
#include "support/SetUpEdits.h"
#include "support/TemporaryFolderTest.h"

namespace Kavrino
{
namespace
{

struct TerminalRun
{
    std::string output;
    int exitStatus;
};

// The program on a terminal of its own for all three standard streams, output taken as written (no
// line-end translation), 200 columns wide.
TerminalRun runOnTerminal(const std::filesystem::path& program, const std::string& argument,
                          const std::filesystem::path& workingFolder)
{
    termios settings{};
    settings.c_cflag = CS8 | CREAD | CLOCAL;
    cfsetispeed(&settings, B38400);
    cfsetospeed(&settings, B38400);
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 200;
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, &settings, &size);
    if (child < 0)
    {
        ADD_FAILURE() << "forkpty failed";
        return {"", -1};
    }
    if (child == 0)
    {
        if (chdir(workingFolder.c_str()) != 0)
        {
            _exit(126);
        }
        const std::string path = program.string();
        execl(path.c_str(), path.c_str(), argument.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    TerminalRun run{"", -1};
    char buffer[4096];
    for (;;)
    {
        const ssize_t count = read(terminal, buffer, sizeof buffer);
        if (count > 0)
        {
            run.output.append(buffer, static_cast<std::size_t>(count));
        }
        else if (count < 0 && errno == EINTR)
        {
            continue;
        }
        else
        {
            // EIO once the program has closed its side.
            break;
        }
    }
    close(terminal);
    int status = 0;
    waitpid(child, &status, 0);
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class ProgressLineOnTerminalTest : public TemporaryFolderTest
{
protected:
    ProgressLineOnTerminalTest() : TemporaryFolderTest("ProgressLineOnTerminalTest") {}
};

TEST_F(ProgressLineOnTerminalTest, ALongRunShowsItsProgressAndOtherwiseWritesWhatAPipeGets)
{
    std::filesystem::create_directories(folder / "Output");
    const std::filesystem::path program = std::filesystem::path(KAVRINO_PROGRAM_DIR) / "kavrino";
    // The line shows after a second of wall time: a run that ends sooner (a fast build on an idle
    // machine) shows none, so the simulated span grows until one is long enough. Twenty days of the
    // verbatim example take about two seconds in an optimised build.
    ProgramRun piped;
    TerminalRun shown;
    std::ptrdiff_t lines = 0;
    const std::regex progressLine(
        "\r(Simulated [0-9]+ s of [0-9]+ s \\([0-9]+\\.[0-9] %\\), [0-9]+ time steps?, wall time [0-9]+:[0-9]{2}:[0-9]{2})?"
        "\033\\[K");
    for (const char* finishSeconds : {"1728000", "6912000", "27648000"})
    {
        writeFile("setup.xml", editedSetUp(std::string(KAVRINO_EXAMPLES_DIR) + "/ConfluenceSetup.xml",
                                           overallParameter("labelledDoubles", "finishSeconds", finishSeconds)));
        piped = runProgram(program, {"setup.xml"}, "", folder);
        ASSERT_EQ(piped.exitStatus, 0);
        ASSERT_EQ(piped.standardError, "");
        shown = runOnTerminal(program, "setup.xml", folder);
        ASSERT_EQ(shown.exitStatus, 0);
        lines = std::distance(std::sregex_iterator(shown.output.begin(), shown.output.end(), progressLine),
                              std::sregex_iterator());
        if (lines >= 2)
        {
            break;
        }
    }
    // At least one line and the clearing before "Finished successfully...".
    EXPECT_GE(lines, 2);
    EXPECT_NE(shown.output.find("\033[KFinished successfully...\n"), std::string::npos);
    EXPECT_EQ(std::regex_replace(shown.output, progressLine, ""), piped.standardOutput);
}

} // namespace
} // namespace Kavrino
