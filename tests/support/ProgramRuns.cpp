/*
 * Runs a program in a child process with its input and outputs redirected to scratch files, and
 * sets up a folder with the standard example for it. Everything the child needs is prepared before
 * the fork; the child then only redirects, changes folder, sets its limit and executes the
 * program. The parent waits, reads the output files and removes them.
 */
#include "support/ProgramRuns.h"

#include <csignal>
#include <fstream>
#include <stdexcept>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TemporaryFolderTest.h"

namespace Kavrino
{

namespace
{

// Files rather than pipes: a program that writes much on one output cannot block on the other.
std::filesystem::path scratchFile(const std::string& role)
{
    std::string name = (std::filesystem::temp_directory_path() / ("kavrino-run-" + role + "-XXXXXX")).string();
    // mkstemp writes the unique name over the X's in place and creates the file, so the name is
    // taken from then on. The descriptor is not needed, as the child opens the file by its path.
    const int descriptor = ::mkstemp(name.data());
    if (descriptor < 0)
    {
        throw std::runtime_error("cannot create a scratch file for " + role);
    }
    ::close(descriptor);
    return name;
}

} // namespace

ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::string& standardInput, const std::filesystem::path& workingFolder,
                      const ProgramLimits& limits)
{
    const std::filesystem::path input = scratchFile("input");
    const std::filesystem::path output = scratchFile("output");
    const std::filesystem::path error = scratchFile("error");
    // The temporary stream is closed at the end of this statement, so the whole input is on disk
    // before the child reads it.
    std::ofstream(input, std::ios::binary) << standardInput;

    const std::string programPath = program.string();
    std::vector<std::string> words{programPath};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
    {
        // These pointers refer to the strings in words, which must not change any more. The array
        // is built before the fork because allocating memory in the child is not
        // async-signal-safe.
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0)
    {
        // Only async-signal-safe calls until exec.
        const int in = ::open(input.c_str(), O_RDONLY);
        const int out = ::open(output.c_str(), O_WRONLY | O_TRUNC);
        const int err = ::open(error.c_str(), O_WRONLY | O_TRUNC);
        // The folder changes before the program is executed, so a relative program path is
        // resolved from the working folder. A failed preparation shows up as exit status 126, a
        // failed execution as 127.
        if (in < 0 || out < 0 || err < 0 || ::chdir(workingFolder.c_str()) != 0 || ::dup2(in, 0) < 0 ||
            ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0)
        {
            ::_exit(126);
        }
        if (limits.fileSizeLimit > 0)
        {
            const rlimit fileSize{static_cast<rlim_t>(limits.fileSizeLimit), static_cast<rlim_t>(limits.fileSizeLimit)};
            // An ignored signal stays ignored across exec, so a write beyond the limit fails with
            // an error instead of ending the process. The limit also covers the two outputs, which
            // are regular files.
            if (::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || ::setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
            {
                ::_exit(126);
            }
        }
        ::execv(programPath.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 reports the resource usage of this one child. After a failed fork nothing is waited
    // for, and the run gets exit status -1, as it does when a signal ends the program.
    const bool waited = child > 0 && ::wait4(child, &status, 0, &usage) == child;

    ProgramRun run{waited && WIFEXITED(status) ? WEXITSTATUS(status) : -1, wholeFile(output), wholeFile(error),
                   waited ? usage.ru_maxrss : 0};
    std::filesystem::remove(input);
    std::filesystem::remove(output);
    std::filesystem::remove(error);
    return run;
}

void copyStandardExample(const std::filesystem::path& examples, const std::filesystem::path& folder)
{
    // The target folder must exist and must not hold this file yet, otherwise copy_file throws.
    std::filesystem::copy_file(examples / "StandardInput.xml", folder / "StandardInput.xml");
    for (const char* spreadsheets : {"LongitudinalProfile", "GrainSizeDistributions", "DischargeAndOtherInputs"})
    {
        std::filesystem::copy(examples / spreadsheets, folder / spreadsheets, std::filesystem::copy_options::recursive);
    }
    std::filesystem::create_directory(folder / "Output");
}

} // namespace Kavrino
